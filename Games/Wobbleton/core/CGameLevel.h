#pragma once

#include "Games/Wobbleton/core/CTimedObject.h"
#include "Games/Wobbleton/gameplay/CCameraSystem.h"
#include "Games/Wobbleton/gameplay/CCollectSystem.h"
#include "Games/Wobbleton/gameplay/CEnvironment.h"
#include "Games/Wobbleton/gameplay/CGoldPots.h"
#include "Games/Wobbleton/gameplay/CPlayerInput.h"

// The part every level state carries (the stage and every mini-game): its
// time limit, and the level's own camera system, collect system, gold pots
// and player input, and its environment. The state factory knows the live
// level by this part.
class CGameLevel : public CTimedObject
{
public:
    CGameLevel();
    ~CGameLevel() override;

    CCameraSystem* GetCameraSystem() { return &m_cameraSystem; }
    CCollectSystem* GetCollectSystem() { return &m_collectSystem; }
    CGoldPots* GetGoldPots() { return &m_goldPots; }
    CPlayerInput* GetPlayerInput() { return &m_playerInput; }
    CEnvironment* GetEnvironment() { return &m_environment; }

private:
    CCameraSystem m_cameraSystem;
    CCollectSystem m_collectSystem;
    CGoldPots m_goldPots;
    CPlayerInput m_playerInput;
    CEnvironment m_environment;
};
