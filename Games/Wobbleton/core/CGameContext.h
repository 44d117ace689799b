#pragma once

#include "Games/Wobbleton/core/CGameEvents.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/gameplay/CEntityList.h"

// The game-wide services: the event hub (first member), then the entity list
// and the level manager. It also drives the game-wide singletons: the timer
// manager, the game-action manager and the effect registry.
class CGameContext
{
public:
    CGameContext() = default;
    CGameContext(const CGameContext&) = delete;
    CGameContext& operator=(const CGameContext&) = delete;

    // Creates the singletons, then readies the hub, the entity list and the
    // level settings; false when one of those fails.
    bool Initialise();
    void Update(float dt);
    // Clears the services and destroys the singletons, timers and all.
    void Shutdown();

    CGameEvents* GetEvents() { return &m_events; }
    CEntityList* GetEntityList() { return &m_entities; }
    CLevelManager* GetLevelManager() { return &m_levelManager; }

private:
    CGameEvents m_events;
    CEntityList m_entities;
    CLevelManager m_levelManager;
};
