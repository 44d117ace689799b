/*
 * Stage listeners hear of a level's start and solved shape by number, of each pick by node and
 * kind, and of bought time.
 */
#pragma once

#include "Games/Wobbleton/core/IGameEventsSink.h"

// GAME_EVENTS_STAGE: the level being played.
struct IStageEventsSink : public IGameEventsSink
{
    virtual void OnLevelStarted(unsigned short level) = 0;
    virtual void OnShapeSolved(unsigned short level) = 0;
    virtual void OnObjectPicked(void* node, int pickKind) = 0;
    virtual void OnTimePurchased(int remainingMs) = 0;
};
