/*
 * Runs the scripts' named timers on game timers, with this object as the sink for their callbacks.
 * Start refuses a name already running, starts a game timer and records the timer under the id it
 * gets. Stop and StopAll stop the game timers and drop the records. Each callback finds the record
 * by id and passes its name to the owner; a completed timer's record is dropped before the owner
 * hears of it.
 */
#include "Games/Wobbleton/scripts/CScriptTimers.h"

#include "Games/Wobbleton/core/CGameTimerManager.h"
#include "Games/Wobbleton/scripts/CScriptSystem.h"

using QuorrelGames::qeString;

CScriptTimers::CScriptTimers() : m_owner(nullptr) {}

bool CScriptTimers::SetOwner(CScriptSystem* owner)
{
    m_owner = owner;
    return owner != nullptr;
}

bool CScriptTimers::Start(const stScriptTimer& timer, int* id)
{
    if (timer.name.IsEmpty() || FindName(timer.name) != -1)
        return false;
    // The id is written into this copy, which alone is recorded, so the caller's timer is left
    // unchanged.
    stScriptTimer running = timer;
    if (!CGameTimerManager::GetInstance()->StartTimer(&running.id, this, timer.duration, timer.interval,
                                                      timer.duration == 0))
        return false;
    // Recorded only once the game timer has started, so a failed start leaves no record.
    m_timers.Add(running);
    *id = running.id;
    return true;
}

bool CScriptTimers::Stop(int id)
{
    const int index = Find(id);
    if (index == -1)
        return false;
    CGameTimerManager::StopTimer(id);
    m_timers.RemoveAt(index);
    return true;
}

void CScriptTimers::StopAll()
{
    for (int i = 0; i < m_timers.GetSize(); ++i)
        CGameTimerManager::StopTimer(m_timers[i].id);
    m_timers.RemoveAll();
}

void CScriptTimers::OnTimerProgress(int timerId, int remainingMs, int)
{
    const int index = Find(timerId);
    // A callback for an id not in the list, or one that arrives with no owner set, is ignored.
    if (index == -1 || !m_owner)
        return;
    // The handler may stop or start timers: the name is held apart.
    const qeString name = m_timers[index].name;
    m_owner->OnScriptTimerProgress(name, remainingMs);
}

void CScriptTimers::OnTimerComplete(int timerId)
{
    const int index = Find(timerId);
    if (index == -1)
        return;
    // Forgotten before the handler runs, so that the handler can start a
    // timer of the same name again.
    const qeString name = m_timers[index].name;
    m_timers.RemoveAt(index);
    // Without an owner the record is still removed.
    if (m_owner)
        m_owner->OnScriptTimerComplete(name);
}

// Linear search giving the index of the timer with the id, or -1 when there is none.
int CScriptTimers::Find(int id) const
{
    for (int i = 0; i < m_timers.GetSize(); ++i)
        if (m_timers[i].id == id)
            return i;
    return -1;
}

int CScriptTimers::FindName(const wchar_t* name) const
{
    for (int i = 0; i < m_timers.GetSize(); ++i)
        if (m_timers[i].name.Compare(name) == 0)
            return i;
    return -1;
}
