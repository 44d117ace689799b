/*
 * Tests the image clips. A frame is an image, a button and a text that slide together from
 * startPos to endPos, and a clip supplies the picture and text shown in the frame.
 * ActivateClip(frame, clip, hold) hides what is shown and starts a slide in. Once the frame is
 * out, it waits for its own button or for the hold to run out, then slides back to idle. Loading
 * checks the settings and reports a bad value by file, section and key. Time moves only through
 * Advance, so positions, states and timer counts are read at exact moments.
 */
#include <gtest/gtest.h>

#include <string>

#include "Games/Wobbleton/screens/CImageClips.h"
#include "platform/base/Utils/LoadFailure.h"
#include "tests/Games/Wobbleton/screens/GameUIFixture.h"
#include "tests/Objects/PanelKit/GuiFixture.h"

using QuorrelGames::tagPOINT2D;

namespace
{
// Frame "a" slides 300 pixels to the right in 1 s and back in 0.5 s; frame
// "b" slides up; frame "still" has nowhere to go. Every widget shows and
// hides at once.
const std::string FRAMES =
    "<ImageClipFrames DefaultSlideInDuration='1000' DefaultSlideOutDuration='500' frame1='a' frame2='b' "
    "frame3='still'/>"
    "<frame.a startPos='-200,300' endPos='100,300' clipOffset='10,20' textOffset='120,10' buttonOffset='150,100' "
    "image='fa' button='fa_ok' text='fa_text'/>"
    "<frame.b startPos='400,650' endPos='400,400' clipOffset='10,20' image='fb' button='fb_ok' text='fb_text'/>"
    "<frame.still startPos='50,50' endPos='50,50' image='fs'/>";
// Clip two's text is looked up instead of shown as written; the tests expect it to read Play.
const std::string CLIPS = "<ImageClips clip1='one' clip2='two'/>"
                          "<ImageClip.one image='clip_one' text='First words'/>"
                          "<ImageClip.two image='clip_two' text='@1'/>";
const std::string WIDGETS = "<image.fa size='200,150' fadeOnDisplay='0'/>"
                            "<button.fa_ok size='60,30' fadeOnDisplay='0'/>"
                            "<text.fa_text size='80,60' fadeOnDisplay='0'/>"
                            "<image.fb size='200,150' fadeOnDisplay='0'/>"
                            "<button.fb_ok size='60,30' fadeOnDisplay='0'/>"
                            "<text.fb_text size='80,60' fadeOnDisplay='0'/>"
                            "<image.fs size='40,40' fadeOnDisplay='0'/>"
                            "<image.clip_one size='64,64' fadeOnDisplay='0'/>"
                            "<image.clip_two size='64,64' fadeOnDisplay='0'/>";

const wchar_t* const FRAME_A[] = {L"fa", L"fa_ok", L"fa_text"};
const wchar_t* const FRAME_B[] = {L"fb", L"fb_ok", L"fb_text"};

class CImageClipsTest : public CGameUIFixture
{
protected:
    void SetUp() override
    {
        CGameUIFixture::SetUp();
        Settings("", FRAMES + CLIPS + WIDGETS);
        // Initialise is left to each test, since some tests check that loading fails.
        m_clips = std::make_unique<CImageClips>();
    }

    void TearDown() override
    {
        m_clips.reset();
        CGameUIFixture::TearDown();
    }

    CImageClips& Clips() { return *m_clips; }
    const stImageClip& Frame(int frame) { return m_clips->GetFrame(frame); }

    // Frame a's widgets, when its image is at x, 300.
    static void ExpectFrameAAt(float x, bool withClipOne = true)
    {
        // Frame a's offsets from its image's top left are +150, +100 for the button, +120, +10 for
        // the text and +10, +20 for the clip picture; at x = -50 the button sits at 100, 400.
        EXPECT_TRUE(Near(TopLeft(L"fa"), tagPOINT2D(x, 300), 0.01f));
        EXPECT_TRUE(Near(TopLeft(L"fa_ok"), tagPOINT2D(x + 150, 400), 0.01f));
        EXPECT_TRUE(Near(TopLeft(L"fa_text"), tagPOINT2D(x + 120, 310), 0.01f));
        if (withClipOne)
        {
            EXPECT_TRUE(Near(TopLeft(L"clip_one"), tagPOINT2D(x + 10, 320), 0.01f));
        }
    }

    static bool AllVisible(const wchar_t* const (&names)[3], bool visible)
    {
        for (const wchar_t* name : names)
            if (Visible(name) != visible)
                return false;
        return true;
    }

    static bool NothingVisible()
    {
        for (const wchar_t* name :
             {L"fa", L"fa_ok", L"fa_text", L"fb", L"fb_ok", L"fb_text", L"fs", L"clip_one", L"clip_two"})
            if (Visible(name))
                return false;
        return true;
    }

    std::unique_ptr<CImageClips> m_clips;
};

TEST_F(CImageClipsTest, LoadsItsFramesAndClipsFromTheSettings)
{
    // Before any activation a frame has no hold, no timer and no clip, and it is idle; its
    // durations come from the section's defaults.
    ASSERT_TRUE(Clips().Initialise());
    ASSERT_EQ(Clips().GetFrameCount(), 3);
    const stImageClip& a = Frame(0);
    EXPECT_EQ(a.slideInDuration, 1000);
    EXPECT_EQ(a.slideOutDuration, 500);
    EXPECT_EQ(a.holdTime, 0u);
    EXPECT_EQ(a.state, IMAGE_CLIP_IDLE);
    EXPECT_EQ(a.timerId, -1);
    EXPECT_EQ(a.clip, -1);
    EXPECT_TRUE(Near(a.startPos, tagPOINT2D(-200, 300)));
    EXPECT_TRUE(Near(a.endPos, tagPOINT2D(100, 300)));
    EXPECT_TRUE(Near(a.clipOffset, tagPOINT2D(10, 20)));
    EXPECT_TRUE(Near(a.buttonOffset, tagPOINT2D(150, 100)));
    EXPECT_TRUE(Near(a.textOffset, tagPOINT2D(120, 10)));
    // Frame b gives no textOffset in the settings.
    EXPECT_TRUE(Near(Frame(1).textOffset, tagPOINT2D(0, 0))) << "a missing key leaves 0, 0";

    ASSERT_EQ(Clips().GetClipCount(), 2);
    EXPECT_EQ(Clips().GetClipText(0), L"First words");
    EXPECT_EQ(Clips().GetClipText(1), L"Play") << "a string of the table";
    EXPECT_TRUE(NothingVisible());
    EXPECT_EQ(CGameTimerManager::GetInstance()->GetTimerCount(), 0);
}

// Loading fails with no frames, an empty frame list, or a frame's button or a clip's image missing
// from the widgets. It succeeds with no clips, a frame that names no widgets, or a clip without a
// picture.
TEST_F(CImageClipsTest, WhatTheSettingsLackDecidesWhetherTheClipsLoad)
{
    const struct
    {
        std::string settings;
        bool loads;
        const char* why;
    } cases[] = {
        {CLIPS + WIDGETS, false, "no frames"},
        {"<ImageClipFrames frame1=''/>" + CLIPS + WIDGETS, false, "an empty frame list"},
        {FRAMES + WIDGETS, true, "no clips is no failure"},
        {FRAMES + CLIPS +
             "<image.fa/><button.fa_ok/><text.fa_text/><image.fs/><image.clip_one/><image.clip_two/>"
             "<image.fb/><text.fb_text/>",
         false, "a frame's button is not there"},
        {FRAMES + CLIPS +
             "<image.fa/><button.fa_ok/><text.fa_text/><image.fs/><image.clip_one/>"
             "<image.fb/><button.fb_ok/><text.fb_text/>",
         false, "a clip's image is not there"},
        {"<ImageClipFrames frame1='bare'/><frame.bare startPos='1,1'/>" + CLIPS + WIDGETS, true,
         "a frame without widgets"},
        {FRAMES + "<ImageClips clip1='plain'/><ImageClip.plain text='no picture'/>" + WIDGETS, true,
         "a clip without a picture"},
    };
    for (const auto& c : cases)
    {
        Settings("", c.settings);
        CImageClips clips;
        EXPECT_EQ(clips.Initialise(), c.loads) << c.why;
    }
}

TEST_F(CImageClipsTest, AFrameSlidesInStaysUntilClickedAndSlidesBack)
{
    ASSERT_TRUE(Clips().Initialise());
    // The arguments are frame, clip and hold in milliseconds; a hold of 0 keeps the frame out
    // until its button is clicked.
    Clips().ActivateClip(0, 0, 0);
    EXPECT_EQ(Frame(0).state, IMAGE_CLIP_SLIDING_IN);
    EXPECT_EQ(Frame(0).clip, 0);
    EXPECT_TRUE(AllVisible(FRAME_A, true));
    EXPECT_TRUE(Visible(L"clip_one"));
    EXPECT_FALSE(Visible(L"clip_two"));
    EXPECT_FALSE(Enabled(L"fa_ok")) << "not clickable while it moves";
    EXPECT_EQ(Text(L"fa_text"), L"First words");
    ExpectFrameAAt(-200);

    // Halfway through the 1000 ms slide the image is at -200 + 300 × 0.5 = -50.
    Advance(500);
    ExpectFrameAAt(-50);
    EXPECT_FALSE(Enabled(L"fa_ok"));
    // At 999 ms the frame is still sliding; the 1000th ms ends the slide at endPos and enables the
    // button.
    Advance(499);
    EXPECT_EQ(Frame(0).state, IMAGE_CLIP_SLIDING_IN);
    Advance(1);
    EXPECT_EQ(Frame(0).state, IMAGE_CLIP_OUT);
    EXPECT_EQ(Frame(0).timerId, -1) << "no hold: it waits for its button";
    ExpectFrameAAt(100);
    EXPECT_TRUE(Enabled(L"fa_ok"));

    // A minute passes with no change, since without a hold only the button sends the frame back.
    Advance(60000);
    EXPECT_EQ(Frame(0).state, IMAGE_CLIP_OUT);
    EXPECT_TRUE(AllVisible(FRAME_A, true));

    Clips().OnClick(L"fa_ok");
    EXPECT_EQ(Frame(0).state, IMAGE_CLIP_SLIDING_OUT);
    EXPECT_FALSE(Enabled(L"fa_ok"));
    // The slide back takes 500 ms, so at 250 ms the frame is halfway from 100 to -200, again at
    // -50.
    Advance(250);
    ExpectFrameAAt(-50);
    Advance(250);
    EXPECT_EQ(Frame(0).state, IMAGE_CLIP_IDLE);
    EXPECT_TRUE(NothingVisible());
    EXPECT_EQ(Frame(0).clip, 0) << "the clip stays bound";
    EXPECT_EQ(Text(L"fa_text"), L"First words") << "and the text stays";
    EXPECT_EQ(CGameTimerManager::GetInstance()->GetTimerCount(), 0);
}

// A slide position past the media's bounds, or no number at all, is refused
// as the clips load, by its file, section and key; one at the bound slides
// from its start to its end.
TEST_F(CImageClipsTest, APositionPastItsBoundsIsRefusedAndOneAtItSlides)
{
    // Each case puts one value into frame a's startPos or endPos. Positions from -10000 to 10000
    // load, while 10000.5, -10001, 1e20, nan and both infinities fail.
    const struct
    {
        const char* key;
        const char* value;
        bool loads;
    } cases[] = {
        {"endPos", "1e20,380", false},     {"endPos", "nan,300", false},    {"endPos", "inf,300", false},
        {"endPos", "-inf,300", false},     {"startPos", "nan,300", false},  {"startPos", "1e20,380", false},
        {"startPos", "inf,300", false},    {"startPos", "-inf,300", false}, {"endPos", "10000.5,300", false},
        {"startPos", "-10001,300", false}, {"endPos", "10000,300", true},   {"startPos", "-10000,300", true},
    };
    for (const auto& c : cases)
    {
        const bool badEnd = std::string(c.key) == "endPos";
        std::string frames = FRAMES;
        const std::string good = badEnd ? "endPos='100,300'" : "startPos='-200,300'";
        // Only the named key of frame a changes; the other key keeps its value from FRAMES.
        frames.replace(frames.find(good), good.size(), std::string(c.key) + "='" + c.value + "'");
        Settings("", frames + CLIPS + WIDGETS);
        m_clips = std::make_unique<CImageClips>();
        // The reason is written to stderr, which is captured so the test can find the file,
        // section, key and value in it.
        testing::internal::CaptureStderr();
        const bool loaded = Clips().Initialise();
        const std::string message = testing::internal::GetCapturedStderr();
        ASSERT_EQ(loaded, c.loads) << c.key << "=" << c.value << ": " << message;
        if (!c.loads)
        {
            EXPECT_NE(message.find(".xml, section \"frame.a\", key \"" + std::string(c.key) + "\": \"" + c.value),
                      std::string::npos)
                << message;
            continue;
        }
        // A frame with a value at the bound still slides the full 1000 ms and lands on its endPos:
        // 10000 for the raised end and the usual 100 otherwise.
        Clips().ActivateClip(0, 0, 0);
        Advance(1000);
        EXPECT_EQ(Frame(0).state, IMAGE_CLIP_OUT) << c.key << "=" << c.value;
        EXPECT_TRUE(Near(TopLeft(L"fa"), badEnd ? tagPOINT2D(10000, 300) : tagPOINT2D(100, 300), 0.01f))
            << c.key << "=" << c.value;
        Clips().Shutdown();
    }
}

// A slide past an hour, and a widget name the layouts lack, are refused by
// the file, section, key and value that gave them.
TEST_F(CImageClipsTest, ASlideTooLongOrAWidgetOfNoLayoutIsNamedByItsKey)
{
    // Each case swaps one piece of the settings for a bad one. A duration of 1e40 or -500, an
    // offset of 20000, a widget name no layout holds, or an empty frame name each make loading
    // fail.
    const struct
    {
        const char* from;
        const char* to;
        const char* says;
    } cases[] = {
        {"DefaultSlideInDuration='1000'", "DefaultSlideInDuration='1e40'",
         "section \"ImageClipFrames\", key \"DefaultSlideInDuration\": \"1e40\" is past the bounds of a duration"},
        {"DefaultSlideOutDuration='500'", "DefaultSlideOutDuration='-500'",
         "section \"ImageClipFrames\", key \"DefaultSlideOutDuration\": \"-500\" is past the bounds"},
        {"clipOffset='10,20' textOffset", "clipOffset='10,20000' textOffset",
         "section \"frame.a\", key \"clipOffset\": \"10,20000\" is past the bounds of a position"},
        {"image='fb'", "image='-1'", "section \"frame.b\", key \"image\": the widget layouts have no widget \"-1\""},
        {"button='fa_ok'", "button='nowhere'",
         "section \"frame.a\", key \"button\": the widget layouts have no widget \"nowhere\""},
        {"image='clip_two'", "image='1e40'",
         "section \"ImageClip.two\", key \"image\": the widget layouts have no widget \"1e40\""},
        {"frame1='a'", "frame1=''", "section \"ImageClipFrames\", key \"frame1\": missing"},
    };
    for (const auto& c : cases)
    {
        std::string settings = FRAMES + CLIPS + WIDGETS;
        settings.replace(settings.find(c.from), std::string(c.from).size(), c.to);
        Settings("", settings);
        m_clips = std::make_unique<CImageClips>();
        // The stored load failure is cleared first, so the reason read back belongs to this load;
        // stderr is captured and dropped, and the reason is read from the stored failure instead.
        QuorrelGames::ClearLoadFailure();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Clips().Initialise()) << c.to;
        testing::internal::GetCapturedStderr();
        const std::string reason = TestSupport::Narrow(QuorrelGames::GetLoadFailure());
        EXPECT_NE(reason.find(std::string(".xml, ") + c.says), std::string::npos) << reason;
    }
}

TEST_F(CImageClipsTest, AHeldFrameGoesBackByItselfOrAtAClick)
{
    ASSERT_TRUE(Clips().Initialise());
    // A hold of 3000 starts its timer once the frame is out at 1000 ms, so the frame slides back
    // at 4000 ms and is idle at 4500 ms.
    Clips().ActivateClip(0, 0, 3000);
    Advance(1000);
    ASSERT_EQ(Frame(0).state, IMAGE_CLIP_OUT);
    EXPECT_NE(Frame(0).timerId, -1);
    EXPECT_EQ(Frame(0).holdTime, 3000u);
    Advance(2999);
    EXPECT_EQ(Frame(0).state, IMAGE_CLIP_OUT);
    Advance(1);
    EXPECT_EQ(Frame(0).state, IMAGE_CLIP_SLIDING_OUT);
    EXPECT_FALSE(Enabled(L"fa_ok"));
    Advance(500);
    EXPECT_EQ(Frame(0).state, IMAGE_CLIP_IDLE);
    EXPECT_TRUE(NothingVisible());

    // Again, and the button sends it back during the hold.
    Clips().ActivateClip(0, 1, 3000);
    Advance(1000);
    ASSERT_EQ(Frame(0).state, IMAGE_CLIP_OUT);
    EXPECT_EQ(Text(L"fa_text"), L"Play");
    Advance(1000);
    // Clicked 1000 ms into the hold, the frame slides back at once; the stopped hold timer is
    // still counted until a later update removes it.
    Clips().OnClick(L"fa_ok");
    EXPECT_EQ(Frame(0).state, IMAGE_CLIP_SLIDING_OUT);
    EXPECT_EQ(CGameTimerManager::GetInstance()->GetTimerCount(), 2) << "the hold timer is stopped";
    Advance(500);
    EXPECT_EQ(Frame(0).state, IMAGE_CLIP_IDLE);
    EXPECT_EQ(CGameTimerManager::GetInstance()->GetTimerCount(), 0) << "and gone with the next update";
    // Another 5000 ms, past the time the hold would have ended, changes nothing.
    Advance(5000);
    EXPECT_EQ(Frame(0).state, IMAGE_CLIP_IDLE) << "the stopped hold never ends";
    EXPECT_TRUE(NothingVisible());
}

TEST_F(CImageClipsTest, AnActivationHidesTheFrameThatWasOutAndStartsAfresh)
{
    ASSERT_TRUE(Clips().Initialise());
    Clips().ActivateClip(0, 0, 0);
    Advance(500);
    ExpectFrameAAt(-50);

    // Frame a is hidden where it stood, at -50, and its timer is dropped; frame b starts at 400,
    // 650, with clip_two at 400 + 10, 650 + 20.
    Clips().ActivateClip(1, 1, 2000);
    EXPECT_TRUE(AllVisible(FRAME_A, false)) << "hidden at once, without sliding back";
    EXPECT_FALSE(Visible(L"clip_one"));
    EXPECT_TRUE(AllVisible(FRAME_B, true));
    EXPECT_TRUE(Visible(L"clip_two"));
    EXPECT_EQ(Text(L"fb_text"), L"Play");
    EXPECT_EQ(Frame(0).timerId, -1);
    EXPECT_TRUE(Near(TopLeft(L"fb"), tagPOINT2D(400, 650), 0.01f));
    EXPECT_TRUE(Near(TopLeft(L"clip_two"), tagPOINT2D(410, 670), 0.01f));
    // Halfway down from 650 to 400 gives 525, while the hidden frame a stays at -50.
    Advance(500);
    EXPECT_TRUE(Near(TopLeft(L"fb"), tagPOINT2D(400, 525), 0.01f));
    ExpectFrameAAt(-50, false);
    EXPECT_EQ(Frame(0).state, IMAGE_CLIP_SLIDING_IN) << "a hidden frame keeps its state";

    // The same frame again, mid-slide: it starts over where it starts.
    Clips().ActivateClip(1, 0, 0);
    // Reactivating frame b with clip 0 restarts its slide at 400, 650, and clip_one takes
    // clip_two's place at the same offset.
    EXPECT_TRUE(Near(TopLeft(L"fb"), tagPOINT2D(400, 650), 0.01f));
    EXPECT_TRUE(Near(TopLeft(L"clip_one"), tagPOINT2D(410, 670), 0.01f));
    EXPECT_FALSE(Visible(L"clip_two"));
    Advance(1000);
    EXPECT_EQ(Frame(1).state, IMAGE_CLIP_OUT);
    EXPECT_TRUE(Near(TopLeft(L"fb"), tagPOINT2D(400, 400), 0.01f));
    EXPECT_TRUE(Near(TopLeft(L"clip_one"), tagPOINT2D(410, 420), 0.01f));
}

// A slide of zero distance still lasts the default 1000 ms before the frame is out; with no
// clipOffset the picture sits on the image at 50, 50.
TEST_F(CImageClipsTest, AFrameWithNowhereToGoStillTakesItsTime)
{
    ASSERT_TRUE(Clips().Initialise());
    Clips().ActivateClip(2, 0, 0);
    EXPECT_TRUE(Visible(L"fs"));
    Advance(999);
    EXPECT_EQ(Frame(2).state, IMAGE_CLIP_SLIDING_IN);
    EXPECT_TRUE(Near(TopLeft(L"fs"), tagPOINT2D(50, 50), 0.01f));
    Advance(1);
    EXPECT_EQ(Frame(2).state, IMAGE_CLIP_OUT);
    EXPECT_TRUE(Near(TopLeft(L"fs"), tagPOINT2D(50, 50), 0.01f));
    EXPECT_TRUE(Near(TopLeft(L"clip_one"), tagPOINT2D(50, 50), 0.01f)) << "no offset given";
}

// Each pair has one index out of range, since frames run from 0 to 2 and clips from 0 to 1; such
// an activation hides the frame that was out and clears every timer, but shows nothing.
TEST_F(CImageClipsTest, AFrameOrClipOutOfRangeOnlyHidesEverything)
{
    ASSERT_TRUE(Clips().Initialise());
    const int cases[][2] = {{-1, 0}, {3, 0}, {0, -1}, {0, 2}};
    for (const auto& c : cases)
    {
        Clips().ActivateClip(0, 0, 0);
        ASSERT_TRUE(Visible(L"fa"));
        Clips().ActivateClip(c[0], c[1], 0);
        EXPECT_TRUE(NothingVisible()) << c[0] << ", " << c[1];
        for (int frame = 0; frame < Clips().GetFrameCount(); ++frame)
            EXPECT_EQ(Frame(frame).timerId, -1);
    }
}

// HideAll stops frame a at -50 in mid-slide and keeps its state; with no timer left, the frame has
// not moved 2000 ms later.
TEST_F(CImageClipsTest, HideAllStopsEveryFrameWhereItIs)
{
    ASSERT_TRUE(Clips().Initialise());
    Clips().ActivateClip(0, 0, 0);
    Advance(500);
    Clips().HideAll();
    EXPECT_TRUE(NothingVisible());
    EXPECT_EQ(Frame(0).timerId, -1);
    Advance(2000);
    ExpectFrameAAt(-50);
    EXPECT_EQ(Frame(0).state, IMAGE_CLIP_SLIDING_IN);
    EXPECT_EQ(CGameTimerManager::GetInstance()->GetTimerCount(), 0);
}

// Under another panel the frame that is out steps aside, hidden where it
// stands, and comes back as it was; a clip activated meanwhile waits hidden,
// and one hidden by the stage stays hidden.
TEST_F(CImageClipsTest, AFrameStepsAsideUnderAnotherPanelAndComesBackAsItWas)
{
    // StepAside(true) hides the frame that is out without changing its state, and StepAside(false)
    // shows it again where it stood, at 100.
    ASSERT_TRUE(Clips().Initialise());
    Clips().ActivateClip(0, 0, 0);
    Advance(1000);
    ASSERT_EQ(Frame(0).state, IMAGE_CLIP_OUT);
    Clips().StepAside(true);
    EXPECT_TRUE(NothingVisible());
    EXPECT_EQ(Frame(0).state, IMAGE_CLIP_OUT);
    Clips().StepAside(false);
    EXPECT_TRUE(AllVisible(FRAME_A, true));
    EXPECT_TRUE(Visible(L"clip_one"));
    ExpectFrameAAt(100);

    Clips().StepAside(true);
    // An activation under the panel takes effect but stays hidden until the panel goes, and the
    // replaced frame a does not return.
    Clips().ActivateClip(1, 1, 0);
    EXPECT_TRUE(NothingVisible()) << "activated under the panel";
    Clips().StepAside(false);
    EXPECT_TRUE(AllVisible(FRAME_B, true));
    EXPECT_TRUE(Visible(L"clip_two"));
    EXPECT_TRUE(AllVisible(FRAME_A, false));

    Clips().StepAside(true);
    // A HideAll while the frames stand aside wins, so nothing comes back.
    Clips().HideAll();
    Clips().StepAside(false);
    EXPECT_TRUE(NothingVisible()) << "hidden by the stage meanwhile";

    // A frame that went back to idle before the panel came does not reappear after the panel goes.
    Clips().ActivateClip(0, 0, 0);
    Advance(1000);
    Clips().OnClick(L"fa_ok");
    Advance(500);
    ASSERT_EQ(Frame(0).state, IMAGE_CLIP_IDLE);
    Clips().StepAside(true);
    Clips().StepAside(false);
    EXPECT_TRUE(NothingVisible()) << "gone back before the panel came";
}

TEST_F(CImageClipsTest, OnlyAFramesOwnButtonSendsItBack)
{
    ASSERT_TRUE(Clips().Initialise());
    Clips().ActivateClip(0, 0, 0);
    Advance(1000);
    ASSERT_EQ(Frame(0).state, IMAGE_CLIP_OUT);
    // Names that differ in case, another frame's button, an empty name, a name with a trailing
    // space and null are all ignored.
    for (const wchar_t* name : {L"FA_OK", L"fa", L"fb_ok", L"", L"fa_ok "})
        Clips().OnClick(name);
    Clips().OnClick(nullptr);
    EXPECT_EQ(Frame(0).state, IMAGE_CLIP_OUT);
    Clips().OnClick(L"fa_ok");
    EXPECT_EQ(Frame(0).state, IMAGE_CLIP_SLIDING_OUT);
}

TEST_F(CImageClipsTest, ShutdownHidesEverythingAndForgetsTheFrames)
{
    ASSERT_TRUE(Clips().Initialise());
    Clips().ActivateClip(0, 1, 0);
    // Shutdown hides everything and empties the frame list, so a later activation finds no frame 0
    // and nothing shows, even after time passes.
    Clips().Shutdown();
    EXPECT_TRUE(NothingVisible());
    EXPECT_EQ(Clips().GetFrameCount(), 0);
    Clips().ActivateClip(0, 1, 0);
    EXPECT_TRUE(NothingVisible());
    Advance(2000);
    EXPECT_TRUE(NothingVisible());
}
}
