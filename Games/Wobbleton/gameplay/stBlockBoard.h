#pragma once

class CBlockGrid;
class CBlockSet;
struct ITargetShape;

// What the placement rules and the shuffle read: the board's cells, the
// blocks standing in them and the shape they must form. Any pointer may be
// null: a board without a grid has no cells, one without blocks holds no
// block, one without a target is never solved.
//
// The live stage's arrangement hands its own members: its rules are given
// {its grid, its block set, itself} at load (CBlockRules::Init), and the
// stage's shuffle at the end of the intro is its block set's
// Randomise(arrangement); the arrangement answers ITargetShape::IsSolved with
// its solved test against the live stage's target view. Tests hand boards of
// their own.
struct stBlockBoard
{
    CBlockGrid* grid = nullptr;
    CBlockSet* blocks = nullptr;
    ITargetShape* target = nullptr;
};
