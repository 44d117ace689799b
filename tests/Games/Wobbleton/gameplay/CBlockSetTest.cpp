/*
 * Tests for CBlockSet, run on a 5×3×5 board built fresh for each test. They cover loading blocks
 * from level sections, lookups by slot and by mesh node, removal, the valid and invalid selection
 * marks, moves reported to an owner, landing a collect on the board, and shuffling against a
 * target shape. The fixture supplies the grid in m_grid and the set in m_set. Helpers such as Put,
 * Take and Slot build each scene. Several tests run a shared list of cases or steps in order, so a
 * later case sees the state the earlier ones left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/CSceneMarshal.h"
#include "Games/Wobbleton/gameplay/CBlock.h"
#include "Games/Wobbleton/gameplay/CBlockSet.h"
#include "Games/Wobbleton/gameplay/ITargetShape.h"
#include "tests/Games/Wobbleton/gameplay/BoardFixture.h"

using QuorrelGames::qeArray;
using QuorrelGames::tagPOINT3D;

namespace
{
// Writes down the moves it hears, by block.
class CRecordingSink : public IBlockSink
{
public:
    void OnBlockMoveStarted(CBlock* block) override { events.push_back("started " + std::to_string(block->GetSlot())); }
    void OnBlockMoving(CBlock* block) override { events.push_back("moving " + std::to_string(block->GetSlot())); }
    void OnBlockMoveFinished(CBlock* block) override
    {
        events.push_back("finished " + std::to_string(block->GetSlot()));
    }

    std::vector<std::string> events;
};

// Fixture that rebuilds the 5×3×5 board before every test, so slot numbers in the tests count on
// that size.
class BlockSetTest : public CBoardFixture
{
protected:
    void SetUp() override
    {
        CBoardFixture::SetUp();
        Board(5, 3, 5);
    }

    static bool Visible(CModelKit& mesh) { return mesh.GetObject()->IsVisible(); }
    static tagPOINT3D Position(CModelKit& mesh)
    {
        // Starts far from every cell centre on the board, so a mesh that never writes its position
        // cannot match a cell by accident.
        tagPOINT3D position(99, 99, 99);
        mesh.GetPosition(&position);
        return position;
    }
};

// ---------------------------------------------------------------------------
// Loading

TEST_F(BlockSetTest, EveryNumberedSectionWithAnIndexGivesABlock)
{
    // Only Cube.1 and Cube.3 carry an index and become blocks. Cube.4 has a type but no index, so
    // it is skipped. The count of 4 lets the loader reach Cube.4.
    Level("<Cube.1 index='32' type='3' typeindex='2'/><Cube.3 index='33'/><Cube.4 type='2'/>");
    ASSERT_TRUE(m_set->LoadBlocks(&m_grid, 4, L"Cube", nullptr));
    ASSERT_EQ(m_set->GetCount(), 2);
    EXPECT_EQ(m_set->GetBlockSlot(0), 32);
    EXPECT_EQ(m_set->GetBlock(0)->GetType(), 3);
    EXPECT_EQ(m_set->GetBlock(0)->GetTypeIndex(), 2);
    EXPECT_EQ(m_set->GetBlockSlot(1), 33);
    // A missing type reads as 0, while a missing typeindex reads as -1.
    EXPECT_EQ(m_set->GetBlock(1)->GetType(), 0) << "a block without a type";
    EXPECT_EQ(m_set->GetBlock(1)->GetTypeIndex(), -1);
    // Loading marks each block's cell as taken. Slot 34 has no block and stays empty.
    EXPECT_EQ(m_grid.GetKind(32), CELL_TAKEN);
    EXPECT_EQ(m_grid.GetKind(33), CELL_TAKEN);
    EXPECT_EQ(m_grid.GetKind(34), CELL_EMPTY);
    EXPECT_TRUE(Near(Position(*m_set->GetBlock(0)), CellPosition(32)));
}

TEST_F(BlockSetTest, TheSameIndexTwiceKeepsTheLaterBlock)
{
    // Both sections name slot 32. The set keeps one block, the later one, with typeindex 2.
    Level("<Cube.1 index='32' typeindex='1'/><Cube.2 index='32' typeindex='2'/>");
    ASSERT_TRUE(m_set->LoadBlocks(&m_grid, 2, L"Cube", nullptr));
    ASSERT_EQ(m_set->GetCount(), 1);
    EXPECT_EQ(m_set->GetBlock(0)->GetTypeIndex(), 2);
}

TEST_F(BlockSetTest, WithoutBlocksOrWhatTheyNeedTheLoadFails)
{
    // Each call fails for a different reason: no section has an index, the grid is null, the
    // prefix is empty or null, or the section count is zero. None of them leaves a block behind.
    Level("<Cube.1 type='3'/><Cube.2 typeindex='4'/>");
    EXPECT_FALSE(m_set->LoadBlocks(&m_grid, 2, L"Cube", nullptr)) << "no section has an index";
    Level("<Cube.1 index='32'/>");
    EXPECT_FALSE(m_set->LoadBlocks(nullptr, 1, L"Cube", nullptr));
    EXPECT_FALSE(m_set->LoadBlocks(&m_grid, 1, L"", nullptr));
    EXPECT_FALSE(m_set->LoadBlocks(&m_grid, 1, nullptr, nullptr));
    EXPECT_FALSE(m_set->LoadBlocks(&m_grid, 0, L"Cube", nullptr));
    EXPECT_EQ(m_set->GetCount(), 0);
}

TEST_F(BlockSetTest, ASlotOffTheBoardFailsTheLoadNamingFileSectionAndKey)
{
    // 75 is one past the last slot of the 5×3×5 board (75 cells), -5 is below the first slot, and
    // 99999999999 does not fit in an int. All three must be refused.
    for (const char* index : {"75", "-5", "99999999999"})
    {
        // Clear runs before each case so that the count check sees only the blocks of this pass.
        m_set->Clear();
        Level(std::string("<Cube.1 index='32'/><Cube.2 index='") + index + "'/><Cube.3 index='33'/>");
        testing::internal::CaptureStderr();
        EXPECT_FALSE(m_set->LoadBlocks(&m_grid, 3, L"Cube", nullptr)) << index;
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_NE(message.find(".xml"), std::string::npos) << message;
        EXPECT_NE(message.find("\"Cube.2\""), std::string::npos) << message;
        EXPECT_NE(message.find("\"index\""), std::string::npos) << message;
        // Cube.1 has already loaded when Cube.2 fails, and loading stops there, so Cube.3 is never
        // added and the count is 1.
        EXPECT_EQ(m_set->GetCount(), 1) << "the blocks before it stay";
    }
}

TEST_F(BlockSetTest, ANegativeTypeFailsTheLoad)
{
    Level("<Cube.1 index='32' type='-1'/>");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(m_set->LoadBlocks(&m_grid, 1, L"Cube", nullptr));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("\"type\""), std::string::npos);
    EXPECT_EQ(m_set->GetCount(), 0);
}

TEST_F(BlockSetTest, ABlockWhoseMeshCannotBeMadeFailsTheLoad)
{
    Level("<Cube.1 index='32'/>");
    // A mesh name that cannot be built fails the load. The cell must also stay empty, so no
    // half-made block is left on the grid.
    EXPECT_FALSE(m_set->LoadBlocks(&m_grid, 1, L"Cube", L"NoSuchMesh"));
    EXPECT_EQ(m_set->GetCount(), 0);
    EXPECT_EQ(m_grid.GetKind(32), CELL_EMPTY);
}

TEST_F(BlockSetTest, TheMarksComeFromTheGamesMeshDescriptions)
{
    Level("<Cube.1 index='32'/>");
    // Unlike LoadBlocks, Load also creates the two marks and keeps the grid. The marks and the
    // block then appear in the scene under the names checked below.
    ASSERT_TRUE(m_set->Load(&m_grid, 1, L"Cube", L"", true));
    EXPECT_EQ(m_set->GetGrid(), &m_grid);
    EXPECT_NE(m_set->GetValidMark().GetNode(), nullptr);
    EXPECT_NE(m_set->GetInvalidMark().GetNode(), nullptr);
    IGameObject* found = nullptr;
    EXPECT_TRUE(CSceneMarshal().GetInterface()->FindObject(L"BlockHighlightValid", found));
    EXPECT_TRUE(CSceneMarshal().GetInterface()->FindObject(L"BlockHighlightInvalid", found));
    // The block's scene object is named from its slot, 32.
    EXPECT_TRUE(CSceneMarshal().GetInterface()->FindObject(L"Block_32_0", found));
}

// ---------------------------------------------------------------------------
// Queries

TEST_F(BlockSetTest, AnEmptySlotHasNoTypeWhileABlockWithoutATypeHasTypeZero)
{
    // Put takes a slot, a type and a type index, and returns null when it cannot add the block.
    ASSERT_NE(Put(32, 0, 4), nullptr);
    ASSERT_NE(Put(33, BLOCK_TYPE_CHIEF, 7), nullptr);
    EXPECT_EQ(m_set->GetTypeAt(32), 0);
    EXPECT_EQ(m_set->GetTypeIndexAt(32), 4);
    EXPECT_EQ(m_set->GetTypeAt(33), BLOCK_TYPE_CHIEF);
    EXPECT_EQ(m_set->GetTypeIndexAt(33), 0);
    // An empty slot reports BLOCK_TYPE_NONE and type index -1. This keeps it apart from a block
    // whose type is 0.
    EXPECT_EQ(m_set->GetTypeAt(34), BLOCK_TYPE_NONE);
    EXPECT_EQ(m_set->GetTypeIndexAt(34), -1);
    EXPECT_FALSE(m_set->IsTypeAllowedAt(34, 4)) << "no block there";
    EXPECT_TRUE(m_set->IsTypeAllowedAt(32, 4));
    // A block that lost its slot stands nowhere.
    m_set->GetBlock(0)->SetSlot(-1, false);
    EXPECT_EQ(m_set->GetTypeAt(-1), BLOCK_TYPE_NONE);
    EXPECT_EQ(m_set->GetBlockAt(-1), nullptr);
    // List positions past the end give slot -1 and a null block, and never fail.
    EXPECT_EQ(m_set->GetBlockSlot(2), -1);
    EXPECT_EQ(m_set->GetBlockSlot(-1), -1);
    EXPECT_EQ(m_set->GetBlock(5), nullptr);
}

TEST_F(BlockSetTest, BlocksAreFoundByTheirMeshNodes)
{
    CBlock* block = Put(32);
    ASSERT_NE(block, nullptr);
    // Only the block's own node maps to its slot. Null and the block's pivot node both give -1.
    EXPECT_EQ(m_set->GetSlotOfNode(block->GetNode()), 32);
    EXPECT_EQ(m_set->GetSlotOfNode(nullptr), -1);
    EXPECT_EQ(m_set->GetSlotOfNode(block->GetPivot()), -1);
    EXPECT_TRUE(block->OwnsNode(block->GetNode()));
    EXPECT_FALSE(block->OwnsNode(nullptr));
}

// Blocks are found at their slots however the slots change: loading,
// moving, shuffling one block at a time, replacing and removing. After each
// step every slot answers as a search of the list would: the first block
// whose slot it is.
TEST_F(BlockSetTest, EveryChangeOfSlotKeepsTheBlocksFoundAtTheirSlots)
{
    CBlock* first = Put(31);
    CBlock* second = Put(32);
    CBlock* third = Put(Slot(2, 1, 1));
    ASSERT_TRUE(first && second && third);
    // A slot number past the range the set keeps a direct index for. It checks that lookups beyond
    // that range still find blocks.
    const int offIndex = CBlockSet::INDEXED_SLOTS + 3;
    struct stStep
    {
        const char* name;
        std::function<void()> act;
    };
    // The steps share the three blocks and run in order. Each one starts from the slots the
    // previous step left, so reordering them changes what is tested.
    const stStep steps[] = {
        {"loaded", [] {}},
        {"a slot's number given", [&] { first->SetSlot(36, false); }},
        {"placed at a slot", [&] { first->SetSlot(37, true); }},
        {"moved by its node",
         [&] { m_set->MoveBlock(second->GetNode(), DIRECTION_PLUS_X, DIRECTION_PLUS_X, DIRECTION_PLUS_Z, 1, 33); }},
        {"the move finished", [&] { m_set->Update(10.0f); }},
        {"taken off the board, as a shuffle starts", [&] { third->SetSlot(-1, false); }},
        {"two in one slot, the later on the list", [&] { third->SetSlot(37, false); }},
        {"the earlier one leaves", [&] { first->SetSlot(38, false); }},
        {"two in one slot, the earlier on the list", [&] { first->SetSlot(37, false); }},
        {"the later one leaves", [&] { third->SetSlot(-1, false); }},
        {"a slot beyond the index", [&] { third->SetSlot(offIndex, false); }},
        {"and back", [&] { third->SetSlot(40, false); }},
        {"a block added in another's slot", [&] { second = Put(37); }},
        {"a block removed", [&] { m_set->RemoveBlockAt(40); }},
        {"cleared", [&] { m_set->Clear(); }},
    };
    // Checks every slot from -2 to two past the last cell, plus offIndex, so out-of-range queries
    // are compared too.
    std::vector<int> slots = {offIndex};
    for (int slot = -2; slot <= m_grid.GetCellCount() + 2; ++slot)
        slots.push_back(slot);
    for (const stStep& step : steps)
    {
        step.act();
        for (int slot : slots)
        {
            CBlock* listed = nullptr;
            // The expected answer is a plain scan of the list: the first block at that slot. Slot
            // -1 is excluded because off-board blocks must not be found there.
            for (int b = 0; b < m_set->GetCount() && !listed; ++b)
                if (m_set->GetBlock(b)->IsAtSlot(slot) && slot != -1)
                    listed = m_set->GetBlock(b);
            EXPECT_EQ(m_set->GetBlockAt(slot), listed) << step.name << ": slot " << slot;
        }
    }
}

TEST_F(BlockSetTest, UnallowedTypesGoToTheBlocksOfThatIndex)
{
    ASSERT_NE(Put(31, BLOCK_TYPE_STANDARD, 3), nullptr);
    ASSERT_NE(Put(32, BLOCK_TYPE_STANDARD, 4), nullptr);
    ASSERT_NE(Put(33, BLOCK_TYPE_STANDARD, 3), nullptr);
    qeArray<int, int> list;
    list.Add(4);
    // The rule is keyed by type index: type 4 is refused on the blocks whose type index is 3
    // (slots 31 and 33), but still allowed on the block of index 4.
    m_set->SetUnallowedTypes(3, list);
    EXPECT_FALSE(m_set->IsTypeAllowedAt(31, 4));
    EXPECT_FALSE(m_set->IsTypeAllowedAt(33, 4));
    EXPECT_TRUE(m_set->IsTypeAllowedAt(31, 3));
    EXPECT_TRUE(m_set->IsTypeAllowedAt(32, 4));
}

TEST_F(BlockSetTest, TheLowestSlotOnTheBottomLayer)
{
    // -1 means no block on the bottom layer. Slot(2,1,0) is on layer 1, so it does not count.
    EXPECT_EQ(m_set->GetLowestBottomSlot(), -1);
    ASSERT_NE(Put(Slot(2, 1, 0)), nullptr);
    EXPECT_EQ(m_set->GetLowestBottomSlot(), -1) << "no block on the bottom layer";
    ASSERT_NE(Put(33), nullptr);
    // 31 is added after 33 but is still reported, so the answer is the lowest slot, not the first
    // block found.
    ASSERT_NE(Put(31), nullptr);
    EXPECT_EQ(m_set->GetLowestBottomSlot(), 31);
}

TEST_F(BlockSetTest, RemovingAndClearingDeleteBlocks)
{
    ASSERT_NE(Put(31), nullptr);
    ASSERT_NE(Put(32), nullptr);
    // A second removal at the same slot finds nothing and returns false.
    EXPECT_TRUE(m_set->RemoveBlockAt(31));
    EXPECT_FALSE(m_set->RemoveBlockAt(31));
    ASSERT_EQ(m_set->GetCount(), 1);
    EXPECT_EQ(m_set->GetBlockSlot(0), 32);
    IGameObject* found = nullptr;
    EXPECT_FALSE(CSceneMarshal().GetInterface()->FindObject(L"Block_31_0", found));
    // Release empties the set and removes the remaining blocks' scene objects, as Clear would the
    // list.
    m_set->Release();
    EXPECT_EQ(m_set->GetCount(), 0);
    EXPECT_FALSE(CSceneMarshal().GetInterface()->FindObject(L"Block_32_0", found));
}

// ---------------------------------------------------------------------------
// Marks, showing, moving

TEST_F(BlockSetTest, TheMarksShowWhetherTheClickedBlockCanMove)
{
    ASSERT_TRUE(m_set->CreateMarks());
    CBlock* block = Put(32);
    ASSERT_NE(block, nullptr);
    // The flag picks which mark shows. Both marks move to the clicked block's cell either way.
    m_set->ShowSelection(block->GetNode(), true);
    EXPECT_TRUE(Visible(m_set->GetValidMark()));
    EXPECT_FALSE(Visible(m_set->GetInvalidMark()));
    EXPECT_TRUE(Near(Position(m_set->GetValidMark()), CellPosition(32)));
    EXPECT_TRUE(Near(Position(m_set->GetInvalidMark()), CellPosition(32)));

    m_set->ShowSelection(block->GetNode(), false);
    EXPECT_FALSE(Visible(m_set->GetValidMark()));
    EXPECT_TRUE(Visible(m_set->GetInvalidMark()));

    // A null node hides both marks but does not move them.
    m_set->ShowSelection(nullptr, true);
    EXPECT_FALSE(Visible(m_set->GetValidMark()));
    EXPECT_FALSE(Visible(m_set->GetInvalidMark()));
    EXPECT_TRUE(Near(Position(m_set->GetValidMark()), CellPosition(32))) << "left where they were";

    // A node of no block puts the marks at the origin.
    m_set->ShowSelection(block->GetPivot(), true);
    // The pivot belongs to no block, so the marks go to the origin and the valid one is still
    // shown.
    EXPECT_TRUE(Near(Position(m_set->GetValidMark()), tagPOINT3D()));
    EXPECT_TRUE(Visible(m_set->GetValidMark()));
}

TEST_F(BlockSetTest, HidingTheSetHidesTheMarksToo)
{
    ASSERT_TRUE(m_set->CreateMarks());
    CBlock* block = Put(32);
    ASSERT_NE(block, nullptr);
    m_set->ShowSelection(block->GetNode(), true);
    m_set->Show(false);
    EXPECT_FALSE(Visible(*block));
    EXPECT_FALSE(Visible(m_set->GetValidMark()));
    m_set->Show(true);
    EXPECT_TRUE(Visible(*block));
    // Show(true) brings the blocks back but not the marks. They stay hidden until the next
    // ShowSelection.
    EXPECT_FALSE(Visible(m_set->GetValidMark()));
}

TEST_F(BlockSetTest, MovingABlockByItsNodeStartsItsSwingAndTellsTheOwner)
{
    CBlock* block = Put(32);
    ASSERT_NE(block, nullptr);
    CRecordingSink owner;
    // MoveBlock returns false in every call here, yet the block still enters its quarter turn.
    // Update(10) is long enough to finish it.
    EXPECT_FALSE(m_set->MoveBlock(block->GetNode(), DIRECTION_PLUS_X, DIRECTION_PLUS_X, DIRECTION_PLUS_Z, 1, 33));
    EXPECT_EQ(block->GetMode(), BLOCK_QUARTER_TURN) << "without an owner the move still runs";
    m_set->Update(10.0f);
    EXPECT_EQ(block->GetMode(), BLOCK_IDLE);

    m_set->SetOwner(&owner);
    // A null node moves nothing and sends the owner no events.
    EXPECT_FALSE(m_set->MoveBlock(nullptr, DIRECTION_PLUS_X, DIRECTION_PLUS_X, DIRECTION_PLUS_Z, 1, 34));
    EXPECT_TRUE(owner.events.empty());
    EXPECT_FALSE(m_set->MoveBlock(block->GetNode(), DIRECTION_PLUS_X, DIRECTION_PLUS_X, DIRECTION_PLUS_Z, 1, 34));
    // The short update reports the block as moving, and the long one finishes it. So a move yields
    // exactly started, moving and finished, each with the target slot 34.
    m_set->Update(0.1f);
    m_set->Update(10.0f);
    EXPECT_EQ(owner.events, (std::vector<std::string>{"started 34", "moving 34", "finished 34"}));
    // A null block is not forwarded to the owner.
    m_set->OnBlockMoving(nullptr);
    EXPECT_EQ(owner.events.size(), 3u);
}

// ---------------------------------------------------------------------------
// Landing

TEST_F(BlockSetTest, ACollectLandsOnABlockFromItsTopDown)
{
    ASSERT_NE(Put(32), nullptr); // centre (0, 1, 0): top at 1.5
    // Extent x and z are full widths, so this collect reaches 0.5 either side. For example, at x =
    // 1.0 its left edge is 0.5, which just meets the cell's right edge at 0.5 and counts as a hit.
    // At 1.01 there is a 0.01 gap, so it misses. Any height at or below the top hits, even 0.2,
    // which is inside the block.
    const tagPOINT3D extent(1.0f, 0.5f, 1.0f);
    const struct
    {
        tagPOINT3D position;
        bool hit;
    } cases[] = {
        {{0, 1.5f, 0}, true},     {{0, 1.501f, 0}, false},   {{0, 0.2f, 0}, true},
        {{1.0f, 1.5f, 0}, true},  {{1.01f, 1.5f, 0}, false}, {{-1.0f, 1.5f, 0}, true},
        {{0, 1.5f, -1.0f}, true}, {{0, 1.5f, 1.01f}, false}, {{1.0f, 1.5f, 1.0f}, true},
    };
    for (const auto& c : cases)
    {
        float top = -7.0f;
        EXPECT_EQ(m_set->Collide(&extent, &c.position, &top, nullptr), c.hit)
            << c.position.x << ", " << c.position.y << ", " << c.position.z;
        // Even on a miss, top is left at the one cell tested, 1.5.
        EXPECT_FLOAT_EQ(top, 1.5f) << "the top of the last cell tested";
    }
}

TEST_F(BlockSetTest, InvalidCellsAreTestedFirstThenProtectedOnesThenBlocks)
{
    ASSERT_NE(Put(32), nullptr);
    // The invalid cell and the protected one both sit in the column above block 32 at x = z = 0. A
    // collect low in that column overlaps all three, and the invalid cell's 3.5 wins because
    // invalid cells are tested first.
    m_grid.MarkInvalid(Slot(2, 2, 2), true);   // top at 3.5
    m_grid.MarkProtected(Slot(2, 1, 2), true); // top at 2.5
    const tagPOINT3D extent(0.2f, 0.2f, 0.2f);
    const tagPOINT3D low(0, 0.5f, 0);
    float top = 0.0f;
    EXPECT_TRUE(m_set->Collide(&extent, &low, &top, nullptr));
    EXPECT_FLOAT_EQ(top, 3.5f);
    const tagPOINT3D aside(2.0f, 0.5f, 0);
    // At x = 2 the collect, 0.2 wide, clears the column that ends at x = 0.5.
    EXPECT_FALSE(m_set->Collide(&extent, &aside, &top, nullptr));
}

// One board for every case: E, A, B, F and C are blocks, T a cell taken
// without one (the last taken slot), I an invalid cell, P a protected one.
//   E (0,0,0) slot 0,  centre (-2,1,2),  top 1.5; under P (0,1,0), top 2.5
//   A (3,0,1) slot 18, centre (1,1,1),   top 1.5; under B (3,1,1), slot 23, top 2.5
//   F (2,2,1) slot 27, centre (0,3,1),   top 3.5; a column before A's, a layer higher
//   C (0,0,3) slot 45, centre (-2,1,-1), top 1.5; at the board's -x edge
//   T (4,0,4) slot 64, centre (2,1,-2),  top 1.5; the far corner of the last slab's floor
//   I (4,2,0),         centre (2,3,2),   top 3.5
TEST_F(BlockSetTest, ACollectLandsOnTheFirstCellInCheckOrderThatItTouches)
{
    for (const int slot : {Slot(0, 0, 0), Slot(3, 0, 1), Slot(3, 1, 1), Slot(2, 2, 1), Slot(0, 0, 3)})
        ASSERT_NE(Put(slot), nullptr);
    Take(4, 0, 4);
    m_grid.MarkInvalid(Slot(4, 2, 0), true);
    m_grid.MarkProtected(Slot(0, 1, 0), true);
    // unit is one cell wide, dot is a speck, board covers the whole 5×5 floor, and slab spans 9
    // along x but only 0.2 along z.
    const tagPOINT3D unit(1.0f, 0.5f, 1.0f), dot(0.2f, 0.2f, 0.2f), board(5.0f, 0.5f, 5.0f), slab(9.0f, 0.5f, 0.2f);
    const struct
    {
        const char* name;
        tagPOINT3D extent;
        tagPOINT3D position;
        bool hit;
        float top;
    } cases[] = {
        {"on the upper block of a column", dot, {1, 2.5f, 1}, true, 2.5f},
        {"inside a column: the lower block comes first", dot, {1, 1.2f, 1}, true, 1.5f},
        {"just above a column: the last taken cell's top", dot, {1, 2.51f, 1}, false, 1.5f},
        {"touching C's -x side from off the board", unit, {-3, 1.5f, -1}, true, 1.5f},
        {"beyond C's -x side", unit, {-3.01f, 1.5f, -1}, false, 1.5f},
        {"touching C's +x side", unit, {-1, 1.5f, -1}, true, 1.5f},
        {"beyond C's +x side", unit, {-0.99f, 1.5f, -1}, false, 1.5f},
        {"touching C's +z side", unit, {-2, 1.5f, 0}, true, 1.5f},
        {"beyond C's +z side", unit, {-2, 1.5f, 0.01f}, false, 1.5f},
        {"touching C's -z side", unit, {-2, 1.5f, -2}, true, 1.5f},
        {"beyond C's -z side", unit, {-2, 1.5f, -2.01f}, false, 1.5f},
        {"touching C's corner", unit, {-1, 1.5f, -2}, true, 1.5f},
        {"touching T's far corner, off the board", unit, {3, 1.5f, -3}, true, 1.5f},
        {"beyond T's far corner", unit, {3.01f, 1.5f, -3}, false, 1.5f},
        {"on the invalid cell", dot, {2, 3.5f, 2}, true, 3.5f},
        {"on the protected cell", dot, {-2, 2.5f, 2}, true, 2.5f},
        {"down into P and E: the protected cell comes first", dot, {-2, 1.2f, 2}, true, 2.5f},
        {"over the whole board: the invalid cell comes first", board, {0, 1.0f, 0}, true, 3.5f},
        {"across a slab: the lower layer first, whatever the column", slab, {0, 2.0f, 1}, true, 2.5f},
        {"above everything: the last taken cell's top", board, {0, 3.6f, 0}, false, 1.5f},
        {"beside the board", unit, {0, 1.0f, 4.01f}, false, 1.5f},
    };
    for (const auto& c : cases)
    {
        // top starts at -7 so that a case leaving it untouched would show.
        float top = -7.0f;
        EXPECT_EQ(m_set->Collide(&c.extent, &c.position, &top, nullptr), c.hit) << c.name;
        EXPECT_EQ(top, c.top) << c.name;
    }
}

// top keeps the value of the last cell tested: the last taken cell, else the
// last protected one, else the last invalid one, else the caller's.
TEST_F(BlockSetTest, AMissLeavesTopAtTheLastCellTested)
{
    const struct
    {
        const char* name;
        bool invalid; // (1,2,1), top 3.5
        bool protect; // (2,1,2), top 2.5
        bool taken;   // (0,1,0), top 2.5, and, last in slot order, (1,0,3), top 1.5
        float top;
    } cases[] = {
        {"nothing to test", false, false, false, -7.0f},
        {"an invalid cell only", true, false, false, 3.5f},
        {"invalid and protected cells", true, true, false, 2.5f},
        {"a protected cell only", false, true, false, 2.5f},
        {"taken cells too", true, true, true, 1.5f},
    };
    for (const auto& c : cases)
    {
        // Board rebuilds the grid so that no mark from an earlier case carries over.
        Board(5, 3, 5);
        if (c.invalid)
            m_grid.MarkInvalid(Slot(1, 2, 1), true);
        if (c.protect)
            m_grid.MarkProtected(Slot(2, 1, 2), true);
        if (c.taken)
        {
            Take(0, 1, 0);
            Take(1, 0, 3);
        }
        // At y = 9 the collect is above every cell, so each case misses, and only the value left
        // in top differs.
        const tagPOINT3D extent(0.2f, 0.2f, 0.2f), position(0, 9.0f, 0);
        float top = -7.0f;
        EXPECT_FALSE(m_set->Collide(&extent, &position, &top, nullptr)) << c.name;
        EXPECT_EQ(top, c.top) << c.name;
    }
}

// Landing as a walk over the three lists would land: the invalid cells, the
// protected ones, then every taken cell in slot order, each tested in full.
bool LandByWalking(const CBlockGrid& grid, const tagPOINT3D& extent, const tagPOINT3D& p, float& top)
{
    // Only x and z are halved, because the collect's footprint is centred on p. Vertically only
    // p.y is compared with the cell's top.
    const tagPOINT3D half(extent.x * 0.5f, extent.y, extent.z * 0.5f);
    // Half a cell's size, measured from its centre. With size 1, a cell at centre y = 1 has its
    // top at 1.5.
    const float r = grid.GetBlockSize() * 0.5f;
    const auto hits = [&](const tagPOINT3D& c)
    {
        // top is written before the test, so after a miss it holds the last cell tried.
        top = c.y + r;
        // A hit needs p.y at or below the top and footprints that overlap or touch on both x and
        // z. The comparisons are strict, so meeting edges count as a hit.
        return !(p.y - top > 0.0f) && !(c.x - r > p.x + half.x) && !(c.x + r < p.x - half.x) &&
               !(c.z - r > p.z + half.z) && !(c.z + r < p.z - half.z);
    };
    for (int i = 0; i < grid.GetInvalidPositions().GetSize(); ++i)
        if (hits(grid.GetInvalidPositions()[i]))
            return true;
    for (int i = 0; i < grid.GetProtectedPositions().GetSize(); ++i)
        if (hits(grid.GetProtectedPositions()[i]))
            return true;
    // Taken cells are tried in ascending slot order, after all invalid and protected cells.
    for (int slot = 0; slot < grid.GetCellCount(); ++slot)
        if (grid.GetKind(slot) == CELL_TAKEN && hits(grid.GetAt(slot)->GetPosition()))
            return true;
    return false;
}

TEST_F(BlockSetTest, LandingAnywhereMatchesAWalkOverEveryCell)
{
    // A 6×3×4 board of 72 cells, shaped unlike the fixture's, so a layout that assumes 5×3×5 would
    // fail. Slots with remainder 3 mod 7 or 5 mod 11 become taken, for example 3, 5, 10 and 16.
    Board(6, 3, 4);
    for (int slot = 0; slot < 6 * 3 * 4; ++slot)
        if (slot % 7 == 3 || slot % 11 == 5)
            Take(slot);
    // Slot(5,2,3) is 5 + 2·6 + 3·18 = 71, the last slot. It covers the end of the slot walk.
    ASSERT_NE(Put(Slot(5, 2, 3)), nullptr); // the last slot, with a block
    m_grid.MarkInvalid(Slot(2, 0, 1), true);
    m_grid.MarkProtected(Slot(4, 1, 2), true);
    m_grid.MarkProtected(Slot(0, 0, 3), true);
    // Includes a zero extent, a footprint wider in x than in z, and the reverse.
    const tagPOINT3D extents[] = {{1, 0.5f, 1}, {0.3f, 0.2f, 0.6f}, {2.5f, 1, 0.5f}, {0, 0, 0}, {0.5f, 0.5f, 3.0f}};
    int hits = 0, misses = 0;
    for (const tagPOINT3D& extent : extents)
        for (const float y : {0.4f, 1.5f, 2.0f, 2.5f, 3.6f})
            for (float x = -5.0f; x <= 4.0f; x += 0.25f)
                for (float z = -4.0f; z <= 4.0f; z += 0.25f)
                {
                    const tagPOINT3D position(x, y, z);
                    float expected = -7.0f, top = -7.0f;
                    const bool hit = LandByWalking(m_grid, extent, position, expected);
                    // ASSERT stops at the first disagreement rather than reporting thousands.
                    ASSERT_EQ(m_set->Collide(&extent, &position, &top, nullptr), hit)
                        << "extent " << extent.x << " at " << x << ", " << y << ", " << z;
                    ASSERT_EQ(top, expected) << "extent " << extent.x << " at " << x << ", " << y << ", " << z;
                    ++(hit ? hits : misses);
                }
    // Requiring over 1000 of each makes sure the sweep tests both outcomes heavily.
    EXPECT_GT(hits, 1000);
    EXPECT_GT(misses, 1000);
}

// A board built without its size (no rows or layers known) is walked cell by
// cell.
TEST_F(BlockSetTest, ABoardBuiltWithoutItsSizeStillCarriesCollects)
{
    CBlockGrid grid;
    // Built from a 3×2×3 size, the centre of cell (0,0,0) and a cell size of 1, without the row
    // and layer counts. GetRowSize is therefore 0.
    ASSERT_TRUE(grid.Build(tagPOINT3D(3, 2, 3), tagPOINT3D(-1, 1, 1), 1.0f));
    ASSERT_EQ(grid.GetRowSize(), 0);
    // With 3 cells per row and 6 per layer, slot 10 is 1 + 1·3 + 1·6, that is (1,1,1).
    grid.SetKind(10, CELL_TAKEN); // (1,1,1): centre (0,2,0), top 2.5
    grid.SetKind(4, CELL_TAKEN);  // (1,1,0): centre (0,2,1), top 2.5
    grid.SetKind(0, CELL_TAKEN);  // (0,0,0): centre (-1,1,1), top 1.5
    CBlockSet set;
    set.SetGrid(&grid);
    const tagPOINT3D extent(0.2f, 0.2f, 0.2f), on(0, 2.5f, 0), above(0, 2.6f, 0);
    float top = -7.0f;
    EXPECT_TRUE(set.Collide(&extent, &on, &top, nullptr));
    EXPECT_EQ(top, 2.5f);
    EXPECT_FALSE(set.Collide(&extent, &above, &top, nullptr));
    // After the miss, top is 2.5 from slot 10, the highest taken slot and so the last one tried.
    EXPECT_EQ(top, 2.5f) << "the last taken cell's";
}

TEST_F(BlockSetTest, ASetWithoutAGridHasNothingToLandOn)
{
    CBlockSet set;
    const tagPOINT3D extent(1, 1, 1), position(0, -100, 0);
    float top = -7.0f;
    // With no grid nothing is tested, so top keeps the caller's -7.
    EXPECT_FALSE(set.Collide(&extent, &position, &top, nullptr));
    EXPECT_FLOAT_EQ(top, -7.0f);
    // The fixture's board has no taken, invalid or protected cells here, so nothing is hit.
    EXPECT_FALSE(m_set->Collide(&extent, &position, &top, nullptr)) << "an empty board";
}

// ---------------------------------------------------------------------------
// Shuffling

class CCountingTarget : public ITargetShape
{
public:
    // Answers solved for the first solvedTimes calls, then unsolved, and counts every call.
    bool IsSolved() override { return ++asked <= solvedTimes; }
    int asked = 0;
    int solvedTimes = 0;
};

TEST_F(BlockSetTest, ShufflingPlacesEveryBlockAndAsksTheTarget)
{
    for (int x = 1; x <= 3; ++x)
        ASSERT_NE(Put(Slot(x, 0, 2)), nullptr);
    CCountingTarget target;
    target.solvedTimes = 2;
    // Randomise keeps drawing again while the target reports solved. Two solved answers and then
    // an unsolved one make three calls.
    m_set->Randomise(&target);
    EXPECT_EQ(target.asked, 3) << "two solved outcomes were thrown away";
    int taken = 0;
    // Counts taken cells over slots 0 to 44. The shuffle must leave exactly the three blocks'
    // cells taken.
    for (int slot = 0; slot < 45; ++slot)
        taken += m_grid.GetKind(slot) == CELL_TAKEN ? 1 : 0;
    EXPECT_EQ(taken, 3);
    for (int b = 0; b < 3; ++b)
    {
        const int slot = m_set->GetBlockSlot(b);
        EXPECT_EQ(m_grid.GetKind(slot), CELL_TAKEN);
        // Each block must land where Rules() allows, and its mesh must follow it to the new cell.
        EXPECT_TRUE(Rules().IsInside(slot));
        EXPECT_TRUE(Near(Position(*m_set->GetBlock(b)), CellPosition(slot)));
    }
}
}
