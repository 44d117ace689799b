#pragma once

// Receives the calls of the game timers it started.
struct IGameTimerSink
{
    virtual void OnTimerProgress(int timerId, int remainingMs, int msSinceLastProgress) = 0;
    virtual void OnTimerComplete(int timerId) = 0;
};
