#include "Games/Wobbleton/gameplay/CMascot.h"

#include <algorithm>

#include "foundation/CPackages.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "platform/base/Utils/CRandomNumber.h"
#include "platform/base/Windows/ClampedInt.h"

using QuorrelGames::CRandomNumber;

namespace
{
// A pause started from the end of the last one must not end in the same pass
// of the timers, or the pauses would follow each other until no id is left.
const int SHORTEST_PAUSE_MS = 1;
}

CMascot::CMascot() : m_minimumPause(0), m_maximumPause(0), m_pauseTimerId(-1), m_idleAnimation(-1), m_loaded(false) {}

CMascot::~CMascot() { StopRandomAnimationTimer(); }

void CMascot::SetSectionName(const wchar_t* name) { FillSectionName(L"mascot.%s", name); }

bool CMascot::Create(const wchar_t* name)
{
    // A scene may go without its mascot; one that is described must be whole.
    SetSectionName(name);
    if (!CPackages().HasSection(GetSectionName()) || !CAnimatedEntity::Create(name))
        return true;
    CPackages packages;
    packages.GetIntList(m_sectionName, L"randomAnims", m_randomAnimations);
    // Counted from 1; a number that is not in the mesh's list plays nothing.
    m_idleAnimation = ClampedDifference(packages.GetInt(m_sectionName, L"idleAnim", 0), 1);
    m_minimumPause = packages.GetInt(m_sectionName, L"minRandomDuration", 0);
    m_maximumPause = packages.GetInt(m_sectionName, L"maxRandomDuration", 0);
    m_loaded = true;
    return true;
}

void CMascot::SetVisible(bool visible)
{
    if (visible && m_loaded)
    {
        AddAnimation(m_idleAnimation, false, 0);
        StartPause();
    }
    CAnimatedEntity::SetVisible(visible);
}

void CMascot::StopRandomAnimationTimer() { GameServices::StopTimer(m_pauseTimerId); }

void CMascot::Release()
{
    StopRandomAnimationTimer();
    CAnimatedEntity::Release();
}

void CMascot::OnTimerProgress(int, int, int) {}

void CMascot::OnTimerComplete(int timerId)
{
    if (timerId != m_pauseTimerId)
        return;
    m_pauseTimerId = -1;
    if (m_randomAnimations.GetSize() > 0)
    {
        const int pick = CRandomNumber(0, m_randomAnimations.GetSize() - 1);
        AddAnimation(ClampedDifference(m_randomAnimations[pick], 1), true, 0);
        AddAnimation(m_idleAnimation, false, 0);
    }
    StartPause();
}

void CMascot::StartPause()
{
    // Only one pause drives the mascot: one still running is let go first.
    const int pause = std::max<int>(SHORTEST_PAUSE_MS, CRandomNumber(m_minimumPause, m_maximumPause));
    GameServices::StartTimer(m_pauseTimerId, this, pause);
}
