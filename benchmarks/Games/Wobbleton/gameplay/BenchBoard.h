#pragma once
// The full boards of the benchmarks: on each, a stepped pile of blocks around
// the middle of the board, built once for the whole program through the run
// tree's modules.

#include "Games/Wobbleton/gameplay/CBlockGrid.h"
#include "Games/Wobbleton/gameplay/CBlockSet.h"
#include "Games/Wobbleton/gameplay/stBlockBoard.h"

// The boards, from a small level's to the largest the rules are measured on.
enum
{
    BENCH_BOARD_SMALL = 0,  // 4 by 3 by 4 cells, 5 blocks
    BENCH_BOARD_MEDIUM = 1, // 10 by 6 by 10 cells, 60 blocks
    BENCH_BOARD_LARGE = 2,  // 14 by 8 by 14 cells, 150 blocks
    BENCH_BOARD_HUGE = 3,   // 20 by 10 by 20 cells, 500 blocks
    BENCH_BOARD_COUNT = 4,
};

class CBenchBoard
{
public:
    static CBenchBoard& Get(int board = BENCH_BOARD_MEDIUM);

    stBlockBoard GetBoard();
    // The slot of a cell.
    int Slot(int x, int y, int z) const { return x + m_x * y + m_x * m_y * z; }
    int GetBlockCount() const { return m_set->GetCount(); }
    CBlockSet& GetBlockSet() { return *m_set; }
    // Puts the blocks back where the board began.
    void Reset();

private:
    explicit CBenchBoard(int board);
    // The width of the pile's floor on a board of that size for that many
    // blocks: the smallest even one whose layers, each two narrower than
    // the one below it down to two, hold them all.
    int FloorWidth() const;

    int m_x;
    int m_y;
    int m_z;
    int m_blocks;
    CBlockGrid m_grid;
    // Never destroyed: at exit, the libraries its blocks' meshes live in may
    // be gone before it.
    CBlockSet* m_set;
};
