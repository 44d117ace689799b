#pragma once

#include "foundation/tagPOINT3D.h"

// What a grid drop needs of the live stage's board: the size of its block
// grid and the world positions of its slots. The stage answers for its
// arrangement's grid.
struct IStageBoard
{
    // X, Y and Z as floats.
    virtual void GetGridSize(QuorrelGames::tagPOINT3D* out) = 0;
    // False for a slot outside the grid.
    virtual bool GetSlotPosition(int slot, QuorrelGames::tagPOINT3D* out) = 0;

protected:
    ~IStageBoard() = default;
};
