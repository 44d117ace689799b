#pragma once

#include "Games/Wobbleton/core/CTimedObject.h"
#include "Games/Wobbleton/gameplay/CCollectSystem.h"
#include "Games/Wobbleton/gameplay/CGoldPots.h"

// The part every level state carries (the stage and every mini-game): its
// time limit, and the level's own camera system, collect system, gold pots
// and player input, which join here in that order. The state factory knows
// the live level by this part.
class CGameLevel : public CTimedObject
{
public:
    CGameLevel();
    ~CGameLevel() override;

    CCollectSystem* GetCollectSystem() { return &m_collectSystem; }
    CGoldPots* GetGoldPots() { return &m_goldPots; }

private:
    // The camera system joins here.
    CCollectSystem m_collectSystem;
    CGoldPots m_goldPots;
    // The player input joins here.
};
