#pragma once
// The fewest moves that build a board's target shape, found by a breadth-first
// search over the layouts of its blocks with the game's own rules: every
// layout's moves are those the arrangement would offer a click on each block
// (the placement rules on the board's own grid and block set), and a layout is
// solved when the arrangement's own solved test says so. Blocks of one type
// and look are interchangeable, so layouts that differ only in which of them
// stands where are one.

#include <vector>

class CArrangement;

struct stSolution
{
    bool solved = false;
    int moves = -1;
    // Layouts seen; the search gives up past its limit.
    int layouts = 0;
    bool gaveUp = false;
    // The block slots of each layout on one shortest way, the start first.
    std::vector<std::vector<int>> path;
};

// Searches from the board's present layout; the board is left as it was
// found. A search that would see more than maxLayouts layouts gives up.
stSolution SolveBoard(CArrangement& arrangement, int maxLayouts);

// The board's present layout: each block's slot, in the block set's order.
std::vector<int> GetLayout(CArrangement& arrangement);
// Puts the blocks in those slots (block set order) and the grid in step,
// without moving any mesh.
void SetLayout(CArrangement& arrangement, const std::vector<int>& slots);
// The moves the arrangement would offer from that layout: for each block in
// order, the slots it may go to.
std::vector<std::vector<int>> GetMoves(CArrangement& arrangement);
