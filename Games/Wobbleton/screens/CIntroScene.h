#pragma once

#include "Games/Wobbleton/core/CGameStateImpl.h"
#include "Games/Wobbleton/core/IGameTimerSink.h"

// The short scene the stage shows over a level before play starts: it waits
// "state_introscene"/"duration" ms and then tells the hub that the intro is
// over; the stage then takes it away and starts its clock. The level stands
// paused under it, so the HUD's menu button shows disabled while it waits.
class CIntroScene : public CGameStateImpl, public IGameTimerSink
{
public:
    explicit CIntroScene(const wchar_t* stateName);

    bool Load() override;
    // Starts the wait.
    void Enter() override;
    void Exit() override;
    void Release() override;

    void OnTimerProgress(int timerId, int remainingMs, int msSinceLastProgress) override {}
    void OnTimerComplete(int timerId) override;

    int GetTimerId() const { return m_timerId; }
    int GetDuration() const { return m_duration; }

private:
    int m_timerId;
    int m_duration; // ms
};
