/*
 * Forwards input to one registered state. It keeps the states in registration order, and for each
 * event it asks FindTarget for the first state that is active, not paused and not finished. If no
 * state qualifies, the event is dropped. The manager adds and removes states here in step with its
 * own registrations, so the order of AddState calls decides which of two eligible states gets
 * input.
 */
#include "Games/Wobbleton/core/CGameStateInput.h"

#include "Games/Wobbleton/core/IGameState.h"

void CGameStateInput::AddState(IGameState* state)
{
    // There is no duplicate check: a state added twice needs two removals before it stops being a
    // target.
    m_states.Add(state);
}

void CGameStateInput::RemoveState(IGameState* state)
{
    for (int i = 0; i < m_states.GetSize(); ++i)
    {
        if (m_states[i] == state)
        {
            m_states.RemoveAt(i);
            return;
        }
    }
}

void CGameStateInput::Clear()
{
    m_states.RemoveAll();
}

// The list is scanned again on every event, so a flag changed between events takes effect on the
// next one.
IGameState* CGameStateInput::FindTarget() const
{
    for (int i = 0; i < m_states.GetSize(); ++i)
    {
        IGameState* state = m_states[i];
        // A state paused by PushState is passed over, which lets the overlay entered after it
        // receive the input even if it was registered later.
        if (state->IsActive() && !state->IsPaused() && !state->IsFinished())
            return state;
    }
    return nullptr;
}

bool CGameStateInput::OnKeyDown(int key)
{
    if (IGameState* state = FindTarget())
        state->OnKeyDown(key);
    // The target's own result is discarded.
    return false;
}

bool CGameStateInput::OnKeyUp(int key)
{
    if (IGameState* state = FindTarget())
        state->OnKeyUp(key);
    return false;
}

bool CGameStateInput::OnMouseMove(int x, int y, int dx, int dy, int buttons)
{
    if (IGameState* state = FindTarget())
        state->OnMouseMove(x, y, dx, dy, buttons);
    return false;
}

bool CGameStateInput::OnLeftButtonDown(int x, int y, int buttons)
{
    if (IGameState* state = FindTarget())
        state->OnLeftButtonDown(x, y, buttons);
    return false;
}

bool CGameStateInput::OnLeftButtonUp(int x, int y, int buttons)
{
    if (IGameState* state = FindTarget())
        state->OnLeftButtonUp(x, y, buttons);
    return false;
}

bool CGameStateInput::OnRightButtonDown(int x, int y, int buttons)
{
    if (IGameState* state = FindTarget())
        state->OnRightButtonDown(x, y, buttons);
    return false;
}

bool CGameStateInput::OnRightButtonUp(int x, int y, int buttons)
{
    if (IGameState* state = FindTarget())
        state->OnRightButtonUp(x, y, buttons);
    return false;
}
