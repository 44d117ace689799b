#pragma once

#include "Games/Wobbleton/core/IGameEventsSink.h"

// GAME_EVENTS_COLLECTS: the life of the collects.
struct ICollectsEventsSink : public IGameEventsSink
{
    virtual void OnCollectDropped(int type, int lifespanMs) = 0;
    virtual void OnCollectCollected(int type, int value, int potIndex) = 0;
    // Kept for the slot order; the hub never fires it.
    virtual void OnCollectReserved(int value) = 0;
    virtual void OnCollectExpired(int type) = 0;
    virtual void OnCollectCollided(int type) = 0;
};
