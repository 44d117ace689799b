/*
 * Runs the game's timers against the holdable clock. StartTimer takes an id from the pool and
 * appends a timer stamped with the clock's current time. Each Update first fires what is due and
 * then purges the timers that are stopped or finished, giving their ids back. StopTimer only
 * clears the sink, so the timer stays in the array until the next purge. Progress reports depend
 * on m_lastUpdateTick, which carries over from one update to the next.
 */
#include "Games/Wobbleton/core/CGameTimerManager.h"

#include "Games/Wobbleton/core/IGameTimerSink.h"
#include "platform/base/Windows/TickCount.h"

namespace
{
const int MAX_TIMERS = 1000;

// Tick differences are taken unsigned, so they stay right when the count wraps.
int Elapsed(int now, int since)
{
    // Example: since is 0xFFFFFFF0 and the count wraps to now = 16; the unsigned difference is 32.
    return static_cast<int>(static_cast<unsigned>(now) - static_cast<unsigned>(since));
}

int Grow(int value, int by)
{
    // Added unsigned so that an overflow wraps instead of being signed overflow.
    return static_cast<int>(static_cast<unsigned>(value) + static_cast<unsigned>(by));
}
}

CGameTimerManager* CGameTimerManager::s_instance = nullptr;

CGameTimerManager::CGameTimerManager() : m_lastUpdateTick(0)
{
    m_ids.Reset(MAX_TIMERS);
}

CGameTimerManager* CGameTimerManager::GetInstance()
{
    if (!s_instance)
        s_instance = new CGameTimerManager;
    return s_instance;
}

void CGameTimerManager::DestroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

// Static, and creates no manager.
std::uint32_t CGameTimerManager::GetTime() { return s_instance ? s_instance->m_clock.Now() : GetTickCount(); }

void CGameTimerManager::Hold(bool hold) { m_clock.Hold(hold); }

bool CGameTimerManager::StartTimer(int* id, IGameTimerSink* sink, int durationMs, int intervalMs, bool endless)
{
    // StartTimer treats -1 from Allocate as having no free id.
    const int newId = m_ids.Allocate();
    if (newId == -1)
        return false;
    CGameTimer timer;
    timer.id = newId;
    timer.sink = sink;
    timer.interval = intervalMs;
    timer.duration = durationMs;
    timer.remaining = durationMs;
    timer.startTick = static_cast<int>(m_clock.Now());
    timer.endless = endless;
    m_timers.Add(timer);
    if (id)
        *id = newId;
    return true;
}

bool CGameTimerManager::StopTimer(int id)
{
    if (!s_instance)
        return false;
    const int index = s_instance->FindTimer(id);
    if (index == -1)
        return false;
    CGameTimer& timer = s_instance->m_timers[index];
    timer.duration = 0;
    timer.remaining = 0;
    timer.startTick = static_cast<int>(s_instance->m_clock.Now());
    timer.endless = false;
    // A timer without a sink is skipped by FireTimers and removed, id released, by the next
    // PurgeTimers.
    timer.sink = nullptr;
    return true;
}

void CGameTimerManager::Update(float)
{
    FireTimers();
    PurgeTimers();
}

int CGameTimerManager::FindTimer(int id) const
{
    for (int i = 0; i < m_timers.GetSize(); ++i)
        if (m_timers[i].id == id)
            return i;
    return -1;
}

void CGameTimerManager::FireTimers()
{
    // The length is re-read at every step: a callback may start timers, which
    // are visited in this same pass. A callback may also grow (and so move)
    // the array, so no reference to a timer is held across a call: the timer
    // is found again by its id and written back by index.
    int lastNow = 0; // the tick count is never 0
    for (int i = 0; i < m_timers.GetSize(); ++i)
    {
        const int now = static_cast<int>(m_clock.Now());
        const int sinceLastUpdate = Elapsed(now, m_lastUpdateTick);
        lastNow = now;

        CGameTimer& timer = m_timers[i];
        if (!timer.sink)
            continue;

        // Example: duration 500, started at 1000, now 1600; 600 ≥ 500 means complete. The zeroed
        // startTick keeps it from completing twice.
        const bool complete =
            !timer.endless && timer.startTick != 0 && Elapsed(now, timer.startTick) >= timer.duration;
        if (complete)
        {
            timer.startTick = 0;
            timer.remaining = 0;
        }
        else if (!timer.endless)
        {
            // Example: duration 500 with 200 elapsed leaves remaining 300.
            timer.remaining = timer.duration - Elapsed(now, timer.startTick);
        }

        int index = i;
        // Compared unsigned, so an interval of 0 reports on every update.
        if (complete || static_cast<unsigned>(timer.sinceProgress) >= static_cast<unsigned>(timer.interval))
        {
            const int id = timer.id;
            if (complete)
                timer.sink->OnTimerComplete(id);
            else
                timer.sink->OnTimerProgress(id, timer.remaining, timer.sinceProgress);
            // The callback may have stopped this timer or moved the array, so the timer is looked
            // up again by id.
            index = FindTimer(id);
            if (index == -1)
                continue;
            m_timers[index].sinceProgress = 0;
        }
        // Grows by the time since the previous Update, not since the timer started.
        m_timers[index].sinceProgress = Grow(m_timers[index].sinceProgress, sinceLastUpdate);
    }
    // With no timers in the array, lastNow stays 0 and the previous update tick is kept.
    if (lastNow != 0)
        m_lastUpdateTick = lastNow;
}

void CGameTimerManager::PurgeTimers()
{
    for (int i = 0; i < m_timers.GetSize();)
    {
        const CGameTimer& timer = m_timers[i];
        if (!timer.sink || (timer.remaining == 0 && !timer.endless))
        {
            m_ids.Release(timer.id);
            m_timers.RemoveAt(i);
            // RemoveAt moves the next timer into slot i, so i is not advanced.
            continue;
        }
        ++i;
    }
}
