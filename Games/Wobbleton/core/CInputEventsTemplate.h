#pragma once

#include "foundation/IInputEventSink.h"

// The game's base of input sinks: registered with KeyRelay as an input sink
// for its whole life. Every handler declines the event by default.
class CInputEventsTemplate : public IInputEventSink
{
public:
    CInputEventsTemplate();
    CInputEventsTemplate(const CInputEventsTemplate&) = delete;
    CInputEventsTemplate& operator=(const CInputEventsTemplate&) = delete;

    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;
    bool OnEvent2(int value) override;
    bool OnMouseMove(int x, int y, int dx, int dy, int buttons) override;
    bool OnLeftButtonDown(int x, int y, int buttons) override;
    bool OnLeftButtonUp(int x, int y, int buttons) override;
    bool OnMiddleButtonDown(int x, int y, int buttons) override;
    bool OnMiddleButtonUp(int x, int y, int buttons) override;
    bool OnRightButtonDown(int x, int y, int buttons) override;
    bool OnRightButtonUp(int x, int y, int buttons) override;
    bool OnEvent10(int x, int y, int buttons) override;
    bool OnEvent11(int x, int y, int buttons) override;
    bool OnMouseWheel(int z, int buttons) override;

    virtual ~CInputEventsTemplate();
};
