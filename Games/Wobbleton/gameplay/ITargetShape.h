#pragma once

// The shape the board's blocks must form: the arrangement answers it by
// comparing its blocks with the target view's.
struct ITargetShape
{
    // Whether the board's blocks now stand in the target shape.
    virtual bool IsSolved() = 0;

protected:
    ~ITargetShape() = default;
};
