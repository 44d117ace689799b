/*
 * Tests reading a board's layout from a level section and building its grid of cells from it.
 * stBlockLayout::Load turns the section's keys into grid size, origin, block size, block count,
 * name and two slot lists, and CBlockGrid::Load takes the size, origin and block size to build one
 * cell per slot. The tests then cover where each slot lands, how the cells' kinds, invalid and
 * protected marks and last taken slot follow changes, and what happens on bad sizes or slots off
 * the board.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/CPackages.h"
#include "foundation/CRenderer.h"
#include "foundation/IRenderDebug.h"
#include "Games/Wobbleton/gameplay/CBlockGrid.h"
#include "Games/Wobbleton/gameplay/stBlockLayout.h"
#include "tests/Games/Wobbleton/gameplay/BoardFixture.h"

using QuorrelGames::qeArray;
using QuorrelGames::tagPOINT3D;

namespace
{
// Fixture giving helpers to count debug markers and to turn engine arrays into vectors that gtest
// can compare and print.
class BlockGridTest : public CBoardFixture
{
protected:
    // Tests read this before and after a grid loads and compare the difference, so markers left by
    // earlier tests do not matter.
    static int Markers()
    {
        CRenderer renderer;
        return renderer.GetDebug()->GetDebugMarkerCount(0);
    }

    static std::vector<int> List(const qeArray<int, int>& list)
    {
        std::vector<int> out;
        for (int i = 0; i < list.GetSize(); ++i)
            out.push_back(list[i]);
        return out;
    }
};

TEST_F(BlockGridTest, TheWorkedExamplePlacesTheCornersAndTheNextRowLayerAndSlab)
{
    // A 5 by 3 by 4 grid with block size 2 has 60 cells, with slot = x + 5y + 15z.
    Level("<BlockArrangement gridsize='5,3,4' blocksize='2' numblocks='7' blockname='Cube' Randomise='1'/>");
    stBlockLayout layout;
    ASSERT_TRUE(layout.Load(L"BlockArrangement"));
    // The origin is the position of slot 0, the first corner cell.
    EXPECT_TRUE(Near(layout.GetOrigin(), tagPOINT3D(-4, 2, 4)));
    EXPECT_EQ(layout.GetNumBlocks(), 7);
    EXPECT_EQ(layout.GetBlockName(), L"Cube");
    EXPECT_TRUE(layout.IsRandomised());
    EXPECT_FLOAT_EQ(layout.GetBlockSize(), 2.0f);

    CBlockGrid grid;
    ASSERT_TRUE(grid.Load(layout.GetGridSize(), layout.GetOrigin(), layout.GetBlockSize()));
    EXPECT_EQ(grid.GetCellCount(), 60);
    tagPOINT3D size;
    grid.GetGridSize(&size);
    EXPECT_TRUE(Near(size, tagPOINT3D(5, 3, 4)));
    const struct
    {
        int slot;
        tagPOINT3D position;
    } cells[] = {{0, {-4, 2, 4}}, {4, {4, 2, 4}}, {5, {-4, 4, 4}}, {15, {-4, 2, 2}}, {59, {4, 6, -2}}};
    for (const auto& cell : cells)
    {
        tagPOINT3D position;
        ASSERT_TRUE(grid.GetSlotPosition(cell.slot, &position)) << cell.slot;
        EXPECT_TRUE(Near(position, cell.position)) << "slot " << cell.slot;
        // Each cell knows its own slot, and a freshly loaded grid has every cell empty.
        EXPECT_TRUE(grid.GetAt(cell.slot)->HasIndex(cell.slot));
        EXPECT_EQ(grid.GetKind(cell.slot), CELL_EMPTY);
    }
}

TEST_F(BlockGridTest, EvenAndOddSizesFollowTheFormula)
{
    Level("<Even gridsize='4,1,2' blocksize='1'/><Odd gridsize='3,1,3' blocksize='1'/>");
    stBlockLayout even, odd;
    ASSERT_TRUE(even.Load(L"Even"));
    ASSERT_TRUE(odd.Load(L"Odd"));
    // The expected origins fit x = −⌊width/2⌋·size, y = size and z = ⌊depth/2⌋·size. Width 4 gives
    // −2 and width 3 gives −1, while depth 2 and depth 3 both give 1.
    EXPECT_TRUE(Near(even.GetOrigin(), tagPOINT3D(-2, 1, 1)));
    EXPECT_TRUE(Near(odd.GetOrigin(), tagPOINT3D(-1, 1, 1)));
}

TEST_F(BlockGridTest, SlotListsAreCommaSeparatedWholeNumbers)
{
    Level("<BlockArrangement gridsize='4,4,4' InvalidBlockSlots='12,13,21' ProtectedBlockSlots='3,x,7 ,-2'/>");
    stBlockLayout layout;
    ASSERT_TRUE(layout.Load(L"BlockArrangement"));
    EXPECT_EQ(List(layout.GetInvalidBlockSlots()), (std::vector<int>{12, 13, 21}));
    // A list entry is not filtered: "x" reads as 0, "7 " with its trailing blank reads as 7, and
    // −2 is kept though no slot has that number.
    EXPECT_EQ(List(layout.GetProtectedBlockSlots()), (std::vector<int>{3, 0, 7, -2}));
    // Without the optional keys, the count is 0, randomising is off and the name is empty.
    EXPECT_EQ(layout.GetNumBlocks(), 0);
    EXPECT_FALSE(layout.IsRandomised());
    EXPECT_TRUE(layout.GetBlockName().IsEmpty());
}

// A board read without blocks loads, but has none to place: a missing block
// name or a count below 1 is named by its key.
TEST_F(BlockGridTest, ABoardHasBlocksOnlyWithANameAndACountFromOne)
{
    const struct
    {
        const char* keys;
        const char* says; // null: it has blocks
    } cases[] = {
        {"numblocks='1' blockname='block'", nullptr},
        {"numblocks='0' blockname='block'", "key \"numblocks\": 0 blocks: a board places 1 or more"},
        {"numblocks='-5' blockname='block'", "key \"numblocks\": -5 blocks"},
        {"numblocks='2'", "key \"blockname\": missing"},
        {"numblocks='2' blockname=''", "key \"blockname\": missing"},
    };
    // Each message starts with the section's name and then names the key that stopped the board
    // from having blocks.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.keys);
        Level(std::string("<BlockArrangement gridsize='4,4,4' ") + c.keys + "/>");
        stBlockLayout layout;
        ASSERT_TRUE(layout.Load(L"BlockArrangement"));
        // HasBlocks reports on stderr, so capture starts just before it is called.
        testing::internal::CaptureStderr();
        EXPECT_EQ(layout.HasBlocks(L"BlockArrangement"), c.says == nullptr);
        const std::string message = testing::internal::GetCapturedStderr();
        if (c.says)
        {
            EXPECT_NE(message.find(std::string("section \"BlockArrangement\", ") + c.says), std::string::npos)
                << message;
        }
        else
        {
            // A board that has blocks writes nothing at all.
            EXPECT_EQ(message, "");
        }
    }
}

TEST_F(BlockGridTest, ABoardWithoutASectionNameReadsNothing)
{
    stBlockLayout layout;
    // Both a null and an empty section name fail before any key is read.
    EXPECT_FALSE(layout.Load(nullptr));
    EXPECT_FALSE(layout.Load(L""));
}

TEST_F(BlockGridTest, AGridSizeThatIsNotThreeWholeNumbersFailsTheLoadNamingFileAndKey)
{
    // Wrong counts, zero, negative, fractional, non-numeric, empty or blank parts, and sizes too
    // large all fail.
    const char* const bad[] = {"5,3",    "5,3,4,1", "5,0,4", "-5,3,4",         "5.5,3,4", "a,3,4",
                               "5x,3,4", "5,,4",    " ",     "1000,1000,1000", "1e40,1,1"};
    for (const char* size : bad)
    {
        Level(std::string("<BlockArrangement gridsize='") + size + "' blocksize='1' InvalidBlockSlots='4'/>");
        stBlockLayout layout;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(layout.Load(L"BlockArrangement")) << size;
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_NE(message.find("level"), std::string::npos) << message;
        EXPECT_NE(message.find(".xml"), std::string::npos) << "names the file: " << message;
        EXPECT_NE(message.find("\"gridsize\""), std::string::npos) << message;
        // A failing grid size still leaves the slot lists read from the same section.
        EXPECT_EQ(List(layout.GetInvalidBlockSlots()), std::vector<int>{4}) << "the lists are read all the same";
    }
}

TEST_F(BlockGridTest, AMissingGridSizeFailsTheLoad)
{
    Level("<BlockArrangement blocksize='1'/>");
    stBlockLayout layout;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(layout.Load(L"BlockArrangement"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("\"gridsize\""), std::string::npos);
}

TEST_F(BlockGridTest, WholeNumbersMayBeWrittenWithDecimalsAndBlanks)
{
    // Blanks around parts are skipped, and 4.0 counts as the whole number 4.
    Level("<BlockArrangement gridsize=' 4.0, 2 ,3' blocksize='1'/>");
    stBlockLayout layout;
    ASSERT_TRUE(layout.Load(L"BlockArrangement"));
    EXPECT_TRUE(Near(layout.GetGridSize(), tagPOINT3D(4, 2, 3)));
}

TEST_F(BlockGridTest, SlotsOutsideTheCellsHaveNoCellAndChangeNothing)
{
    Board(3, 2, 2);
    // A 3 by 2 by 2 board has slots 0 to 11, so each of these slots lies outside it.
    for (int slot : {-1, -5, 12, 1000})
    {
        EXPECT_EQ(m_grid.GetAt(slot), nullptr) << slot;
        tagPOINT3D position(7, 7, 7);
        EXPECT_FALSE(m_grid.GetSlotPosition(slot, &position));
        // A failed lookup leaves the caller's point as it was.
        EXPECT_TRUE(Near(position, tagPOINT3D(7, 7, 7)));
        m_grid.SetKind(slot, CELL_TAKEN);
        // Setting a kind off the board is ignored, and reading one gives CELL_UNSET, not
        // CELL_EMPTY.
        EXPECT_EQ(m_grid.GetKind(slot), CELL_UNSET);
        EXPECT_FALSE(m_grid.IsUsableSlot(slot));
        EXPECT_FALSE(m_grid.IsProtectedSlot(slot));
        m_grid.MarkInvalid(slot, true);
        m_grid.MarkProtected(slot, true);
    }
    // Marking slots off the board records no positions.
    EXPECT_EQ(m_grid.GetInvalidPositions().GetSize(), 0);
    EXPECT_EQ(m_grid.GetProtectedPositions().GetSize(), 0);
    qeArray<tagPOINT3D, const tagPOINT3D&> taken;
    m_grid.GetTakenPositions(taken);
    EXPECT_EQ(taken.GetSize(), 0);
}

TEST_F(BlockGridTest, MarkingFlagsTheCellAndKeepsItsPositionOncePerCall)
{
    Board(3, 2, 2);
    // Each mark call adds a position even for a slot already marked, so slot 4 appears twice.
    m_grid.MarkInvalid(4, true);
    m_grid.MarkInvalid(4, true);
    m_grid.MarkProtected(7, true);
    // Marking with false still records the cell's position but does not flag the slot as
    // protected.
    m_grid.MarkProtected(8, false);
    EXPECT_FALSE(m_grid.IsUsableSlot(4));
    EXPECT_TRUE(m_grid.IsUsableSlot(7));
    EXPECT_TRUE(m_grid.IsProtectedSlot(7));
    EXPECT_FALSE(m_grid.IsProtectedSlot(8));
    ASSERT_EQ(m_grid.GetInvalidPositions().GetSize(), 2);
    EXPECT_TRUE(Near(m_grid.GetInvalidPositions()[1], CellPosition(4)));
    ASSERT_EQ(m_grid.GetProtectedPositions().GetSize(), 2);
    EXPECT_TRUE(Near(m_grid.GetProtectedPositions()[0], CellPosition(7)));
    EXPECT_TRUE(Near(m_grid.GetProtectedPositions()[1], CellPosition(8)));
}

TEST_F(BlockGridTest, TakenPositionsComeInSlotOrderAndResetEmptiesEveryCell)
{
    Board(3, 2, 2);
    m_grid.SetKind(9, CELL_TAKEN);
    m_grid.SetKind(2, CELL_TAKEN);
    qeArray<tagPOINT3D, const tagPOINT3D&> taken;
    m_grid.GetTakenPositions(taken);
    ASSERT_EQ(taken.GetSize(), 2);
    // Positions come in slot order, not in the order the cells were taken, so slot 2 comes before
    // slot 9.
    EXPECT_TRUE(Near(taken[0], CellPosition(2)));
    EXPECT_TRUE(Near(taken[1], CellPosition(9)));
    m_grid.ResetKinds();
    m_grid.GetTakenPositions(taken);
    EXPECT_EQ(taken.GetSize(), 0);
    // ResetKinds makes every cell CELL_EMPTY.
    for (int slot = 0; slot < 12; ++slot)
        EXPECT_EQ(m_grid.GetKind(slot), CELL_EMPTY);
}

TEST_F(BlockGridTest, TheLastTakenSlotFollowsEveryChangeOfKind)
{
    Board(3, 2, 2);
    // The last taken slot is the highest slot whose cell is taken, or −1 when none is.
    EXPECT_EQ(m_grid.GetLastTakenSlot(), -1) << "a new board";
    const struct
    {
        const char* name;
        std::function<void()> change;
        int last;
    } steps[] = {
        {"a cell taken", [this] { m_grid.SetKind(2, CELL_TAKEN); }, 2},
        {"a later one", [this] { m_grid.SetKind(9, CELL_TAKEN); }, 9},
        {"an earlier one", [this] { m_grid.SetKind(5, CELL_TAKEN); }, 9},
        {"the last one taken again", [this] { m_grid.SetKind(9, CELL_TAKEN); }, 9},
        {"the last one emptied", [this] { m_grid.SetKind(9, CELL_EMPTY); }, 5},
        {"an earlier one emptied", [this] { m_grid.SetKind(2, CELL_EMPTY); }, 5},
        {"the very last cell", [this] { m_grid.SetKind(11, CELL_TAKEN); }, 11},
        {"a slot off the board", [this] { m_grid.SetKind(12, CELL_TAKEN); }, 11},
        {"the last one unset", [this] { m_grid.SetKind(11, CELL_UNSET); }, 5},
        {"the only one emptied", [this] { m_grid.SetKind(5, CELL_EMPTY); }, -1},
        {"the first cell", [this] { m_grid.SetKind(0, CELL_TAKEN); }, 0},
        {"every cell emptied", [this] { m_grid.ResetKinds(); }, -1},
        {"taken once more", [this] { m_grid.SetKind(7, CELL_TAKEN); }, 7},
        {"the board built again", [this] { Board(3, 2, 2); }, -1},
        {"taken on the new board", [this] { m_grid.SetKind(3, CELL_TAKEN); }, 3},
        {"the board cleared", [this] { m_grid.Clear(); }, -1},
    };
    for (const auto& step : steps)
    {
        // Emptying or unsetting that slot falls back to the next highest taken one, while taking a
        // lower slot, or a slot off the board, leaves it as it is.
        step.change();
        EXPECT_EQ(m_grid.GetLastTakenSlot(), step.last) << step.name;
    }
}

TEST_F(BlockGridTest, ASizeWithoutWholeCellsBuildsNoCells)
{
    // A zero or negative dimension, a width below one whole cell, or a size too large each leave
    // no cells.
    const tagPOINT3D sizes[] = {{3, 0, 2}, {-3, 2, 2}, {0.5f, 4, 4}, {2000, 2000, 2000}};
    for (const tagPOINT3D& size : sizes)
    {
        CBlockGrid grid;
        // Such sizes still load without failing, unlike a bad size read from a level, but give an
        // empty grid.
        EXPECT_TRUE(grid.Load(size, tagPOINT3D(), 1.0f));
        EXPECT_EQ(grid.GetCellCount(), 0);
        EXPECT_EQ(grid.GetAt(0), nullptr);
        stBlockBoard board;
        board.grid = &grid;
        // With no cells, a neighbour lookup finds nothing and returns −1.
        EXPECT_EQ(CBlockRules(board).GetNeighbour(0, DIRECTION_UP), -1);
    }
    // A fractional size counts its whole cells only.
    CBlockGrid grid;
    grid.Load(tagPOINT3D(2.5f, 1, 2), tagPOINT3D(), 1.0f);
    // Fractions are dropped per axis, so 2.5 × 1 × 2 gives 2 × 1 × 2 = 4 cells.
    EXPECT_EQ(grid.GetCellCount(), 4);
}

TEST_F(BlockGridTest, ShowDebugMarksEveryCellAndChangesNothingElse)
{
    Level("<BlockArrangement ShowDebug='1'/>");
    const int before = Markers();
    CBlockGrid marked;
    marked.Load(tagPOINT3D(3, 2, 2), tagPOINT3D(-1, 1, 1), 1.0f);
    // With ShowDebug set, loading adds one marker per cell, which is 12 here.
    EXPECT_EQ(Markers() - before, 12);
    // Clearing the Stage package removes the ShowDebug setting, so the second grid adds no
    // markers.
    CPackages().ClearPackage(L"Stage");
    CBlockGrid plain;
    plain.Load(tagPOINT3D(3, 2, 2), tagPOINT3D(-1, 1, 1), 1.0f);
    EXPECT_EQ(Markers() - before, 12);
    for (int slot = 0; slot < 12; ++slot)
    {
        tagPOINT3D a, b;
        marked.GetSlotPosition(slot, &a);
        plain.GetSlotPosition(slot, &b);
        // The debug setting changes only the markers, not where any slot lies.
        EXPECT_TRUE(Near(a, b));
    }
}

TEST_F(BlockGridTest, ClearEmptiesCellsAndMarks)
{
    Board(2, 2, 2);
    m_grid.MarkInvalid(1, true);
    m_grid.MarkProtected(2, true);
    // Clear drops the cells along with both lists of marked positions.
    m_grid.Clear();
    EXPECT_EQ(m_grid.GetCellCount(), 0);
    EXPECT_EQ(m_grid.GetInvalidPositions().GetSize(), 0);
    EXPECT_EQ(m_grid.GetProtectedPositions().GetSize(), 0);
}
}
