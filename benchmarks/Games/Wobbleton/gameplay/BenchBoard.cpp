#include "benchmarks/Games/Wobbleton/gameplay/BenchBoard.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "foundation/CPackages.h"
#include "foundation/CRenderer.h"
#include "foundation/CSceneMarshal.h"
#include "Games/Wobbleton/gameplay/CBlock.h"
#include "platform/Unicode/Utf8.h"
#include "platform/Utils/CLibraryLoader.h"

using QuorrelGames::qeArray;
using QuorrelGames::tagPOINT3D;

namespace
{
[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "GameplayBenchmark: %s\n", what);
    std::exit(1);
}

// The cells of the pile: a 6 by 6 floor, a 4 by 4 layer on it, a 2 by 2
// tower of two layers on that: 36 + 16 + 4 + 4 = 60 blocks.
bool InPile(int x, int y, int z)
{
    const int low = 2 + (y < 3 ? y : 2), high = 7 - (y < 3 ? y : 2);
    return y < 4 && x >= low && x <= high && z >= low && z <= high;
}
}

CBenchBoard& CBenchBoard::Get()
{
    static CBenchBoard board;
    return board;
}

CBenchBoard::CBenchBoard() : m_set(nullptr)
{
    // The run tree's libraries and media, found from its root.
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

    m_grid.Load(tagPOINT3D(10, 6, 10), tagPOINT3D(-5, 1, 5), 1.0f);
    m_set = new CBlockSet;
    m_set->SetGrid(&m_grid);
    Reset();
    if (m_set->GetCount() != 60)
        Fail("the pile is not 60 blocks");
}

void CBenchBoard::Reset()
{
    m_set->Clear();
    m_grid.ResetKinds();
    int n = 0;
    for (int y = 0; y < 6; ++y)
        for (int z = 0; z < 10; ++z)
            for (int x = 0; x < 10; ++x)
                if (InPile(x, y, z) && !m_set->AddBlock(&m_grid, Slot(x, y, z), BLOCK_TYPE_STANDARD, n++ % 4, L""))
                    Fail("a block cannot be made");
    // "0:1": blocks of look 0 keep away from blocks of look 1.
    qeArray<int, int> unallowed;
    unallowed.Add(1);
    m_set->SetUnallowedTypes(0, unallowed);
}

stBlockBoard CBenchBoard::GetBoard()
{
    stBlockBoard board;
    board.grid = &m_grid;
    board.blocks = m_set;
    return board;
}
