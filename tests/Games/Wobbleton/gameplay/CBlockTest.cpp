/*
 * Exercises CBlock, a block on a board grid, through the CBoardFixture board. Loading picks the
 * block's look and index from its type, and ComputeSwing works out the pivot edge, turn axis and
 * sign of a move. StartMove begins a quarter-turn roll or a half-turn swing, and Update advances
 * it each frame until it snaps into its target cell. The helpers read the block's world centre and
 * orientation back from the scene and rebuild its eight corners. That lets the sweep tests check,
 * every frame, that the block stays inside the cells CBlockRules keeps free.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/CPackages.h"
#include "foundation/CRenderer.h"
#include "foundation/CSceneMarshal.h"
#include "foundation/IRenderMesh.h"
#include "Games/Wobbleton/gameplay/CBlock.h"
#include "Games/Wobbleton/gameplay/IBlockSink.h"
#include "tests/Games/Wobbleton/gameplay/BoardFixture.h"

using QuorrelGames::qeString;
using QuorrelGames::tagPOINT3D;

namespace
{
// Records what a block tells its sink: start and finish as text with the block's slot at the time
// of the call, and moving frames only as a count.
class CRecordingSink : public IBlockSink
{
public:
    void OnBlockMoveStarted(CBlock* block) override { events.push_back("started " + std::to_string(block->GetSlot())); }
    void OnBlockMoving(CBlock*) override { ++moving; }
    void OnBlockMoveFinished(CBlock* block) override
    {
        events.push_back("finished " + std::to_string(block->GetSlot()));
    }

    std::vector<std::string> events;
    int moving = 0;
};

struct stQuaternion
{
    float w, x, y, z;
};

tagPOINT3D Add(const tagPOINT3D& a, const tagPOINT3D& b) { return tagPOINT3D(a.x + b.x, a.y + b.y, a.z + b.z); }

tagPOINT3D Sub(const tagPOINT3D& a, const tagPOINT3D& b) { return tagPOINT3D(a.x - b.x, a.y - b.y, a.z - b.z); }

float Dot(const tagPOINT3D& a, const tagPOINT3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// v turned by the unit quaternion q.
tagPOINT3D Turn(const stQuaternion& q, const tagPOINT3D& v)
{
    // Cross product of the quaternion's vector part with v; the next line crosses it again, giving
    // v + 2w(q×v) + 2q×(q×v), which is v rotated by q.
    const float cx = q.y * v.z - q.z * v.y, cy = q.z * v.x - q.x * v.z, cz = q.x * v.y - q.y * v.x;
    const float ccx = q.y * cz - q.z * cy, ccy = q.z * cx - q.x * cz, ccz = q.x * cy - q.y * cx;
    return tagPOINT3D(v.x + 2.0f * (q.w * cx + ccx), v.y + 2.0f * (q.w * cy + ccy), v.z + 2.0f * (q.w * cz + ccz));
}

class BlockTest : public CBoardFixture
{
protected:
    // Reads a speed from the General section of the loaded settings; a missing key yields 0 and
    // fails the expectation. Tests feed Update a number of degrees divided by this value, so it is
    // taken as degrees per second.
    static float Speed(const wchar_t* key)
    {
        const float speed = CPackages().GetFloat(L"General", key, 0.0f);
        EXPECT_GT(speed, 0.0f) << "the game gives its swing speeds";
        return speed;
    }

    static tagPOINT3D Centre(CBlock& block)
    {
        // Starts far from any cell so that a failed lookup cannot pass as a position on the board.
        tagPOINT3D position(99, 99, 99);
        Scene()->GetNodePosition(block.GetNode(), &position, RENDER_SPACE_WORLD);
        return position;
    }

    static stQuaternion Orientation(HRenderNode node)
    {
        // Identity quaternion in w, x, y, z order, kept if the scene writes nothing.
        float q[4] = {1, 0, 0, 0};
        Scene()->GetNodeOrientation(node, q, RENDER_SPACE_WORLD);
        return stQuaternion{q[0], q[1], q[2], q[3]};
    }

    // The corners of the block as it stands now.
    static std::vector<tagPOINT3D> Corners(CBlock& block)
    {
        const tagPOINT3D centre = Centre(block);
        const stQuaternion q = Orientation(block.GetNode());
        std::vector<tagPOINT3D> corners;
        // Corners of a unit cube about the origin, turned by the block's orientation and moved to
        // its centre; this relies on the extent of 1 that another test checks.
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f})
                    corners.push_back(Add(centre, Turn(q, tagPOINT3D(x, y, z))));
        return corners;
    }

    // True when the point lies in the axis-aligned unit cube of any listed cell, widened by the
    // tolerance on each side, so corners lying on a shared face still count as inside.
    bool InCells(const tagPOINT3D& point, const std::vector<int>& cells, float tolerance = 1e-3f) const
    {
        for (int cell : cells)
        {
            const tagPOINT3D centre = CellPosition(cell);
            if (std::fabs(point.x - centre.x) <= 0.5f + tolerance &&
                std::fabs(point.y - centre.y) <= 0.5f + tolerance && std::fabs(point.z - centre.z) <= 0.5f + tolerance)
                return true;
        }
        return false;
    }

    // The cells the rules need free for the swing, found by taking each cell
    // around the block in turn.
    std::vector<int> SweptCells(int a, int kind, int second, int sense, int target)
    {
        const CBlockRules rules = Rules();
        std::vector<int> swept;
        for (int dz = -2; dz <= 2; ++dz)
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                {
                    // Slot index with x varying fastest, then y, then z, within two cells of a on
                    // each axis.
                    const int cell = a + dx + m_size.x * dy + m_size.x * m_size.y * dz;
                    // The start and the target are the block's own cells and are added by the
                    // caller.
                    if (cell == a || cell == target)
                        continue;
                    int pivot = 0;
                    // Each cell is taken alone and kept if that alone blocks the swing, then
                    // emptied again so the next probe sees a clear board; pivot is only an output
                    // the call requires.
                    Take(cell);
                    if (rules.IsSwingBlocked(a, kind, second, sense, pivot))
                        swept.push_back(cell);
                    m_grid.SetKind(cell, CELL_EMPTY);
                }
        return swept;
    }

    static std::string Material(CBlock& block)
    {
        CRenderer renderer;
        IRenderMesh* mesh = renderer.GetMesh();
        qeString material;
        // Reads the material name of the render entity behind the block's node, narrowed so it
        // compares with plain strings.
        mesh->GetMaterial(mesh->GetEntity(block.GetNode()), material);
        return TestSupport::Narrow(material);
    }

    // Whether two orientations are the same turn.
    static bool SameTurn(const stQuaternion& a, const stQuaternion& b)
    {
        // q and -q are the same rotation, so two unit quaternions match when the absolute value of
        // their dot product is 1.
        return std::fabs(std::fabs(a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z) - 1.0f) < 1e-4f;
    }
};

// ---------------------------------------------------------------------------
// Loading

TEST_F(BlockTest, TheTypeGivesTheLookAndFixesTheIndexOfGenericAndChiefBlocks)
{
    Board(5, 3, 5);
    // The chief type fixes index 0 and the generic type -1 whatever index is passed; the standard
    // type and the other type values keep the given index, and the material name carries it, even
    // when it is -1.
    const struct
    {
        int type;
        int typeIndex;
        int index;
        const char* material;
    } cases[] = {
        {BLOCK_TYPE_CHIEF, 7, 0, "ChiefBlock"},
        {BLOCK_TYPE_GENERIC, 4, -1, "GenericBlock"},
        {BLOCK_TYPE_STANDARD, 2, 2, "StandardBlock2"},
        {0, 5, 5, "StandardBlock5"},
        {9, -1, -1, "StandardBlock-1"},
    };
    // Pre-increment places the cases in slots 31 to 35.
    int slot = 30;
    for (const auto& c : cases)
    {
        CBlock* block = Put(++slot, c.type, c.typeIndex);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->GetType(), c.type);
        EXPECT_EQ(block->GetTypeIndex(), c.index) << c.material;
        EXPECT_EQ(Material(*block), c.material);
    }
}

TEST_F(BlockTest, ABlockIsNamedAfterItsSlotAndHasAPivotOfItsOwn)
{
    Board(5, 3, 5);
    CBlock* block = Put(32);
    ASSERT_NE(block, nullptr);
    IGameObject* found = nullptr;
    // The scene object is named from the slot followed by _0.
    ASSERT_TRUE(CSceneMarshal().GetInterface()->FindObject(L"Block_32_0", found));
    EXPECT_EQ(found, block->GetObject());
    EXPECT_TRUE(block->IsAtSlot(32));
    ASSERT_NE(block->GetPivot(), nullptr);
    EXPECT_EQ(Scene()->GetNodeFlags(block->GetPivot()), static_cast<unsigned>(RENDER_NODE_PIVOT));
    EXPECT_TRUE(Scene()->IsNodeInScene(block->GetPivot()));
    EXPECT_TRUE(Near(Centre(*block), CellPosition(32)));

    const HRenderNode pivot = block->GetPivot();
    // Release drops the pivot and takes it out of the scene; the second call runs Release on a
    // block with nothing left to free.
    block->Release();
    EXPECT_EQ(block->GetPivot(), nullptr);
    EXPECT_FALSE(Scene()->IsNodeInScene(pivot));
    block->Release();
}

TEST_F(BlockTest, TheGamesBlockIsAsWideAsALevelsCell)
{
    Board(5, 3, 5);
    CBlock* block = Put(32);
    ASSERT_NE(block, nullptr);
    tagPOINT3D extent;
    block->GetExtent(&extent);
    EXPECT_TRUE(Near(extent, tagPOINT3D(1, 1, 1))) << "levels give \"blocksize\" 1";
}

TEST_F(BlockTest, AMeshThatCannotBeMadeFailsTheLoad)
{
    Board(5, 3, 5);
    CBlock block;
    block.SetMeshName(L"NoSuchMesh");
    // A mesh name that cannot be built makes Load return false, and no pivot is left behind.
    EXPECT_FALSE(block.Load(&m_grid, 32, CellPosition(32), BLOCK_TYPE_STANDARD, 0));
    EXPECT_EQ(block.GetPivot(), nullptr);
}

TEST_F(BlockTest, SettingASlotPlacesTheBlockOnlyWhenAsked)
{
    Board(5, 3, 5);
    CBlock* block = Put(32);
    ASSERT_NE(block, nullptr);
    // With false, only the slot number changes: the grid cell stays empty and the node stays on
    // cell 32. With true, the cell is marked taken and the node moves.
    block->SetSlot(33, false);
    EXPECT_EQ(block->GetSlot(), 33);
    EXPECT_EQ(m_grid.GetKind(33), CELL_EMPTY);
    EXPECT_TRUE(Near(Centre(*block), CellPosition(32)));
    block->SetSlot(34, true);
    EXPECT_EQ(m_grid.GetKind(34), CELL_TAKEN);
    EXPECT_TRUE(Near(Centre(*block), CellPosition(34)));
    // 500 is past the 75 cells of a 5x3x5 board, so the slot is stored but the node keeps its
    // place.
    block->SetSlot(500, true);
    EXPECT_EQ(block->GetSlot(), 500);
    EXPECT_TRUE(Near(Centre(*block), CellPosition(34))) << "no cell, no move";
}

// ---------------------------------------------------------------------------
// Swing geometry

TEST_F(BlockTest, ARollUpOverThePlusXEdgeTurnsNegativelyAboutZ)
{
    Board(5, 3, 5);
    CBlock* block = Put(32);
    ASSERT_NE(block, nullptr);
    tagPOINT3D offset;
    int sign = 0;
    // For a roll both directions match and the third argument is the edge. The offset (0.5, 0.5,
    // 0) reaches from the centre to the top edge on the +X side, and this test reads the sign 2 as
    // a negative turn about Z.
    ASSERT_TRUE(block->ComputeSwing(DIRECTION_UP, DIRECTION_UP, DIRECTION_PLUS_X, offset, sign));
    EXPECT_TRUE(Near(offset, tagPOINT3D(0.5f, 0.5f, 0)));
    EXPECT_EQ(block->GetAxis(), RENDER_AXIS_Z);
    EXPECT_EQ(sign, 2);
    EXPECT_EQ(block->GetMode(), BLOCK_QUARTER_TURN);
}

TEST_F(BlockTest, ASwingTowardsMinusZAndMinusXTurnsAboutYInTheSenseGiven)
{
    Board(5, 3, 5);
    CBlock* block = Put(32);
    ASSERT_NE(block, nullptr);
    tagPOINT3D offset;
    // Seeded with 7 so that the 0 afterwards shows ComputeSwing wrote it; for a half-turn the
    // sense passed to StartMove decides the direction of the turn.
    int sign = 7;
    ASSERT_TRUE(block->ComputeSwing(DIRECTION_MINUS_Z, DIRECTION_MINUS_X, 0, offset, sign));
    EXPECT_TRUE(Near(offset, tagPOINT3D(-0.5f, 0, 0.5f)));
    EXPECT_EQ(block->GetAxis(), RENDER_AXIS_Y);
    EXPECT_EQ(sign, 0) << "the sense decides";
    EXPECT_EQ(block->GetMode(), BLOCK_HALF_TURN);

    // Slot 32 is (2, 0, 2) on this board, so one step along -Z and then one along -X reaches (1,
    // 0, 1).
    block->StartMove(DIRECTION_MINUS_Z, DIRECTION_MINUS_X, 0, 2, Slot(1, 0, 1));
    block->Update(0.1f);
    // For a small turn by angle θ about y, w = cos(θ/2) and y = sin(θ/2), so their product has the
    // sign of θ.
    const stQuaternion q = Orientation(block->GetPivot());
    EXPECT_LT(q.y * q.w, 0.0f) << "negative angles about y";
}

TEST_F(BlockTest, AMoveThatIsNoRollOrSwingStartsNothing)
{
    StartSound();
    Board(5, 3, 5);
    CBlock* block = Put(32);
    ASSERT_NE(block, nullptr);
    CRecordingSink sink;
    block->SetSink(&sink);
    tagPOINT3D offset;
    int sign = 0;
    // None of these is accepted: a roll over an edge equal or opposite to its direction, a roll
    // with no edge, opposite directions, up then -X, zero directions and an out-of-range value.
    const int moves[][3] = {{DIRECTION_UP, DIRECTION_UP, DIRECTION_UP},
                            {DIRECTION_UP, DIRECTION_UP, DIRECTION_DOWN},
                            {DIRECTION_PLUS_X, DIRECTION_PLUS_X, 0},
                            {DIRECTION_UP, DIRECTION_MINUS_X, 0},
                            {DIRECTION_MINUS_X, DIRECTION_PLUS_X, 0},
                            {0, 0, DIRECTION_UP},
                            {7, 7, DIRECTION_UP}};
    for (const auto& move : moves)
    {
        EXPECT_FALSE(block->ComputeSwing(move[0], move[1], move[2], offset, sign));
        // StartMove refuses them too: the block stays idle in slot 32, the sink hears nothing and
        // no sound plays.
        block->StartMove(move[0], move[1], move[2], 1, 33);
        EXPECT_EQ(block->GetMode(), BLOCK_IDLE);
        EXPECT_EQ(block->GetSlot(), 32);
    }
    EXPECT_TRUE(sink.events.empty());
    EXPECT_TRUE(TakeSounds().empty());
}

// Every roll, over each of its four edges: the block's corners stay in the
// cells the rules keep free, it leans into the two cells on the side it
// sweeps, reaches its target before the end snaps it there, and ends turned
// as it was in its last frame.
TEST_F(BlockTest, EveryRollSweepsOnlyTheCellsBesideItAndEndsInItsTarget)
{
    const float speed = Speed(L"BlockSwingSpeedHalf");
    int rolls = 0;
    // Six directions, each rolled over the four edges that are neither itself nor its opposite,
    // give 24 rolls.
    for (int d = DIRECTION_UP; d <= DIRECTION_PLUS_Z; ++d)
        for (int edge = DIRECTION_UP; edge <= DIRECTION_PLUS_Z; ++edge)
        {
            if (edge == d || edge == CBlockRules::GetOpposite(d))
                continue;
            ++rolls;
            Board(7, 7, 7);
            const int a = Slot(3, 3, 3);
            CBlock* block = Put(a);
            ASSERT_NE(block, nullptr);
            const CBlockRules rules = Rules();
            const int target = rules.GetNeighbour(a, d);
            // The block leans away from its pivot edge, so the cells it may sweep are the
            // neighbour on the side opposite the edge and that cell's neighbour in the direction
            // of travel.
            const int side = CBlockRules::GetOpposite(edge);
            const int beside = rules.GetNeighbour(a, side);
            const int far = rules.GetNeighbour(beside, d);
            const std::vector<int> cells = {a, target, beside, far};
            const std::string name = "direction " + std::to_string(d) + ", edge " + std::to_string(edge);
            const tagPOINT3D lean = Sub(CellPosition(beside), CellPosition(a));

            // The slot becomes the target as soon as the move starts, not when it ends.
            block->StartMove(d, d, edge, 1, target);
            ASSERT_EQ(block->GetMode(), BLOCK_QUARTER_TURN) << name;
            EXPECT_EQ(block->GetSlot(), target);
            for (int step = 1; step <= 17; ++step)
            {
                // Each frame turns 5 degrees, so 17 frames reach 85 degrees.
                block->Update(5.0f / speed);
                for (const tagPOINT3D& corner : Corners(*block))
                    EXPECT_TRUE(InCells(corner, cells)) << name << " at " << step * 5 << " degrees";
                // At 45 degrees the centre is sqrt(0.5) from the pivot edge. For a roll up over
                // +X, the edge is at (+0.5, +0.5) from the start centre and the block's centre
                // sits at (-0.707, 0) from the edge. That puts it 0.207 towards the lean side and
                // 0.5 towards the target.
                if (step == 9)
                {
                    const tagPOINT3D middle = Sub(Centre(*block), CellPosition(a));
                    const tagPOINT3D halfway = Sub(CellPosition(target), CellPosition(a));
                    EXPECT_NEAR(Dot(middle, lean), std::sqrt(2.0f) * 0.5f - 0.5f, 1e-3f) << name;
                    EXPECT_NEAR(Dot(middle, halfway), 0.5f, 1e-3f) << name;
                    bool outside = false;
                    for (const tagPOINT3D& corner : Corners(*block))
                        outside = outside || !InCells(corner, {a, target});
                    EXPECT_TRUE(outside) << name << ": the block reaches into the side cells";
                }
            }
            // 4.99 more degrees leaves the roll at 89.99, still running but within 0.01 of the
            // target; the next long frame ends it and snaps it exactly, without changing its turn.
            block->Update(4.99f / speed);
            ASSERT_EQ(block->GetMode(), BLOCK_QUARTER_TURN);
            EXPECT_TRUE(Near(Centre(*block), CellPosition(target), 0.01f)) << name;
            const stQuaternion last = Orientation(block->GetNode());
            block->Update(1.0f);
            EXPECT_EQ(block->GetMode(), BLOCK_IDLE) << name;
            EXPECT_TRUE(Near(Centre(*block), CellPosition(target))) << name;
            EXPECT_TRUE(SameTurn(Orientation(block->GetNode()), last)) << name;
        }
    EXPECT_EQ(rolls, 24);
}

// Every half-turn swing in both senses: the corners stay in the five cells
// the rules keep free for that sense, halfway the block stands in the middle
// one, and it reaches its target before the end snaps it there.
TEST_F(BlockTest, EverySwingSweepsOnlyItsCellsInBothSensesAndEndsInItsTarget)
{
    const float speed = Speed(L"BlockSwingSpeedFull");
    const int pairs[][2] = {{3, 1}, {4, 1}, {5, 1}, {6, 1}, {3, 2}, {4, 2},
                            {5, 2}, {6, 2}, {5, 3}, {6, 3}, {5, 4}, {6, 4}};
    for (const auto& pair : pairs)
        for (int sense = 1; sense <= 2; ++sense)
        {
            const int kind = pair[0], second = pair[1];
            const std::string name = "kind " + std::to_string(kind) + ", second " + std::to_string(second) +
                                     ", sense " + std::to_string(sense);
            Board(7, 7, 7);
            const int a = Slot(3, 3, 3);
            CBlock* block = Put(a);
            ASSERT_NE(block, nullptr);
            const CBlockRules rules = Rules();
            // A swing ends diagonally: one neighbour along the first direction, then one along the
            // second.
            const int target = rules.GetNeighbour(rules.GetNeighbour(a, kind), second);
            std::vector<int> cells = SweptCells(a, kind, second, sense, target);
            // A half-turn needs exactly five free cells besides its start and target.
            ASSERT_EQ(cells.size(), 5u) << name;
            const std::vector<int> swept = cells;
            cells.push_back(a);
            cells.push_back(target);

            block->StartMove(kind, second, 0, sense, target);
            ASSERT_EQ(block->GetMode(), BLOCK_HALF_TURN) << name;
            for (int step = 1; step <= 17; ++step)
            {
                // Each frame turns 10 degrees; frame 9 is at 90 degrees, where the centre must sit
                // on a swept cell's centre.
                block->Update(10.0f / speed);
                for (const tagPOINT3D& corner : Corners(*block))
                    EXPECT_TRUE(InCells(corner, cells)) << name << " at " << step * 10 << " degrees";
                if (step == 9)
                {
                    bool inMiddle = false;
                    for (int cell : swept)
                        inMiddle = inMiddle || Near(Centre(*block), CellPosition(cell), 1e-3f);
                    EXPECT_TRUE(inMiddle) << name << ": halfway the block stands in a swept cell";
                }
            }
            // 170 plus 9.99 degrees leaves the swing just short of 180; then a long frame ends it.
            block->Update(9.99f / speed);
            ASSERT_EQ(block->GetMode(), BLOCK_HALF_TURN);
            EXPECT_TRUE(Near(Centre(*block), CellPosition(target), 0.01f)) << name;
            const stQuaternion last = Orientation(block->GetNode());
            block->Update(1.0f);
            EXPECT_EQ(block->GetMode(), BLOCK_IDLE) << name;
            EXPECT_TRUE(Near(Centre(*block), CellPosition(target))) << name;
            EXPECT_TRUE(SameTurn(Orientation(block->GetNode()), last)) << name;
        }
}

TEST_F(BlockTest, ABlockTurnsAgainFromWhereItsLastMoveLeftIt)
{
    Board(7, 7, 7);
    CBlock* block = Put(Slot(3, 0, 3));
    ASSERT_NE(block, nullptr);
    // Each row holds the first direction, second direction, edge and sense, so the path mixes
    // rolls and swings, each starting where the previous one ended.
    const int path[][4] = {{DIRECTION_PLUS_X, DIRECTION_PLUS_X, DIRECTION_PLUS_Z, 1},
                           {DIRECTION_PLUS_Z, DIRECTION_UP, 0, 1},
                           {DIRECTION_MINUS_X, DIRECTION_DOWN, 0, 2},
                           {DIRECTION_MINUS_Z, DIRECTION_MINUS_Z, DIRECTION_UP, 1}};
    int slot = Slot(3, 0, 3);
    for (const auto& move : path)
    {
        const CBlockRules rules = Rules();
        // Equal directions mean a roll to the neighbour; different ones mean a swing to the
        // diagonal cell.
        const int next = move[0] == move[1] ? rules.GetNeighbour(slot, move[0])
                                            : rules.GetNeighbour(rules.GetNeighbour(slot, move[0]), move[1]);
        block->StartMove(move[0], move[1], move[2], move[3], next);
        block->Update(0.2f);
        EXPECT_NE(block->GetMode(), BLOCK_IDLE);
        // A 10 s frame is longer than any turn, so it finishes the move in one call.
        block->Update(10.0f);
        EXPECT_TRUE(Near(Centre(*block), CellPosition(next))) << next;
        slot = next;
    }
}

// ---------------------------------------------------------------------------
// Frames, sounds and the sink

TEST_F(BlockTest, AMoveSoundsTellsItsSinkAndTurnsAtTheGamesSpeed)
{
    StartSound();
    Board(5, 3, 5);
    CBlock* block = Put(32);
    ASSERT_NE(block, nullptr);
    CRecordingSink sink;
    block->SetSink(&sink);
    const float speed = Speed(L"BlockSwingSpeedHalf");
    // Starting a roll tells the sink at once, with the new slot 33, and plays the swish sound.
    block->StartMove(DIRECTION_PLUS_X, DIRECTION_PLUS_X, DIRECTION_PLUS_Z, 1, 33);
    EXPECT_EQ(sink.events, std::vector<std::string>{"started 33"});
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"General_BlockSwish"});

    // Two frames of 30 degrees each: the sink counts both as moving, and the pivot's angle,
    // 2·acos(|w|), comes to 60 degrees.
    block->Update(30.0f / speed);
    block->Update(30.0f / speed);
    EXPECT_EQ(sink.moving, 2);
    const stQuaternion q = Orientation(block->GetPivot());
    EXPECT_NEAR(2.0f * std::acos(std::fabs(q.w)) * 180.0f / 3.14159265f, 60.0f, 0.05f);
    EXPECT_TRUE(TakeSounds().empty());

    // A frame longer than the rest of the turn ends it in that frame.
    block->Update(1000.0f);
    // The finishing frame reports finish instead of moving, so the count stays 2, and it plays the
    // collide sound.
    EXPECT_EQ(sink.moving, 2);
    EXPECT_EQ(sink.events, (std::vector<std::string>{"started 33", "finished 33"}));
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"General_BlockCollide"});
    EXPECT_EQ(block->GetMode(), BLOCK_IDLE);
    block->Update(1.0f);
    EXPECT_EQ(sink.moving, 2) << "an idle block does nothing";
}

TEST_F(BlockTest, SwingSpeedsThatAreMissingOrNotAboveZeroTakeTheGamesDefault)
{
    // Settings with a zero and a negative speed, which the block replaces with its defaults.
    OwnSettings("<mesh.Block mesh='Block.mesh'/>\n<General BlockSwingSpeedHalf='0' BlockSwingSpeedFull='-5'/>");
    Board(5, 3, 5);
    CBlock* roller = Put(32);
    ASSERT_NE(roller, nullptr);
    roller->StartMove(DIRECTION_PLUS_X, DIRECTION_PLUS_X, DIRECTION_PLUS_Z, 1, 33);
    // After 45 degrees the roll is still turning; adding 45.01 takes it past 90 and ends it.
    roller->Update(45.0f / CBlock::DEFAULT_HALF_SPEED);
    EXPECT_EQ(roller->GetMode(), BLOCK_QUARTER_TURN);
    roller->Update(45.01f / CBlock::DEFAULT_HALF_SPEED);
    EXPECT_EQ(roller->GetMode(), BLOCK_IDLE);

    CBlock* swinger = Put(Slot(2, 0, 4));
    ASSERT_NE(swinger, nullptr);
    swinger->StartMove(DIRECTION_MINUS_Z, DIRECTION_PLUS_X, 0, 1, Slot(3, 0, 3));
    // 179 plus 1.01 degrees takes the half-turn just past 180 and ends it.
    swinger->Update(179.0f / CBlock::DEFAULT_FULL_SPEED);
    EXPECT_EQ(swinger->GetMode(), BLOCK_HALF_TURN);
    swinger->Update(1.01f / CBlock::DEFAULT_FULL_SPEED);
    EXPECT_EQ(swinger->GetMode(), BLOCK_IDLE);

    // With no General keys at all, the block also falls back to the default half speed.
    OwnSettings("<mesh.Block mesh='Block.mesh'/>");
    CBlock* plain = Put(Slot(0, 0, 0));
    ASSERT_NE(plain, nullptr);
    plain->StartMove(DIRECTION_PLUS_X, DIRECTION_PLUS_X, DIRECTION_PLUS_Z, 1, 1);
    plain->Update(90.01f / CBlock::DEFAULT_HALF_SPEED);
    EXPECT_EQ(plain->GetMode(), BLOCK_IDLE);
}
}
