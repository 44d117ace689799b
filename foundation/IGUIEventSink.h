#pragma once

// Receives the events of GUI widgets, each with the widget's name first.
// Widgets implement it for themselves, and game screens that listen to
// widgets tell them apart by the name.
struct IGUIEventSink
{
    virtual void OnClick(const wchar_t* name) = 0;
    // The mouse came over the widget (true) or left it (false).
    virtual void OnHover(const wchar_t* name, bool over) = 0;
    // A mouse button went down or up on the widget; value is passed through.
    virtual void OnPress(const wchar_t* name, bool down, int value) = 0;
    // The mouse moved with a button down; x and y are its position in pixels.
    virtual void OnDrag(const wchar_t* name, int x, int y) = 0;
};
