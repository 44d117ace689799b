#include "Games/Wobbleton/core/CEffect.h"

#include "foundation/CPackages.h"
#include "Games/Wobbleton/core/CEffectRegistry.h"
#include "Games/Wobbleton/core/CGameTimerManager.h"

namespace
{
const int REMOVAL_DELAY_MS = 10000;
const int EFFECT_TIMER_INTERVAL_MS = 1000;
}

CEffect::CEffect()
    : m_pRegistry(nullptr), m_nId(-1), m_nDuration(0), m_bDestroyOnCompletion(true), m_bUntimed(true),
      m_nDurationTimerId(-1), m_nRemovalTimerId(-1)
{
}

CEffect::~CEffect() = default;

bool CEffect::Load(const wchar_t*, const wchar_t*)
{
    if (m_section.IsEmpty())
        return false;
    CPackages packages;
    if (IPackages* settings = packages.GetInterface())
    {
        const int duration = settings->GetInt(m_section, L"duration", 0);
        m_bDestroyOnCompletion = settings->GetBool(m_section, L"destroyOnCompletion", true);
        m_bUntimed = duration < 1;
        if (!m_bUntimed)
            m_nDuration = duration;
    }
    return true;
}

void CEffect::Start(bool)
{
    if (m_nDurationTimerId != -1 || m_bUntimed)
        return;
    CGameTimerManager::GetInstance()->StartTimer(&m_nDurationTimerId, this, m_nDuration, EFFECT_TIMER_INTERVAL_MS,
                                                 false);
}

void CEffect::Stop(bool)
{
    if (m_nDurationTimerId != -1 && !m_bUntimed)
        CGameTimerManager::StopTimer(m_nDurationTimerId);
}

void CEffect::Unload() {}

void CEffect::OnTimerProgress(int, int, int) {}

void CEffect::OnTimerComplete(int timerId)
{
    if (timerId == m_nDurationTimerId)
    {
        if (m_pRegistry)
            m_pRegistry->QueueStop(m_nId);
        if (m_bDestroyOnCompletion)
            CGameTimerManager::GetInstance()->StartTimer(&m_nRemovalTimerId, this, REMOVAL_DELAY_MS,
                                                         EFFECT_TIMER_INTERVAL_MS, false);
    }
    else if (timerId == m_nRemovalTimerId)
    {
        if (m_pRegistry)
            m_pRegistry->QueueRemove(m_nId);
    }
}
