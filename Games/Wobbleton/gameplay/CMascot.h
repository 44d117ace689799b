#pragma once

#include "Games/Wobbleton/core/IGameTimerSink.h"
#include "Games/Wobbleton/gameplay/CAnimatedEntity.h"
#include "platform/base/Utils/qeArray.h"

// A mascot, described by the section "mascot.<name>": shown, it plays its
// idle animation and, after each random pause, one of its random animations
// before going back to idle.
//
// "randomAnims" lists the animations to pick from and "idleAnim" names the
// idle one, both counted from 1; "minRandomDuration" and "maxRandomDuration"
// bound the pause in ms.
class CMascot : public CAnimatedEntity, public IGameTimerSink
{
public:
    CMascot();
    // Stops the pause timer, which would call a deleted mascot.
    ~CMascot() override;

    void SetSectionName(const wchar_t* name) override;
    // True also when the mesh cannot be made: the mascot then plays nothing.
    bool Create(const wchar_t* name) override;
    // Showing starts the idle animation and a new pause; hiding leaves the
    // pause running.
    void SetVisible(bool visible) override;
    void StopRandomAnimationTimer();
    void Release() override;

    void OnTimerProgress(int timerId, int remainingMs, int msSinceLastProgress) override;
    void OnTimerComplete(int timerId) override;

    bool IsLoaded() const { return m_loaded; }
    int GetPauseTimerId() const { return m_pauseTimerId; }

private:
    void StartPause();

    QuorrelGames::qeArray<int, int> m_randomAnimations; // counted from 1
    int m_minimumPause;
    int m_maximumPause;
    int m_pauseTimerId;
    int m_idleAnimation; // counted from 0
    bool m_loaded;
};
