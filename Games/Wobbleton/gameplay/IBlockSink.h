#pragma once

class CBlock;

// Receives a block's move as it happens: when it starts, at every step and
// when it has landed.
struct IBlockSink
{
    virtual void OnBlockMoveStarted(CBlock* block) = 0;
    virtual void OnBlockMoving(CBlock* block) = 0;
    virtual void OnBlockMoveFinished(CBlock* block) = 0;

protected:
    ~IBlockSink() = default;
};
