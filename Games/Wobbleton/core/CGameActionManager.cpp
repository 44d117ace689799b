/*
 * Tracks running actions as id and finished-flag entries whose ids come from an id pool, reset
 * with MAX_ACTIONS. Several entries may share an id. MarkFinished flags an entry; Update gathers
 * the flagged ids and removes all entries under each of them, handing the ids back to the pool.
 */
#include "Games/Wobbleton/core/CGameActionManager.h"

namespace
{
const int MAX_ACTIONS = 1000;
}

CGameActionManager* CGameActionManager::s_instance = nullptr;

CGameActionManager::CGameActionManager() { m_ids.Reset(MAX_ACTIONS); }

CGameActionManager* CGameActionManager::GetInstance()
{
    if (!s_instance)
        s_instance = new CGameActionManager;
    return s_instance;
}

void CGameActionManager::DestroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

int CGameActionManager::Register(int& id)
{
    if (!m_ids.IsUsed(id))
        id = m_ids.Allocate();
    m_actions.Add(stGameAction{id, false});
    return id;
}

int CGameActionManager::FindAction(int id) const
{
    for (int i = 0; i < m_actions.GetSize(); ++i)
        if (m_actions[i].id == id)
            return i;
    return -1;
}

void CGameActionManager::MarkFinished(int id)
{
    const int index = FindAction(id);
    // Only the first entry with the id is flagged, yet Update removes every entry under that id.
    if (index != -1)
        m_actions[index].finished = true;
}

bool CGameActionManager::RemoveAction(int id)
{
    const int index = FindAction(id);
    if (index == -1)
        return false;
    m_actions.RemoveAt(index);
    // The id returns to the pool only when no other entry still carries it.
    if (FindAction(id) == -1)
        m_ids.Release(id);
    return true;
}

bool CGameActionManager::RemoveActions(int id)
{
    if (id == -1)
        return false;
    bool removed = false;
    // i is not advanced after a removal, because the next entry has shifted into slot i.
    for (int i = 0; i < m_actions.GetSize();)
    {
        if (m_actions[i].id != id)
        {
            ++i;
            continue;
        }
        m_actions.RemoveAt(i);
        m_ids.Release(id);
        removed = true;
    }
    return removed;
}

void CGameActionManager::Update(float)
{
    // A finished action takes every entry queued under its id with it: the
    // entity that queued them has let the id go, so nothing else would.
    QuorrelGames::qeArray<int, int> finished;
    // Ids are gathered first, so the removals cannot disturb this walk; an id flagged twice is
    // listed twice, and its second removal finds nothing.
    for (int i = 0; i < m_actions.GetSize(); ++i)
        if (m_actions[i].finished)
            finished.Add(m_actions[i].id);
    for (int i = 0; i < finished.GetSize(); ++i)
        RemoveActions(finished[i]);
}

void CGameActionManager::Shutdown() {}
