#pragma once

#include <cstdint>

#include "foundation/CGameObjectInstance.h"
#include "platform/base/Utils/qeString.h"
#include "platform/base/Utils/tagPOINT2D.h"

struct IWidget;
struct IGUIEventSink;

// A GUI widget object (type 5): the typed operations its clients call, after
// those of every object. Each does nothing (or answers null) while the object
// has no widget.
struct IPanelKit : public CGameObjectInstance
{
    // The widget's own interface, which callers take as the kind they expect.
    virtual IWidget* GetWidget() = 0;
    // The listener of the widget's clicks and hovers (buttons and check boxes).
    virtual void SetEventSink(IGUIEventSink* sink) = 0;
    // Numbers shown as text (two decimals, and 64-bit whole numbers).
    virtual void SetTextFloat(float value) = 0;
    virtual void SetTextInt64(std::int64_t value) = 0;
    virtual void SetTextInt(int value) = 0;
    // A null text is ignored.
    virtual void SetText(const wchar_t* text) = 0;
    virtual void MoveBy(const QuorrelGames::tagPOINT2D* delta) = 0;
};

// The widget of object seen as the kind interface KIND (IImage, ICheckbox,
// ...), or null when the object has no widget or the settings made it a
// widget of another kind: the object's section starts with the kind's word.
template <class KIND>
KIND* GetWidgetOfKind(IPanelKit* object)
{
    if (!object)
        return nullptr;
    IWidget* widget = object->GetWidget();
    if (!widget)
        return nullptr;
    const QuorrelGames::qeString prefix = QuorrelGames::qeString(KIND::KIND_WORD) + L".";
    const wchar_t* section = object->GetSection();
    if (!section || QuorrelGames::qeString(section).Find(prefix) != 0)
        return nullptr;
    return static_cast<KIND*>(widget);
}
