#pragma once

// The common base of the event hub's sinks. The hub stores this part and
// turns it back into the interface of the kind it was registered under.
struct IGameEventsSink
{
};

// Kinds of sinks the event hub keeps.
enum
{
    GAME_EVENTS_COMMAND = 2,
    GAME_EVENTS_INPUT = 3,
    GAME_EVENTS_COLLECTS = 4,
    GAME_EVENTS_STATES = 5,
    GAME_EVENTS_STAGE = 6,
};
