/*
 * Tests CBlockRules: slot geometry, cell predicates, the 18 face and edge candidate slots and
 * their codes, how codes map to moves, straight rolls, half-turn swings and the cells they sweep,
 * support and anchoring, the moves offered to a block, and type-based placement. Each test builds
 * a board with the fixture and marks cells taken, free, invalid or protected. It then asks a
 * CBlockRules from Rules(). Several tests change cells after taking that object and expect new
 * answers, so the rules read the grid as it stands at each call. Slots run x first, then y, then
 * z: slot = x + X·y + X·Y·z.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Games/Wobbleton/gameplay/CBlockRules.h"
#include "tests/Games/Wobbleton/gameplay/BoardFixture.h"

using QuorrelGames::qeArray;

namespace
{
struct stOffset
{
    int dx;
    int dy;
    int dz;
};

class BlockRulesTest : public CBoardFixture
{
protected:
    // Splits the slot into x, y, z with the same formula the fixture's Slot uses, then adds the
    // offset. For example slot 171 on a 7×7×7 board is (3, 3, 3).
    int At(int slot, const stOffset& offset) const
    {
        const int x = slot % m_size.x, y = slot / m_size.x % m_size.y, z = slot / (m_size.x * m_size.y);
        return Slot(x + offset.dx, y + offset.dy, z + offset.dz);
    }

    // Empties the cell kind directly, without touching any block object.
    void Free(int slot) { m_grid.SetKind(slot, CELL_EMPTY); }

    // With no codes the default 18 are used. The returned flag must agree with whether anything
    // was found.
    std::vector<stAvailableSlot> Available(int slot, const int* codes = nullptr, int count = 0)
    {
        qeArray<stAvailableSlot, const stAvailableSlot&> out;
        const bool found = Rules().FindAvailableSlots(slot, out, codes, count);
        std::vector<stAvailableSlot> list;
        for (int i = 0; i < out.GetSize(); ++i)
            list.push_back(out[i]);
        EXPECT_EQ(found, !list.empty());
        return list;
    }

    // Passes the moving slot as both the block and the start of the search, with a fresh visited
    // list.
    bool Anchored(int moving)
    {
        qeArray<int, int> visited;
        return Rules().IsAnchored(moving, moving, visited);
    }

    // The valid moves (target slots) and obscured slots of the block at slot.
    void Moves(int slot, std::vector<stValidSlot>& valid, std::vector<int>& obscured)
    {
        qeArray<stAvailableSlot, const stAvailableSlot&> candidates;
        Rules().FindAvailableSlots(slot, candidates);
        qeArray<stValidSlot, const stValidSlot&> validList;
        qeArray<int, int> obscuredList;
        const bool any = Rules().FindValidMoves(slot, candidates, validList, obscuredList);
        valid.clear();
        obscured.clear();
        for (int i = 0; i < validList.GetSize(); ++i)
            valid.push_back(validList[i]);
        for (int i = 0; i < obscuredList.GetSize(); ++i)
            obscured.push_back(obscuredList[i]);
        EXPECT_EQ(any, !valid.empty());
    }
};

// ---------------------------------------------------------------------------
// Geometry

TEST_F(BlockRulesTest, NeighboursStopAtTheEdgesOfRowsAndSlabs)
{
    // Slot = x + 3y + 6z here. For example slot 5 is (2, 1, 0): it is on the top layer, so up is
    // -1, and down is 2.
    Board(3, 2, 2); // rows of 3, slabs of 6
    const struct
    {
        int slot;
        int up, down, minusX, plusX, minusZ, plusZ;
    } cases[] = {
        {0, 3, -1, -1, 1, -1, 6},  {2, 5, -1, 1, -1, -1, 8}, {3, -1, 0, -1, 4, -1, 9},
        {5, -1, 2, 4, -1, -1, 11}, {6, 9, -1, -1, 7, 0, -1}, {11, -1, 8, 10, -1, 5, -1},
    };
    const CBlockRules rules = Rules();
    for (const auto& c : cases)
    {
        EXPECT_EQ(rules.GetNeighbour(c.slot, DIRECTION_UP), c.up) << c.slot;
        EXPECT_EQ(rules.GetNeighbour(c.slot, DIRECTION_DOWN), c.down) << c.slot;
        EXPECT_EQ(rules.GetNeighbour(c.slot, DIRECTION_MINUS_X), c.minusX) << c.slot;
        EXPECT_EQ(rules.GetNeighbour(c.slot, DIRECTION_PLUS_X), c.plusX) << c.slot;
        EXPECT_EQ(rules.GetNeighbour(c.slot, DIRECTION_MINUS_Z), c.minusZ) << c.slot;
        EXPECT_EQ(rules.GetNeighbour(c.slot, DIRECTION_PLUS_Z), c.plusZ) << c.slot;
        EXPECT_EQ(rules.GetNeighbour(c.slot, DIRECTION_NONE), -1);
        EXPECT_EQ(rules.GetNeighbour(c.slot, 7), -1);
    }
    // Steps repeat the move: two steps +x from slot 0 reach 2, and three would leave the row.
    EXPECT_EQ(rules.GetNeighbour(0, DIRECTION_PLUS_X, 2), 2);
    EXPECT_EQ(rules.GetNeighbour(0, DIRECTION_PLUS_X, 3), -1);
}

// The slot arithmetic written out plainly: a step up or down stays in
// its slab of X*Y cells, a step along x in its row, a step along z on the
// grid; remainders truncate.
int LiteralNeighbour(int slot, int direction, int steps, int x, int xy, int xyz)
{
    // A move stays valid only while r and slot share a row start (x steps) or a slab start (y
    // steps). For example, with x = 3 and xy = 6, slot 5 up gives r = 8, whose slab starts at 6,
    // not 0, so -1.
    int r = -1;
    switch (direction)
    {
    case DIRECTION_UP:
    case DIRECTION_DOWN:
        r = direction == DIRECTION_UP ? slot + steps * x : slot - steps * x;
        return r >= 0 && slot - slot % xy == r - r % xy ? r : -1;
    case DIRECTION_MINUS_X:
    case DIRECTION_PLUS_X:
        r = direction == DIRECTION_PLUS_X ? slot + steps : slot - steps;
        return r >= 0 && slot - slot % x == r - r % x ? r : -1;
    case DIRECTION_MINUS_Z:
    case DIRECTION_PLUS_Z:
        r = direction == DIRECTION_PLUS_Z ? slot + steps * xy : slot - steps * xy;
        return r >= 0 && r < xyz ? r : -1;
    default:
        return -1;
    }
}

TEST_F(BlockRulesTest, NeighboursFollowTheSlotArithmeticEverywhere)
{
    const int sizes[][3] = {{1, 1, 1}, {3, 2, 2}, {4, 3, 5}, {1, 4, 2}, {5, 1, 3}};
    for (const auto& size : sizes)
    {
        Board(size[0], size[1], size[2]);
        const CBlockRules rules = Rules();
        const int xy = size[0] * size[1], xyz = xy * size[2];
        // The range runs past both ends of the grid, so negative and overflowing slots are checked
        // too.
        for (int slot = -xyz - 3; slot < xyz + 3; ++slot)
        {
            for (int direction = 0; direction <= 7; ++direction)
                for (int steps = 1; steps <= 3; ++steps)
                    ASSERT_EQ(rules.GetNeighbour(slot, direction, steps),
                              LiteralNeighbour(slot, direction, steps, size[0], xy, xyz))
                        << size[0] << "x" << size[1] << "x" << size[2] << ", slot " << slot << ", direction "
                        << direction << ", steps " << steps;
            // The six at once, as the rules take them around a cell.
            qeArray<int, int> list;
            // With DIRECTION_NONE and true, all six entries come back in direction order, off-grid
            // ones as -1, so entry direction − 1 belongs to direction.
            rules.GetNeighbours(slot, list, DIRECTION_NONE, true);
            ASSERT_EQ(list.GetSize(), 6);
            bool inside = true;
            for (int direction = DIRECTION_UP; direction <= DIRECTION_PLUS_Z; ++direction)
            {
                const int literal = LiteralNeighbour(slot, direction, 1, size[0], xy, xyz);
                ASSERT_EQ(list[direction - 1], literal) << "slot " << slot << ", direction " << direction;
                // Inside means every neighbour but the one below exists: not on the top layer or
                // any outer x or z face, while the bottom layer is allowed.
                inside = inside && (direction == DIRECTION_DOWN || literal != -1);
            }
            ASSERT_EQ(rules.IsInside(slot), inside) << "slot " << slot;
        }
    }
}

TEST_F(BlockRulesTest, OppositesDirectionsAndNeighbourLists)
{
    Board(3, 2, 2);
    // Pairs are up/down, −x/+x and −z/+z; values outside 1 to 6 map to themselves.
    const int opposites[][2] = {{1, 2}, {2, 1}, {3, 4}, {4, 3}, {5, 6}, {6, 5}, {0, 0}, {9, 9}};
    for (const auto& pair : opposites)
        EXPECT_EQ(CBlockRules::GetOpposite(pair[0]), pair[1]);

    const CBlockRules rules = Rules();
    EXPECT_EQ(rules.GetDirection(0, 1), DIRECTION_PLUS_X);
    EXPECT_EQ(rules.GetDirection(1, 0), DIRECTION_MINUS_X);
    EXPECT_EQ(rules.GetDirection(0, 3), DIRECTION_UP);
    EXPECT_EQ(rules.GetDirection(0, 6), DIRECTION_PLUS_Z);
    EXPECT_EQ(rules.GetDirection(6, 0), DIRECTION_MINUS_Z);
    EXPECT_EQ(rules.GetDirection(0, 4), DIRECTION_NONE);
    // Slots 2 and 3 differ by one but sit at (2,0,0) and (0,1,0).
    EXPECT_EQ(rules.GetDirection(2, 3), DIRECTION_NONE) << "the next row is no neighbour";

    qeArray<int, int> list;
    // Slot 4 is (1, 1, 0): top layer (up -1), down 1, −x 3, +x 5, on the −z face (-1), +z 10.
    EXPECT_TRUE(rules.GetNeighbours(4, list, DIRECTION_NONE, false));
    ASSERT_EQ(list.GetSize(), 6);
    const int all[] = {-1, 1, 3, 5, -1, 10};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(list[i], all[i]) << i;
    // Moving +x, the cell the block comes from (-x) is left out.
    rules.GetNeighbours(4, list, DIRECTION_PLUS_X, false);
    ASSERT_EQ(list.GetSize(), 5);
    const int withoutBack[] = {-1, 1, 5, -1, 10};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(list[i], withoutBack[i]) << i;
    rules.GetNeighbours(4, list, DIRECTION_PLUS_X, true);
    EXPECT_EQ(list.GetSize(), 6);
}

TEST_F(BlockRulesTest, InsideMeansBelowTheTopAndAwayFromTheOuterFaces)
{
    Board(3, 3, 3);
    const CBlockRules rules = Rules();
    EXPECT_TRUE(rules.IsInside(Slot(1, 0, 1))) << "the bottom layer may be inside";
    EXPECT_TRUE(rules.IsInside(Slot(1, 1, 1)));
    EXPECT_FALSE(rules.IsInside(Slot(1, 2, 1))) << "top layer";
    EXPECT_FALSE(rules.IsInside(Slot(0, 1, 1)));
    EXPECT_FALSE(rules.IsInside(Slot(2, 1, 1)));
    EXPECT_FALSE(rules.IsInside(Slot(1, 1, 0)));
    EXPECT_FALSE(rules.IsInside(Slot(1, 1, 2)));
    EXPECT_FALSE(rules.IsInside(-1));

    EXPECT_TRUE(rules.IsOnBottomLayer(Slot(2, 0, 2)));
    EXPECT_FALSE(rules.IsOnBottomLayer(Slot(2, 1, 2)));
    EXPECT_TRUE(rules.IsOnBottomLayer(-1));
}

TEST_F(BlockRulesTest, CellPredicatesReadKindsAndFlags)
{
    // A 3×1×1 row: cell 1 invalid, cell 2 protected. The second argument of IsFree lets invalid
    // and protected cells count as free; off-grid slots never do.
    Board(3, 1, 1);
    m_grid.MarkInvalid(1, true);
    m_grid.MarkProtected(2, true);
    const CBlockRules rules = Rules();
    EXPECT_TRUE(rules.IsFree(0, false));
    EXPECT_FALSE(rules.IsFree(1, false));
    EXPECT_TRUE(rules.IsFree(1, true));
    EXPECT_FALSE(rules.IsFree(2, false));
    EXPECT_TRUE(rules.IsFree(2, true));
    EXPECT_FALSE(rules.IsFree(-1, true));
    EXPECT_FALSE(rules.IsFree(3, true));
    // Usable shuts out invalid and off-grid cells but keeps protected ones.
    EXPECT_TRUE(rules.IsUsable(0));
    EXPECT_FALSE(rules.IsUsable(1));
    EXPECT_TRUE(rules.IsUsable(2));
    EXPECT_FALSE(rules.IsUsable(3));
    EXPECT_TRUE(rules.IsProtected(2));
    EXPECT_FALSE(rules.IsProtected(0));
    Take(0);
    EXPECT_TRUE(rules.IsTaken(0));
    EXPECT_FALSE(rules.IsFree(0, true));
    EXPECT_FALSE(rules.IsTaken(-1));

    qeArray<int, int> list;
    EXPECT_TRUE(rules.IsAnyNotFree(list, true)) << "an empty list";
    list.Add(1);
    list.Add(2);
    EXPECT_FALSE(rules.IsAnyNotFree(list, true));
    EXPECT_TRUE(rules.IsAnyNotFree(list, false));
    // An off-grid entry makes the list not free whatever the flag.
    list.Add(-1);
    EXPECT_TRUE(rules.IsAnyNotFree(list, true));
    EXPECT_TRUE(CBlockRules::Contains(-1, list));
    EXPECT_FALSE(CBlockRules::Contains(0, list));
}

TEST_F(BlockRulesTest, AOneCellBoardOffersNoMove)
{
    Board(1, 1, 1);
    ASSERT_NE(Put(0), nullptr);
    const CBlockRules rules = Rules();
    for (int direction = DIRECTION_UP; direction <= DIRECTION_PLUS_Z; ++direction)
        EXPECT_EQ(rules.GetNeighbour(0, direction), -1);
    EXPECT_TRUE(Available(0).empty());
    std::vector<stValidSlot> valid;
    std::vector<int> obscured;
    Moves(0, valid, obscured);
    EXPECT_TRUE(valid.empty());
    EXPECT_TRUE(obscured.empty());
}

// ---------------------------------------------------------------------------
// Available slots

TEST_F(BlockRulesTest, TheEighteenFaceAndEdgeNeighboursComeInCodeOrder)
{
    // Slot 13 is the centre (1,1,1) of the 3×3×3 grid, so all 18 neighbours exist. Code c is the
    // offset (c%3 − 1, c/3%3 − 1, c/9 − 1), and the 18 codes leave out the centre and the eight
    // corners.
    Board(3, 3, 3);
    Take(13);
    const std::vector<stAvailableSlot> list = Available(13);
    ASSERT_EQ(list.size(), 18u);
    for (size_t i = 0; i < list.size(); ++i)
    {
        const int code = CBlockRules::DEFAULT_CODES[i];
        EXPECT_EQ(list[i].code, code);
        const int dx = code % 3 - 1, dy = code / 3 % 3 - 1, dz = code / 9 - 1;
        EXPECT_EQ(list[i].slot, 13 + dx + 3 * dy + 9 * dz) << "code " << code;
    }
}

TEST_F(BlockRulesTest, OnlyFreeCellsOnTheGridAreAvailable)
{
    // From corner 0 the on-grid face and edge cells are 1, 3, 4, 9, 10, 12; 3 is invalid, 9
    // protected and 10 taken, leaving 1 (+x, code 14), 4 (+x+y, code 17) and 12 (+y+z, code 25).
    Board(3, 3, 3);
    m_grid.MarkInvalid(3, true);
    m_grid.MarkProtected(9, true);
    Take(10);
    const std::vector<stAvailableSlot> corner = Available(0);
    ASSERT_EQ(corner.size(), 3u);
    EXPECT_EQ(corner[0].slot, 1);
    EXPECT_EQ(corner[0].code, 14);
    EXPECT_EQ(corner[1].slot, 4);
    EXPECT_EQ(corner[1].code, 17);
    EXPECT_EQ(corner[2].slot, 12);
    EXPECT_EQ(corner[2].code, 25);
    // No wrap into the next row or slab.
    for (const stAvailableSlot& available : Available(Slot(2, 1, 0)))
        EXPECT_NE(available.slot, Slot(0, 2, 0)) << "code " << available.code;
    for (const stAvailableSlot& available : Available(Slot(2, 2, 0)))
    {
        EXPECT_NE(available.slot, Slot(2, 0, 1)) << "code " << available.code;
        EXPECT_NE(available.slot, Slot(0, 1, 1)) << "code " << available.code;
    }
}

TEST_F(BlockRulesTest, AGivenCodeListReplacesTheDefault)
{
    Board(3, 3, 3);
    Take(13);
    // Only the first five codes are read, so 99 is ignored. Corners 0 and 26 count when listed.
    // Code 13 is the block's own, taken cell and is not returned. The result is in ascending code
    // order, not the order given.
    const int codes[] = {22, 4, 13, 0, 26, 99};
    const std::vector<stAvailableSlot> list = Available(13, codes, 5);
    ASSERT_EQ(list.size(), 4u);
    const int expected[][2] = {{0, 0}, {4, 4}, {22, 22}, {26, 26}};
    for (size_t i = 0; i < list.size(); ++i)
    {
        EXPECT_EQ(list[i].code, expected[i][0]);
        EXPECT_EQ(list[i].slot, expected[i][1]);
    }
}

TEST_F(BlockRulesTest, CodesMapToTheirMoves)
{
    // Each row is code, kind, second. For example code 14 is (+1,0,0), a straight +x roll (4, 4),
    // and code 1 is (0,−1,−1), kind −z (5), second down (2). Corners, the centre and −1 give 0, 0.
    const int table[][3] = {{1, 5, 2},  {3, 5, 3},  {4, 5, 5},  {5, 5, 4},  {7, 5, 1},  {9, 3, 2},
                            {10, 2, 2}, {11, 4, 2}, {12, 3, 3}, {14, 4, 4}, {15, 3, 1}, {16, 1, 1},
                            {17, 4, 1}, {19, 6, 2}, {21, 6, 3}, {22, 6, 6}, {23, 6, 4}, {25, 6, 1},
                            {0, 0, 0},  {13, 0, 0}, {26, 0, 0}, {2, 0, 0},  {-1, 0, 0}};
    for (const auto& row : table)
    {
        // The −7 starting values show that both outputs are written even for codes with no move.
        int kind = -7, second = -7;
        CBlockRules::GetMoveKind(row[0], kind, second);
        EXPECT_EQ(kind, row[1]) << "code " << row[0];
        EXPECT_EQ(second, row[2]) << "code " << row[0];
    }
}

// ---------------------------------------------------------------------------
// Straight rolls

TEST_F(BlockRulesTest, ARollTakesTheFirstSideWhoseTwoCellsAreFree)
{
    // For each roll direction, the four sides in the order tried; the pivot reported is the
    // opposite of the side used.
    const struct
    {
        int direction;
        int sides[4];
    } orders[] = {
        {DIRECTION_UP, {3, 4, 5, 6}},     {DIRECTION_DOWN, {3, 4, 5, 6}},    {DIRECTION_MINUS_X, {5, 6, 1, 2}},
        {DIRECTION_PLUS_X, {5, 6, 1, 2}}, {DIRECTION_MINUS_Z, {3, 4, 1, 2}}, {DIRECTION_PLUS_Z, {3, 4, 1, 2}},
    };
    for (const auto& order : orders)
    {
        Board(5, 5, 5);
        const int a = Slot(2, 2, 2);
        const CBlockRules rules = Rules();
        for (int k = 0; k < 4; ++k)
        {
            int pivot = 0;
            ASSERT_TRUE(rules.FindStraightPath(a, order.direction, pivot)) << order.direction << " side " << k;
            EXPECT_EQ(pivot, CBlockRules::GetOpposite(order.sides[k])) << order.direction << " side " << k;
            // Blocking the cell beside the target rules the side out too.
            const int beside = rules.GetNeighbour(a, order.sides[k]);
            const int far = rules.GetNeighbour(beside, order.direction);
            Take(far);
            int other = 0;
            const bool found = rules.FindStraightPath(a, order.direction, other);
            EXPECT_TRUE(k == 3 ? !found : other != pivot) << order.direction << " side " << k;
            Free(far);
            // Taking the side cell itself rules this side out for the rest of the loop, so the
            // next k tests the next side.
            Take(beside);
        }
        int untouched = 42;
        // With all four sides taken no path exists and the pivot output is left unchanged.
        EXPECT_FALSE(rules.FindStraightPath(a, order.direction, untouched));
        EXPECT_EQ(untouched, 42);
    }
}

TEST_F(BlockRulesTest, AStraightMoveGetsSenseOneOrIsBlocked)
{
    Board(5, 5, 5);
    const int a = Slot(2, 2, 2);
    const CBlockRules rules = Rules();
    stValidSlot record;
    // Code 14 with target a + 1 is a straight +x roll. FindSwing returns true only when the move
    // is blocked, so false here means the roll is open.
    EXPECT_FALSE(rules.FindSwing(14, a + 1, a, record));
    EXPECT_EQ(record.kind, DIRECTION_PLUS_X);
    EXPECT_EQ(record.second, DIRECTION_PLUS_X);
    EXPECT_EQ(record.sense, 1);
    EXPECT_EQ(record.pivotSide, DIRECTION_PLUS_Z) << "over the +z edge, sweeping the -z side";
    for (int side : {DIRECTION_MINUS_Z, DIRECTION_PLUS_Z, DIRECTION_UP, DIRECTION_DOWN})
        Take(rules.GetNeighbour(a, side));
    // With the four side cells taken, no side is left to roll over: the result is blocked with
    // sense 0.
    EXPECT_TRUE(rules.FindSwing(14, a + 1, a, record));
    EXPECT_EQ(record.sense, 0);
    EXPECT_EQ(record.kind, DIRECTION_PLUS_X) << "the move's directions stay";
}

// ---------------------------------------------------------------------------
// Half-turn swings

struct stSweepCase
{
    int kind;
    int second;
    int sense;
    stOffset cells[5];
    // A swing's target is start + Step(kind) + Step(second).
    bool belowTarget; // the last two cells lie one layer below the target
};

// The swept cells of every swing, cell by cell (slot
// offsets: +z is slot +z, world -z).
const stSweepCase SWEEPS[] = {
    {3, 1, 1, {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 2, 0}, {-1, 2, 0}}, false},
    {3, 1, 2, {{0, -1, 0}, {-1, -1, 0}, {-1, 0, 0}, {-2, 0, 0}, {-2, 1, 0}}, false},
    {4, 1, 1, {{0, -1, 0}, {1, -1, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}}, false},
    {4, 1, 2, {{-1, 0, 0}, {-1, 1, 0}, {0, 1, 0}, {0, 2, 0}, {1, 2, 0}}, false},
    {5, 1, 1, {{0, 0, 1}, {0, 1, 1}, {0, 1, 0}, {0, 2, 0}, {0, 2, -1}}, false},
    {5, 1, 2, {{0, -1, 0}, {0, -1, -1}, {0, 0, -1}, {0, 0, -2}, {0, 1, -2}}, false},
    {6, 1, 1, {{0, -1, 0}, {0, -1, 1}, {0, 0, 1}, {0, 0, 2}, {0, 1, 2}}, false},
    {6, 1, 2, {{0, 0, -1}, {0, 1, -1}, {0, 1, 0}, {0, 2, 0}, {0, 2, 1}}, false},
    {3, 2, 1, {{0, 1, 0}, {-1, 1, 0}, {-1, 0, 0}, {-2, 0, 0}, {-2, -1, 0}}, false},
    {3, 2, 2, {{1, 0, 0}, {1, -1, 0}, {0, -1, 0}, {0, -2, 0}, {-1, -2, 0}}, true},
    {4, 2, 1, {{-1, 0, 0}, {-1, -1, 0}, {0, -1, 0}, {0, -2, 0}, {1, -2, 0}}, true},
    {4, 2, 2, {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {2, 0, 0}, {2, -1, 0}}, false},
    {5, 2, 1, {{0, 1, 0}, {0, 1, -1}, {0, 0, -1}, {0, 0, -2}, {0, -1, -2}}, false},
    {5, 2, 2, {{0, 0, 1}, {0, -1, 1}, {0, -1, 0}, {0, -2, 0}, {0, -2, -1}}, true},
    {6, 2, 1, {{0, 0, -1}, {0, -1, -1}, {0, -1, 0}, {0, -2, 0}, {0, -2, 1}}, true},
    {6, 2, 2, {{0, 1, 0}, {0, 1, 1}, {0, 0, 1}, {0, 0, 2}, {0, -1, 2}}, false},
    {5, 3, 1, {{0, 0, 1}, {-1, 0, 1}, {-1, 0, 0}, {-2, 0, 0}, {-2, 0, -1}}, false},
    {5, 3, 2, {{1, 0, 0}, {1, 0, -1}, {0, 0, -1}, {0, 0, -2}, {-1, 0, -2}}, false},
    {6, 3, 1, {{1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {0, 0, 2}, {-1, 0, 2}}, false},
    {6, 3, 2, {{0, 0, -1}, {-1, 0, -1}, {-1, 0, 0}, {-2, 0, 0}, {-2, 0, 1}}, false},
    {5, 4, 1, {{-1, 0, 0}, {-1, 0, -1}, {0, 0, -1}, {0, 0, -2}, {1, 0, -2}}, false},
    {5, 4, 2, {{0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {2, 0, 0}, {2, 0, -1}}, false},
    {6, 4, 1, {{0, 0, -1}, {1, 0, -1}, {1, 0, 0}, {2, 0, 0}, {2, 0, 1}}, false},
    {6, 4, 2, {{-1, 0, 0}, {-1, 0, 1}, {0, 0, 1}, {0, 0, 2}, {1, 0, 2}}, false},
};

stOffset Step(int direction)
{
    switch (direction)
    {
    case DIRECTION_UP:
        return {0, 1, 0};
    case DIRECTION_DOWN:
        return {0, -1, 0};
    case DIRECTION_MINUS_X:
        return {-1, 0, 0};
    case DIRECTION_PLUS_X:
        return {1, 0, 0};
    case DIRECTION_MINUS_Z:
        return {0, 0, -1};
    default:
        return {0, 0, 1};
    }
}

std::string Name(const stSweepCase& sweep)
{
    return "kind " + std::to_string(sweep.kind) + ", second " + std::to_string(sweep.second) + ", sense " +
           std::to_string(sweep.sense);
}

TEST_F(BlockRulesTest, EverySwingSweepsExactlyItsFiveCells)
{
    // 24 = 2 senses × 12 kind/second pairs: each horizontal kind with up or down (8), and each z
    // kind with −x or +x (4).
    ASSERT_EQ(std::size(SWEEPS), 24u);
    Board(7, 7, 7);
    const int a = Slot(3, 3, 3);
    const CBlockRules rules = Rules();
    for (const stSweepCase& sweep : SWEEPS)
    {
        const stOffset k = Step(sweep.kind), s = Step(sweep.second);
        const int target = At(a, {k.dx + s.dx, k.dy + s.dy, k.dz + s.dz});
        std::vector<int> swept;
        for (const stOffset& cell : sweep.cells)
            swept.push_back(At(a, cell));
        // 42 is a sentinel: IsSwingBlocked must leave the pivot untouched for swings.
        int pivot = 42;
        EXPECT_FALSE(rules.IsSwingBlocked(a, sweep.kind, sweep.second, sweep.sense, pivot)) << Name(sweep);
        EXPECT_EQ(pivot, 42) << "a swing has no pivot side";
        // Every cell within two steps: taken, it blocks the swing exactly
        // when it is one of the five.
        for (int dz = -2; dz <= 2; ++dz)
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                {
                    const int cell = At(a, {dx, dy, dz});
                    if (cell == a || cell == target)
                        continue;
                    const bool listed = std::find(swept.begin(), swept.end(), cell) != swept.end();
                    Take(cell);
                    EXPECT_EQ(rules.IsSwingBlocked(a, sweep.kind, sweep.second, sweep.sense, pivot), listed)
                        << Name(sweep) << ", cell (" << dx << ", " << dy << ", " << dz << ")";
                    Free(cell);
                }
        // Invalid and protected cells are not free either.
        m_grid.MarkInvalid(swept[2], true);
        EXPECT_TRUE(rules.IsSwingBlocked(a, sweep.kind, sweep.second, sweep.sense, pivot)) << Name(sweep);
        m_grid.GetAt(swept[2])->SetInvalid(false);
        m_grid.MarkProtected(swept[4], true);
        EXPECT_TRUE(rules.IsSwingBlocked(a, sweep.kind, sweep.second, sweep.sense, pivot)) << Name(sweep);
        m_grid.GetAt(swept[4])->SetProtected(false);
    }
}

TEST_F(BlockRulesTest, ATargetOnTheBottomLayerNeedsNoCellsBelowIt)
{
    Board(7, 7, 7);
    // For the four belowTarget swings the second step is down, so the target lands on y = 0 and
    // the last two swept cells fall at y = −1, off the grid.
    const int a = Slot(3, 1, 3); // the target is on the bottom layer
    const CBlockRules rules = Rules();
    int checked = 0;
    for (const stSweepCase& sweep : SWEEPS)
    {
        if (!sweep.belowTarget)
            continue;
        ++checked;
        int pivot = 0;
        EXPECT_FALSE(rules.IsSwingBlocked(a, sweep.kind, sweep.second, sweep.sense, pivot)) << Name(sweep);
        // The first three swept cells are on the grid and still block.
        for (int i = 0; i < 3; ++i)
        {
            const int cell = At(a, sweep.cells[i]);
            Take(cell);
            EXPECT_TRUE(rules.IsSwingBlocked(a, sweep.kind, sweep.second, sweep.sense, pivot)) << Name(sweep);
            Free(cell);
        }
    }
    EXPECT_EQ(checked, 4);
    // One layer up, the cells below the target are on the grid and needed.
    const int higher = Slot(3, 2, 3);
    for (const stSweepCase& sweep : SWEEPS)
        if (sweep.belowTarget)
        {
            int pivot = 0;
            Take(At(higher, sweep.cells[4]));
            EXPECT_TRUE(rules.IsSwingBlocked(higher, sweep.kind, sweep.second, sweep.sense, pivot)) << Name(sweep);
            Free(At(higher, sweep.cells[4]));
        }
}

TEST_F(BlockRulesTest, AnyOtherSweptCellOffTheGridBlocks)
{
    Board(5, 5, 5);
    const CBlockRules rules = Rules();
    int pivot = 0;
    // From the bottom layer the swing under the block has nowhere to go.
    EXPECT_TRUE(rules.IsSwingBlocked(Slot(2, 0, 2), DIRECTION_MINUS_X, DIRECTION_UP, 2, pivot));
    // Sense 2 of (−x, up) first sweeps the cell below the block, which is off the grid on the
    // bottom layer. Sense 1 sweeps upwards and is open.
    EXPECT_FALSE(rules.IsSwingBlocked(Slot(2, 0, 2), DIRECTION_MINUS_X, DIRECTION_UP, 1, pivot));
    // Two cells out towards -x is off the board.
    EXPECT_TRUE(rules.IsSwingBlocked(Slot(1, 2, 2), DIRECTION_MINUS_X, DIRECTION_UP, 2, pivot));
    // Over the top: two layers up is off the board.
    EXPECT_TRUE(rules.IsSwingBlocked(Slot(2, 3, 2), DIRECTION_PLUS_Z, DIRECTION_UP, 2, pivot));
    // Neither straight nor in the table, or no such sense.
    EXPECT_TRUE(rules.IsSwingBlocked(Slot(2, 2, 2), DIRECTION_UP, DIRECTION_MINUS_X, 1, pivot));
    EXPECT_TRUE(rules.IsSwingBlocked(Slot(2, 2, 2), DIRECTION_MINUS_X, DIRECTION_MINUS_Z, 1, pivot));
    EXPECT_TRUE(rules.IsSwingBlocked(Slot(2, 2, 2), DIRECTION_MINUS_X, DIRECTION_UP, 3, pivot));
}

TEST_F(BlockRulesTest, ASwingTakesSenseOneThenSenseTwo)
{
    Board(7, 7, 7);
    const int a = Slot(3, 3, 3);
    const CBlockRules rules = Rules();
    stValidSlot record;
    record.pivotSide = 42;
    // Code 15: (-1, +1, 0), kind -x, second +y.
    EXPECT_FALSE(rules.FindSwing(15, a - 1 + 7, a, record));
    EXPECT_EQ(record.kind, DIRECTION_MINUS_X);
    EXPECT_EQ(record.second, DIRECTION_UP);
    EXPECT_EQ(record.sense, 1);
    EXPECT_EQ(record.pivotSide, 42) << "left alone";
    // (0,1,0) lies in the sense 1 sweep only, so sense 2 is chosen.
    Take(At(a, {0, 1, 0}));
    EXPECT_FALSE(rules.FindSwing(15, a - 1 + 7, a, record));
    EXPECT_EQ(record.sense, 2);
    // (−1,0,0) lies in the sense 2 sweep, so both senses are now blocked.
    Take(At(a, {-1, 0, 0}));
    EXPECT_TRUE(rules.FindSwing(15, a - 1 + 7, a, record));
    EXPECT_EQ(record.sense, 0);
    // Corner, centre and other non-move codes come back blocked with every field 0.
    for (int code : {0, 13, 26, 2})
    {
        EXPECT_TRUE(rules.FindSwing(code, a, a, record)) << code;
        EXPECT_EQ(record.kind, 0);
        EXPECT_EQ(record.second, 0);
        EXPECT_EQ(record.sense, 0);
    }
}

// ---------------------------------------------------------------------------
// Support

TEST_F(BlockRulesTest, ATargetIsSupportedByTheGroundABlockTheGridsSideOrAProtectedCellBelow)
{
    Board(5, 5, 5);
    const CBlockRules rules = Rules();
    const int air = Slot(2, 2, 2);
    // The third argument true means the move is a roll out of the given direction's face
    // neighbour; false is a swing.
    EXPECT_FALSE(rules.WouldFloat(Slot(2, 0, 2), DIRECTION_PLUS_X, true)) << "the ground";
    EXPECT_TRUE(rules.WouldFloat(air, DIRECTION_NONE, false)) << "nothing around";
    EXPECT_FALSE(rules.WouldFloat(Slot(0, 2, 2), DIRECTION_NONE, false)) << "the grid's side";
    EXPECT_FALSE(rules.WouldFloat(Slot(2, 4, 2), DIRECTION_NONE, false)) << "the grid's top";

    // Invalid and protected neighbours count as empty.
    m_grid.MarkInvalid(Slot(1, 2, 2), true);
    m_grid.MarkProtected(Slot(3, 2, 2), true);
    m_grid.MarkProtected(Slot(2, 3, 2), true);
    EXPECT_TRUE(rules.WouldFloat(air, DIRECTION_NONE, false));
    // A protected cell holds what stands on it.
    m_grid.MarkProtected(Slot(2, 1, 2), true);
    EXPECT_FALSE(rules.WouldFloat(air, DIRECTION_NONE, false));
    m_grid.GetAt(Slot(2, 1, 2))->SetProtected(false);

    // A block beside holds the target, unless the block is the one that
    // rolls there.
    Take(Slot(1, 2, 2));
    EXPECT_FALSE(rules.WouldFloat(air, DIRECTION_NONE, false));
    // A swing arrives diagonally, so the block at −x stays and still holds the target.
    EXPECT_FALSE(rules.WouldFloat(air, DIRECTION_PLUS_X, false)) << "a swing comes from no face neighbour";
    // Rolling +x means the block came from −x, the very block that would have held it.
    EXPECT_TRUE(rules.WouldFloat(air, DIRECTION_PLUS_X, true)) << "rolling +x from that block";
    EXPECT_FALSE(rules.WouldFloat(air, DIRECTION_MINUS_X, true)) << "rolling -x from the other side";
}

// Anchoring, on small boards; every block stands on the ground unless said.
TEST_F(BlockRulesTest, ATowerHoldsOnlyWhenItsTopMoves)
{
    // In these anchoring tests, Anchored is true when moving the block leaves every other block
    // resting, through blocks, on the ground or a protected cell.
    Board(5, 5, 5);
    const int bottom = Slot(2, 0, 2), middle = Slot(2, 1, 2), top = Slot(2, 2, 2);
    Take(bottom);
    Take(middle);
    Take(top);
    EXPECT_TRUE(Anchored(top));
    EXPECT_FALSE(Anchored(middle));
    EXPECT_FALSE(Anchored(bottom));
}

TEST_F(BlockRulesTest, ABridgeHoldsThroughEitherPillar)
{
    // Two pillars at x = 1 and 3 on the ground carry a three-block deck at y = 1.
    Board(5, 5, 5);
    for (int x = 1; x <= 3; ++x)
        Take(Slot(x, 1, 2));
    Take(Slot(1, 0, 2));
    Take(Slot(3, 0, 2));
    EXPECT_TRUE(Anchored(Slot(1, 0, 2))) << "the deck still rests on the other pillar";
    EXPECT_TRUE(Anchored(Slot(3, 0, 2)));
    EXPECT_TRUE(Anchored(Slot(2, 1, 2)));
    EXPECT_TRUE(Anchored(Slot(1, 1, 2)));
    // With one pillar gone, the other carries the whole deck.
    Free(Slot(1, 0, 2));
    EXPECT_FALSE(Anchored(Slot(3, 0, 2)));
    EXPECT_FALSE(Anchored(Slot(3, 1, 2))) << "the deck's far end hangs from it";
    // Without (1,1,2), (2,1,2) still rests on (3,1,2), which stands on its pillar.
    EXPECT_TRUE(Anchored(Slot(1, 1, 2))) << "the far end of the deck may go";
}

TEST_F(BlockRulesTest, ABlockHangingAtTheSideHoldsItsNeighbourInPlace)
{
    Board(5, 5, 5);
    // (3,1,2) is held only from the side by (2,1,2), which stands on (2,0,2).
    Take(Slot(2, 0, 2));
    Take(Slot(2, 1, 2));
    Take(Slot(3, 1, 2));
    EXPECT_FALSE(Anchored(Slot(2, 1, 2)));
    EXPECT_TRUE(Anchored(Slot(3, 1, 2)));
    EXPECT_FALSE(Anchored(Slot(2, 0, 2)));
}

TEST_F(BlockRulesTest, AProtectedFloorCarriesBlocks)
{
    Board(5, 5, 5);
    m_grid.MarkProtected(Slot(2, 0, 2), true);
    Take(Slot(2, 1, 2));
    Take(Slot(3, 1, 2));
    EXPECT_TRUE(Anchored(Slot(3, 1, 2))) << "its neighbour stands on the protected cell";
    EXPECT_FALSE(Anchored(Slot(2, 1, 2))) << "the neighbour would hang";
    m_grid.MarkProtected(Slot(3, 0, 2), true);
    EXPECT_TRUE(Anchored(Slot(2, 1, 2)));
}

TEST_F(BlockRulesTest, ASlotTouchingNoBlockHoldsOnlyOnTheGroundOrAProtectedCell)
{
    Board(5, 5, 5);
    // With no block around, only the slot's own footing counts: the ground, or a protected cell
    // below.
    EXPECT_TRUE(Anchored(Slot(2, 0, 2)));
    EXPECT_FALSE(Anchored(Slot(2, 2, 2)));
    m_grid.MarkProtected(Slot(2, 1, 2), true);
    EXPECT_TRUE(Anchored(Slot(2, 2, 2)));
}

TEST_F(BlockRulesTest, BlocksThatAllRestOnTheGroundNeverHoldABlockBack)
{
    Board(5, 5, 5);
    const int a = Slot(2, 0, 2);
    Take(a);
    // The four side blocks each stand on the ground, so none needs a.
    for (int side : {DIRECTION_MINUS_X, DIRECTION_PLUS_X, DIRECTION_MINUS_Z, DIRECTION_PLUS_Z})
        Take(Rules().GetNeighbour(a, side));
    EXPECT_TRUE(Anchored(a));
}

// ---------------------------------------------------------------------------
// Offered moves

TEST_F(BlockRulesTest, ALoneBlockOnTheGroundRollsAndSwingsAlongTheGround)
{
    Board(5, 3, 5);
    // Slot 32 on the 5×3×5 board. Only the eight bottom-layer neighbours are offered. Straight
    // moves report a pivot side, and diagonal swings report pivot side 0; every move uses sense 1.
    const int a = Slot(2, 0, 2);
    ASSERT_NE(Put(a), nullptr);
    std::vector<stValidSlot> valid;
    std::vector<int> obscured;
    Moves(a, valid, obscured);
    // slot, kind, second, pivot side, sense: upward targets would float.
    const int expected[][5] = {
        {16, 5, 3, 0, 1}, {17, 5, 5, 4, 1}, {18, 5, 4, 0, 1}, {31, 3, 3, 6, 1},
        {33, 4, 4, 6, 1}, {46, 6, 3, 0, 1}, {47, 6, 6, 4, 1}, {48, 6, 4, 0, 1},
    };
    ASSERT_EQ(valid.size(), std::size(expected));
    for (size_t i = 0; i < valid.size(); ++i)
    {
        EXPECT_EQ(valid[i].slot, expected[i][0]) << i;
        EXPECT_EQ(valid[i].kind, expected[i][1]) << i;
        EXPECT_EQ(valid[i].second, expected[i][2]) << i;
        EXPECT_EQ(valid[i].pivotSide, expected[i][3]) << i;
        EXPECT_EQ(valid[i].sense, expected[i][4]) << i;
    }
    EXPECT_TRUE(obscured.empty());
}

TEST_F(BlockRulesTest, ABlockNextToTheBoardsFaceIsNotOfferedTheFace)
{
    Board(5, 3, 5);
    // a = (1,0,2); the three targets at x = 0 lie on the outer −x face, which is not inside,
    // leaving 8 − 3 = 5.
    const int a = Slot(1, 0, 2);
    ASSERT_NE(Put(a), nullptr);
    std::vector<stValidSlot> valid;
    std::vector<int> obscured;
    Moves(a, valid, obscured);
    for (const stValidSlot& move : valid)
        EXPECT_NE(move.slot % 5, 0) << move.slot << " lies on the -x face";
    EXPECT_EQ(valid.size(), 5u);
}

TEST_F(BlockRulesTest, CellsTheBlockCouldStandInButNotReachAreObscured)
{
    Board(5, 3, 5);
    const int a = Slot(2, 0, 2);
    ASSERT_NE(Put(a), nullptr);
    // With −z (17), +z (47) and the cell above (37) taken, no roll or swing is open.
    Take(Slot(2, 0, 1));
    Take(Slot(2, 0, 3));
    Take(Slot(2, 1, 2));
    std::vector<stValidSlot> valid;
    std::vector<int> obscured;
    Moves(a, valid, obscured);
    EXPECT_TRUE(valid.empty()) << "every way out is blocked";
    // Free cells the block could be held in but cannot reach, in ascending order. For example 22 =
    // (2,1,1) stands on the taken 17.
    EXPECT_EQ(obscured, (std::vector<int>{16, 18, 22, 31, 33, 36, 38, 46, 48, 52}));
}

TEST_F(BlockRulesTest, ABlockedTargetInTheAirIsNotHeldByTheBlockThatWouldMoveThere)
{
    Board(5, 3, 5);
    const int a = Slot(2, 0, 2), above = Slot(2, 1, 2);
    ASSERT_NE(Put(a), nullptr);
    for (int side : {DIRECTION_MINUS_X, DIRECTION_PLUS_X, DIRECTION_MINUS_Z, DIRECTION_PLUS_Z})
        Take(Rules().GetNeighbour(a, side));
    std::vector<stValidSlot> valid;
    std::vector<int> obscured;
    Moves(a, valid, obscured);
    EXPECT_EQ(std::count(obscured.begin(), obscured.end(), above), 0);
    // A block beside the cell above does hold it.
    Take(Slot(1, 1, 2));
    Moves(a, valid, obscured);
    EXPECT_EQ(std::count(obscured.begin(), obscured.end(), above), 1);
}

TEST_F(BlockRulesTest, InvalidAndProtectedCandidatesAreSkipped)
{
    Board(5, 3, 5);
    const int a = Slot(2, 0, 2);
    ASSERT_NE(Put(a), nullptr);
    qeArray<stAvailableSlot, const stAvailableSlot&> candidates;
    stAvailableSlot invalid;
    invalid.slot = Slot(3, 0, 2);
    invalid.code = 14;
    // A hand-built list holding only the invalid cell: it is neither offered nor listed as
    // obscured.
    candidates.Add(invalid);
    m_grid.MarkInvalid(invalid.slot, true);
    qeArray<stValidSlot, const stValidSlot&> valid;
    qeArray<int, int> obscured;
    EXPECT_FALSE(Rules().FindValidMoves(a, candidates, valid, obscured));
    EXPECT_EQ(obscured.GetSize(), 0);
}

TEST_F(BlockRulesTest, ABlockCarryingAnotherIsOfferedNothing)
{
    Board(5, 3, 5);
    const int a = Slot(2, 0, 2);
    ASSERT_NE(Put(a), nullptr);
    ASSERT_NE(Put(Slot(2, 1, 2)), nullptr);
    std::vector<stValidSlot> valid;
    std::vector<int> obscured;
    // Moving the bottom block would drop the one it carries.
    Moves(a, valid, obscured);
    EXPECT_TRUE(valid.empty());
    Moves(Slot(2, 1, 2), valid, obscured);
    ASSERT_FALSE(valid.empty()) << "the top block may go down the side";
    for (const stValidSlot& move : valid)
        EXPECT_EQ(move.slot / 5 % 3, 0) << move.slot;
}

// ---------------------------------------------------------------------------
// Block types

TEST_F(BlockRulesTest, ABlockMayNotStandNextToATypeIndexItListsAsUnallowed)
{
    Board(5, 3, 5);
    // The mover has index 3, and index 3 lists 4 and 5 as unallowed; beside and behind are face
    // neighbours of the target, and (3,0,3) is only a diagonal.
    const int from = Slot(1, 0, 2), target = Slot(2, 0, 2), beside = Slot(3, 0, 2), behind = Slot(2, 0, 3);
    const struct
    {
        const char* name;
        int movingType;
        int besideType;
        int besideIndex;
        int besideSlot;
        bool allowed;
    } cases[] = {
        {"index 4 beside", BLOCK_TYPE_STANDARD, BLOCK_TYPE_STANDARD, 4, beside, false},
        {"index 5 behind", BLOCK_TYPE_STANDARD, BLOCK_TYPE_STANDARD, 5, behind, false},
        {"index 6 beside", BLOCK_TYPE_STANDARD, BLOCK_TYPE_STANDARD, 6, beside, true},
        {"a block without a type is standard", 0, 0, 4, beside, false},
        {"a generic block beside", BLOCK_TYPE_STANDARD, BLOCK_TYPE_GENERIC, 4, beside, true},
        {"a chief block beside", BLOCK_TYPE_STANDARD, BLOCK_TYPE_CHIEF, 4, beside, true},
        {"a generic block moves anywhere", BLOCK_TYPE_GENERIC, BLOCK_TYPE_STANDARD, 4, beside, true},
        {"a chief block moves anywhere", BLOCK_TYPE_CHIEF, BLOCK_TYPE_STANDARD, 4, beside, true},
        {"diagonally is not next to", BLOCK_TYPE_STANDARD, BLOCK_TYPE_STANDARD, 4, Slot(3, 0, 3), true},
    };
    qeArray<int, int> unallowed;
    unallowed.Add(4);
    unallowed.Add(5);
    for (const auto& c : cases)
    {
        Board(5, 3, 5);
        ASSERT_NE(Put(from, c.movingType, 3), nullptr);
        ASSERT_NE(Put(c.besideSlot, c.besideType, c.besideIndex), nullptr);
        m_set->SetUnallowedTypes(3, unallowed);
        // For generic and chief movers the list is also set on the block itself, yet the cases
        // still expect the move to be allowed.
        if (c.movingType == BLOCK_TYPE_GENERIC || c.movingType == BLOCK_TYPE_CHIEF)
            m_set->GetBlockAt(from)->SetUnallowedTypes(unallowed);
        EXPECT_EQ(Rules().CanPlace(from, target), c.allowed) << c.name;
    }
}

TEST_F(BlockRulesTest, TheMovingBlockIsNoNeighbourOfItsOwnTarget)
{
    Board(5, 3, 5);
    const int from = Slot(1, 0, 2), target = Slot(2, 0, 2);
    // "2:2": a block of index 2 may not stand next to another of index 2.
    ASSERT_NE(Put(from, BLOCK_TYPE_STANDARD, 2), nullptr);
    qeArray<int, int> own;
    own.Add(2);
    m_set->SetUnallowedTypes(2, own);
    // The mover itself is a face neighbour of the target but is not counted against its own rule.
    EXPECT_TRUE(Rules().CanPlace(from, target));
    std::vector<stValidSlot> valid;
    std::vector<int> obscured;
    Moves(from, valid, obscured);
    EXPECT_EQ(std::count_if(valid.begin(), valid.end(), [&](const stValidSlot& m) { return m.slot == target; }), 1);

    ASSERT_NE(Put(Slot(3, 0, 2), BLOCK_TYPE_STANDARD, 2), nullptr);
    m_set->SetUnallowedTypes(2, own);
    EXPECT_FALSE(Rules().CanPlace(from, target));
}

TEST_F(BlockRulesTest, PlacementNeedsATargetInsideTheGrid)
{
    Board(5, 3, 5);
    ASSERT_NE(Put(Slot(1, 0, 2), BLOCK_TYPE_GENERIC, 0), nullptr);
    // (0,0,2) lies on the −x face and (1,2,2) on the top layer, so neither is inside.
    EXPECT_FALSE(Rules().CanPlace(Slot(1, 0, 2), Slot(0, 0, 2)));
    EXPECT_FALSE(Rules().CanPlace(Slot(1, 0, 2), Slot(1, 2, 2)));
    // Without a block at the origin, a standard block beside rules it out.
    ASSERT_NE(Put(Slot(3, 0, 2)), nullptr);
    EXPECT_FALSE(Rules().CanPlace(Slot(2, 1, 1), Slot(2, 0, 2)));
    // (2,0,1) meets the block at (3,0,2) only diagonally.
    EXPECT_TRUE(Rules().CanPlace(Slot(2, 1, 1), Slot(2, 0, 1)));
}
}
