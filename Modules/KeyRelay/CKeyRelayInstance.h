#pragma once

#include "Modules/KeyRelay/IKeyRelay.h"

class CKeyRelayInstance : public IKeyRelay
{
public:
    CKeyRelayInstance();
    ~CKeyRelayInstance() override;

    void Shutdown() override;
    bool Initialise(HWND window, int width, int height, bool systemMouse) override;
    void AddEventSink(IEventSink* sink, int kind) override;
    void RemoveEventSink(IEventSink* sink, int kind) override;
    void Quit() override;
    void GetMousePosition(float& x, float& y) override;
    void FlushMessages(int flags) override;
    void SetInputEnabled(bool enabled, bool flush, int flushFlags) override;
    void ResendMousePosition() override;
};
