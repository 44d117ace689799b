#pragma once

#include "foundation/CGameModule.h"
#include "foundation/IEventSink.h"
#include "platform/base/Windows/Windows.h"

// The input module: keyboard and mouse to registered sinks, and the window's
// close request to window sinks.
struct IKeyRelay : public CGameModule
{
    virtual bool Initialise(HWND window, int width, int height, bool systemMouse) = 0;
    virtual void AddEventSink(IEventSink* sink, int kind) = 0;
    virtual void RemoveEventSink(IEventSink* sink, int kind) = 0;
    virtual void Quit() = 0;
    virtual void GetMousePosition(float& x, float& y) = 0;
    virtual void FlushMessages(int flags) = 0;
    virtual void SetInputEnabled(bool enabled, bool flush, int flushFlags) = 0;
    virtual void ResendMousePosition() = 0;
};
