#pragma once

#include "foundation/IGUIEventSink.h"

// A listener to widgets that only takes their clicks: hovers, presses and
// drags go by.
class CClickSink : public IGUIEventSink
{
public:
    void OnHover(const wchar_t* name, bool over) override;
    void OnPress(const wchar_t* name, bool down, int value) override;
    void OnDrag(const wchar_t* name, int x, int y) override;
};
