#include <gtest/gtest.h>

#include "Games/Wobbleton/gameplay/CBlock.h"
#include "tests/Games/Wobbleton/gameplay/StageFixture.h"

namespace
{
const stTestBoard PAIR = {"4,3,4", {{13}, {14}}, ""};
const stTestBoard TARGET = {"3,2,3", {{4}, {5}, {8}}, "InvalidBlockSlots='0' ProtectedBlockSlots='1'"};

class TargetShapeViewTest : public CStageFixture
{
protected:
    CTargetShapeView& View() { return *Stage()->GetTargetShapeView(); }
};

// The layout's pixels of an 800 by 600 screen: the view's top-right corner
// at x 760 (0.95), 200 wide (0.25), so it starts at 0.7.
TEST_F(TargetShapeViewTest, TheViewportStandsLeftOfItsCornerAndShowsTheTargetBoard)
{
    WriteLevel(1, PAIR, TARGET, "<TargetShapeView position='760,30' size='200,150'/>");
    ASSERT_NE(StartLevel(1), nullptr);
    EXPECT_FLOAT_EQ(View().GetPosition().x, 0.7f);
    EXPECT_FLOAT_EQ(View().GetPosition().y, 0.05f);
    EXPECT_FLOAT_EQ(View().GetSize().x, 0.25f);
    EXPECT_FLOAT_EQ(View().GetSize().y, 0.25f);
    EXPECT_TRUE(Scene()->IsViewportVisible(RENDER_SCENE_TARGET));
    int width = 0, height = 0;
    Scene()->GetViewportSize(RENDER_SCENE_TARGET, &width, &height);
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, 150);

    // Its own board and blocks, which the main view does not show.
    ASSERT_EQ(View().GetBlockSet()->GetCount(), 3);
    EXPECT_EQ(View().GetBlockSet()->GetBlockSlot(2), 8);
    EXPECT_TRUE(View().GetGrid()->IsUsableSlot(0)) << "the target's slot lists are not marked";
    EXPECT_FALSE(View().GetGrid()->IsProtectedSlot(1));
    EXPECT_NE(View().GetBoardNode(), nullptr);
    EXPECT_EQ(View().GetCamera()->GetTrackedNode(), View().GetBoardNode());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(View().GetBlockSet()->GetBlock(i)->GetObject()->IsVisible());
}

TEST_F(TargetShapeViewTest, HiddenOnceItsViewportStaysHidden)
{
    WriteLevel(1, PAIR, TARGET);
    ASSERT_NE(StartLevel(1), nullptr);
    Stage()->Show(false);
    EXPECT_FALSE(Scene()->IsViewportVisible(RENDER_SCENE_TARGET));
    EXPECT_FALSE(View().GetBlockSet()->GetBlock(0)->GetObject()->IsVisible());
    Stage()->Show(true);
    EXPECT_FALSE(Scene()->IsViewportVisible(RENDER_SCENE_TARGET));
    EXPECT_TRUE(View().GetBlockSet()->GetBlock(0)->GetObject()->IsVisible());

    View().Release();
    EXPECT_EQ(View().GetBlockSet()->GetCount(), 0);
    EXPECT_EQ(View().GetBoardNode(), nullptr);
    int width = 1, height = 1;
    Scene()->GetViewportSize(RENDER_SCENE_TARGET, &width, &height);
    EXPECT_EQ(width, 0) << "the viewport is gone";
    // Without a board node the movements do nothing.
    View().TurnBoard(10.0f);
    View().RotateBoard(10.0f);
    View().MoveBoard(1.0f);
}

// The target stands on a floor of its grid's cells, as the board does: the
// board's floor for a grid 4 by 4 cells, in the view's scene, its top under
// the bottom cells and its middle under the grid's (as meshes.xml puts the
// main board's); it comes and goes with the blocks. A grid size without a
// floor shows the blocks alone.
TEST_F(TargetShapeViewTest, TheTargetStandsOnAFloorOfItsGridsCells)
{
    const stTestBoard target = {"4,3,4", {{13}, {14}, {29}}, ""};
    WriteLevel(1, PAIR, target);
    ASSERT_NE(StartLevel(1), nullptr);
    CModelKit* floor = View().GetFloor();
    ASSERT_NE(floor, nullptr);
    EXPECT_STREQ(floor->GetObject()->GetName(), L"TargetViewFloor4x4");
    QuorrelGames::tagPOINT3D at;
    floor->GetPosition(&at);
    EXPECT_FLOAT_EQ(at.x, -0.5f);
    EXPECT_FLOAT_EQ(at.y, 0.5f);
    EXPECT_FLOAT_EQ(at.z, 0.5f);
    EXPECT_TRUE(floor->GetObject()->IsVisible());
    Stage()->Show(false);
    EXPECT_FALSE(floor->GetObject()->IsVisible());
    Stage()->Show(true);
    EXPECT_TRUE(floor->GetObject()->IsVisible());
    View().Release();
    EXPECT_EQ(View().GetFloor(), nullptr);

    WriteLevel(2, PAIR, TARGET);
    ASSERT_NE(StartLevel(2), nullptr);
    EXPECT_EQ(View().GetFloor(), nullptr) << "no floor is described for 3 by 3 cells";
}

// The floor is named across by deep, and stands under the middle of the
// bottom layer's cells, whichever way the target is longer.
TEST_F(TargetShapeViewTest, ATargetThatIsNotSquareStandsOnTheFloorOfItsSize)
{
    const struct
    {
        const char* gridSize;
        const wchar_t* floor;
    } cases[] = {
        {"4,3,5", L"TargetViewFloor4x5"},
        {"5,3,4", L"TargetViewFloor5x4"},
        {"5,2,5", L"TargetViewFloor5x5"},
    };
    int level = 1;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.gridSize);
        WriteLevel(level, PAIR, {c.gridSize, {{0}, {1}}, ""});
        ASSERT_NE(StartLevel(level), nullptr);
        ++level;
        CModelKit* floor = View().GetFloor();
        ASSERT_NE(floor, nullptr);
        EXPECT_STREQ(floor->GetObject()->GetName(), c.floor);

        const CBlockGrid& grid = *View().GetGrid();
        const int across = grid.GetRowSize();
        const int deep = grid.GetCellCount() / grid.GetSlabSize();
        QuorrelGames::tagPOINT3D sum(0.0f, 0.0f, 0.0f);
        for (int z = 0; z < deep; ++z)
            for (int x = 0; x < across; ++x)
            {
                QuorrelGames::tagPOINT3D cell;
                ASSERT_TRUE(grid.GetSlotPosition(x + grid.GetSlabSize() * z, &cell));
                sum.x += cell.x;
                sum.y += cell.y;
                sum.z += cell.z;
            }
        const float cells = static_cast<float>(across * deep);
        QuorrelGames::tagPOINT3D at;
        floor->GetPosition(&at);
        EXPECT_FLOAT_EQ(at.x, sum.x / cells);
        EXPECT_FLOAT_EQ(at.y, sum.y / cells - grid.GetBlockSize() / 2.0f) << "its top under the bottom cells";
        EXPECT_FLOAT_EQ(at.z, sum.z / cells);
        Factory().ReleaseStage();
    }
}

TEST_F(TargetShapeViewTest, WithoutItsCameraSizeOrBlocksTheLevelCannotBePlayed)
{
    const struct
    {
        const char* what;
        std::string sections;
    } cases[] = {
        {"no camera",
         "<TargetShapeView position='790,10' size='200,150'/>" + BoardSections("TargetBlocks", "target", TARGET)},
        {"no size", "<TargetShapeView position='790,10' size='0,0'/><TargetShapeViewCamera StartPosition='0,0,0'/>" +
                        BoardSections("TargetBlocks", "target", TARGET)},
        {"no blocks",
         "<TargetShapeView position='790,10' size='200,150'/><TargetShapeViewCamera StartPosition='0,0,0'/>" +
             BoardSections("TargetBlocks", "target", {"3,2,3", {}, ""})},
    };
    int level = 1;
    for (const auto& c : cases)
    {
        WriteLevelFile(level, "<Level><CameraSystem StartPosition='0,0,0'/>" +
                                  BoardSections("BlockArrangement", "block", PAIR) + c.sections + "</Level>");
        testing::internal::CaptureStderr();
        Levels().SetStartLevel(level);
        ASSERT_TRUE(Levels().Advance());
        Frames(2);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(Stage(), nullptr) << c.what;
        ++level;
    }
}
}
