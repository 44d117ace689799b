/*
 * Creates the timer, action and effect singletons, readies the event hub and entity list, and
 * loads level settings. Each frame updates the timers, then effects, actions, events and entities.
 */
#include "Games/Wobbleton/core/CGameContext.h"

#include "Games/Wobbleton/core/CEffectRegistry.h"
#include "Games/Wobbleton/core/CGameActionManager.h"
#include "Games/Wobbleton/core/CGameTimerManager.h"

bool CGameContext::Initialise()
{
    CGameTimerManager::GetInstance();
    CGameActionManager::GetInstance();
    CEffectRegistry::GetInstance();
    if (!m_events.Initialise() || !m_entities.Initialise())
        return false;
    return m_levelManager.LoadSettings();
}

void CGameContext::Update(float dt)
{
    // Timers run first, so stop and remove requests queued by timers ending this frame reach the
    // registry in the same frame.
    CGameTimerManager::GetInstance()->Update(dt);
    CEffectRegistry::GetInstance()->Update(dt);
    CGameActionManager::GetInstance()->Update(dt);
    m_events.Update(dt);
    m_entities.Update(dt);
}

void CGameContext::Shutdown()
{
    CGameActionManager::GetInstance()->Shutdown();
    // Effects go before the singletons, because their destructors stop timers through the timer
    // manager.
    CEffectRegistry::GetInstance()->RemoveAll();
    // The level manager has nothing to shut down.
    m_entities.DeleteAll();
    m_events.Shutdown();
    CEffectRegistry::DestroyInstance();
    CGameActionManager::DestroyInstance();
    CGameTimerManager::DestroyInstance();
}
