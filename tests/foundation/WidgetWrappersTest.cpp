/*
 * Drives the widget wrappers against real PanelKit widgets laid out by the fixture's settings.
 * Each wrapper is bound to a widget by name, and what its calls do is checked against what the GUI
 * itself reports. Player input is simulated with clicks and typed characters. The last two tests
 * bind wrappers to a widget of another kind or to no widget at all, and expect the calls made
 * there to leave both the widget and the caller's values as they were.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/CButtonWidget.h"
#include "foundation/CCheckboxWidget.h"
#include "foundation/CEditBoxWidget.h"
#include "foundation/CImageWidget.h"
#include "foundation/CSceneMarshal.h"
#include "foundation/CTextWidget.h"
#include "tests/Objects/PanelKit/GuiFixture.h"
#include "tests/support/TestSupport.h"

using QuorrelGames::qeString;

namespace
{
// The wrappers hold objects of the run tree's PanelKit, made through the
// object manager as the game's screens make them.
class WidgetWrappersTest : public CGuiFixture
{
protected:
    void SetUp() override
    {
        CGuiFixture::SetUp();
        // Each line declares one widget with a position and a size, and the tests' clicks land
        // inside these rectangles. The mute box spans 100 to 140 on both axes, so ClickAt(120,
        // 120) hits it. The play button spans 300 to 500 across and 300 to 350 down, so
        // ClickAt(350, 320) hits it.
        Settings("", "<image.logo relative='0' position='0,0' size='100,50' fadeOnDisplay='0' imageset='Logo'/>\n"
                     "<checkbox.mute relative='0' position='100,100' size='40,40' fadeOnDisplay='0'/>\n"
                     "<edit.name relative='0' position='200,200' size='200,30' fadeOnDisplay='0'/>\n"
                     "<text.score relative='0' position='0,300' size='100,30' fadeOnDisplay='0'/>\n"
                     "<button.play relative='0' position='300,300' size='200,50' fadeOnDisplay='0'/>\n");
        StartSceneMarshal();
    }

    // Names the wrapper's object, as a screen binds its widget.
    template <class WRAPPER>
    static bool Bind(WRAPPER& wrapper, const wchar_t* name)
    {
        // Returns false when no widget has that name; the last test depends on this.
        return CSceneMarshal().CreateNamedObject(name, wrapper.GetObject(), OBJECT_UPDATE, true);
    }
};

TEST_F(WidgetWrappersTest, AnImageKeepsTheFrameSetAndShowsIt)
{
    CImageWidget image;
    ASSERT_TRUE(Bind(image, L"logo"));
    image.SetFrame(4);
    EXPECT_EQ(image.GetFrame(), 4);
    // Reads the GUI's own record as well as the wrapper's, so the frame must have reached the
    // widget and not just been kept by the wrapper.
    EXPECT_EQ(Gui()->GetFrame(Find(L"logo")), 4);
    image.SetAlpha(0.25f);
    EXPECT_EQ(Gui()->GetAlpha(Find(L"logo")), 0.25f);
}

TEST_F(WidgetWrappersTest, ACheckBoxReportsThePlayersClickWithoutAnyCall)
{
    CCheckboxWidget box;
    ASSERT_TRUE(Bind(box, L"mute"));
    box.SetVisible(true);
    EXPECT_FALSE(box.IsChecked());
    // The click goes to the widget through the GUI, and IsChecked reads the widget's state, so the
    // change shows without any SetChecked call.
    ClickAt(120, 120);
    EXPECT_TRUE(box.IsChecked());
    box.SetChecked(false);
    EXPECT_FALSE(Gui()->IsChecked(Find(L"mute")));
}

TEST_F(WidgetWrappersTest, AnEditBoxHandsOverWhatThePlayerTyped)
{
    CEditBoxWidget edit;
    ASSERT_TRUE(Bind(edit, L"name"));
    edit.SetVisible(true);
    // Only an active edit box takes typed characters. After SetActive(false), the extra 'm' is
    // expected to leave the text unchanged.
    edit.SetActive(true);
    for (wchar_t c : std::wstring(L"Ada"))
        SimulateChar(m_window, c);
    // Pumping lets the simulated characters be handled before the text is read.
    Pump();
    qeString text;
    edit.GetText(text);
    EXPECT_EQ(text, L"Ada");
    edit.SetActive(false);
    SimulateChar(m_window, L'm');
    Pump();
    edit.GetText(text);
    EXPECT_EQ(text, L"Ada");
}

TEST_F(WidgetWrappersTest, TextsAndButtonsTakeTextAndReportClicks)
{
    CTextWidget score;
    CButtonWidget play;
    ASSERT_TRUE(Bind(score, L"score"));
    ASSERT_TRUE(Bind(play, L"play"));
    score.SetTextInt(42);
    qeString text;
    Gui()->GetText(Find(L"score"), text);
    EXPECT_EQ(text, L"42");
    play.SetText(L"Play");
    // A button's caption is held by a child widget whose name adds _text, so the caption is read
    // from play_text and not from play.
    Gui()->GetText(Find(L"play_text"), text);
    EXPECT_EQ(text, L"Play");

    CRecordingGuiSink listener;
    play.SetEventSink(&listener);
    play.SetVisible(true);
    ClickAt(350, 320);
    // The expected order is hover in, press down, press up, and only then click, with each event
    // tagged with the widget's name.
    EXPECT_EQ(listener.events,
              std::vector<std::string>({"hover:play:in", "press:play:down:0", "press:play:up:0", "click:play"}));
}

TEST_F(WidgetWrappersTest, AWrapperBoundToAnotherKindLeavesTheWidgetAlone)
{
    CCheckboxWidget notABox;
    CImageWidget notAnImage;
    CEditBoxWidget notAnEdit;
    // Each wrapper is bound to a widget of another kind: the checkbox wrapper to the image, the
    // image wrapper to the checkbox, and the edit wrapper to the text.
    ASSERT_TRUE(Bind(notABox, L"logo"));
    ASSERT_TRUE(Bind(notAnImage, L"mute"));
    ASSERT_TRUE(Bind(notAnEdit, L"score"));

    notABox.SetChecked(true);
    EXPECT_FALSE(notABox.IsChecked());
    EXPECT_FALSE(Gui()->IsChecked(Find(L"logo")));
    EXPECT_EQ(Gui()->GetFrame(Find(L"logo")), 0);

    Gui()->SetChecked(Find(L"mute"), true);
    notAnImage.SetFrame(2);
    notAnImage.SetAlpha(0.5f);
    EXPECT_EQ(notAnImage.GetFrame(), 0);
    EXPECT_EQ(Gui()->GetFrame(Find(L"mute")), 0);
    // 1.0f is the alpha the widget has had no reason to leave, so the wrapper's 0.5f did not reach
    // it.
    EXPECT_EQ(Gui()->GetAlpha(Find(L"mute")), 1.0f);

    notAnEdit.SetActive(true);
    // Pre-filled, so the check shows whether GetText touched the string at all.
    qeString text = L"as it was";
    notAnEdit.GetText(text);
    EXPECT_EQ(text, L"as it was");
}

TEST_F(WidgetWrappersTest, AWrapperWithoutAWidgetDoesNothing)
{
    CCheckboxWidget box;
    CImageWidget image;
    CEditBoxWidget edit;
    // Binding fails for an unknown name, and the calls below go to a wrapper that has no widget.
    EXPECT_FALSE(Bind(box, L"no_such_widget"));
    box.SetChecked(true);
    EXPECT_FALSE(box.IsChecked());
    image.SetFrame(3);
    image.SetAlpha(0.5f);
    EXPECT_EQ(image.GetFrame(), 0);
    edit.SetActive(true);
    qeString text = L"as it was";
    edit.GetText(text);
    EXPECT_EQ(text, L"as it was");
}
}
