#pragma once

#include <cstdint>

#include "Games/Wobbleton/core/CGameTimer.h"
#include "Games/Wobbleton/core/CIdPool.h"
#include "platform/base/Utils/CHoldableClock.h"
#include "platform/base/Utils/qeArray.h"

struct IGameTimerSink;

// The game's millisecond timers, measured against the game's clock: the
// system tick count without the stretches the game was held (while the
// in-game menu is open), so that nothing timed by the game moves on meanwhile.
// One instance, created on first use and destroyed at the game context's
// shutdown.
class CGameTimerManager
{
public:
    static CGameTimerManager* GetInstance();
    static void DestroyInstance();
    // Whether the manager exists, without creating it.
    static bool HasInstance() { return s_instance != nullptr; }

    // The game's clock, in ms, like GetTickCount (never 0 or 1); the system
    // tick count when there is no manager.
    static std::uint32_t GetTime();
    // Held, the game's clock stands still; let go, it goes on from there.
    void Hold(bool hold);
    // Whether the clock stands still, without creating a manager.
    static bool IsHeld() { return s_instance && s_instance->m_clock.IsHeld(); }

    // Writes the new timer's id through id; false (id untouched) when all
    // ids are in use.
    bool StartTimer(int* id, IGameTimerSink* sink, int durationMs, int intervalMs, bool endless);
    // Marks the timer for removal at the next update, without a call to its
    // sink. Static so that a stop reached after the game's shutdown (when
    // the manager is gone) finds nothing to stop instead of creating a new
    // manager; false when no timer has that id.
    static bool StopTimer(int id);
    // Time comes from the tick count; dt is not used.
    void Update(float dt);

    int GetTimerCount() const { return m_timers.GetSize(); }

private:
    CGameTimerManager();
    ~CGameTimerManager() = default;
    CGameTimerManager(const CGameTimerManager&) = delete;
    CGameTimerManager& operator=(const CGameTimerManager&) = delete;

    void FireTimers();
    void PurgeTimers();
    int FindTimer(int id) const;

    QuorrelGames::qeArray<CGameTimer, const CGameTimer&> m_timers;
    CIdPool m_ids;
    int m_lastUpdateTick;
    QuorrelGames::CHoldableClock m_clock;

    static CGameTimerManager* s_instance;
};
