#pragma once

#include "Games/Wobbleton/core/CInputEventsTemplate.h"
#include "platform/base/Utils/qeArray.h"

struct IGameState;

// Routes keys, mouse moves and left and right button events to the first
// registered state that is active, not paused and not finished. It never
// reports an event as handled, so the sinks after it still get it.
class CGameStateInput : public CInputEventsTemplate
{
public:
    CGameStateInput() = default;

    void AddState(IGameState* state);
    // Removes the state's first occurrence.
    void RemoveState(IGameState* state);
    void Clear();
    int GetStateCount() const { return m_states.GetSize(); }

    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;
    bool OnMouseMove(int x, int y, int dx, int dy, int buttons) override;
    bool OnLeftButtonDown(int x, int y, int buttons) override;
    bool OnLeftButtonUp(int x, int y, int buttons) override;
    bool OnRightButtonDown(int x, int y, int buttons) override;
    bool OnRightButtonUp(int x, int y, int buttons) override;

private:
    IGameState* FindTarget() const;

    QuorrelGames::qeArray<IGameState*, IGameState*> m_states;
};
