#pragma once
// What the puzzle's tests stand on: the run tree's renderer, settings store,
// sound module and object manager with ModelKit, started as the game starts
// them, with the game's own settings (mesh descriptions, sounds, swing
// speeds) and, when a test asks, the game's sounds; a level's sections as a package of the test's own; a board and its
// block set, made in the test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/IRenderScene.h"
#include "Games/Wobbleton/gameplay/CBlock.h"
#include "Games/Wobbleton/gameplay/CBlockGrid.h"
#include "Games/Wobbleton/gameplay/CBlockRules.h"
#include "Games/Wobbleton/gameplay/CBlockSet.h"
#include "platform/base/Utils/tagPOINT3D.h"
#include "platform/base/Windows/HeadlessTrace.h"
#include "tests/support/TestSupport.h"

// Slot arithmetic of a board of a given size.
struct stBoardSize
{
    int x;
    int y;
    int z;

    int Slot(int cx, int cy, int cz) const { return cx + x * cy + x * y * cz; }
};

testing::AssertionResult Near(const QuorrelGames::tagPOINT3D& actual, const QuorrelGames::tagPOINT3D& expected,
                              float tolerance = 1e-4f);

class CBoardFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the sound module with the game's sounds.
    void StartSound();
    // Loads sections (XML elements) as the level package "Stage".
    void Level(const std::string& sections);
    // Reloads the game's own settings, or settings of the test's own.
    void GameSettings();
    void OwnSettings(const std::string& sections);

    // A board of that many cells, block size 1, centred as a level's would
    // be, and an empty block set over it.
    void Board(int x, int y, int z);
    // A standard block (or of the given type) at the slot.
    CBlock* Put(int slot, int type = BLOCK_TYPE_STANDARD, int typeIndex = 0);
    CBlock* PutAt(int cx, int cy, int cz) { return Put(m_size.Slot(cx, cy, cz)); }
    // A cell that reads as taken without a block in it.
    void Take(int slot) { m_grid.SetKind(slot, CELL_TAKEN); }
    void Take(int cx, int cy, int cz) { Take(m_size.Slot(cx, cy, cz)); }
    int Slot(int cx, int cy, int cz) const { return m_size.Slot(cx, cy, cz); }
    QuorrelGames::tagPOINT3D CellPosition(int slot) const;
    CBlockRules Rules();

    // The sounds started since the last look, by name.
    std::vector<std::string> TakeSounds();
    static IRenderScene* Scene();

    stBoardSize m_size{0, 0, 0};
    CBlockGrid m_grid;
    std::unique_ptr<CBlockSet> m_set;

private:
    std::unique_ptr<CHeadlessTraceRecorder> m_trace;
    size_t m_traceSeen = 0;
    TestSupport::CTempDir m_files;
    int m_levels = 0;
    bool m_sound = false;
};
