/*
 * Records id/state pairs and mirrors every registration into the input router. AddState and
 * RemoveState keep the two lists matched. The other operations only call the states' Enter, Exit,
 * Pause and Resume, and the flags those set decide what the router targets. Scans take the
 * earliest match, so registration order matters.
 */
#include "Games/Wobbleton/core/CGameStateManager.h"

#include "Games/Wobbleton/core/IGameState.h"

int CGameStateManager::FindFirst(int id) const
{
    for (int i = 0; i < m_states.GetSize(); ++i)
        if (m_states[i].id == id)
            return i;
    return -1;
}

bool CGameStateManager::AddState(IGameState* state, int id)
{
    if (!state)
        return false;
    m_states.Add(stGameState{id, state});
    // SetID makes the state's GetID equal its registration id, which the factory's lookups rely
    // on.
    state->SetID(id);
    m_input.AddState(state);
    return true;
}

bool CGameStateManager::RemoveState(int id)
{
    const int index = FindFirst(id);
    if (index == -1)
        return false;
    IGameState* state = m_states[index].state;
    // The state is exited before it leaves both lists.
    state->Exit();
    m_input.RemoveState(state);
    m_states.RemoveAt(index);
    return true;
}

bool CGameStateManager::ChangeState(int id, bool load)
{
    int target = -1;
    // Example: with registrations [A id 1, B id 2, C id 1], ChangeState(1) ends with target C at
    // index 2. B is exited if active, and A, sharing the id, is neither exited nor entered.
    for (int i = 0; i < m_states.GetSize(); ++i)
    {
        if (m_states[i].id == id)
            target = i;
        else if (m_states[i].state->IsActive())
            m_states[i].state->Exit();
    }
    if (target == -1)
        return false;
    IGameState* state = m_states[target].state;
    // If Load fails here, the other states have already been exited and none is entered.
    if (load && !state->Load())
        return false;
    state->Enter();
    return true;
}

void CGameStateManager::PushState(int id)
{
    for (int i = 0; i < m_states.GetSize(); ++i)
    {
        if (m_states[i].state->IsActive())
        {
            m_states[i].state->Pause();
            break;
        }
    }
    const int index = FindFirst(id);
    if (index != -1)
        m_states[index].state->Enter();
}

void CGameStateManager::PopState(int id)
{
    int resumed = -1;
    for (int i = 0; i < m_states.GetSize(); ++i)
    {
        if (m_states[i].state->IsPaused())
        {
            m_states[i].state->Resume();
            resumed = i;
            break;
        }
    }
    // With id -1, every state except the resumed one gets Exit, active or not.
    for (int i = 0; i < m_states.GetSize(); ++i)
        if (i != resumed && (id == -1 || m_states[i].id == id))
            m_states[i].state->Exit();
}

void CGameStateManager::Clear()
{
    // No state is exited, so each keeps its flags.
    m_input.Clear();
    m_states.RemoveAll();
}
