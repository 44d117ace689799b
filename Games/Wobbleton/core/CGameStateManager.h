#pragma once

#include "Games/Wobbleton/core/CGameStateInput.h"
#include "platform/base/Utils/qeArray.h"

struct IGameState;

// One registration: a state under its id.
struct stGameState
{
    int id;
    IGameState* state;
};

// The registry of the live states: enters, exits, pauses and resumes them by
// id, and keeps the input router in step with it. It does not own the states.
// Where an operation names a state by id it acts on the first registration
// with that id, except ChangeState, which enters the last.
class CGameStateManager
{
public:
    CGameStateManager() = default;
    virtual ~CGameStateManager() = default;
    CGameStateManager(const CGameStateManager&) = delete;
    CGameStateManager& operator=(const CGameStateManager&) = delete;

    // False for a null state; an id may be registered twice.
    bool AddState(IGameState* state, int id);
    // Exits and unregisters the state; false when the id is not registered.
    bool RemoveState(int id);
    // Exits every other active state, then (loaded first when load is true)
    // enters the state; false when the id is not registered or Load fails.
    bool ChangeState(int id, bool load);
    // Opens an overlay: pauses the first active state, enters the state.
    void PushState(int id);
    // Closes overlays: resumes the first paused state and exits the states
    // with the id (every other state for -1).
    void PopState(int id);
    // Forgets every state without exiting any.
    void Clear();

    int GetStateCount() const { return m_states.GetSize(); }
    CGameStateInput& GetInput() { return m_input; }

private:
    int FindFirst(int id) const;

    QuorrelGames::qeArray<stGameState, const stGameState&> m_states;
    CGameStateInput m_input;
};
