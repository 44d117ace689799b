/*
 * Tests the shuffle that lays a level's blocks out afresh. Each case builds a board with the
 * fixture and either scripts the random draws through CTestRandom or seeds CRandomNumber. It then
 * runs a CBlockRandomiser over the fixture's grid and block set and reads the result back from
 * them: each block's slot, the taken cells and each block's position. Scripted draws let a test
 * check the exact range and order of every draw. Seeded runs check that results repeat. Several
 * cases expect the level's own layout to be put back when no attempt within MAX_ATTEMPTS succeeds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "Games/Wobbleton/gameplay/CBlockRandomiser.h"
#include "Games/Wobbleton/gameplay/ITargetShape.h"
#include "platform/base/Utils/CRandomNumber.h"
#include "tests/Games/Wobbleton/gameplay/BoardFixture.h"

using QuorrelGames::qeArray;
using QuorrelGames::tagPOINT3D;

namespace
{
// Values for the scripted draws: n zeros, each the lowest number a draw may
// give.
void AddZeros(QuorrelGames::CTestRandom& random, int n)
{
    // Each call queues one scripted value, so n must cover every draw a run makes; the first test
    // checks that none are left over.
    for (int i = 0; i < n; ++i)
        random.Add({0});
}

// Reports every layout as already solved and counts the calls, so every shuffle attempt it judges
// is turned down.
class CAlwaysSolved : public ITargetShape
{
public:
    bool IsSolved() override
    {
        ++asked;
        return true;
    }
    int asked = 0;
};

class BlockRandomiserTest : public CBoardFixture
{
protected:
    // The randomiser writes through these pointers into m_grid and m_set, which is why the helpers
    // below read results straight from the fixture; the const_cast exists only because this helper
    // is const, and the target stays at its default unless a test sets it.
    stBlockBoard Board3() const
    {
        stBlockBoard board;
        board.grid = const_cast<CBlockGrid*>(&m_grid);
        board.blocks = m_set.get();
        return board;
    }

    // Ordered by block index, not by slot, so comparing with a list checks which block ended up
    // where.
    std::vector<int> Slots() const
    {
        std::vector<int> slots;
        for (int b = 0; b < m_set->GetCount(); ++b)
            slots.push_back(m_set->GetBlockSlot(b));
        return slots;
    }

    // Scans cells in slot order, so the result is always ascending and is compared against sorted
    // lists.
    std::vector<int> TakenCells() const
    {
        std::vector<int> taken;
        for (int slot = 0; slot < m_grid.GetCellCount(); ++slot)
            if (m_grid.GetKind(slot) == CELL_TAKEN)
                taken.push_back(slot);
        return taken;
    }

    // Every block stands at its cell.
    void ExpectBlocksAtTheirCells()
    {
        for (int b = 0; b < m_set->GetCount(); ++b)
        {
            tagPOINT3D position;
            m_set->GetBlock(b)->GetPosition(&position);
            EXPECT_TRUE(Near(position, CellPosition(m_set->GetBlockSlot(b)))) << "block " << b;
        }
    }
};

TEST_F(BlockRandomiserTest, TheFirstBlockStartsInTheMiddleAndTheNextGoesBesideIt)
{
    Board(5, 3, 5);
    ASSERT_NE(Put(31), nullptr);
    ASSERT_NE(Put(33), nullptr);
    QuorrelGames::CTestRandom random;
    // 13 draws: two to pick pending blocks, ANCHOR_DRAWS (ten) to pick an anchor, and one to pick
    // its neighbour, 2 + 10 + 1 = 13.
    AddZeros(random, 13);
    CBlockRandomiser randomiser(Board3());
    randomiser.Run(-1);
    EXPECT_EQ(randomiser.GetAttempts(), 1);
    // The middle of the bottom layer, then the first free neighbour in code
    // order (code 3: one towards -x and -z).
    EXPECT_EQ(Slots(), (std::vector<int>{32, 16}));
    EXPECT_EQ(TakenCells(), (std::vector<int>{16, 32}));
    ExpectBlocksAtTheirCells();
    // A pending block of two, then of one; ten anchors among one placed
    // slot; one of the anchor's 13 free neighbours.
    std::vector<std::pair<int, int>> expected = {{0, 1}, {0, 0}};
    for (int i = 0; i < CBlockRandomiser::ANCHOR_DRAWS; ++i)
        expected.emplace_back(0, 0);
    // A range of 0 to 12 is 13 choices, which matches the 18 face and edge codes minus the five
    // that step one layer down, off the bottom layer.
    expected.emplace_back(0, 12);
    std::vector<std::pair<int, int>> draws;
    for (const QuorrelGames::CTestRandom::stDraw& draw : random.GetDraws())
        draws.emplace_back(draw.min, draw.max);
    EXPECT_EQ(draws, expected);
    // Zero remaining means the run made exactly the 13 draws listed, no more.
    EXPECT_EQ(random.GetRemaining(), 0);
}

TEST_F(BlockRandomiserTest, TheStartSlotIsSearchedInRingsAroundTheMiddle)
{
    Board(5, 3, 5);
    ASSERT_NE(Put(0), nullptr);
    CBlockRandomiser randomiser(Board3());
    // The pending list must be filled first; the randomiser built below skips this and finds no
    // start slot.
    randomiser.InitPending();
    int slot = -1;
    ASSERT_TRUE(randomiser.FindStartSlot(slot));
    EXPECT_EQ(slot, 32);
    // The first ring starts one cell towards -x and -z: its first row, then
    // the ends of the next rows.
    const int order[] = {16, 17, 18, 31, 33, 46, 48};
    for (int expected : order)
    {
        // Marking the last slot found as invalid makes the next search pass over it, which walks
        // the search order one cell at a time.
        m_grid.MarkInvalid(slot, true);
        ASSERT_TRUE(randomiser.FindStartSlot(slot));
        EXPECT_EQ(slot, expected);
    }
    m_grid.MarkInvalid(slot, true);
    EXPECT_FALSE(randomiser.FindStartSlot(slot)) << "no cell inside the grid is left in the first ring";

    CBlockRandomiser empty(Board3());
    EXPECT_FALSE(empty.FindStartSlot(slot)) << "no block pending";
}

// A protected cell is passed over as an invalid one is: the first block
// never starts on it.
TEST_F(BlockRandomiserTest, TheStartSlotIsNeverAProtectedCell)
{
    struct stCase
    {
        std::vector<int> protectedCells;
        int start; // -1: none
    };
    // Same order as the invalid-cell test: protecting the first k cells of that order moves the
    // start to the next one.
    const stCase cases[] = {
        {{}, 32},
        {{32}, 16},
        {{32, 16, 17}, 18},
        {{32, 16, 17, 18, 31, 33, 46}, 48},
        {{32, 16, 17, 18, 31, 33, 46, 48}, -1},
    };
    for (const stCase& test : cases)
    {
        SCOPED_TRACE(testing::PrintToString(test.protectedCells));
        Board(5, 3, 5);
        ASSERT_NE(Put(0), nullptr);
        for (int cell : test.protectedCells)
            m_grid.MarkProtected(cell, true);
        CBlockRandomiser randomiser(Board3());
        randomiser.InitPending();
        int slot = -1;
        // The slot is only compared when a start was found.
        EXPECT_EQ(randomiser.FindStartSlot(slot), test.start != -1);
        if (test.start != -1)
        {
            EXPECT_EQ(slot, test.start);
        }
    }
}

// Slot(1, 1, 2) is 1 + 5·1 + 25·2 = 36 on this 5×3×5 board.
TEST_F(BlockRandomiserTest, AShuffleThatStaysSolvedGivesUpAndKeepsTheLevelsLayout)
{
    Board(5, 3, 5);
    ASSERT_NE(Put(31), nullptr);
    ASSERT_NE(Put(33), nullptr);
    ASSERT_NE(Put(Slot(1, 1, 2)), nullptr);
    const std::vector<int> layout = Slots();
    CAlwaysSolved target;
    stBlockBoard board = Board3();
    board.target = &target;
    CBlockRandomiser randomiser(board);
    randomiser.Run(-1);
    // Every attempt is judged solved and rejected, so all MAX_ATTEMPTS are used and IsSolved is
    // asked once per attempt.
    EXPECT_EQ(randomiser.GetAttempts(), CBlockRandomiser::MAX_ATTEMPTS);
    EXPECT_EQ(target.asked, CBlockRandomiser::MAX_ATTEMPTS);
    // After the last failed attempt the blocks, taken cells and block positions all match the
    // level again.
    EXPECT_EQ(Slots(), layout);
    EXPECT_EQ(TakenCells(), (std::vector<int>{31, 33, Slot(1, 1, 2)}));
    ExpectBlocksAtTheirCells();
}

TEST_F(BlockRandomiserTest, ABoardWithoutAStartSlotKeepsTheLevelsLayout)
{
    // With only two cells across, every cell lies on an outer x and z face, and IsInside needs a
    // cell away from those faces.
    Board(2, 2, 2); // no cell lies inside
    ASSERT_NE(Put(0), nullptr);
    ASSERT_NE(Put(1), nullptr);
    CBlockRandomiser randomiser(Board3());
    randomiser.Run(-1);
    EXPECT_EQ(randomiser.GetAttempts(), CBlockRandomiser::MAX_ATTEMPTS);
    EXPECT_EQ(Slots(), (std::vector<int>{0, 1}));
    EXPECT_EQ(TakenCells(), (std::vector<int>{0, 1}));
    ExpectBlocksAtTheirCells();
}

TEST_F(BlockRandomiserTest, ABlockWithNoAnchorToGoBesideDoesNotHoldTheShuffleUp)
{
    // The board has 3·2·3 = 18 cells, hence the loop bound below; Slot(1, 0, 1) is slot 7.
    Board(3, 2, 3);
    ASSERT_NE(Put(0), nullptr);
    ASSERT_NE(Put(2), nullptr);
    // Only the middle of the bottom layer is usable: once the first block
    // stands there, no placed block has a free neighbour.
    for (int slot = 0; slot < 18; ++slot)
        if (slot != Slot(1, 0, 1))
            m_grid.MarkInvalid(slot, true);
    CBlockRandomiser randomiser(Board3());
    randomiser.Run(-1);
    EXPECT_EQ(randomiser.GetAttempts(), CBlockRandomiser::MAX_ATTEMPTS);
    EXPECT_EQ(Slots(), (std::vector<int>{0, 2}));
    EXPECT_EQ(TakenCells(), (std::vector<int>{0, 2}));
    ExpectBlocksAtTheirCells();
}

// Only three cells are usable: the middle (the start), one beside it (code
// 3) and the one above that, which no slot beside the start reaches. Every
// anchor drawn is the start, so the third block waits pass after pass, then
// goes beside the second block.
TEST_F(BlockRandomiserTest, ABlockNoPassCouldPlaceGoesBesideTheFirstPlacedBlockThatTakesIt)
{
    // Slots on this 5×3×5 board: start (2,0,2) = 32, beside (1,0,1) = 16, above (1,1,1) = 21. The
    // step from 32 to 21 is a corner, which lies outside the 18 codes.
    Board(5, 3, 5);
    ASSERT_NE(Put(31), nullptr);
    ASSERT_NE(Put(33), nullptr);
    ASSERT_NE(Put(47), nullptr);
    const int start = Slot(2, 0, 2), beside = Slot(1, 0, 1), above = Slot(1, 1, 1);
    for (int slot = 0; slot < 75; ++slot)
        if (slot != start && slot != beside && slot != above)
            m_grid.MarkInvalid(slot, true);
    QuorrelGames::CTestRandom random;
    // Far more values than the run needs; the check below that some remain proves no draw fell
    // outside the script.
    AddZeros(random, 3000);
    CBlockRandomiser randomiser(Board3());
    randomiser.Run(-1);
    EXPECT_EQ(randomiser.GetAttempts(), 1);
    EXPECT_EQ(Slots(), (std::vector<int>{start, beside, above}));
    EXPECT_EQ(randomiser.GetPendingCount(), 0);
    EXPECT_GT(random.GetRemaining(), 0) << "every draw was scripted";
    // Counts draws over 0 to 1, which include the anchor picks once two blocks are placed; every
    // pass must have made its ANCHOR_DRAWS picks for the third block.
    const auto anchorDraws = std::count_if(random.GetDraws().begin(), random.GetDraws().end(),
                                           [](const QuorrelGames::CTestRandom::stDraw& draw) { return draw.max == 1; });
    EXPECT_GE(anchorDraws, CBlockRandomiser::MAX_PASSES * CBlockRandomiser::ANCHOR_DRAWS)
        << "the third block looked for an anchor in every pass";
}

TEST_F(BlockRandomiserTest, BlocksOfTypesThatMayNotMeetAreKeptApart)
{
    Board(5, 3, 5);
    // Put's third argument is the type index: block 0 has index 1, blocks 1 and 2 have index 2.
    ASSERT_NE(Put(31, BLOCK_TYPE_STANDARD, 1), nullptr);
    ASSERT_NE(Put(33, BLOCK_TYPE_STANDARD, 2), nullptr);
    ASSERT_NE(Put(Slot(2, 0, 1), BLOCK_TYPE_STANDARD, 2), nullptr);
    // "1:2" and "2:1": each may not move next to the other.
    qeArray<int, int> apart;
    apart.Add(1);
    m_set->SetUnallowedTypes(2, apart);
    // The one-element array is reused, now holding 2, to give index 1 the mirror rule.
    apart[0] = 2;
    m_set->SetUnallowedTypes(1, apart);
    // Seeded once, so the 20 runs form one repeatable sequence, each run starting from the layout
    // the previous one left.
    QuorrelGames::CRandomNumber::Seed(7);
    for (int run = 0; run < 20; ++run)
    {
        CBlockRandomiser randomiser(Board3());
        randomiser.Run(-1);
        const int one = m_set->GetBlockSlot(0);
        ASSERT_NE(one, -1);
        for (int b = 1; b < 3; ++b)
            EXPECT_EQ(Rules().GetDirection(m_set->GetBlockSlot(b), one), DIRECTION_NONE)
                << "run " << run << ": a block of index 2 beside the block of index 1";
    }
}

TEST_F(BlockRandomiserTest, ABigBoardIsShuffledIntoAPlayableLayout)
{
    Board(10, 6, 10);
    for (int i = 0; i < 60; ++i)
        ASSERT_NE(Put(Slot(1 + i % 8, i / 32, 1 + i / 8 % 4)), nullptr);
    const std::vector<int> layout = Slots();
    QuorrelGames::CRandomNumber::Seed(12345);
    CBlockRandomiser randomiser(Board3());
    randomiser.Run(-1);
    EXPECT_EQ(randomiser.GetAttempts(), 1);
    const std::vector<int> slots = Slots();
    EXPECT_NE(slots, layout);
    EXPECT_EQ(std::set<int>(slots.begin(), slots.end()).size(), 60u) << "one block a cell";
    std::vector<int> sorted = slots;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(TakenCells(), sorted);
    const CBlockRules rules = Rules();
    ASSERT_EQ(randomiser.GetPlacedSlots().GetSize(), 60);
    // Slot(5, 0, 5) is 5 + 0 + 60·5 = 305.
    EXPECT_EQ(randomiser.GetPlacedSlots()[0], Slot(5, 0, 5)) << "the middle of the bottom layer";
    for (int slot : slots)
    {
        EXPECT_TRUE(rules.IsInside(slot)) << slot;
        // A block counts as held if it stands on the floor or has a taken face neighbour;
        // GetNeighbour gives -1 off the grid and IsTaken(-1) is false.
        bool touches = rules.IsOnBottomLayer(slot);
        for (int d = DIRECTION_UP; d <= DIRECTION_PLUS_Z; ++d)
            touches = touches || rules.IsTaken(rules.GetNeighbour(slot, d));
        EXPECT_TRUE(touches) << slot << " floats";
    }
    ExpectBlocksAtTheirCells();
}
}

namespace
{
// A seeded shuffle, run a few times in a row, and the layouts it leaves.
struct stSeededShuffle
{
    const char* name;
    stBoardSize board;
    int blocks;
    // Blocks of type index 0 keep away from those of index 1.
    bool apart;
    unsigned seed;
    // One entry per run, each the block slots by block index.
    std::vector<std::vector<int>> layouts;
};

// A stepped pile from the middle of the floor, its type indices 0 to 3 in
// turn.
void Pile(stBoardSize board, int blocks, std::vector<std::pair<int, int>>& out)
{
    int floor = 2;
    // Captures floor by reference, so it follows each widening in the loop below.
    auto width = [&](int y) { return std::max(2, floor - 2 * y); };
    for (;; floor += 2)
    {
        int cells = 0;
        for (int y = 0; y < board.y; ++y)
            cells += width(y) * width(y);
        if (cells >= blocks)
            break;
    }
    for (int y = 0, n = 0; y < board.y && n < blocks; ++y)
    {
        const int lowX = (board.x - width(y)) / 2, lowZ = (board.z - width(y)) / 2;
        for (int z = lowZ; z < lowZ + width(y) && n < blocks; ++z)
            for (int x = lowX; x < lowX + width(y) && n < blocks; ++x, ++n)
                out.emplace_back(board.Slot(x, y, z), n % 4);
    }
}

const stSeededShuffle SEEDED_SHUFFLES[] = {
    {"small board", {4, 3, 4}, 5, false, 99, {{29, 17, 30, 26, 18}, {13, 26, 25, 30, 29}, {26, 13, 29, 30, 14}}},
    {"types kept apart",
     {5, 3, 5},
     9,
     true,
     7,
     {{33, 17, 18, 52, 53, 32, 38, 48, 46},
      {22, 32, 47, 37, 53, 31, 33, 18, 38},
      {37, 31, 33, 16, 18, 17, 48, 46, 32}}},
    {"sixty blocks",
     {10, 6, 10},
     60,
     true,
     12345,
     {{364, 366, 387, 135, 307, 245, 375, 304, 317, 305, 318, 428, 77,  78,  185, 186, 265, 316, 207, 128,
       314, 138, 367, 255, 87,  243, 254, 147, 267, 206, 195, 268, 217, 326, 365, 196, 67,  258, 306, 137,
       244, 197, 68,  208, 308, 256, 246, 247, 327, 187, 184, 315, 198, 148, 136, 188, 248, 126, 257, 218},
      {493, 253, 303, 422, 301, 376, 433, 424, 442, 324, 503, 372, 505, 423, 504, 494, 481, 365, 421, 313,
       244, 181, 243, 314, 496, 385, 302, 364, 486, 434, 362, 192, 484, 182, 375, 323, 492, 305, 312, 371,
       383, 241, 242, 304, 436, 315, 495, 373, 322, 444, 366, 123, 482, 374, 425, 363, 435, 431, 393, 432},
      {318, 146, 158, 147, 187, 328, 198, 317, 157, 66,  87,  337, 315, 86,  188, 88,  218, 77,  206, 307,
       277, 76,  78,  208, 125, 326, 137, 68,  266, 197, 256, 135, 217, 207, 258, 255, 126, 246, 306, 268,
       136, 67,  97,  327, 138, 257, 308, 186, 98,  247, 196, 65,  265, 267, 248, 128, 185, 264, 127, 148}}},
};
}

// The layouts seeded shuffles gave before the searches were made faster: a
// shuffle draws the same numbers and keeps the same slots.
TEST_F(BlockRandomiserTest, ASeededShuffleGivesTheSameLayouts)
{
    for (const stSeededShuffle& shuffle : SEEDED_SHUFFLES)
    {
        SCOPED_TRACE(shuffle.name);
        Board(shuffle.board.x, shuffle.board.y, shuffle.board.z);
        std::vector<std::pair<int, int>> pile;
        Pile(shuffle.board, shuffle.blocks, pile);
        for (const auto& [slot, typeIndex] : pile)
            ASSERT_NE(Put(slot, BLOCK_TYPE_STANDARD, typeIndex), nullptr);
        if (shuffle.apart)
        {
            qeArray<int, int> apart;
            apart.Add(1);
            // One-sided: only index 0 lists index 1.
            m_set->SetUnallowedTypes(0, apart);
        }
        // Seeded once before all three runs, so later runs depend on the draws and layouts of the
        // earlier ones.
        QuorrelGames::CRandomNumber::Seed(shuffle.seed);
        std::vector<std::vector<int>> layouts;
        for (int run = 0; run < 3; ++run)
        {
            CBlockRandomiser randomiser(Board3());
            randomiser.Run(-1);
            layouts.push_back(Slots());
        }
        EXPECT_EQ(layouts, shuffle.layouts);
    }
}
