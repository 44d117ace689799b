/*
 * Forwards to the KeyRelay input module. Building one looks the module up by name, and each
 * forwarder calls the interface without a check.
 */
#pragma once

#include "foundation/CModuleWrapper.h"
#include "foundation/IKeyRelay.h"

// The input module.
class CKeyRelay : public CTypedModuleWrapper<IKeyRelay>
{
public:
    CKeyRelay() : CTypedModuleWrapper(L"KeyRelay") {}

    void AddEventSink(IEventSink* sink, int kind) { m_typed->AddEventSink(sink, kind); }
    void RemoveEventSink(IEventSink* sink, int kind) { m_typed->RemoveEventSink(sink, kind); }
    // The position comes back through the two references.
    void GetMousePosition(float& x, float& y) { m_typed->GetMousePosition(x, y); }
    void SetInputEnabled(bool enabled, bool flush, int flushFlags)
    {
        m_typed->SetInputEnabled(enabled, flush, flushFlags);
    }
    void ResendMousePosition() { m_typed->ResendMousePosition(); }
};
