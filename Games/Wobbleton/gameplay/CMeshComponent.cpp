#include "Games/Wobbleton/gameplay/CMeshComponent.h"

#include <algorithm>

#include "foundation/CPackages.h"
#include "Games/Wobbleton/core/CGameTimerManager.h"
#include "Games/Wobbleton/gameplay/CMediaBounds.h"
#include "Games/Wobbleton/gameplay/LevelErrors.h"
#include "platform/base/Utils/CRandomNumber.h"
#include "platform/base/Windows/ClampedInt.h"

namespace
{
const int CYCLE_INTERVAL_MS = 500;
// A period started from the end of the last one must not end in the same pass
// of the timers, or the periods would follow each other until no id is left.
const int SHORTEST_PERIOD_MS = 1;
const wchar_t* const DURATIONS_KEY = L"animationdurations";
}

CMeshComponent::CMeshComponent()
    : m_animationIndex(-1), m_cycleTimerId(-1), m_cycleMoment(0), m_cycling(false), m_durations{0, 0}
{
}

CMeshComponent::~CMeshComponent() { StopCycle(); }

bool CMeshComponent::Load(const wchar_t* name)
{
    QuorrelGames::qeString section;
    section.Format(L"component.%s", name);
    CPackages packages;
    if (!CMediaBounds::CheckDuration(section, DURATIONS_KEY))
        return false;
    QuorrelGames::qeString meshName;
    packages.GetString(section, L"mesh", meshName);
    if (!CreateLevelObject(meshName, m_mesh.GetObject(), OBJECT_UPDATE, true, section, L"mesh"))
        return false;

    // A missing "animation" gives -2, which plays nothing, as does any number
    // that is not in the mesh's list.
    m_animationIndex = ClampedDifference(packages.GetInt(section, L"animation", -1), 1);
    m_cycling = packages.GetBool(section, L"cycleanimation", false);
    if (m_cycling)
    {
        if (packages.GetIntPair(section, DURATIONS_KEY, m_durations))
            StartCycle();
    }
    else if (m_animationIndex != -1)
        m_mesh.PlayAnimationIndex(m_animationIndex);
    return true;
}

void CMeshComponent::Unload() { StopCycle(); }

void CMeshComponent::Show(bool show) { m_mesh.SetVisible(show); }

void CMeshComponent::OnTimerProgress(int timerId, int remainingMs, int)
{
    if (timerId != m_cycleTimerId || m_cycleMoment == 0 || m_animationIndex == -1)
        return;
    if (m_durations[1] - remainingMs >= m_cycleMoment)
    {
        m_mesh.PlayAnimationIndex(m_animationIndex);
        m_cycleMoment = 0;
    }
}

void CMeshComponent::OnTimerComplete(int timerId)
{
    if (timerId != m_cycleTimerId)
        return;
    m_cycleTimerId = -1;
    StartCycle();
}

void CMeshComponent::StartCycle()
{
    const int period = std::max(SHORTEST_PERIOD_MS, m_durations[1]);
    CGameTimerManager::GetInstance()->StartTimer(&m_cycleTimerId, this, period, CYCLE_INTERVAL_MS, false);
    m_cycleMoment = QuorrelGames::CRandomNumber(m_durations[0], m_durations[1]);
}

void CMeshComponent::StopCycle()
{
    if (m_cycleTimerId != -1)
        CGameTimerManager::StopTimer(m_cycleTimerId);
    m_cycleTimerId = -1;
}
