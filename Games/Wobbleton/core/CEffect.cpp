/*
 * Reads an effect's timing settings from its package section and runs up to two timers, one after
 * the other. When the duration timer ends, the effect asks its registry to stop it and, if set to,
 * starts a removal timer whose end asks the registry to delete it. OnTimerComplete tells the two
 * timers apart by the stored ids, so each id must be reset to -1 once its timer is gone. Load has
 * to run before Start, or the effect stays untimed and Start does nothing.
 */
#include "Games/Wobbleton/core/CEffect.h"

#include "foundation/CPackages.h"
#include "Games/Wobbleton/core/CEffectRegistry.h"
#include "Games/Wobbleton/core/CGameTimerManager.h"

namespace
{
const int REMOVAL_DELAY_MS = 10000;
const int EFFECT_TIMER_INTERVAL_MS = 1000;
}

// An effect is untimed until Load reads a positive duration; -1 in a timer id means no timer is
// held.
CEffect::CEffect()
    : m_registry(nullptr), m_id(-1), m_duration(0), m_destroyOnCompletion(true), m_untimed(true), m_durationTimerId(-1),
      m_removalTimerId(-1), m_durationStarted(false)
{
}

CEffect::~CEffect()
{
    if (m_durationTimerId != -1)
        CGameTimerManager::StopTimer(m_durationTimerId);
    if (m_removalTimerId != -1)
        CGameTimerManager::StopTimer(m_removalTimerId);
}

bool CEffect::Load(const wchar_t*, const wchar_t*)
{
    // A subclass must set m_section first; with none, nothing is read.
    if (m_section.IsEmpty())
        return false;
    CPackages packages;
    // Without a settings interface the constructor defaults stay and Load still succeeds.
    if (IPackages* settings = packages.GetInterface())
    {
        const int duration = settings->GetInt(m_section, L"duration", 0);
        m_destroyOnCompletion = settings->GetBool(m_section, L"destroyOnCompletion", true);
        // A missing key gives 0, and any value below 1 makes the effect untimed while m_duration
        // keeps its old value; 2500 gives a 2500 ms timer.
        m_untimed = duration < 1;
        if (!m_untimed)
            m_duration = duration;
    }
    return true;
}

void CEffect::Start(bool)
{
    // Once a timer has started, Start never starts another, even after Stop; if StartTimer fails,
    // the flag stays false and a later Start tries again.
    if (m_durationStarted || m_untimed)
        return;
    m_durationStarted = CGameTimerManager::GetInstance()->StartTimer(&m_durationTimerId, this, m_duration,
                                                                     EFFECT_TIMER_INTERVAL_MS, false);
}

void CEffect::Stop(bool)
{
    if (m_durationTimerId == -1 || m_untimed)
        return;
    CGameTimerManager::StopTimer(m_durationTimerId);
    // Cleared so that neither the destructor nor OnTimerComplete matches this id after it is
    // handed to another timer.
    m_durationTimerId = -1;
}

void CEffect::Unload() {}

void CEffect::OnTimerProgress(int, int, int) {}

void CEffect::OnTimerComplete(int timerId)
{
    // An id matching neither stored timer is ignored.
    if (timerId == m_durationTimerId)
    {
        m_durationTimerId = -1;
        // An effect with no registry is never stopped or removed, but still starts its removal
        // timer.
        if (m_registry)
            m_registry->QueueStop(m_id);
        // With destroyOnCompletion false the effect stays in the registry after it stops.
        if (m_destroyOnCompletion)
            CGameTimerManager::GetInstance()->StartTimer(&m_removalTimerId, this, REMOVAL_DELAY_MS,
                                                         EFFECT_TIMER_INTERVAL_MS, false);
    }
    else if (timerId == m_removalTimerId)
    {
        m_removalTimerId = -1;
        if (m_registry)
            m_registry->QueueRemove(m_id);
    }
}
