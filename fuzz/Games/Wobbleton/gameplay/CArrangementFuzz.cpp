// Any bytes as a level file: the stage's board ("BlockArrangement" with its
// blocks and marked slots) is loaded as the stage loads it, with its grid,
// block meshes, highlights and rules; then each block is picked, swung along
// its first offered move until the swing ends, the board is compared with
// its target, a level that shuffles is shuffled, and everything is let go.

#include <string>

#include "foundation/CPackages.h"
#include "foundation/CRenderer.h"
#include "foundation/CSceneMarshal.h"
#include "fuzz/support/FuzzSupport.h"
#include "Games/Wobbleton/gameplay/CArrangement.h"
#include "Games/Wobbleton/gameplay/CBlock.h"

namespace
{
// The package a level file is loaded as: the stage's.
const wchar_t* const PACKAGE = L"Stage";
const int MOST_BLOCKS_PICKED = 16;
const int SWING_FRAMES = 40;
const float FRAME_SECONDS = 0.05f;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::EnterRunFolder(argc, argv, FuzzSupport::XML_MAX_LENGTH);
    FuzzSupport::StartGameSettingsAndRenderer();
    CSceneMarshal sceneMarshal;
    if (!sceneMarshal.GetInterface())
        FuzzSupport::Fail("the run tree lacks a module", WOBBLETON_RUN_DIR);
    sceneMarshal.GetInterface()->Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzSupport::RunFolder() + "/level.xml";
    FuzzSupport::WriteFile(path, FuzzSupport::Text(data, size));
    CPackages packages;
    packages.GetInterface()->Load(FuzzSupport::Wide(path).c_str(), true, PACKAGE);
    {
        CArrangement arrangement;
        if (arrangement.Load())
        {
            arrangement.Show(true);
            CBlockSet& blocks = arrangement.GetBlockSet();
            for (int b = 0; b < blocks.GetCount() && b < MOST_BLOCKS_PICKED; ++b)
            {
                arrangement.OnBlockSelected(blocks.GetBlock(b)->GetNode());
                if (arrangement.GetValidMoves().GetSize() > 0)
                {
                    // As a click on the move's highlight moves it.
                    const stValidSlot move = arrangement.GetValidMoves()[0];
                    const int from = arrangement.GetSelectedSlot();
                    if (blocks.MoveBlock(arrangement.GetSelectedBlock(), move.kind, move.second, move.pivotSide,
                                         move.sense, move.slot))
                    {
                        arrangement.GetGrid().SetKind(from, CELL_EMPTY);
                        arrangement.GetGrid().SetKind(move.slot, CELL_TAKEN);
                    }
                }
                arrangement.OnSelectionCancelled();
                for (int frame = 0; frame < SWING_FRAMES; ++frame)
                    arrangement.Update(FRAME_SECONDS);
            }
            arrangement.IsSolved();
            if (arrangement.GetBlockLayout().IsRandomised())
                blocks.Randomise(&arrangement);
            arrangement.Show(false);
        }
        arrangement.Release();
    }
    packages.GetInterface()->ClearPackage(PACKAGE);
    return 0;
}
