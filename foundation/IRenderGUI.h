#pragma once

#include "foundation/IGUIEventSink.h"
#include "foundation/stWidgetData.h"
#include "platform/base/Utils/qeString.h"
#include "platform/base/Utils/tagPOINT2D.h"

struct GUIWidget;
using HGUIWidget = GUIWidget*;

// Widget kinds of CreateWidget, with the record each reads.
enum
{
    GUI_WIDGET_BUTTON = 1,    // stButtonWidgetData
    GUI_WIDGET_CHECKBOX = 2,  // stButtonWidgetData
    GUI_WIDGET_IMAGE = 3,     // stImageWidgetData
    GUI_WIDGET_ANIMATION = 4, // stImageWidgetData: a frame animation
    GUI_WIDGET_TEXT = 5,      // stTextWidgetData
    GUI_WIDGET_EDITBOX = 6,   // stEditBoxWidgetData
};

// Event kinds of AddEventSink and the sink operation that reports each.
enum
{
    GUI_EVENT_CLICK = 1,   // OnClick: the left button went down and up on the widget
    GUI_EVENT_HOVER = 2,   // OnHover: the mouse came over the widget or left it
    GUI_EVENT_PRESS = 3,   // OnPress (down true): the left button went down on it
    GUI_EVENT_RELEASE = 4, // OnPress (down false): the left button went up after a press on it
    GUI_EVENT_DRAG = 5,    // OnDrag: the mouse moved while the button pressed on it is held
};

// Which point of a widget its position names.
enum
{
    GUI_ALIGN_TOP_LEFT = 1,
    GUI_ALIGN_TOP_RIGHT = 2,
    GUI_ALIGN_BOTTOM_LEFT = 3,
    GUI_ALIGN_BOTTOM_RIGHT = 4,
    GUI_ALIGN_CENTRE = 5,
};

// The GUI over the window (RENDER_GUI). A widget keeps its name, kind,
// position and size (fractions of the screen when its record was relative,
// pixels otherwise), visible and enabled state, alpha, text, text size,
// frame, checked state and edit text. New widgets are hidden.
//
// The mouse, read from the window's messages, acts on the topmost visible and
// enabled widget under it that has a sink registered: a widget without sinks
// (a button's label) lets the mouse through, and a hidden or disabled widget
// reports nothing. Widgets on a layer first used later lie over those on
// earlier layers; within a layer the newer lies over the older. Only the left
// button presses, clicks and drags; press and release carry the value 0. A
// check box toggles before its click is reported. An active edit box that is
// visible and enabled takes the typed characters (backspace removes one).
struct IRenderGUI
{
    // A new hidden widget of kind from record (read during the call); null
    // for an unknown kind, a null record or an empty name.
    virtual HGUIWidget CreateWidget(int kind, const stWidgetData* record) = 0;
    virtual void DestroyWidget(HGUIWidget widget) = 0;
    // One sink per widget and kind: registering again replaces the earlier
    // one, and a null sink removes it.
    virtual void AddEventSink(HGUIWidget widget, IGUIEventSink* sink, int kind) = 0;
    virtual void ShowWidget(bool visible, HGUIWidget widget) = 0;
    virtual void EnableWidget(bool enabled, HGUIWidget widget) = 0;
    virtual void SetAlpha(HGUIWidget widget, float alpha) = 0;
    // A widget made relative takes a position with a coordinate strictly
    // between 0 and 1 as fractions of the screen, any other as pixels of the
    // 800 by 600 layout.
    virtual void SetPosition(HGUIWidget widget, const QuorrelGames::tagPOINT2D* position) = 0;
    // Moves the widget by a delta in pixels.
    virtual void MoveWidget(HGUIWidget widget, const QuorrelGames::tagPOINT2D* delta) = 0;
    // Grows the widget by twice amount pixels (amount at each end) along
    // axis 1 (width) or 2 (height); it never shrinks below 0.
    virtual void ResizeWidget(HGUIWidget widget, float amount, int axis) = 0;
    virtual void SetText(HGUIWidget widget, const wchar_t* text) = 0;
    // The text size in pixels: the number the font's name ends with, or 16.
    virtual int GetTextSize(HGUIWidget widget) = 0;
    // 0 or less gives the font's own size back.
    virtual void SetTextSize(HGUIWidget widget, int size) = 0;
    virtual bool IsChecked(HGUIWidget widget) = 0;
    virtual void SetChecked(HGUIWidget widget, bool checked) = 0;
    // The frame of an image or frame animation shown; negative frames are ignored.
    virtual void SetFrame(HGUIWidget widget, int frame) = 0;
    virtual int GetFrame(HGUIWidget widget) = 0;
    // Turns typing into an edit box on or off; one edit box types at a time.
    virtual void SetEditActive(HGUIWidget widget, bool active) = 0;
    virtual void GetEditText(HGUIWidget widget, QuorrelGames::qeString& out) = 0;
    // The mouse cursor's image (null or empty: the plain arrow) and whether
    // it shows; hardware asks for the system cursor instead of a drawn one.
    virtual void SetMouseCursor(const wchar_t* image, bool visible, bool hardware) = 0;
    // Laying-out mode, in which widgets may be dragged and resized.
    virtual void SetRealTimeWidgetControl(bool on) = 0;

    // Reading the GUI back (for tests, tools and the headless driver).
    // The newest widget of that name; null when there is none.
    virtual HGUIWidget FindWidget(const wchar_t* name) = 0;
    virtual bool IsWidgetVisible(HGUIWidget widget) = 0;
    virtual bool IsWidgetEnabled(HGUIWidget widget) = 0;
    virtual float GetAlpha(HGUIWidget widget) = 0;
    virtual void GetText(HGUIWidget widget, QuorrelGames::qeString& out) = 0;
    // The widget's rectangle on the screen, in pixels.
    virtual void GetWidgetRect(HGUIWidget widget, QuorrelGames::tagPOINT2D* topLeft,
                               QuorrelGames::tagPOINT2D* size) = 0;
    virtual bool IsMouseCursorVisible() = 0;
    virtual bool GetRealTimeWidgetControl() = 0;
};
