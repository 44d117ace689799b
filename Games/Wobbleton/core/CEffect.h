#pragma once

#include "Games/Wobbleton/core/IEffect.h"
#include "Games/Wobbleton/core/IGameTimerSink.h"
#include "platform/base/Utils/qeString.h"

class CEffectRegistry;

// The timed base of every effect: an effect with a "duration" asks its
// registry to stop it when its time is over and, with "destroyOnCompletion",
// to remove it ten seconds later. Stopping and removing happen at the
// registry's next update, never inside a timer call. A timer id is kept only
// while its timer runs: once the timer ends or is stopped, its id may be
// handed to another timer.
class CEffect : public IEffect, public IGameTimerSink
{
public:
    CEffect();
    // Stops the timers still running, which would call a deleted effect.
    ~CEffect() override;

    // Reads the settings of the section a subclass has set; false without one.
    bool Load(const wchar_t* name, const wchar_t* objectName) override;
    // Starts the duration timer once in the effect's life; untimed effects
    // have none.
    void Start(bool flag) override;
    // Stops the duration timer; the effect's time is then spent.
    void Stop(bool flag) override;
    void Unload() override;

    void OnTimerProgress(int timerId, int remainingMs, int msSinceLastProgress) override;
    void OnTimerComplete(int timerId) override;

    int GetID() const { return m_id; }
    bool IsUntimed() const { return m_untimed; }

protected:
    CEffectRegistry* m_registry;
    int m_id;
    QuorrelGames::qeString m_section;
    int m_duration;
    bool m_destroyOnCompletion;
    bool m_untimed;
    int m_durationTimerId;
    int m_removalTimerId;
    bool m_durationStarted; // its time runs once: started, stopped or over
};
