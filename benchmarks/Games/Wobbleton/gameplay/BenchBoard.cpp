/*
 * Builds and keeps the benchmark boards. Get makes each of the four sizes once, on first use, and
 * the first board also starts the renderer, settings and object manager for the whole program. A
 * board loads a grid of its size, makes a block set on it and lets Reset stack the blocks in a
 * stepped pile centred on the floor. The count is checked after that. Fail prints the cause and
 * exits with status 1, so any setup error ends the whole run.
 */
#include "benchmarks/Games/Wobbleton/gameplay/BenchBoard.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "foundation/CPackages.h"
#include "foundation/CRenderer.h"
#include "foundation/CSceneMarshal.h"
#include "Games/Wobbleton/gameplay/CBlock.h"
#include "platform/base/Unicode/Utf8.h"
#include "platform/base/Utils/CLibraryLoader.h"

using QuorrelGames::qeArray;
using QuorrelGames::tagPOINT3D;

namespace
{
// Cells along x, y and z, and the number of blocks piled on them.
struct stBoardSize
{
    int x;
    int y;
    int z;
    int blocks;
};

const stBoardSize BOARD_SIZES[BENCH_BOARD_COUNT] = {
    {4, 3, 4, 5},
    {10, 6, 10, 60},
    {14, 8, 14, 150},
    {20, 10, 20, 500},
};

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "GameplayBenchmark: %s\n", what);
    std::exit(1);
}

// The run tree's modules, started once for every board.
void StartModules()
{
    // The modules are started for the first board only; later boards find them running.
    static bool started = false;
    if (started)
        return;
    started = true;
    // The working folder moves to the run tree first, so the relative settings path below resolves
    // there.
    std::filesystem::current_path(WOBBLETON_RUN_DIR);
    QuorrelGames::CLibraryLoader::SetLibraryRoot(Unicode::FromUtf8(WOBBLETON_RUN_DIR).c_str());
    CRenderer renderer;
    if (!renderer.GetInterface() ||
        !renderer.GetInterface()->Initialise(L"Wobbleton", nullptr, nullptr, true, false, 0))
        Fail("the renderer does not start");
    CPackages packages;
    if (!packages.GetInterface() ||
        !packages.GetInterface()->Load(L"Games/Wobbleton/Media/settings/settings.xml", true, nullptr))
        Fail("the game's settings do not load");
    CSceneMarshal sceneMarshal;
    if (!sceneMarshal.GetInterface() || !sceneMarshal.GetInterface()->Initialise())
        Fail("the object manager does not start");
}

// The width of a layer of a pile whose floor is floor wide.
int LayerWidth(int floor, int y) { return std::max(2, floor - 2 * y); }
}

CBenchBoard& CBenchBoard::Get(int board)
{
    // The boards are never deleted, for the reason the header gives for m_set.
    static CBenchBoard* boards[BENCH_BOARD_COUNT] = {};
    if (board < 0 || board >= BENCH_BOARD_COUNT)
        Fail("no such board");
    if (!boards[board])
        boards[board] = new CBenchBoard(board);
    return *boards[board];
}

CBenchBoard::CBenchBoard(int board)
    : m_x(BOARD_SIZES[board].x), m_y(BOARD_SIZES[board].y), m_z(BOARD_SIZES[board].z),
      m_blocks(BOARD_SIZES[board].blocks), m_set(nullptr)
{
    StartModules();
    // The grid's origin is (-x/2, 1, z/2). For the medium board that is (-5, 1, 5).
    m_grid.Load(tagPOINT3D(static_cast<float>(m_x), static_cast<float>(m_y), static_cast<float>(m_z)),
                tagPOINT3D(-m_x * 0.5f, 1, m_z * 0.5f), 1.0f);
    m_set = new CBlockSet;
    m_set->SetGrid(&m_grid);
    Reset();
    // The pile can stop short if the layers run out, so its count is checked against the size
    // table.
    if (m_set->GetCount() != m_blocks)
        Fail("the pile does not hold its blocks");
}

int CBenchBoard::FloorWidth() const
{
    // Medium board, 10 by 6 by 10 with 60 blocks. Floor 2 holds 4 per layer, 24 in all. Floor 4
    // holds 16 + 5 × 4 = 36. Floor 6 holds 36 + 16 + 4 × 4 = 68, so the answer is 6.
    for (int floor = 2; floor <= std::min(m_x, m_z); floor += 2)
    {
        int cells = 0;
        for (int y = 0; y < m_y; ++y)
            cells += LayerWidth(floor, y) * LayerWidth(floor, y);
        if (cells >= m_blocks)
            return floor;
    }
    // Fail does not return, so no value follows.
    Fail("the board cannot hold its pile");
}

// Layer by layer from the floor, each layer a square in the middle of the
// one below, row by row: every block stands on a full layer.
void CBenchBoard::Reset()
{
    m_set->Clear();
    // The grid's kinds are reset along with the blocks, so every Reset starts from the same empty
    // board.
    m_grid.ResetKinds();
    const int floor = FloorWidth();
    int n = 0;
    for (int y = 0; y < m_y && n < m_blocks; ++y)
    {
        const int width = LayerWidth(floor, y);
        // Each layer is centred. Medium floor 6 on 10 cells starts at x = z = 2, and the layer
        // above (width 4) starts at 3.
        const int lowX = (m_x - width) / 2, lowZ = (m_z - width) / 2;
        for (int z = lowZ; z < lowZ + width && n < m_blocks; ++z)
            for (int x = lowX; x < lowX + width && n < m_blocks; ++x)
                if (!m_set->AddBlock(&m_grid, Slot(x, y, z), BLOCK_TYPE_STANDARD, n++ % 4, L""))
                    Fail("a block cannot be made");
    }
    // "0:1": blocks of look 0 keep away from blocks of look 1.
    qeArray<int, int> unallowed;
    // Look 1 is the only look barred next to look 0.
    unallowed.Add(1);
    m_set->SetUnallowedTypes(0, unallowed);
}

stBlockBoard CBenchBoard::GetBoard()
{
    // The board holds pointers into this object's grid and set, which outlive every caller.
    stBlockBoard board;
    board.grid = &m_grid;
    board.blocks = m_set;
    return board;
}
