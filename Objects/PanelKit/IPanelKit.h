#pragma once

#include "foundation/tagPOINT2D.h"
#include "Objects/CGameObjectInstance.h"

struct IWidget;
struct IGUIEventSink;

// A GUI widget object (type 5): the typed operations its clients call, after
// those of every object.
struct IPanelKit : public CGameObjectInstance
{
    virtual IWidget* GetWidget() = 0;
    virtual void SetEventSink(IGUIEventSink* sink) = 0;
    virtual void SetTextInt(int value) = 0;
    virtual void SetText(const wchar_t* text) = 0;
    virtual void MoveBy(const QuorrelGames::tagPOINT2D* delta) = 0;
};
