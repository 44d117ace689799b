#pragma once

#include "foundation/CModelKit.h"
#include "Games/Wobbleton/core/IGameTimerSink.h"
#include "Games/Wobbleton/gameplay/CComponent.h"

// A mesh of the environment, on the object manager's update list. It plays
// its "animation" (counted from 1) once at load or, with "cycleanimation",
// once in every period of the longest of its "animationdurations" (shortest,
// longest in ms), at a random moment between the two.
class CMeshComponent : public CComponent, public IGameTimerSink
{
public:
    CMeshComponent();
    // Stops the cycle, whose timer would call a deleted component.
    ~CMeshComponent() override;

    bool Load(const wchar_t* name) override;
    // Stops the cycle.
    void Unload() override;
    void Show(bool show) override;

    void OnTimerProgress(int timerId, int remainingMs, int msSinceLastProgress) override;
    void OnTimerComplete(int timerId) override;

    CModelKit& GetMesh() { return m_mesh; }
    int GetCycleTimerId() const { return m_cycleTimerId; }

private:
    void StartCycle();
    void StopCycle();

    int m_animationIndex;
    int m_cycleTimerId;
    int m_cycleMoment; // ms into the period; 0 once played
    bool m_cycling;
    int m_durations[2]; // shortest, longest, ms
    CModelKit m_mesh;
};
