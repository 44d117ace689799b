#pragma once

struct IGameTimerSink;

// One game timer, kept by value in the timer manager's array. A timer without
// sink is marked for removal.
struct CGameTimer
{
    int duration = 0;       // ms
    int startTick = 0;      // tick count when started; 0 once completed
    int remaining = 0;      // ms
    int sinceProgress = 0;  // ms since the last progress call
    int interval = 0;       // progress interval, ms
    bool endless = false;
    int id = 0;
    IGameTimerSink* sink = nullptr;
};
