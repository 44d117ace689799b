#pragma once

#include "Games/Wobbleton/core/CTimedObject.h"

// The part every level state carries (the stage and every mini-game): its
// time limit, and the level's own camera system, collect system, gold pots
// and player input, which join here in that order. The state factory knows
// the live level by this part.
class CGameLevel : public CTimedObject
{
public:
    CGameLevel();
    ~CGameLevel() override;
};
