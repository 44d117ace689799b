#pragma once

#include "foundation/CSparkKit.h"
#include "Games/Wobbleton/core/IGameTimerSink.h"
#include "Games/Wobbleton/gameplay/CPygmy.h"

// The stage's instructor: a pygmy that opens with animation 0, rests in
// animation 1, now and then plays one of its specials (animations 2 and up)
// and switches its particle effect on once, a while after it first appears.
//
// Section "pygmy.<name>": "animationchance" (percent, 0 to 100, that a check
// plays a special), "animationdelay" (ms between checks), "effect" (the
// particle system) and "effectDelay" (ms from the first start to the effect).
class CWitchDoctor : public CPygmy, public IGameTimerSink
{
public:
    CWitchDoctor();
    // Stops the timers still running, which would call a deleted character.
    ~CWitchDoctor() override;

    bool Create(const wchar_t* name) override;
    // Shows the character; the first time, also queues the opening pair and
    // starts the checks and the effect's delay.
    void Start();
    // Stops the checks and the effect's delay; a later Start only shows.
    void Release() override;

    void OnTimerProgress(int timerId, int remainingMs, int msSinceLastProgress) override;
    void OnTimerComplete(int timerId) override;

    CSparkKit& GetEffect() { return m_effect; }
    int GetAnimationTimerId() const { return m_animationTimerId; }
    int GetEffectTimerId() const { return m_effectTimerId; }

private:
    void StopTimers();

    int m_animationTimerId;
    int m_animationChance;
    int m_effectTimerId;
    int m_animationDelay;
    int m_effectDelay;
    CSparkKit m_effect;
    // Each runs once in the character's life.
    bool m_checksStarted;
    bool m_effectStarted;
};
