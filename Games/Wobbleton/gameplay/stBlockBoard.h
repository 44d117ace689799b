#pragma once

class CBlockGrid;
class CBlockSet;
struct ITargetShape;

// What the placement rules and the shuffle read: the board's cells, the
// blocks standing in them and the shape they must form. The arrangement hands
// its own grid, block set and solved test (Init of its rules, the set's
// Randomise); tests hand boards of their own. Any pointer may be null: a
// board without a grid has no cells, one without blocks holds no block, one
// without a target is never solved.
struct stBlockBoard
{
    CBlockGrid* grid = nullptr;
    CBlockSet* blocks = nullptr;
    ITargetShape* target = nullptr;
};
