#pragma once

#include "Games/Wobbleton/core/ICollectsEventsSink.h"
#include "Games/Wobbleton/core/IGameTimerSink.h"
#include "Games/Wobbleton/screens/CAirBalloonPiecesUI.h"
#include "Games/Wobbleton/screens/CInterval.h"

// The air-balloon games: items drop, the player gathers them, and gathering
// a goal number of the wanted kind before the time runs out wins; every
// gathered item of another kind costs one. The three variants differ only in
// their interval, state and panel names.
//
// Section "AirBalloonPieces" (each variant's package has its own):
// "itemgoal", "collecttype" (the wanted collect type), "successDuration"
// (ms from reaching the goal to the exit panel) and "failDuration" (ms from
// the time running out to the game-over screen). The music is
// "Slapdash_Music".
class CAirBalloonPieces : public CInterval, public ICollectsEventsSink, public IGameTimerSink
{
public:
    CAirBalloonPieces(const wchar_t* stateName, const wchar_t* intervalName);
    ~CAirBalloonPieces() override;

    bool LoadSettings() override;
    bool LoadLevel() override;
    void ShowLevel(bool show) override;
    void Update(float dt) override;
    void Exit() override;
    void Release() override;
    bool IsPanelShown() override;
    void QuickComplete() override;
    // Once the time has run out: the game is lost after failDuration.
    void OnTimeChanged(int remainingMs) override;

    // The panel's start button: items drop and the clock runs.
    void Start();

    void OnCollectDropped(int, int) override {}
    void OnCollectCollected(int type, int value, int potIndex) override;
    void OnCollectReserved(int) override {}
    void OnCollectExpired(int) override {}
    void OnCollectCollided(int) override {}

    void OnTimerProgress(int, int, int) override {}
    void OnTimerComplete(int timerId) override;

    long long GetCount() const { return m_count; }
    int GetItemGoal() const { return m_itemGoal; }
    int GetCollectType() const { return m_collectType; }
    bool HasFinished() const { return m_exitShown; }
    int GetSuccessTimer() const { return m_successTimer; }
    int GetFailTimer() const { return m_failTimer; }
    CAirBalloonPiecesUI& GetPanel() { return m_panel; }

protected:
    CAirBalloonPiecesUI m_panel;

private:
    void StopTimers();

    bool m_exitShown;   // the exit panel is up: gathered items no longer count
    int m_failTimer;    // -1: none
    int m_successTimer; // -1: none
    // Wider than the goal: the quick complete puts it one past any goal.
    long long m_count;
    int m_itemGoal;
    int m_collectType;
    int m_failDuration;    // ms
    int m_successDuration; // ms
};
