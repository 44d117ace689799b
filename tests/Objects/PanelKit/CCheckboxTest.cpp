/*
 * Tests a checkbox widget: whether a click flips its state before the listener is told, which
 * sounds it makes with or without a listener, how a click that ends a drag is dropped, how
 * SetChecked reaches the GUI, and what layout text it writes. Make creates the box from settings
 * and shows it with an update of a whole second before returning it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Objects/PanelKit/CCheckbox.h"
#include "Objects/PanelKit/CPanelKitInstance.h"
#include "tests/Objects/PanelKit/GuiFixture.h"
#include "tests/support/TestSupport.h"

using QuorrelGames::qeString;

namespace
{
using Events = std::vector<std::string>;

class CheckboxTest : public CGuiFixture
{
protected:
    void TearDown() override
    {
        m_object.Release();
        CGuiFixture::TearDown();
    }

    CCheckbox* Make(const std::string& attributes, const std::string& general = "")
    {
        Settings(general, "<checkbox.mute " + attributes + "/>");
        if (!m_object.Create(L"mute"))
            return nullptr;
        m_object.SetVisible(true);
        // The update lets the box finish showing, so clicks in the tests land on a visible box.
        m_object.Update(1.0f);
        return dynamic_cast<CCheckbox*>(m_object.GetWidget());
    }

    std::string Layout()
    {
        qeString out;
        return m_object.Describe(out) ? TestSupport::Narrow(out) : "(none)";
    }

    CPanelKitInstance m_object;
    CRecordingGuiSink m_listener;
};

// Reads the box's state while its click is reported.
class CStateOnClick : public CRecordingGuiSink
{
public:
    explicit CStateOnClick(ICheckbox*& box) : m_box(box) {}
    void OnClick(const wchar_t* name) override
    {
        CRecordingGuiSink::OnClick(name);
        states.push_back(m_box->IsChecked());
    }
    std::vector<bool> states;

private:
    ICheckbox*& m_box;
};

// Two clicks record true and then false, so the box has already toggled when OnClick reads it. A
// single hover-in event appears because the mouse never leaves the box between clicks.
TEST_F(CheckboxTest, AClickTogglesTheBoxBeforeTheListenerHearsOfIt)
{
    StartSound();
    ICheckbox* box = Make("relative='0' position='100,100' size='40,40'");
    ASSERT_NE(box, nullptr);
    CStateOnClick listener(box);
    m_object.SetEventSink(&listener);
    EXPECT_FALSE(box->IsChecked());
    ClickAt(120, 120);
    ClickAt(120, 120);
    EXPECT_EQ(listener.states, std::vector<bool>({true, false}));
    EXPECT_EQ(listener.events, Events({"hover:mute:in", "click:mute", "click:mute"}));
    EXPECT_EQ(TakeSounds(), Events({"General_CheckboxHover", "General_CheckboxClick", "General_CheckboxClick"}));
}

// Without any sink the checkbox still plays both its hover and its click sound.
TEST_F(CheckboxTest, WithoutAListenerTheBoxStillSounds)
{
    StartSound();
    ASSERT_NE(Make("relative='0' position='100,100' size='40,40'", "RealTimeWidgetControl='1'"), nullptr);
    ClickAt(120, 120);
    EXPECT_EQ(TakeSounds(), Events({"General_CheckboxHover", "General_CheckboxClick"}));
}

// A press, a move from 120,120 to 125,125 and a release give neither a click event nor a click
// sound, only the hover. A plain click at the new point then works as usual.
TEST_F(CheckboxTest, TheClickThatEndsADragNeitherSoundsNorReaches)
{
    StartSound();
    ICheckbox* box = Make("relative='0' position='100,100' size='40,40'", "RealTimeWidgetControl='1'");
    ASSERT_NE(box, nullptr);
    m_object.SetEventSink(&m_listener);
    MoveMouse(120, 120);
    PressMouse();
    MoveMouse(125, 125);
    ReleaseMouse();
    EXPECT_EQ(m_listener.events, Events({"hover:mute:in"}));
    EXPECT_EQ(TakeSounds(), Events({"General_CheckboxHover"}));
    ClickAt(125, 125);
    EXPECT_EQ(m_listener.events, Events({"hover:mute:in", "click:mute"}));
    EXPECT_EQ(TakeSounds(), Events({"General_CheckboxClick"}));
}

TEST_F(CheckboxTest, SetCheckedReachesTheGui)
{
    ICheckbox* box = Make("size='10,10'");
    ASSERT_NE(box, nullptr);
    box->SetChecked(true);
    EXPECT_TRUE(Gui()->IsChecked(Find(L"mute")));
    EXPECT_TRUE(box->IsChecked());
    box->SetChecked(false);
    EXPECT_FALSE(box->IsChecked());
}

// A checkbox created directly, with no GUI widget behind it, ignores SetChecked and reports
// unchecked.
TEST_F(CheckboxTest, WithoutAGuiWidgetTheBoxIsNotChecked)
{
    CCheckbox box;
    EXPECT_FALSE(box.IsChecked());
    box.SetChecked(true);
    EXPECT_FALSE(box.IsChecked());
}

// Text given as a reference is written as the text the box stores, here Options. Text from SetText
// is written as given, and in this case the image attribute is kept in the output.
TEST_F(CheckboxTest, LayoutTextWritesTheTextAsStored)
{
    ASSERT_NE(Make("size='10,10' text='@12' imageset='Toggle'"), nullptr);
    EXPECT_EQ(Layout(), "<checkbox.mute\nposition='0,0' size='10,10' layer='Debug' \ntext='Options' "
                        "imageset='Toggle' \n/>\n\n");
    m_object.Release();
    ASSERT_NE(Make("size='10,10' imageset='Toggle' image='Sound'"), nullptr);
    m_object.SetText(L"Sound");
    EXPECT_EQ(Layout(), "<checkbox.mute\nposition='0,0' size='10,10' layer='Debug' \ntext='Sound' "
                        "imageset='Toggle' image='Sound' \n/>\n\n");
    qeString text;
    Gui()->GetText(Find(L"mute"), text);
    EXPECT_EQ(text, L"Sound");
}
}
