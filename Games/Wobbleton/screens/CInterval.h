#pragma once

#include "Games/Wobbleton/core/CGameLevel.h"
#include "Games/Wobbleton/core/CGameStateImpl.h"
#include "platform/base/Utils/qeString.h"

struct ICollectsEventsSink;
struct ICollisionObjectSet;

// A mini-game played between levels (an interval): a game state that is a
// level too, with its time limit, camera, collects, gold pots, player input
// and environment, and with a settings package of its own. It loads in a
// fixed order, shows and hides the level and the HUD as it is entered and
// left, routes the keys and the mouse, offers a developer's shortcut that
// finishes it at once, and records a won interval in the player store.
//
// The package is <IntervalsPath>/<name>/<name>.xml, IntervalsPath being a
// key of section "Intervals"; its section named after the interval holds the
// time limit ("duration", ms). "General"/"LevelQuickComplete" (or the
// widget-editing mode) lets Return finish the mini-game.
class CInterval : public CGameStateImpl, public CGameLevel
{
public:
    CInterval(const wchar_t* stateName, const wchar_t* intervalName);
    ~CInterval() override;

    bool Load() override;
    // Shows the level, then enters.
    void Enter() override;
    // Hides the level, writes the layout in widget-editing mode, then lets
    // the interval's package go; the mini-game is then finished.
    void Exit() override;
    void Pause() override;
    void Resume() override;
    void Update(float dt) override;
    // Escape opens the in-game menu unless a panel shows; other keys move
    // the camera.
    bool OnKeyDown(int key) override;
    // Unless a panel shows.
    bool CanOpenMenu() override;
    // Return or the numeric pad's Enter finish the mini-game where allowed.
    bool OnKeyUp(int key) override;
    // The player input picks what was clicked; a press is always handled.
    bool OnLeftButtonDown(int x, int y, int buttons) override;
    bool OnRightButtonDown(int x, int y, int buttons) override;
    void Release() override;

    virtual void ShowLevel(bool show);
    // Camera and environment; a mini-game adds its own after these.
    virtual bool LoadLevel();
    virtual bool LoadExtra();
    virtual bool LoadSettings();
    virtual bool IsPanelShown();
    // Saves the interval as completed for the current level, when won.
    virtual void RecordCompletion();
    virtual void QuickComplete();

    // The clock's changes are the mini-games' own to answer.
    void OnTimeChanged(int remainingMs) override;

    const QuorrelGames::qeString& GetIntervalName() const { return m_intervalName; }
    bool IsCompleted() const { return m_completed; }
    bool IsQuickCompleteAllowed() const { return m_quickCompleteAllowed; }

protected:
    // Only the mini-game being played moves: not one that was left, nor one
    // paused under an overlay.
    bool IsMoving() { return IsActive() && !IsPaused(); }
    bool LoadPackage();
    // What a mini-game of dropping items plays with, loaded, updated and let
    // go in this order: the collect system (its items landing on ground, or
    // on nothing but the floor for null), the gold pots and the player input.
    bool LoadPlay(ICollisionObjectSet* ground);
    void UpdatePlay(float dt);
    void ReleasePlay();
    // The sink hears the collect events until the interval is released.
    void ListenToCollects(ICollectsEventsSink* sink);
    // The player has won: the interval is completed and recorded at once, so
    // a game that ends on the result panel keeps it however it ends; a win
    // already recorded records nothing more.
    void Win();

    QuorrelGames::qeString m_intervalName;
    bool m_completed;
    bool m_quickCompleteAllowed;
    bool m_exited;

private:
    ICollectsEventsSink* m_collectsSink; // registered with the event hub; null: none
};
