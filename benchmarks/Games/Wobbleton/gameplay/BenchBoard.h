#pragma once
// A full board for the benchmarks: 10 by 6 by 10 cells holding 60 blocks, a
// stepped pile around the middle of the board, built once for the whole
// program through the run tree's modules.

#include "Games/Wobbleton/gameplay/CBlockGrid.h"
#include "Games/Wobbleton/gameplay/CBlockSet.h"
#include "Games/Wobbleton/gameplay/stBlockBoard.h"

class CBenchBoard
{
public:
    static CBenchBoard& Get();

    stBlockBoard GetBoard();
    // The slot of a cell.
    int Slot(int x, int y, int z) const { return x + 10 * y + 60 * z; }
    // Puts the blocks back where the board began.
    void Reset();

private:
    CBenchBoard();

    CBlockGrid m_grid;
    // Never destroyed: at exit, the libraries its blocks' meshes live in may
    // be gone before it.
    CBlockSet* m_set;
};
