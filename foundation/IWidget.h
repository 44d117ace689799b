#pragma once

#include <cstdint>

#include "platform/base/Utils/qeString.h"
#include "platform/base/Utils/tagPOINT2D.h"

// One GUI widget of PanelKit, as its object and the widget wrappers see it.
struct IWidget
{
    // The widget's own interface; callers take it as the kind they know it to be.
    virtual IWidget* GetSelf() = 0;
    // The widget's layout text; false, out unchanged, when saving is off.
    virtual bool Describe(QuorrelGames::qeString& out) = 0;
    virtual float GetWidth() = 0;
    virtual float GetHeight() = 0;
    // Shown with two decimals.
    virtual void SetTextFloat(float value) = 0;
    virtual void SetTextInt64(std::int64_t value) = 0;
    virtual void SetTextInt(int value) = 0;
    // A null text is ignored.
    virtual void SetText(const wchar_t* text) = 0;
    virtual void SetAlpha(float alpha) = 0;
    // Moves the widget on screen in pixels; its stored position stays.
    virtual void MoveBy(const QuorrelGames::tagPOINT2D* delta) = 0;
    virtual void OnKeyDown(int key) = 0;
};
