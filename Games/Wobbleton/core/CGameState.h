#pragma once

#include "Games/Wobbleton/core/IGameState.h"
#include "platform/base/Utils/qeString.h"

// The defaults of a game state. A concrete state overrides what it needs and,
// as a rule, calls these from its overrides.
class CGameState : public IGameState
{
public:
    // stateName is also the name of the state's settings section.
    explicit CGameState(const wchar_t* stateName);
    CGameState(const CGameState&) = delete;
    CGameState& operator=(const CGameState&) = delete;

    // Reads the state's "cursor"; false for a state without a name.
    bool Load() override;
    // Active and not paused; shows the state's cursor when it has one.
    void Enter() override;
    void Exit() override;
    void Pause() override;
    void Resume() override;
    void SetID(int id) override;
    void SetFinished(bool finished) override;
    bool IsActive() override;
    bool IsPaused() override;
    bool IsFinished() override;
    int GetID() override;
    void Update(float dt) override;
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;
    bool OnMouseMove(int x, int y, int dx, int dy, int buttons) override;
    bool OnLeftButtonDown(int x, int y, int buttons) override;
    bool OnLeftButtonUp(int x, int y, int buttons) override;
    bool OnRightButtonDown(int x, int y, int buttons) override;
    bool OnRightButtonUp(int x, int y, int buttons) override;

    virtual ~CGameState();
    // Frees what Load and Enter built; the factory calls it just before it
    // deletes the state.
    virtual void Release();
    // Whether Escape, or the HUD's menu button, would open the in-game menu
    // over this state while it is played; only a level or a mini-game has
    // one.
    virtual bool CanOpenMenu();

    const wchar_t* GetStateName() const { return m_stateName; }
    const wchar_t* GetCursor() const { return m_cursor; }

protected:
    int m_id;
    bool m_active;
    bool m_paused;
    bool m_finished;
    QuorrelGames::qeString m_cursor;
    QuorrelGames::qeString m_stateName;
};
