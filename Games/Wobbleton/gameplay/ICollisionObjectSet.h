#pragma once

#include "platform/base/Utils/tagPOINT3D.h"

class CCollect;

// Anything a collect can land on: the board's blocks, the ships' water, the
// pygmies.
struct ICollisionObjectSet
{
    // Whether an object of that extent at that position (its bottom as y)
    // touches something of the set from above; top receives the height of the
    // surface it rests on. collect is the one asking, which a set may act on.
    virtual bool Collide(const QuorrelGames::tagPOINT3D* extent, const QuorrelGames::tagPOINT3D* position, float* top,
                         CCollect* collect) = 0;

protected:
    ~ICollisionObjectSet() = default;
};
