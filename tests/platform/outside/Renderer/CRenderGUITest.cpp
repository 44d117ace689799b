/*
 * Tests CRenderGUI by making widgets from record structs, showing them and registering a recording
 * sink for their event kinds, then feeding hand-built window messages to OnWindowMessage. Each
 * event the GUI reports becomes one line in the fixture's log, so a test compares that vector with
 * the sequence it expects, in order. Other tests read widget state straight back from the GUI
 * (text, size, rectangle, alpha, frame, check state) or compare the lines a CHeadlessTraceRecorder
 * collects. The fixture owns the log, the sink and the GUI, and declares them in that order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/Utils/Geometry.h"
#include "platform/outside/Renderer/CRenderGUI.h"
#include "tests/support/TestSupport.h"

using QuorrelGames::qeString;
using QuorrelGames::tagPOINT2D;

namespace
{
// Writes every event it gets as one line, "kind:name[:details]".
class CRecordingSink : public IGUIEventSink
{
public:
    // Keeps a reference to the log, so the vector must outlive the sink; the fixture's member
    // order sees to that.
    explicit CRecordingSink(std::vector<std::string>& log) : m_log(log) {}

    void OnClick(const wchar_t* name) override
    {
        m_log.push_back("click:" + TestSupport::Narrow(name));
        // The hook runs inside the GUI's report, so what it reads, such as a check box's state, is
        // the state at the moment the click is told.
        if (onClick)
            onClick();
    }
    void OnHover(const wchar_t* name, bool over) override
    {
        // "in" marks the mouse entering the widget and "out" leaving it.
        m_log.push_back("hover:" + TestSupport::Narrow(name) + (over ? ":in" : ":out"));
    }
    void OnPress(const wchar_t* name, bool down, int value) override
    {
        // The line goes in before the hook runs, so a press whose hook destroys the widget is
        // still on record.
        m_log.push_back("press:" + TestSupport::Narrow(name) + (down ? ":down:" : ":up:") + std::to_string(value));
        if (onPress)
            onPress();
    }
    void OnDrag(const wchar_t* name, int x, int y) override
    {
        // The coordinates are the mouse position from the message, not an offset, and the tests
        // expect drags outside the widget too, as at 150,15.
        m_log.push_back("drag:" + TestSupport::Narrow(name) + ":" + std::to_string(x) + "," + std::to_string(y));
    }

    // Empty unless a test sets it; an empty std::function tests false, so the sink then only logs.
    std::function<void()> onClick;
    std::function<void()> onPress;

private:
    std::vector<std::string>& m_log;
};

class RenderGUITest : public testing::Test
{
protected:
    // m_log is declared before m_sink, so it is built before the sink binds to it.
    RenderGUITest() : m_sink(m_log) {}

    // Builds any kind from a button record, shows the widget and, unless listen is false,
    // registers the one sink for each event kind from GUI_EVENT_CLICK to GUI_EVENT_DRAG. The layer
    // decides which widget lies above which for drawing and hit testing.
    HGUIWidget Make(int kind, const wchar_t* name, float x, float y, float w, float h, const wchar_t* layer = L"Menu",
                    bool listen = true)
    {
        stButtonWidgetData record;
        record.name = name;
        record.position = tagPOINT2D(x, y);
        record.size = tagPOINT2D(w, h);
        record.layer = layer;
        // CreateWidget takes a pointer to the record, so this one record type serves whatever kind
        // is asked for.
        HGUIWidget widget = m_gui.CreateWidget(kind, &record);
        // New widgets start hidden, so without this the messages the tests send would find
        // nothing.
        m_gui.ShowWidget(true, widget);
        // The loop counts through the integers between the two constants, so it relies on every
        // value in that range being an event kind.
        if (listen)
            for (int event = GUI_EVENT_CLICK; event <= GUI_EVENT_DRAG; ++event)
                m_gui.AddEventSink(widget, &m_sink, event);
        return widget;
    }

    // MAKELPARAM puts x in the low word and y in the high word of lParam, as Windows mouse
    // messages carry them; wParam holds the button state, MK_LBUTTON while the left button is held
    // and 0 otherwise.
    void Send(UINT message, int x, int y, WPARAM wParam = 0)
    {
        // MSG fields in order: window, message, wParam, lParam, time and point; no window handle
        // is given.
        MSG msg = {nullptr, message, wParam, MAKELPARAM(x, y), 0, {0, 0}};
        m_gui.OnWindowMessage(msg);
    }

    void Type(unsigned int character)
    {
        // For WM_CHAR the character goes in wParam, and lParam 1 is a repeat count of one in
        // Windows' layout.
        MSG msg = {nullptr, WM_CHAR, character, 1, 0, {0, 0}};
        m_gui.OnWindowMessage(msg);
    }

    // A full left click as a mouse makes it: a move first so the widget is hovered, a press with
    // MK_LBUTTON set, then a release with no button held. The hover and press lines this adds are
    // why several tests search the log instead of comparing it whole.
    void Click(int x, int y)
    {
        Send(WM_MOUSEMOVE, x, y);
        Send(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        Send(WM_LBUTTONUP, x, y);
    }

    std::vector<std::string> m_log;
    CRecordingSink m_sink;
    // Declared last, so the GUI is destroyed first, while the sink it still points to exists.
    CRenderGUI m_gui;
};

TEST_F(RenderGUITest, NewWidgetsAreHiddenAndKeepTheirRecord)
{
    // The font name ends in 24 and the test expects the text size to be 24; "Body", with no
    // number, later gives the default.
    stTextWidgetData record;
    record.name = L"score";
    record.text = L"0";
    record.font = L"Title24";
    record.position = tagPOINT2D(10, 20);
    record.size = tagPOINT2D(100, 30);
    HGUIWidget widget = m_gui.CreateWidget(GUI_WIDGET_TEXT, &record);
    ASSERT_NE(widget, nullptr);
    // A created widget starts hidden but enabled and fully opaque.
    EXPECT_FALSE(m_gui.IsWidgetVisible(widget));
    EXPECT_TRUE(m_gui.IsWidgetEnabled(widget));
    EXPECT_EQ(m_gui.GetAlpha(widget), 1.0f);
    qeString text;
    m_gui.GetText(widget, text);
    EXPECT_EQ(text, L"0");
    EXPECT_EQ(m_gui.GetTextSize(widget), 24);
    m_gui.SetTextSize(widget, 30);
    EXPECT_EQ(m_gui.GetTextSize(widget), 30);
    // A negative size is not stored; it brings back the font's 24.
    m_gui.SetTextSize(widget, -1);
    EXPECT_EQ(m_gui.GetTextSize(widget), 24);
    EXPECT_EQ(m_gui.FindWidget(L"score"), widget);
    // No colour was set, so the expected colour is white, 0xFFFFFF.
    EXPECT_EQ(m_gui.Find(widget)->GetColour(), 0xFFFFFFu);

    // The same record is reused under a new name, so the second widget's text is still "0".
    record.name = L"plain";
    record.font = L"Body";
    record.colour = 0x0000FF;
    HGUIWidget plain = m_gui.CreateWidget(GUI_WIDGET_TEXT, &record);
    EXPECT_EQ(m_gui.GetTextSize(plain), CGuiWidget::DEFAULT_TEXT_SIZE);
    // An explicit colour is kept as given.
    EXPECT_EQ(m_gui.Find(plain)->GetColour(), 0x0000FFu);
}

TEST_F(RenderGUITest, BadRecordsMakeNoWidget)
{
    // The record has a name, so each failure below comes from the kind, the missing record or,
    // last, the emptied name.
    stWidgetData record;
    record.name = L"x";
    // Kinds 0 and 7 both lie outside what CreateWidget accepts and give null rather than a widget.
    EXPECT_EQ(m_gui.CreateWidget(0, &record), nullptr);
    EXPECT_EQ(m_gui.CreateWidget(7, &record), nullptr);
    EXPECT_EQ(m_gui.CreateWidget(GUI_WIDGET_IMAGE, nullptr), nullptr);
    record.name.Empty();
    EXPECT_EQ(m_gui.CreateWidget(GUI_WIDGET_IMAGE, &record), nullptr);
}

TEST_F(RenderGUITest, ATextLayerLiesJustAboveItsLayerWhicheverCameFirst)
{
    // A button's words are made before the button: "MapText" is used first.
    Make(GUI_WIDGET_TEXT, L"label", 0, 0, 100, 100, L"MapText", false);
    Make(GUI_WIDGET_IMAGE, L"sector", 0, 0, 100, 100, L"Map", false);
    Make(GUI_WIDGET_IMAGE, L"panel", 0, 0, 100, 100, L"Dialog", false);
    Make(GUI_WIDGET_TEXT, L"question", 0, 0, 100, 100, L"DialogText", false);
    Make(GUI_WIDGET_TEXT, L"answer", 0, 0, 100, 100, L"DialogTextText", false);
    Make(GUI_WIDGET_TEXT, L"later", 0, 0, 100, 100, L"MapText", false);
    // A layer named "Text" alone is a layer of its own.
    Make(GUI_WIDGET_TEXT, L"plain", 0, 0, 100, 100, L"Text", false);
    // GetVisibleWidgets lists from bottom to top: Map before MapText though MapText was used
    // first, each Text layer right above its base ("DialogTextText" above "DialogText"), widgets
    // of one layer in the order made ("label" then "later"), and the lone "Text" layer last since
    // it was first used last.
    std::vector<std::string> order;
    for (const CGuiWidget* widget : m_gui.GetVisibleWidgets())
        order.push_back(TestSupport::Narrow(widget->GetName()));
    EXPECT_EQ(order, std::vector<std::string>({"sector", "label", "later", "panel", "question", "answer", "plain"}));
}

TEST_F(RenderGUITest, HitTestingFindsTheTopmostVisibleEnabledListenedWidget)
{
    // Back (layer Back) under Front (layer Front, made later); a hidden, a
    // disabled and an unlistened widget lie over Back too.
    Make(GUI_WIDGET_IMAGE, L"back", 0, 0, 400, 400, L"Back");
    // Front spans 100 to 200 on each axis; backLater, at 150 to 170, lies inside it but on the
    // lower Back layer.
    Make(GUI_WIDGET_BUTTON, L"front", 100, 100, 100, 100, L"Front");
    HGUIWidget hidden = Make(GUI_WIDGET_BUTTON, L"hidden", 300, 0, 50, 50, L"Front");
    m_gui.ShowWidget(false, hidden);
    HGUIWidget disabled = Make(GUI_WIDGET_BUTTON, L"disabled", 300, 100, 50, 50, L"Front");
    m_gui.EnableWidget(false, disabled);
    Make(GUI_WIDGET_TEXT, L"label", 300, 200, 50, 50, L"Front", false);
    // A later widget on the earlier layer still lies under Front.
    Make(GUI_WIDGET_IMAGE, L"backLater", 150, 150, 20, 20, L"Back");

    struct stCase
    {
        int x;
        int y;
        const char* expected;
    };
    // Traces: (160,160) is in both front and backLater, and front wins by its layer; (310,10),
    // (310,110) and (310,210) fall through the hidden, disabled and unlistened widgets to back;
    // (500,500) is outside back's 400 by 400. (199,199) is front's last pixel and (200,200)
    // already lies outside it, so a rectangle holds its left and top edges but not its right and
    // bottom ones.
    const stCase cases[] = {
        {10, 10, "back"},   {150, 120, "front"}, {160, 160, "front"}, {310, 10, "back"},
        {310, 110, "back"}, {310, 210, "back"},  {500, 500, nullptr}, {199, 199, "front"},
        {200, 200, "back"},
    };
    for (const stCase& c : cases)
    {
        // Cleared for each case, so only this click's lines are checked.
        m_log.clear();
        Click(c.x, c.y);
        if (!c.expected)
        {
            // Leaving the last widget is all that happens.
            for (const std::string& line : m_log)
                EXPECT_EQ(line.rfind("hover:", 0), 0u) << line;
            continue;
        }
        const std::string click = std::string("click:") + c.expected;
        // A search, not an equality: the click also brings hover and press lines, and the leaving
        // of the previous case's widget.
        EXPECT_NE(std::find(m_log.begin(), m_log.end(), click), m_log.end()) << c.x << "," << c.y;
    }
}

TEST_F(RenderGUITest, HiddenAndDisabledWidgetsReportNothing)
{
    HGUIWidget button = Make(GUI_WIDGET_BUTTON, L"play", 0, 0, 100, 100);
    m_gui.ShowWidget(false, button);
    // While hidden, the click reports nothing, not even a hover.
    Click(50, 50);
    m_gui.ShowWidget(true, button);
    m_gui.EnableWidget(false, button);
    // Shown but disabled, it reports nothing either.
    Click(50, 50);
    EXPECT_TRUE(m_log.empty());

    // Hiding a widget while the mouse is on it reports no leaving either.
    m_gui.EnableWidget(true, button);
    Send(WM_MOUSEMOVE, 60, 60);
    m_gui.ShowWidget(false, button);
    Send(WM_MOUSEMOVE, 61, 61);
    // The move while it was shown still logged the entry, so what is missing is the leave after
    // hiding.
    EXPECT_EQ(m_log, (std::vector<std::string>{"hover:play:in"}));
}

TEST_F(RenderGUITest, APressIsFollowedByDragsReleaseAndClick)
{
    Make(GUI_WIDGET_BUTTON, L"play", 0, 0, 100, 100);
    Send(WM_MOUSEMOVE, 10, 10);
    Send(WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
    // While the button is held, moves are told as drags of the pressed widget, even at 150,15,
    // outside its 100 wide rectangle.
    Send(WM_MOUSEMOVE, 20, 15, MK_LBUTTON);
    Send(WM_MOUSEMOVE, 150, 15, MK_LBUTTON);
    Send(WM_MOUSEMOVE, 30, 15, MK_LBUTTON);
    Send(WM_LBUTTONUP, 30, 15);
    // Each drag comes before the hover change the same move causes: leaving at 150,15 and entering
    // again at 30,15. The release over the widget gives up, then click.
    const std::vector<std::string> expected = {"hover:play:in", "press:play:down:0", "drag:play:20,15",
                                               "drag:play:150,15", "hover:play:out", "drag:play:30,15",
                                               "hover:play:in", "press:play:up:0", "click:play"};
    EXPECT_EQ(m_log, expected);

    // Released elsewhere: the release, but no click.
    m_log.clear();
    // No move first: the mouse is still over play at 30,15 from above, so the press goes straight
    // to it.
    Send(WM_LBUTTONDOWN, 30, 15, MK_LBUTTON);
    Send(WM_MOUSEMOVE, 300, 15, MK_LBUTTON);
    Send(WM_LBUTTONUP, 300, 15);
    // The release at 300,15 still reaches the pressed widget as up, but being outside it gives no
    // click.
    EXPECT_EQ(m_log, (std::vector<std::string>{"press:play:down:0", "drag:play:300,15", "hover:play:out",
                                               "press:play:up:0"}));

    // Only the left button presses and clicks.
    m_log.clear();
    Send(WM_MOUSEMOVE, 30, 15);
    // Right button messages give no press and no click; only the hover from the move is logged.
    Send(WM_RBUTTONDOWN, 30, 15, MK_RBUTTON);
    Send(WM_RBUTTONUP, 30, 15);
    EXPECT_EQ(m_log, (std::vector<std::string>{"hover:play:in"}));
}

TEST_F(RenderGUITest, ACheckBoxTogglesBeforeItsClickIsReported)
{
    HGUIWidget box = Make(GUI_WIDGET_CHECKBOX, L"mute", 0, 0, 50, 50);
    std::vector<bool> seen;
    // The hook sees the state after toggling: true on the first click, false on the second.
    m_sink.onClick = [&]() { seen.push_back(m_gui.IsChecked(box)); };
    Click(10, 10);
    Click(10, 10);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    // SetChecked sets the state directly, without a click.
    m_gui.SetChecked(box, true);
    EXPECT_TRUE(m_gui.IsChecked(box));
    // A button does not toggle.
    HGUIWidget button = Make(GUI_WIDGET_BUTTON, L"play", 100, 0, 50, 50);
    Click(110, 10);
    // IsChecked on a button reads false after a click.
    EXPECT_FALSE(m_gui.IsChecked(button));
}

TEST_F(RenderGUITest, OneSinkPerWidgetAndKind)
{
    std::vector<std::string> otherLog;
    CRecordingSink other(otherLog);
    HGUIWidget button = Make(GUI_WIDGET_BUTTON, L"play", 0, 0, 50, 50);
    // A second sink for the same widget and kind replaces the first; only the click kind is
    // replaced, so m_sink still logs this widget's hover and press lines.
    m_gui.AddEventSink(button, &other, GUI_EVENT_CLICK);
    Click(10, 10);
    EXPECT_EQ(otherLog, (std::vector<std::string>{"click:play"}));
    // So the click went to other alone.
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "click:play"), 0);

    // A null sink removes the kind; a kind out of range is ignored.
    m_gui.AddEventSink(button, nullptr, GUI_EVENT_CLICK);
    // Kind 9 lies outside the event kinds, so this call registers other for nothing.
    m_gui.AddEventSink(button, &other, 9);
    otherLog.clear();
    // No click sink is left, so neither log gets this click.
    Click(20, 20);
    EXPECT_TRUE(otherLog.empty());
}

TEST_F(RenderGUITest, SinksMayDestroyWidgetsWhileTheyAreTold)
{
    HGUIWidget button = Make(GUI_WIDGET_BUTTON, L"quit", 0, 0, 50, 50);
    // The hook destroys the widget while the GUI is still telling its press.
    m_sink.onPress = [&]() { m_gui.DestroyWidget(button); };
    Click(10, 10);
    // Nothing is told after the press: no up and no click for a widget that is gone.
    EXPECT_EQ(m_log, (std::vector<std::string>{"hover:quit:in", "press:quit:down:0"}));
    // A later move must still be handled with the widget gone, and FindWidget no longer knows its
    // name.
    Send(WM_MOUSEMOVE, 200, 200);
    EXPECT_EQ(m_gui.FindWidget(L"quit"), nullptr);
}

TEST_F(RenderGUITest, AnActiveEditBoxTakesTypedCharacters)
{
    stEditBoxWidgetData record;
    record.name = L"playerName";
    record.text = L"Al";
    // maxChars caps the text at four characters.
    record.maxChars = 4;
    HGUIWidget edit = m_gui.CreateWidget(GUI_WIDGET_EDITBOX, &record);
    m_gui.ShowWidget(true, edit);
    // Not active yet, so the typed character is ignored.
    Type(L'x');
    qeString text;
    m_gui.GetEditText(edit, text);
    EXPECT_EQ(text, L"Al");

    m_gui.SetEditActive(edit, true);
    // Traced from "Al": 'e' gives "Ale", 13 adds nothing, 'x' gives "Alex", 'y' is refused at four
    // characters, 8 removes the last one back to "Ale", 'z' gives "Alez" and 'w' is refused again.
    for (unsigned int c : {unsigned(L'e'), 13u, unsigned(L'x'), unsigned(L'y'), 8u, unsigned(L'z'), unsigned(L'w')})
        Type(c);
    m_gui.GetEditText(edit, text);
    EXPECT_EQ(text, L"Alez");

    m_gui.EnableWidget(false, edit);
    // A disabled box ignores this 8, so "Alez" keeps its z until SetText replaces it.
    Type(8);
    m_gui.EnableWidget(true, edit);
    // SetText replaces the whole text; the box is still active after being enabled again, so 'b'
    // is added to "Bo".
    m_gui.SetText(edit, L"Bo");
    Type(L'b');
    m_gui.GetEditText(edit, text);
    EXPECT_EQ(text, L"Bob");
    m_gui.SetEditActive(edit, false);
    // Once inactive, typing changes nothing.
    Type(L'!');
    m_gui.GetEditText(edit, text);
    EXPECT_EQ(text, L"Bob");
}

TEST_F(RenderGUITest, RelativeWidgetsLieOnTheScreenInPixels)
{
    // The screen is set to 800 by 600 both through QuorrelGames and on the GUI.
    QuorrelGames::SetScreenResolution(800, 600);
    m_gui.SetScreenSize(800, 600);
    stImageWidgetData record;
    record.name = L"panel";
    // With relative set, position and size are fractions of the screen: 0.25 of 800 is 200, 0.5 of
    // 600 is 300, and 0.1 of each gives 80 by 60.
    record.relative = true;
    record.position = tagPOINT2D(0.25f, 0.5f);
    record.size = tagPOINT2D(0.1f, 0.1f);
    HGUIWidget panel = m_gui.CreateWidget(GUI_WIDGET_IMAGE, &record);
    tagPOINT2D corner;
    tagPOINT2D size;
    m_gui.GetWidgetRect(panel, &corner, &size);
    EXPECT_FLOAT_EQ(corner.x, 200);
    EXPECT_FLOAT_EQ(corner.y, 300);
    EXPECT_FLOAT_EQ(size.x, 80);
    EXPECT_FLOAT_EQ(size.y, 60);

    // Layout pixels are turned into fractions; fractions are kept.
    const tagPOINT2D pixels(400, 150);
    // 400 and 150 are taken as pixels and stored as the fractions 0.5 and 0.25, which read back as
    // the same pixels.
    m_gui.SetPosition(panel, &pixels);
    m_gui.GetWidgetRect(panel, &corner, nullptr);
    EXPECT_FLOAT_EQ(corner.x, 400);
    EXPECT_FLOAT_EQ(corner.y, 150);
    const tagPOINT2D fraction(0.5f, 0.0f);
    // 0.5 and 0 are already fractions: 0.5 of 800 reads back as 400.
    m_gui.SetPosition(panel, &fraction);
    m_gui.GetWidgetRect(panel, &corner, nullptr);
    EXPECT_FLOAT_EQ(corner.x, 400);
    EXPECT_FLOAT_EQ(corner.y, 0);

    const tagPOINT2D delta(80, 60);
    // The move is in pixels: 400 + 80 = 480 and 0 + 60 = 60.
    m_gui.MoveWidget(panel, &delta);
    m_gui.ResizeWidget(panel, 2, 2);
    m_gui.ResizeWidget(panel, -100, 1);
    // Resizing by -100 would make the width negative; the test expects it to stop at 0.
    m_gui.GetWidgetRect(panel, &corner, &size);
    EXPECT_FLOAT_EQ(corner.x, 480);
    EXPECT_FLOAT_EQ(corner.y, 60);
    EXPECT_FLOAT_EQ(size.x, 0);
    EXPECT_FLOAT_EQ(size.y, 64);
}

TEST_F(RenderGUITest, AlignmentNamesThePointThePositionGives)
{
    struct stCase
    {
        int align;
        float left;
        float top;
    };
    // The position is the point the alignment names on a 200 by 40 widget: a right alignment puts
    // the left edge at 100 - 200 = -100, a bottom one puts the top at 50 - 40 = 10, and the centre
    // gives 100 - 100 = 0 and 50 - 20 = 30. Align 0 acts as top-left.
    const stCase cases[] = {{GUI_ALIGN_TOP_LEFT, 100, 50},     {GUI_ALIGN_TOP_RIGHT, -100, 50},
                            {GUI_ALIGN_BOTTOM_LEFT, 100, 10},  {GUI_ALIGN_BOTTOM_RIGHT, -100, 10},
                            {GUI_ALIGN_CENTRE, 0, 30},         {0, 100, 50}};
    for (const stCase& c : cases)
    {
        stWidgetData record;
        record.name = L"w";
        record.align = c.align;
        record.position = tagPOINT2D(100, 50);
        record.size = tagPOINT2D(200, 40);
        // Each case makes another widget named "w"; only its own rectangle is read.
        HGUIWidget widget = m_gui.CreateWidget(GUI_WIDGET_IMAGE, &record);
        tagPOINT2D corner;
        m_gui.GetWidgetRect(widget, &corner, nullptr);
        EXPECT_FLOAT_EQ(corner.x, c.left) << c.align;
        EXPECT_FLOAT_EQ(corner.y, c.top) << c.align;
    }
}

TEST_F(RenderGUITest, FramesAlphaCursorAndLayoutMode)
{
    HGUIWidget clip = Make(GUI_WIDGET_ANIMATION, L"coin", 0, 0, 10, 10);
    m_gui.SetFrame(clip, 3);
    // A negative frame is ignored, so 3 stays.
    m_gui.SetFrame(clip, -1);
    EXPECT_EQ(m_gui.GetFrame(clip), 3);
    // An alpha above 1 is held at 1.
    m_gui.SetAlpha(clip, 1.5f);
    EXPECT_EQ(m_gui.GetAlpha(clip), 1.0f);
    m_gui.SetAlpha(clip, 0.25f);
    EXPECT_EQ(m_gui.GetAlpha(clip), 0.25f);
    // These two calls are expected to hide the cursor and then show it again.
    m_gui.SetMouseCursor(nullptr, false, false);
    EXPECT_FALSE(m_gui.IsMouseCursorVisible());
    m_gui.SetMouseCursor(L"Hand", true, true);
    EXPECT_TRUE(m_gui.IsMouseCursorVisible());
    m_gui.SetRealTimeWidgetControl(true);
    EXPECT_TRUE(m_gui.GetRealTimeWidgetControl());
}

TEST_F(RenderGUITest, WhatAPlayerSeesGoesToTheTrace)
{
    // The recorder collects the lines written from here on; four are expected.
    CHeadlessTraceRecorder trace;
    stButtonWidgetData record;
    record.name = L"menu_play";
    // The newline in this text shows in the trace as the two characters backslash and n.
    record.text = L"Play\nnow";
    record.size = tagPOINT2D(10, 10);
    HGUIWidget button = m_gui.CreateWidget(GUI_WIDGET_BUTTON, &record);
    m_gui.AddEventSink(button, &m_sink, GUI_EVENT_CLICK);
    m_gui.ShowWidget(true, button);
    // Showing twice, or setting the same text twice, adds one line each, not two.
    m_gui.ShowWidget(true, button);
    m_gui.SetText(button, L"Again");
    m_gui.SetText(button, L"Again");
    // The click at (1,1) is expected to land on the 10 by 10 button, which puts a clicked line in
    // the trace.
    Click(1, 1);
    m_gui.ShowWidget(false, button);
    // Text set while hidden is not traced.
    m_gui.SetText(button, L"Unseen");
    const std::vector<std::wstring> expected = {L"shown button \"menu_play\": \"Play\\nnow\"",
                                                L"changed button \"menu_play\": \"Again\"",
                                                L"clicked button \"menu_play\"", L"hidden button \"menu_play\""};
    EXPECT_EQ(trace.Lines(), expected);
}

// A dimmed control is shown as one the player cannot use, and a shown one
// that is dimmed or lit again says so; one out of sight says nothing, nor
// does a text (only controls are dimmed for the player).
TEST_F(RenderGUITest, TheTraceTellsDimmedWidgetsFromLitOnes)
{
    CHeadlessTraceRecorder trace;
    stButtonWidgetData record;
    record.name = L"menu_continue";
    record.text = L"Continue";
    record.size = tagPOINT2D(10, 10);
    HGUIWidget button = m_gui.CreateWidget(GUI_WIDGET_BUTTON, &record);
    // Traced: disabling while hidden says nothing, and the show then gives the disabled form; the
    // second disable and the second enable repeat the state and add nothing; the enable while
    // hidden is silent, so the last show has the plain form.
    m_gui.EnableWidget(false, button);
    m_gui.ShowWidget(true, button);
    m_gui.EnableWidget(false, button);
    m_gui.EnableWidget(true, button);
    m_gui.EnableWidget(true, button);
    m_gui.EnableWidget(false, button);
    m_gui.ShowWidget(false, button);
    m_gui.EnableWidget(true, button);
    m_gui.ShowWidget(true, button);
    stTextWidgetData words;
    words.name = L"menu_words";
    words.size = tagPOINT2D(10, 10);
    // This record has no text, so its shown line has no quoted text after the name.
    HGUIWidget text = m_gui.CreateWidget(GUI_WIDGET_TEXT, &words);
    m_gui.EnableWidget(false, text);
    m_gui.ShowWidget(true, text);
    m_gui.EnableWidget(true, text);
    const std::vector<std::wstring> expected = {
        L"shown button \"menu_continue\", disabled: \"Continue\"", L"enabled button \"menu_continue\"",
        L"disabled button \"menu_continue\"", L"hidden button \"menu_continue\"",
        L"shown button \"menu_continue\": \"Continue\"", L"shown text \"menu_words\""};
    EXPECT_EQ(trace.Lines(), expected);
}

// A fade as a player sees it: a widget shown faint says how faint, and every
// change of a visible widget's strength by a whole percent is told; changes
// out of sight, and those below a percent, are not.
TEST_F(RenderGUITest, TheTraceFollowsAVisibleWidgetsStrength)
{
    CHeadlessTraceRecorder trace;
    stImageWidgetData record;
    record.name = L"map_sea";
    record.size = tagPOINT2D(10, 10);
    HGUIWidget image = m_gui.CreateWidget(GUI_WIDGET_IMAGE, &record);
    // Both changes happen while hidden and are not traced.
    m_gui.SetAlpha(image, 0.3f);
    m_gui.SetAlpha(image, 0.0f);
    m_gui.ShowWidget(true, image);
    m_gui.SetAlpha(image, 0.004f);
    // 0.134 is told as 13%; the two calls with 1.0 give one line, since the second changes
    // nothing.
    m_gui.SetAlpha(image, 0.134f);
    m_gui.SetAlpha(image, 0.5f);
    m_gui.SetAlpha(image, 1.0f);
    m_gui.SetAlpha(image, 1.0f);
    m_gui.SetAlpha(image, 0.87f);
    m_gui.ShowWidget(false, image);
    // Back at full strength while hidden, so the next show gives the plain shown line.
    m_gui.SetAlpha(image, 1.0f);
    m_gui.ShowWidget(true, image);
    const std::vector<std::wstring> expected = {L"shown image \"map_sea\"",         L"faded image \"map_sea\" to 0%",
                                                L"faded image \"map_sea\" to 13%",  L"faded image \"map_sea\" to 50%",
                                                L"faded image \"map_sea\" to 100%", L"faded image \"map_sea\" to 87%",
                                                L"hidden image \"map_sea\"",        L"shown image \"map_sea\""};
    EXPECT_EQ(trace.Lines(), expected);
}

TEST_F(RenderGUITest, EveryOperationAcceptsANullWidget)
{
    // A destroyed handle is checked next to null, in the same way.
    HGUIWidget dead = Make(GUI_WIDGET_BUTTON, L"dead", 0, 0, 1, 1);
    m_gui.DestroyWidget(dead);
    const tagPOINT2D p(1, 1);
    qeString text = L"kept?";
    for (HGUIWidget bad : {static_cast<HGUIWidget>(nullptr), dead})
    {
        m_gui.DestroyWidget(bad);
        m_gui.AddEventSink(bad, &m_sink, GUI_EVENT_CLICK);
        m_gui.ShowWidget(true, bad);
        m_gui.EnableWidget(false, bad);
        m_gui.SetAlpha(bad, 0.5f);
        m_gui.SetPosition(bad, &p);
        m_gui.MoveWidget(bad, &p);
        m_gui.ResizeWidget(bad, 2, 1);
        m_gui.SetText(bad, L"x");
        m_gui.SetTextSize(bad, 3);
        m_gui.SetChecked(bad, true);
        m_gui.SetFrame(bad, 1);
        m_gui.SetEditActive(bad, true);
        // Getters on a bad handle give 0, false or an empty string.
        EXPECT_EQ(m_gui.GetTextSize(bad), 0);
        EXPECT_FALSE(m_gui.IsChecked(bad));
        EXPECT_EQ(m_gui.GetFrame(bad), 0);
        // GetEditText empties its output even for a bad handle, so "kept?" does not survive.
        m_gui.GetEditText(bad, text);
        EXPECT_TRUE(text.IsEmpty());
        EXPECT_FALSE(m_gui.IsWidgetVisible(bad));
        EXPECT_FALSE(m_gui.IsWidgetEnabled(bad));
        m_gui.GetWidgetRect(bad, nullptr, nullptr);
    }
    HGUIWidget live = Make(GUI_WIDGET_BUTTON, L"live", 0, 0, 1, 1);
    // A live widget given null argument pointers, which are expected to be ignored.
    m_gui.SetPosition(live, nullptr);
    m_gui.MoveWidget(live, nullptr);
    m_gui.SetText(live, nullptr);
    EXPECT_EQ(m_gui.FindWidget(nullptr), nullptr);
    // A destroyed widget's name is no longer found.
    EXPECT_EQ(m_gui.FindWidget(L"dead"), nullptr);
}
}
