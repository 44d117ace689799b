/*
 * Registers the object with the key relay as an input event sink when it is built, and removes it
 * with the same sink pointer and kind when it is destroyed. Every handler here only returns false,
 * so a derived sink overrides just the events it wants.
 */
#include "Games/Wobbleton/core/CInputEventsTemplate.h"

#include "foundation/CKeyRelay.h"

CInputEventsTemplate::CInputEventsTemplate()
{
    CKeyRelay keyRelay;
    // Without a relay interface nothing is registered, and no input event reaches this object.
    if (IKeyRelay* input = keyRelay.GetInterface())
        input->AddEventSink(static_cast<IEventSink*>(this), EVENT_SINK_INPUT);
}

CInputEventsTemplate::~CInputEventsTemplate()
{
    // Undoes the constructor's registration, so the relay no longer lists this sink once the
    // object is gone.
    CKeyRelay keyRelay;
    if (IKeyRelay* input = keyRelay.GetInterface())
        input->RemoveEventSink(static_cast<IEventSink*>(this), EVENT_SINK_INPUT);
}

bool CInputEventsTemplate::OnKeyDown(int)
{
    return false;
}

bool CInputEventsTemplate::OnKeyUp(int)
{
    return false;
}

bool CInputEventsTemplate::OnEvent2(int)
{
    return false;
}

bool CInputEventsTemplate::OnMouseMove(int, int, int, int, int)
{
    return false;
}

bool CInputEventsTemplate::OnLeftButtonDown(int, int, int)
{
    return false;
}

bool CInputEventsTemplate::OnLeftButtonUp(int, int, int)
{
    return false;
}

bool CInputEventsTemplate::OnMiddleButtonDown(int, int, int)
{
    return false;
}

bool CInputEventsTemplate::OnMiddleButtonUp(int, int, int)
{
    return false;
}

bool CInputEventsTemplate::OnRightButtonDown(int, int, int)
{
    return false;
}

bool CInputEventsTemplate::OnRightButtonUp(int, int, int)
{
    return false;
}

bool CInputEventsTemplate::OnEvent10(int, int, int)
{
    return false;
}

bool CInputEventsTemplate::OnEvent11(int, int, int)
{
    return false;
}

bool CInputEventsTemplate::OnMouseWheel(int, int)
{
    return false;
}
