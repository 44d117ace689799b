/*
 * Tests a button widget and the text child it keeps under the name play_text. It checks where the
 * text sits for each alignment and offset, how hovering grows it, the events and sounds of hover,
 * press, click and drag, and whether fading, alpha, enabled state and position pass from the
 * button to its text. It also checks the layout text the button writes. Make builds the button
 * from settings; the mouse, sound and GUI queries come from the base fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Objects/PanelKit/CButton.h"
#include "Objects/PanelKit/CPanelKitInstance.h"
#include "tests/Objects/PanelKit/GuiFixture.h"
#include "tests/support/TestSupport.h"

using QuorrelGames::qeString;
using QuorrelGames::tagPOINT2D;
using QuorrelGames::tagPOINT3D;

namespace
{
using Events = std::vector<std::string>;

class ButtonTest : public CGuiFixture
{
protected:
    void TearDown() override
    {
        m_object.Release();
        CGuiFixture::TearDown();
    }

    // The optional second argument is passed to Settings as the general settings, as the drag test
    // does to turn on RealTimeWidgetControl.
    CButton* Make(const std::string& attributes, const std::string& general = "")
    {
        Settings(general, "<button.play " + attributes + "/>");
        if (!m_object.Create(L"play"))
            return nullptr;
        return dynamic_cast<CButton*>(m_object.GetWidget());
    }

    // Shown at once, without a fade.
    void ShowNow()
    {
        m_object.SetVisible(true);
        // An update of a whole second is meant to finish any fade before the test goes on.
        m_object.Update(1.0f);
    }

    // The centre of the button's text in pixels.
    tagPOINT2D TextCentre()
    {
        tagPOINT2D topLeft, size;
        Gui()->GetWidgetRect(Find(L"play_text"), &topLeft, &size);
        // The centre is the rectangle's top-left plus half its size: for a top-left of 150,60 and
        // a size of 100,20 it is 200,70.
        return tagPOINT2D(topLeft.x + size.x / 2.0f, topLeft.y + size.y / 2.0f);
    }

    int TextSize() { return Gui()->GetTextSize(Find(L"play_text")); }

    std::string Layout()
    {
        qeString out;
        // Yields "(none)" when Describe fails, so a failing comparison shows that instead of an
        // empty string.
        return m_object.Describe(out) ? TestSupport::Narrow(out) : "(none)";
    }

    CPanelKitInstance m_object;
    CRecordingGuiSink m_listener;
};

// One row of the alignment table: the text alignment code, the button's align code, and the point
// AlignText should return for an origin of 100,50.
struct stAlignment
{
    int textAlign;
    int align;
    tagPOINT2D expected;
};

// The button is at 100,50 with size 200,40, so a result of 200,70 is its centre (100 + 200/2, 50 +
// 40/2). Several pairs of codes give back the origin 100,50 unchanged.
TEST_F(ButtonTest, TheTextIsPlacedByTheTextAlignmentAndTheButtonsAlignment)
{
    const stAlignment cases[] = {
        {5, 1, {200.0f, 70.0f}}, {5, 2, {0.0f, 70.0f}},    {5, 3, {100.0f, 50.0f}}, {5, 4, {100.0f, 50.0f}},
        {5, 5, {100.0f, 50.0f}}, {2, 1, {300.0f, 50.0f}},  {2, 4, {300.0f, 50.0f}}, {1, 1, {100.0f, 50.0f}},
        {3, 2, {100.0f, 50.0f}}, {0, 1, {100.0f, 50.0f}},
    };
    for (const stAlignment& test : cases)
    {
        CButton* button = Make("relative='0' position='100,50' size='200,40' textAlign='" +
                               std::to_string(test.textAlign) + "' align='" + std::to_string(test.align) + "'");
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(Near(button->AlignText(tagPOINT2D(100.0f, 50.0f)), test.expected))
            << "text alignment " << test.textAlign << ", align " << test.align;
        // Each case releases the button so the next Make can create it again under the same name.
        m_object.Release();
    }
}

// With no offset the text is centred at 200,70, the button's centre. In the second button
// textOffset 10,6 moves it to 210,76.
TEST_F(ButtonTest, TheTextChildStandsAtTheAlignedPointMovedByTheTextOffset)
{
    ASSERT_NE(Make("relative='0' position='100,50' size='200,40' text='Play'"), nullptr);
    EXPECT_TRUE(Near(TextCentre(), tagPOINT2D(200.0f, 70.0f)));
    m_object.Release();

    ASSERT_NE(Make("position='100,50' size='200,40' textOffset='10,6' text='Play'"), nullptr);
    EXPECT_TRUE(Near(TextCentre(), tagPOINT2D(210.0f, 76.0f), 1e-3f));
    qeString text;
    Gui()->GetText(Find(L"play_text"), text);
    EXPECT_EQ(text, L"Play");
}

// A button made without text has no play_text child until the first SetText creates it. The
// escaped \n in the argument comes out as a real newline, and the size follows the font Menu18. A
// second SetText changes the same child's text.
TEST_F(ButtonTest, AButtonWithoutTextGetsItsTextChildFromTheFirstSetText)
{
    ASSERT_NE(Make("size='200,40' font='Menu18'"), nullptr);
    EXPECT_EQ(Find(L"play_text"), nullptr);
    m_object.SetText(L"Two\\nlines");
    ASSERT_NE(Find(L"play_text"), nullptr);
    qeString text;
    Gui()->GetText(Find(L"play_text"), text);
    EXPECT_EQ(text, L"Two\nlines");
    EXPECT_EQ(TextSize(), 18);
    m_object.SetText(L"Again");
    Gui()->GetText(Find(L"play_text"), text);
    EXPECT_EQ(text, L"Again");
}

// Hovering raises the size from 18 to textGrowTo 24 and moves the centre by textGrowOffset: 200 +
// 4, 70 - 2 gives 204,68. Pressing brings the size back to 18.
TEST_F(ButtonTest, HoveringGrowsTheTextAndLeavingRestoresIt)
{
    StartSound();
    ASSERT_NE(Make("position='100,50' size='200,40' font='Menu18' text='Play' textGrowTo='24' "
                   "textGrowOffset='4,-2' fadeOnDisplay='0'"),
              nullptr);
    m_object.SetEventSink(&m_listener);
    ShowNow();
    // The mouse starts outside the button to take the resting position and size as a baseline.
    MoveMouse(10, 10);
    EXPECT_TRUE(Near(TextCentre(), tagPOINT2D(200.0f, 70.0f), 1e-3f));
    EXPECT_EQ(TextSize(), 18);

    MoveMouse(150, 60);
    EXPECT_TRUE(Near(TextCentre(), tagPOINT2D(204.0f, 68.0f), 1e-3f));
    EXPECT_EQ(TextSize(), 24);
    EXPECT_EQ(TakeSounds(), Events({"General_ButtonHover"}));

    PressMouse();
    EXPECT_EQ(TextSize(), 18) << "back to its normal size while pressed";
    ReleaseMouse();

    MoveMouse(10, 10);
    EXPECT_TRUE(Near(TextCentre(), tagPOINT2D(200.0f, 70.0f), 1e-3f));
    EXPECT_EQ(TextSize(), 18);
    EXPECT_EQ(m_listener.events,
              Events({"hover:play:in", "press:play:down:0", "press:play:up:0", "click:play", "hover:play:out"}));
    // Only the click sound is left, since the earlier TakeSounds already took the hover sound.
    EXPECT_EQ(TakeSounds(), Events({"General_ButtonClick"}));
}

// With no textGrowTo the hovered text keeps size 18 and its resting centre.
TEST_F(ButtonTest, WithoutGrowthTheHoveredTextAsksForTheFontsOwnSize)
{
    ASSERT_NE(Make("position='100,50' size='200,40' font='Menu18' text='Play' fadeOnDisplay='0'"), nullptr);
    m_object.SetEventSink(&m_listener);
    ShowNow();
    MoveMouse(150, 60);
    EXPECT_EQ(TextSize(), 18);
    EXPECT_TRUE(Near(TextCentre(), tagPOINT2D(200.0f, 70.0f), 1e-3f));
}

TEST_F(ButtonTest, WithoutAListenerAButtonOnlySoundsItsClicks)
{
    StartSound();
    ASSERT_NE(Make("position='100,50' size='200,40' fadeOnDisplay='0'"), nullptr);
    ShowNow();
    // ClickAt passes over the button and clicks it, yet the only sound expected is the click.
    ClickAt(150, 60);
    EXPECT_EQ(TakeSounds(), Events({"General_ButtonClick"})) << "hovers are not reported without a listener";
}

// With RealTimeWidgetControl='1' a press, a move from 150,60 to 160,55 and a release drag the
// button by +10,-5. It ends at 110,45 with its text centre at 210,65, and the release gives
// neither an up event, a click nor a click sound. A later press and release without a move clicks
// as usual.
TEST_F(ButtonTest, TheClickThatEndsADragIsSwallowed)
{
    StartSound();
    ASSERT_NE(Make("relative='0' position='100,50' size='200,40' text='Play' fadeOnDisplay='0'",
                   "RealTimeWidgetControl='1'"),
              nullptr);
    m_object.SetEventSink(&m_listener);
    ShowNow();
    MoveMouse(150, 60);
    PressMouse();
    MoveMouse(160, 55);
    ReleaseMouse();
    EXPECT_EQ(m_listener.events, Events({"hover:play:in", "press:play:down:0", "drag:play:160,55"}));
    EXPECT_EQ(TakeSounds(), Events({"General_ButtonHover"}));
    EXPECT_TRUE(Near(TextCentre(), tagPOINT2D(210.0f, 65.0f))) << "the text moved with the button";
    tagPOINT3D position;
    m_object.GetPosition(&position);
    EXPECT_TRUE(Near(position, tagPOINT3D(110.0f, 45.0f, 0.0f)));

    m_listener.events.clear();
    PressMouse();
    ReleaseMouse();
    EXPECT_EQ(m_listener.events, Events({"press:play:down:0", "press:play:up:0", "click:play"}));
    EXPECT_EQ(TakeSounds(), Events({"General_ButtonClick"}));
}

// The words fade in and out with the button that holds them, update by
// update: never stronger than the button, nor on the screen without it.
TEST_F(ButtonTest, TheTextFadesInAndOutWithItsButton)
{
    enum
    {
        HIDE,
        SHOW,
        WAIT
    };
    // Alpha rises 0.4 in 60 ms and reaches 1 after 150 ms in all; on hiding it falls to 0.8 after
    // 30 ms and is gone after 150 ms. During the fade-out the button still counts as visible, and
    // showing it again starts once more at alpha 0.
    const struct
    {
        const char* what;
        int action;
        unsigned int ms; // on the clock, then one update of as long
        bool visible;
        float alpha;
    } steps[] = {
        {"shown", SHOW, 0, true, 0.0f},
        {"60 ms into the fade-in", WAIT, 60, true, 0.4f},
        {"faded in", WAIT, 90, true, 1.0f},
        {"hidden", HIDE, 0, true, 1.0f},
        {"30 ms into the fade-out", WAIT, 30, true, 0.8f},
        {"faded out", WAIT, 120, false, 0.0f},
        {"shown again", SHOW, 0, true, 0.0f},
    };
    // This fixture has no clock member, so the test keeps its own clock and advances it by the
    // same amount as each update.
    CTestClock clock;
    ASSERT_NE(Make("size='200,40' text='Play'"), nullptr);
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        if (step.action == WAIT)
        {
            clock.Advance(step.ms);
            m_object.Update(step.ms / 1000.0f);
        }
        else
            m_object.SetVisible(step.action == SHOW);
        EXPECT_EQ(Gui()->IsWidgetVisible(Find(L"play")), step.visible);
        EXPECT_EQ(Gui()->IsWidgetVisible(Find(L"play_text")), step.visible);
        EXPECT_NEAR(Gui()->GetAlpha(Find(L"play")), step.alpha, 1e-4f);
        // At every step the text's alpha must equal the button's exactly, not just nearly.
        EXPECT_EQ(Gui()->GetAlpha(Find(L"play_text")), Gui()->GetAlpha(Find(L"play")));
    }
}

// With fadeOnDisplay='0' both button and text show at full alpha and hide at once, with no Update
// needed.
TEST_F(ButtonTest, WithoutAFadeTheTextShowsAndHidesWithItsButtonAtOnce)
{
    ASSERT_NE(Make("size='200,40' text='Play' fadeOnDisplay='0'"), nullptr);
    m_object.SetVisible(true);
    EXPECT_TRUE(Gui()->IsWidgetVisible(Find(L"play")));
    EXPECT_TRUE(Gui()->IsWidgetVisible(Find(L"play_text")));
    EXPECT_EQ(Gui()->GetAlpha(Find(L"play_text")), 1.0f);
    m_object.SetVisible(false);
    EXPECT_FALSE(Gui()->IsWidgetVisible(Find(L"play")));
    EXPECT_FALSE(Gui()->IsWidgetVisible(Find(L"play_text")));
}

// Alpha set on the button's widget, the disabled state and a new position all reach the text. At
// 300,200 with size 200,40 the text centre is 300 + 100, 200 + 20, that is 400,220.
TEST_F(ButtonTest, AlphaEnabledStateAndPositionReachTheText)
{
    ASSERT_NE(Make("relative='0' position='100,50' size='200,40' text='Play'"), nullptr);
    m_object.GetWidget()->SetAlpha(0.5f);
    EXPECT_EQ(Gui()->GetAlpha(Find(L"play_text")), 0.5f);
    EXPECT_EQ(Gui()->GetAlpha(Find(L"play")), 0.5f);
    m_object.SetEnabled(false);
    EXPECT_FALSE(Gui()->IsWidgetEnabled(Find(L"play_text")));
    EXPECT_FALSE(Gui()->IsWidgetEnabled(Find(L"play")));
    const tagPOINT3D where(300.0f, 200.0f, 0.0f);
    m_object.SetPosition(&where);
    EXPECT_TRUE(Near(TextCentre(), tagPOINT2D(400.0f, 220.0f)));
}

// Position, layer, text and imageset are always written, with their defaults or empty values when
// not given. In the third case the image and textcolour that were given are left out of the
// written text.
TEST_F(ButtonTest, LayoutTextWritesTheButtonsOwnAttributes)
{
    const struct
    {
        const char* attributes;
        const char* layout;
    } cases[] = {
        {"size='10,10'", "<button.play\nposition='0,0' size='10,10' layer='Debug' \ntext='' imageset='' \n/>\n\n"},
        {"position='100,50' size='200,40' font='Menu18' layer='Menu' text='@1' textOffset='10,6' "
         "textGrowOffset='4,-2' textGrowTo='24' textAlign='2' textcolour='255,128,0' imageset='Menu' "
         "image='PlayButton'",
         "<button.play\nposition='100,50' size='200,40' font='Menu18' layer='Menu' \ntext='@1' textOffset='10,6' "
         "textGrowOffset='4,-2' textGrowTo='24' textAlign='2' textcolour='255,128,0' imageset='Menu' "
         "image='PlayButton' \n/>\n\n"},
        {"size='10,10' text='Go!' imageset='Menu' image='Menu' textcolour='255,255,255'",
         "<button.play\nposition='0,0' size='10,10' layer='Debug' \ntext='Go!' imageset='Menu' \n/>\n\n"},
    };
    for (const auto& test : cases)
    {
        ASSERT_NE(Make(test.attributes), nullptr);
        EXPECT_EQ(Layout(), test.layout);
        m_object.Release();
    }
}

TEST_F(ButtonTest, ATextSetLaterIsWrittenAsItsStringTableReference)
{
    ASSERT_NE(Make("size='10,10'"), nullptr);
    m_object.SetText(L"Quit");
    // Text set after creation is written as a string-table reference; in the second case above a
    // reference given in the settings is written back unchanged.
    EXPECT_NE(Layout().find("text='@2' "), std::string::npos) << Layout();
}
}
