#pragma once

#include "Games/Wobbleton/core/IGameEventsSink.h"

// GAME_EVENTS_COMMAND: receives the hub's queued commands, one per frame.
struct IGameCommandSink : public IGameEventsSink
{
    virtual void OnCommand(int id, int argument) = 0;
};
