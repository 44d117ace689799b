/*
 * Tests an animation widget built from layout settings: how its frames step over a played
 * duration, how it loops, how it hides when done, what it reports to a sink and what layout text
 * it writes. Make builds the widget through a CPanelKitInstance and attaches a recording sink.
 * Step moves a test clock and runs one update of the same length. After each step the tests read
 * the frame and the visibility back from the GUI by the widget's name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Objects/PanelKit/CAnimation.h"
#include "Objects/PanelKit/CPanelKitInstance.h"
#include "tests/Objects/PanelKit/GuiFixture.h"
#include "Objects/PanelKit/IAnimationSink.h"
#include "tests/support/TestSupport.h"

using QuorrelGames::qeString;

namespace
{
using Events = std::vector<std::string>;

// Appends one string per callback in call order, so a test can compare the whole sequence at once.
class CRecordingAnimationSink : public IAnimationSink
{
public:
    void OnAnimationPlay(IAnimation*) override { events.push_back("play"); }
    void OnAnimationFrame(IAnimation*) override { events.push_back("frame"); }
    void OnAnimationEnd(IAnimation*) override { events.push_back("end"); }
    Events events;
};

class AnimationTest : public CGuiFixture
{
protected:
    // The instance is released before the base fixture's own teardown runs.
    void TearDown() override
    {
        m_object.Release();
        CGuiFixture::TearDown();
    }

    // Returns nullptr if Create fails or the widget is not an IAnimation; the sink is attached
    // only when the cast succeeds.
    IAnimation* Make(const std::string& attributes)
    {
        Settings("", "<animation.spin size='10,10' imageset='Spin' " + attributes + "/>");
        if (!m_object.Create(L"spin"))
            return nullptr;
        IAnimation* animation = dynamic_cast<IAnimation*>(m_object.GetWidget());
        if (animation)
            animation->SetAnimationSink(&m_sink);
        return animation;
    }

    // Moves the clock on and runs one update.
    void Step(unsigned int ms)
    {
        m_clock.Advance(ms);
        // Update takes seconds, so a 50 ms step is passed as 0.05f and the clock and the update
        // stay the same length.
        m_object.Update(ms / 1000.0f);
    }

    // Both read the GUI's state for the widget named spin, not the animation object.
    int Frame() { return Gui()->GetFrame(Find(L"spin")); }
    bool Visible() { return Gui()->IsWidgetVisible(Find(L"spin")); }

    CTestClock m_clock;
    CPanelKitInstance m_object;
    CRecordingAnimationSink m_sink;
};

// A play of 1000 ms over 10 frames gives 100 ms per frame. At t = 350 the frame is 3, and from
// 1000 ms on it stays 9. Exactly one end comes out of the 24 steps, and nine frame events come for
// frames 1 to 9.
TEST_F(AnimationTest, TenFramesOverASecondAdvanceEveryHundredMilliseconds)
{
    IAnimation* animation = Make("numFrames='10' fadeOnDisplay='0'");
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->GetFrameCount(), 10);
    animation->Play(1000);
    EXPECT_EQ(m_sink.events, Events({"play"}));
    for (unsigned int t = 50; t <= 1200; t += 50)
    {
        Step(50);
        EXPECT_EQ(Frame(), t < 1000 ? static_cast<int>(t / 100) : 9) << t << " ms";
        const size_t ends = std::count(m_sink.events.begin(), m_sink.events.end(), "end");
        EXPECT_EQ(ends, t < 1000 ? 0u : 1u) << t << " ms";
    }
    EXPECT_EQ(std::count(m_sink.events.begin(), m_sink.events.end(), "frame"), 9);
}

// A single 5000 ms step would cover every frame, yet the frame moves only from 0 to 1. A
// zero-length step leaves it there, and a further 100 ms gives 2.
TEST_F(AnimationTest, AtMostOneFrameAdvancesPerUpdate)
{
    IAnimation* animation = Make("numFrames='10' fadeOnDisplay='0'");
    ASSERT_NE(animation, nullptr);
    animation->Play(1000);
    Step(5000);
    EXPECT_EQ(Frame(), 1);
    Step(0);
    EXPECT_EQ(Frame(), 1) << "the next frame is 100 ms after the last";
    Step(100);
    EXPECT_EQ(Frame(), 2);
}

// Play(5) over 10 frames is 0.5 ms a frame, but each 16 ms update still moves exactly one frame,
// wrapping from 9 to 0. Because it loops, no end is reported.
TEST_F(AnimationTest, ALoopingAnimationShorterThanItsFrameCountStillStepsOncePerUpdate)
{
    IAnimation* animation = Make("numFrames='10' loop='1' fadeOnDisplay='0'");
    ASSERT_NE(animation, nullptr);
    animation->Play(5);
    std::vector<int> frames;
    for (int update = 0; update < 12; ++update)
    {
        // Only the update runs here; the clock is not moved.
        m_object.Update(0.016f);
        frames.push_back(Frame());
    }
    EXPECT_EQ(frames, std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2}));
    EXPECT_EQ(std::count(m_sink.events.begin(), m_sink.events.end(), "frame"), 12);
    EXPECT_EQ(std::count(m_sink.events.begin(), m_sink.events.end(), "end"), 0);
}

// 400 ms over 4 frames is 100 ms per frame, so six 100 ms steps give 1, 2, 3, then wrap to 0, 1,
// 2.
TEST_F(AnimationTest, ALoopWrapsToTheFirstFrameAndGoesOn)
{
    IAnimation* animation = Make("numFrames='4' loop='1' fadeOnDisplay='0'");
    ASSERT_NE(animation, nullptr);
    animation->Play(400);
    std::vector<int> frames;
    for (int update = 0; update < 6; ++update)
    {
        Step(100);
        frames.push_back(Frame());
    }
    EXPECT_EQ(frames, std::vector<int>({1, 2, 3, 0, 1, 2}));
}

// Fading on display stays on here. Play(200) over 2 frames is 100 ms a frame: the first step shows
// frame 1 and the second ends. The widget stays visible for 100 ms and is hidden by 150 ms, and
// the 500 ms after that bring no further events.
TEST_F(AnimationTest, AnAnimationThatHidesOnCompletionFadesOutAfterItsLastFrame)
{
    IAnimation* animation = Make("numFrames='2' hideOnCompletion='1'");
    ASSERT_NE(animation, nullptr);
    m_object.SetVisible(true);
    Step(150);
    animation->Play(200);
    Step(100);
    Step(100);
    EXPECT_EQ(m_sink.events, Events({"play", "frame", "end"}));
    EXPECT_EQ(Frame(), 1);
    EXPECT_TRUE(Visible()) << "fading out";
    Step(100);
    EXPECT_TRUE(Visible());
    Step(50);
    EXPECT_FALSE(Visible());
    Step(500);
    EXPECT_EQ(m_sink.events, Events({"play", "frame", "end"}));
}

// Playing again from the last frame reports play and then end with no frame event, and the frame
// stays at 2. After SetFrame(0) the next play advances to 1 as usual.
TEST_F(AnimationTest, AFinishedAnimationPlaysOnFromWhereItStands)
{
    IAnimation* animation = Make("numFrames='3' fadeOnDisplay='0'");
    ASSERT_NE(animation, nullptr);
    animation->Play(300);
    for (int update = 0; update < 3; ++update)
        Step(100);
    ASSERT_EQ(m_sink.events, Events({"play", "frame", "frame", "end"}));
    m_sink.events.clear();
    animation->Play(300);
    Step(100);
    EXPECT_EQ(m_sink.events, Events({"play", "end"}));
    EXPECT_EQ(Frame(), 2);

    m_sink.events.clear();
    animation->SetFrame(0);
    EXPECT_EQ(Frame(), 0);
    animation->Play(300);
    Step(100);
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(m_sink.events, Events({"play", "frame"}));
}

// Play(0) and out-of-range SetFrame calls (3 and -1) leave the frame at 0. A widget with no
// numFrames reports nothing at all, not even play. The release in between lets Make create the
// widget again.
TEST_F(AnimationTest, NothingPlaysWithoutADurationOrFrames)
{
    IAnimation* animation = Make("numFrames='3' fadeOnDisplay='0'");
    ASSERT_NE(animation, nullptr);
    animation->Play(0);
    Step(1000);
    animation->SetFrame(3);
    animation->SetFrame(-1);
    EXPECT_EQ(Frame(), 0);
    m_object.Release();

    animation = Make("fadeOnDisplay='0'");
    ASSERT_NE(animation, nullptr);
    animation->Play(1000);
    Step(1000);
    EXPECT_TRUE(m_sink.events.empty());
}

// numFrames, loop and hideOnCompletion are all written, hideOnCompletion='0' though it was not
// given. Default position and layer appear too, but fadeOnDisplay does not.
TEST_F(AnimationTest, LayoutTextAlwaysWritesFramesAndFlags)
{
    ASSERT_NE(Make("numFrames='8' loop='1'"), nullptr);
    qeString out;
    ASSERT_TRUE(m_object.Describe(out));
    EXPECT_EQ(out, L"<animation.spin\nposition='0,0' size='10,10' layer='Debug' \nimageset='Spin' numFrames='8' "
                   L"loop='1' hideOnCompletion='0' \n/>\n\n");
}
}
