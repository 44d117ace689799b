/*
 * Tests for the panel-kit object, which turns a named layout section into one widget in the
 * renderer's GUI and forwards operations to it. Create looks for the name under each kind's
 * section and keeps the first kind in its own order. Until a widget exists, every call does
 * nothing and either reports false or leaves its output alone. Release and destruction remove the
 * GUI widget, sizes come back as truncated and clamped integers, positions lose their depth, and
 * texts, numbers, visibility, enabled state and fades reach the GUI.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Objects/PanelKit/CAnimation.h"
#include "Objects/PanelKit/CButton.h"
#include "Objects/PanelKit/CCheckbox.h"
#include "Objects/PanelKit/CEditBox.h"
#include "Objects/PanelKit/CImage.h"
#include "Objects/PanelKit/CPanelKitInstance.h"
#include "Objects/PanelKit/CText.h"
#include "tests/Objects/PanelKit/GuiFixture.h"
#include "tests/support/TestSupport.h"

using QuorrelGames::qeString;
using QuorrelGames::tagPOINT2D;
using QuorrelGames::tagPOINT3D;

namespace
{
using PanelKitInstanceTest = CGuiFixture;

// The kind of widget an object made, by its class.
std::string KindOf(IWidget* widget)
{
    // A null widget is reported as "none", so failed creations can share the cases table with
    // successful ones.
    if (!widget)
        return "none";
    if (dynamic_cast<CButton*>(widget))
        return "button";
    if (dynamic_cast<CCheckbox*>(widget))
        return "checkbox";
    if (dynamic_cast<CImage*>(widget))
        return "image";
    if (dynamic_cast<CAnimation*>(widget))
        return "animation";
    if (dynamic_cast<CText*>(widget))
        return "text";
    if (dynamic_cast<CEditBox*>(widget))
        return "edit";
    return "unknown";
}

struct stPrecedence
{
    std::vector<std::string> sections; // kind words that have a section for the name
    const char* kind;                  // the kind made
};

TEST_F(PanelKitInstanceTest, TheFirstKindInTableOrderWinsWhenANameHasSeveralSections)
{
    // Sections are written in the listed order, yet the result follows the object's own lookup
    // order, so button beats text even when text comes first; mesh and widget give no widget at
    // all.
    const stPrecedence cases[] = {
        {{"text", "button"}, "button"},
        {{"image", "checkbox", "edit"}, "checkbox"},
        {{"animation", "image"}, "image"},
        {{"edit", "text", "animation"}, "animation"},
        {{"edit", "text"}, "text"},
        {{"edit"}, "edit"},
        {{"mesh", "widget"}, "none"},
    };
    for (const stPrecedence& test : cases)
    {
        std::string sections;
        for (const std::string& kind : test.sections)
            sections += "<" + kind + ".probe size='10,10'/>\n";
        Settings("", sections);
        CPanelKitInstance object;
        const bool made = object.Create(L"probe");
        // Create returns true exactly when some widget kind was found.
        EXPECT_EQ(made, std::string(test.kind) != "none") << test.kind;
        EXPECT_EQ(KindOf(object.GetWidget()), test.kind);
        if (made)
        {
            // The section is reported as kind.name, and as empty when nothing was made.
            EXPECT_EQ(TestSupport::Narrow(object.GetSection()), std::string(test.kind) + ".probe");
            EXPECT_STREQ(object.GetName(), L"probe");
            EXPECT_NE(Find(L"probe"), nullptr) << "the rendering module made its widget";
        }
        else
            EXPECT_STREQ(object.GetSection(), L"");
        object.Release();
    }
}

TEST_F(PanelKitInstanceTest, ANewObjectIsAWidgetObjectWithoutAWidget)
{
    CPanelKitInstance object;
    EXPECT_EQ(object.GetType(), OBJECT_PANELKIT);
    EXPECT_EQ(object.GetWidget(), nullptr);
    // A null or empty name makes nothing.
    EXPECT_FALSE(object.Create(nullptr));
    EXPECT_FALSE(object.Create(L""));
    EXPECT_EQ(object.GetWidget(), nullptr);
}

TEST_F(PanelKitInstanceTest, AnObjectWithoutAWidgetIgnoresEveryOperation)
{
    CRecordingGuiSink listener;
    // never is never created, while failed is created from a name with no section; both must
    // behave the same.
    CPanelKitInstance never, failed;
    ASSERT_FALSE(failed.Create(L"nothing_by_this_name"));
    for (CPanelKitInstance* object : {&never, &failed})
    {
        EXPECT_FALSE(object->Build());
        object->Update(0.1f);
        qeString out = L"as it was";
        EXPECT_FALSE(object->Describe(out));
        EXPECT_EQ(out, L"as it was");
        const tagPOINT3D where(1.0f, 2.0f, 3.0f);
        object->SetPosition(&where);
        // The output point is left as it was, so x and z keep 7 and 9.
        tagPOINT3D position(7.0f, 8.0f, 9.0f);
        object->GetPosition(&position);
        EXPECT_EQ(position.x, 7.0f);
        EXPECT_EQ(position.z, 9.0f);
        object->SetVisible(true);
        EXPECT_FALSE(object->IsVisible());
        object->SetEnabled(false);
        // Without a widget, enabled reads as true and visible reads as false.
        EXPECT_TRUE(object->IsEnabled());
        int size[2] = {-1, -1};
        object->GetSize(size);
        EXPECT_EQ(size[0], -1);
        EXPECT_FALSE(object->OnKeyDown(35));
        EXPECT_EQ(object->GetWidget(), nullptr);
        object->SetEventSink(&listener);
        object->SetTextFloat(1.5f);
        object->SetTextInt64(5);
        object->SetTextInt(5);
        object->SetText(L"text");
        const tagPOINT2D delta(1.0f, 1.0f);
        object->MoveBy(&delta);
        // Release is called twice on purpose; the second call meets no widget.
        object->Release();
        object->Release();
    }
    // No operation on a widget-less object delivered any GUI event to the sink.
    EXPECT_TRUE(listener.events.empty());
}

TEST_F(PanelKitInstanceTest, AWidgetIsMadeOncePerObject)
{
    Settings("", "<image.first size='10,10'/><image.second size='10,10'/>");
    CPanelKitInstance object;
    ASSERT_TRUE(object.Create(L"first"));
    IWidget* widget = object.GetWidget();
    // A second Create on the same object fails, keeps the first widget and name, and makes no GUI
    // widget for the second section.
    EXPECT_FALSE(object.Create(L"second"));
    EXPECT_EQ(object.GetWidget(), widget);
    EXPECT_STREQ(object.GetName(), L"first");
    EXPECT_EQ(Find(L"second"), nullptr);
    object.Release();
}

TEST_F(PanelKitInstanceTest, ReleaseDestroysTheGuiWidgetAndForgetsIt)
{
    Settings("", "<button.play size='10,10' text='Go'/>");
    CPanelKitInstance object;
    ASSERT_TRUE(object.Create(L"play"));
    ASSERT_NE(Find(L"play"), nullptr);
    // A button section with text also makes a GUI widget named play_text; Release removes both.
    ASSERT_NE(Find(L"play_text"), nullptr);
    object.Release();
    EXPECT_EQ(Find(L"play"), nullptr);
    EXPECT_EQ(Find(L"play_text"), nullptr);
    EXPECT_EQ(object.GetWidget(), nullptr);
}

TEST_F(PanelKitInstanceTest, AnObjectDeletedWithoutReleaseTakesItsGuiWidgetAlong)
{
    Settings("", "<image.left size='10,10'/>");
    {
        CPanelKitInstance object;
        ASSERT_TRUE(object.Create(L"left"));
    }
    // Leaving scope destroys the object, and its GUI widget goes with it.
    EXPECT_EQ(Find(L"left"), nullptr);
}

TEST_F(PanelKitInstanceTest, SizeIsTruncatedAndPositionHasNoDepth)
{
    // With relative='0', the position set is the one the GUI rect reports; 120.9 by 30.2 comes
    // back from GetSize as 120 by 30.
    Settings("", "<image.box relative='0' position='10,20' size='120.9,30.2'/>");
    CPanelKitInstance object;
    ASSERT_TRUE(object.Create(L"box"));
    int size[2] = {0, 0};
    object.GetSize(size);
    EXPECT_EQ(size[0], 120);
    EXPECT_EQ(size[1], 30);

    const tagPOINT3D where(40.0f, 50.0f, 5.0f);
    object.SetPosition(&where);
    // The z of 5 given and the 9 already in the output both come back as 0.
    tagPOINT3D position(0.0f, 0.0f, 9.0f);
    object.GetPosition(&position);
    EXPECT_TRUE(Near(position, tagPOINT3D(40.0f, 50.0f, 0.0f)));
    tagPOINT2D topLeft, extent;
    Gui()->GetWidgetRect(Find(L"box"), &topLeft, &extent);
    EXPECT_TRUE(Near(topLeft, tagPOINT2D(40.0f, 50.0f)));
    object.Release();
}

// A size past the range of int once became whatever the conversion gave.
TEST_F(PanelKitInstanceTest, SizeBeyondTheRangeOfIntIsClamped)
{
    // 3e10 and 1e38 both exceed int; GetSize gives INT_MAX for each, while the widget keeps its
    // float width.
    Settings("", "<image.huge relative='0' size='3e10,1e38'/>");
    CPanelKitInstance object;
    ASSERT_TRUE(object.Create(L"huge"));
    ASSERT_GT(object.GetWidget()->GetWidth(), 2.5e9f) << "the layout's size is kept as given";
    int size[2] = {0, 0};
    object.GetSize(size);
    EXPECT_EQ(size[0], std::numeric_limits<int>::max());
    EXPECT_EQ(size[1], std::numeric_limits<int>::max());
    object.Release();
}

TEST_F(PanelKitInstanceTest, AKeyIsNeverReportedHandledEvenWhenTheWidgetUsesIt)
{
    // RealTimeWidgetControl='1' turns on widget editing, in which key 35 widens the text under the
    // mouse; the point 150,120 lies inside the 200 by 40 box at 100,100.
    Settings("RealTimeWidgetControl='1'", "<text.caption position='100,100' size='200,40' text='Hi'/>");
    CPanelKitInstance object;
    ASSERT_TRUE(object.Create(L"caption"));
    object.SetVisible(true);
    object.Update(1.0f);
    MoveMouse(150, 120);
    const float width = object.GetWidget()->GetWidth();
    EXPECT_FALSE(object.OnKeyDown(35));
    EXPECT_GT(object.GetWidget()->GetWidth(), width) << "the text grew by the key";
    object.Release();
}

TEST_F(PanelKitInstanceTest, TextsAndNumbersReachTheWidget)
{
    Settings("", "<text.caption size='10,10' text='Hello'/>");
    CPanelKitInstance object;
    ASSERT_TRUE(object.Create(L"caption"));
    qeString text;
    // A null text keeps the previous text, a written \n becomes a newline, and floats show two
    // decimals, so 2.5 shows as 2.50.
    const struct
    {
        void (*set)(CPanelKitInstance&);
        const wchar_t* shown;
    } cases[] = {
        {[](CPanelKitInstance& o) { o.SetText(nullptr); }, L"Hello"},
        {[](CPanelKitInstance& o) { o.SetText(L"Two\\nlines"); }, L"Two\nlines"},
        {[](CPanelKitInstance& o) { o.SetTextInt(-7); }, L"-7"},
        {[](CPanelKitInstance& o) { o.SetTextInt64(1234567890123LL); }, L"1234567890123"},
        {[](CPanelKitInstance& o) { o.SetTextFloat(2.5f); }, L"2.50"},
        {[](CPanelKitInstance& o) { o.SetText(L""); }, L""},
    };
    for (const auto& test : cases)
    {
        // The cases run in order on one widget, so each expectation follows the set before it.
        test.set(object);
        Gui()->GetText(Find(L"caption"), text);
        EXPECT_EQ(text, test.shown);
    }
    object.Release();
}

TEST_F(PanelKitInstanceTest, VisibilityAndEnabledStateReachTheWidgetAndAreKept)
{
    Settings("", "<image.pic size='10,10' fadeOnDisplay='0'/>");
    CPanelKitInstance object;
    ASSERT_TRUE(object.Create(L"pic"));
    HGUIWidget widget = Find(L"pic");
    EXPECT_FALSE(Gui()->IsWidgetVisible(widget)) << "new widgets are hidden";
    object.SetVisible(true);
    EXPECT_TRUE(object.IsVisible());
    EXPECT_TRUE(Gui()->IsWidgetVisible(widget));
    object.SetEnabled(false);
    EXPECT_FALSE(object.IsEnabled());
    EXPECT_FALSE(Gui()->IsWidgetEnabled(widget));
    object.Release();
}

TEST_F(PanelKitInstanceTest, MoveByMovesTheGuiWidgetButNotTheStoredPosition)
{
    Settings("", "<image.pic relative='0' position='10,10' size='10,10'/>");
    CPanelKitInstance object;
    ASSERT_TRUE(object.Create(L"pic"));
    const tagPOINT2D delta(5.0f, -3.0f);
    // MoveBy shifts the GUI widget by 5,-3 from 10,10 to 15,7, while GetPosition still returns the
    // 10,10 the layout gave.
    object.MoveBy(&delta);
    tagPOINT2D topLeft;
    Gui()->GetWidgetRect(Find(L"pic"), &topLeft, nullptr);
    EXPECT_TRUE(Near(topLeft, tagPOINT2D(15.0f, 7.0f)));
    tagPOINT3D position;
    object.GetPosition(&position);
    EXPECT_TRUE(Near(position, tagPOINT3D(10.0f, 10.0f, 0.0f)));
    object.Release();
}

TEST_F(PanelKitInstanceTest, UpdatesRunTheWidgetsFade)
{
    // The test clock moves by 150 and the update passes 0.15; by then the shown widget's fade has
    // reached alpha 1.
    CTestClock clock;
    Settings("", "<image.pic size='10,10'/>");
    CPanelKitInstance object;
    ASSERT_TRUE(object.Create(L"pic"));
    object.SetVisible(true);
    clock.Advance(150);
    object.Update(0.15f);
    EXPECT_EQ(Gui()->GetAlpha(Find(L"pic")), 1.0f);
    object.Release();
}
}
