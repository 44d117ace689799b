#pragma once

#include "foundation/ICoreSink.h"

// The game library's interface, as the host reaches it.
struct IGame
{
    virtual bool Initialise() = 0;
    virtual void Shutdown() = 0;
    virtual void SetActive(bool active) = 0;
    // phase: an EFramePhase.
    virtual void Update(int phase, float frameTime) = 0;
};
