#pragma once

#include "foundation/IEventSink.h"

// Receives the game window's close request (and, by contract, activation).
struct IWindowEventSink : public IEventSink
{
    virtual void OnWindowClose() = 0;
    virtual void OnWindowActivate(bool active) = 0;
};
