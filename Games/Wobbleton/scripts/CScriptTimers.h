#pragma once

#include "Games/Wobbleton/core/IGameTimerSink.h"
#include "platform/base/Utils/qeArray.h"
#include "platform/base/Utils/qeString.h"

class CScriptSystem;

// One named timer that a script started.
struct stScriptTimer
{
    QuorrelGames::qeString name;
    int duration = 0; // ms; 0 runs until stopped
    int interval = 0; // ms between progress calls
    int id = -1;      // the game timer's id
};

// The scripts' named timers, on game timers: progress and completion reach
// the owning script system by name. Names are unique among the running
// timers and compared case-sensitively.
class CScriptTimers : public IGameTimerSink
{
public:
    // Bytes a timer's name may have: the game keeps the names of up to all
    // its timers, outside the scripts' memory.
    static constexpr int NAME_LIMIT = 256;

    CScriptTimers();
    CScriptTimers(const CScriptTimers&) = delete;
    CScriptTimers& operator=(const CScriptTimers&) = delete;

    // False for null.
    bool SetOwner(CScriptSystem* owner);
    // Starts timer (name, duration, interval) and writes its id; false for an
    // empty name, a name that is running or when no game timer is free.
    bool Start(const stScriptTimer& timer, int* id);
    // False when no script timer has the id.
    bool Stop(int id);
    void StopAll();

    void OnTimerProgress(int timerId, int remainingMs, int msSinceLastProgress) override;
    void OnTimerComplete(int timerId) override;

    int GetTimerCount() const { return m_timers.GetSize(); }
    const stScriptTimer& GetTimer(int index) const { return m_timers[index]; }

private:
    int Find(int id) const;
    int FindName(const wchar_t* name) const;

    CScriptSystem* m_owner;
    QuorrelGames::qeArray<stScriptTimer, const stScriptTimer&> m_timers;
};
