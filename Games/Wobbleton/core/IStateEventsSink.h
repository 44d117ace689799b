/*
 * Listeners learn a state's id when it is created and when it changes, and hear when the intro
 * ends.
 */
#pragma once

#include "Games/Wobbleton/core/IGameEventsSink.h"

// GAME_EVENTS_STATES: the state set.
struct IStateEventsSink : public IGameEventsSink
{
    virtual void OnStateCreated(int stateId) = 0;
    virtual void OnStateChanged(int stateId) = 0;
    virtual void OnIntroFinished() = 0;
};
