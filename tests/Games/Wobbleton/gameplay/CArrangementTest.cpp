#include <gtest/gtest.h>

#include <algorithm>

#include "Games/Wobbleton/core/IGameInputEventsSink.h"
#include "Games/Wobbleton/gameplay/CBlock.h"
#include "tests/Games/Wobbleton/gameplay/StageFixture.h"

using QuorrelGames::tagPOINT3D;

namespace
{
// Boards of 4 by 3 by 4 cells: slot = x + 4y + 12z; the cells a block may
// enter have x and z of 1 or 2 and y of 0 or 1.
//
// Two generic blocks side by side on the bottom layer, (1,0,1) and (2,0,1).
const stTestBoard PAIR = {"4,3,4", {{13}, {14}}, ""};
// Solved when the block at 13 has gone to 25: (2,0,1) and (1,0,2) are the
// target's (1,0,1) and (0,0,2) one step along x.
const stTestBoard DIAGONAL = {"4,3,4", {{13}, {24}}, ""};
// A tower: the bottom block holds the one on it.
const stTestBoard TOWER = {"4,3,4", {{13}, {17}, {14}}, ""};

// Writes the game-input events down.
class CInputEvents : public IGameInputEventsSink
{
public:
    void OnCollectSelected(void*) override { events.push_back("Collect"); }
    void OnBlockHighlightSelected(void*) override { events.push_back("Highlight"); }
    void OnBlockSelected(void*) override { events.push_back("Block"); }
    void OnSelectedBlockCannotMove(void*) override { events.push_back("CannotMove"); }
    void OnSelectionCancelled() override { events.push_back("Cancelled"); }

    std::vector<std::string> events;
};

class ArrangementTest : public CStageFixture
{
protected:
    CStage* Start(const stTestBoard& board, const stTestBoard& target, const std::string& sections = "")
    {
        WriteLevel(1, board, target, sections);
        CStage* stage = StartLevel(1);
        EXPECT_NE(stage, nullptr);
        if (!stage)
            return nullptr;
        Events().Register(GAME_EVENTS_INPUT, &m_input);
        TakeSounds();
        m_events.Take();
        return stage;
    }

    CArrangement& Board() { return *Stage()->GetArrangement(); }
    int Moves() { return m_game->GetGameUI()->GetHUD()->GetMovesCounter()->GetCount(); }
    bool Visible(CModelKit& mesh) { return mesh.GetObject()->IsVisible(); }

    CInputEvents m_input;
};

TEST_F(ArrangementTest, AClickedBlockShowsItsMovesAndAHighlightClickSwingsItThere)
{
    ASSERT_NE(Start(PAIR, DIAGONAL), nullptr);

    // Off the outer faces and supported: on top of its neighbour (a swing),
    // one step along z (a roll) and diagonally along z and x (a swing).
    ASSERT_TRUE(ClickBlock(13));
    EXPECT_EQ(HighlightedSlots(), std::vector<int>({18, 25, 26}));
    EXPECT_EQ(Board().GetSelectedSlot(), 13);
    EXPECT_TRUE(Board().HasSelection());
    EXPECT_EQ(TakeSounds(), std::vector<std::string>({"General_BlockClickValid"}));
    EXPECT_TRUE(Visible(Board().GetBlockSet().GetValidMark()));
    EXPECT_FALSE(Visible(Board().GetBlockSet().GetInvalidMark()));

    ASSERT_TRUE(ClickHighlight(25));
    // The grid holds the move at once; the block is on its way.
    EXPECT_EQ(Board().GetGrid().GetKind(13), CELL_EMPTY);
    EXPECT_EQ(Board().GetGrid().GetKind(25), CELL_TAKEN);
    EXPECT_TRUE(HighlightedSlots().empty());
    EXPECT_FALSE(Board().HasSelection());
    EXPECT_FALSE(Visible(Board().GetBlockSet().GetValidMark()));
    EXPECT_FALSE(Stage()->GetPlayerInput()->IsBlockPicking()) << "no block is picked while one swings";
    EXPECT_EQ(Moves(), 0);

    Run(1000);
    EXPECT_EQ(BlockSlots(), std::vector<int>({25, 14}));
    tagPOINT3D position;
    Board().GetBlockSet().GetBlock(0)->GetPosition(&position);
    const tagPOINT3D expected = SlotPosition(25);
    EXPECT_NEAR(position.x, expected.x, 1e-4f);
    EXPECT_NEAR(position.y, expected.y, 1e-4f);
    EXPECT_NEAR(position.z, expected.z, 1e-4f);
    EXPECT_EQ(Moves(), 1);
    EXPECT_TRUE(Stage()->GetPlayerInput()->IsBlockPicking());
    EXPECT_TRUE(Board().IsSolved());
    // The solved sound comes as the block lands, before its knock; then the
    // level-solved screen's.
    EXPECT_EQ(TakeSounds(), std::vector<std::string>({"General_BlockSwish", "General_ShapeSolved",
                                                      "General_BlockCollide", "General_LevelSolved"}));
    EXPECT_EQ(m_events.Take(), std::vector<std::string>({"Solved(1)"}));
}

TEST_F(ArrangementTest, AMoveThatLeavesTheShapeUnbuiltIsCountedAndPlaysNoSolvedSound)
{
    ASSERT_NE(Start(PAIR, DIAGONAL), nullptr);
    ASSERT_TRUE(ClickBlock(13));
    ASSERT_TRUE(ClickHighlight(18));
    Run(1000);
    EXPECT_EQ(BlockSlots(), std::vector<int>({18, 14}));
    EXPECT_EQ(Moves(), 1);
    EXPECT_FALSE(Board().IsSolved());
    EXPECT_TRUE(m_events.Take().empty());
    const std::vector<std::string> sounds = TakeSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "General_ShapeSolved"), 0);

    // From the top of its neighbour the block comes down again.
    ASSERT_TRUE(ClickBlock(18));
    EXPECT_NE(std::find(HighlightedSlots().begin(), HighlightedSlots().end(), 13), HighlightedSlots().end());
}

TEST_F(ArrangementTest, ABlockThatHoldsAnotherCannotMove)
{
    ASSERT_NE(Start(TOWER, DIAGONAL), nullptr);
    ASSERT_TRUE(ClickBlock(14));
    EXPECT_FALSE(HighlightedSlots().empty());
    m_input.events.clear();

    // The bottom of the tower, clicked on its front below the top block:
    // free cells around it, but the top would fall.
    tagPOINT3D front = SlotPosition(13);
    front.y -= 0.2f;
    front.z += 0.45f;
    ASSERT_TRUE(ClickAt(front));
    // The board hears the click first and tells the hub at once.
    EXPECT_EQ(m_input.events, std::vector<std::string>({"CannotMove", "Block"}));
    EXPECT_EQ(TakeSounds(), std::vector<std::string>({"General_BlockClickValid", "General_BlockClickInvalid"}));
    EXPECT_TRUE(HighlightedSlots().empty()) << "the old selection's highlights vanish";
    EXPECT_TRUE(Visible(Board().GetBlockSet().GetInvalidMark()));
    EXPECT_FALSE(Visible(Board().GetBlockSet().GetValidMark()));
    EXPECT_EQ(Board().GetSelectedSlot(), 13);

    // The highlights' slots were cleared: a click that reaches one moves nothing.
    Events().FireBlockHighlightSelected(Board().GetHighlights().GetHighlight(0).mesh.GetNode());
    Run(500);
    EXPECT_EQ(BlockSlots(), std::vector<int>({13, 17, 14}));
    EXPECT_EQ(Moves(), 0);
}

TEST_F(ArrangementTest, ARightClickOrANodeOfNoBlockOfTheBoardChangesTheSelection)
{
    ASSERT_NE(Start(PAIR, DIAGONAL), nullptr);
    ASSERT_TRUE(ClickBlock(13));
    ASSERT_FALSE(HighlightedSlots().empty());

    // A block of the target view is no block of the board.
    Events().FireBlockSelected(Stage()->GetTargetShapeView()->GetBlockSet()->GetBlock(0)->GetNode());
    EXPECT_EQ(Board().GetSelectedSlot(), -1);
    EXPECT_TRUE(Board().HasSelection()) << "the block that could move stays selected";

    // Clicking the selected block again draws its highlights again.
    ASSERT_TRUE(ClickBlock(13));
    EXPECT_EQ(HighlightedSlots(), std::vector<int>({18, 25, 26}));

    RightClick();
    EXPECT_TRUE(HighlightedSlots().empty());
    EXPECT_FALSE(Board().HasSelection());
    EXPECT_EQ(Board().GetSelectedSlot(), -1);
    EXPECT_FALSE(Visible(Board().GetBlockSet().GetValidMark()));
    EXPECT_TRUE(Board().GetValidMoves().GetSize() == 0);
}

TEST_F(ArrangementTest, WithInputOffClicksAreIgnoredAndWhenInactiveAMoveIsNotCounted)
{
    ASSERT_NE(Start(PAIR, DIAGONAL), nullptr);
    Board().SetInputEnabled(false);
    ASSERT_TRUE(ClickBlock(13));
    EXPECT_TRUE(HighlightedSlots().empty());
    EXPECT_TRUE(TakeSounds().empty());
    Board().SetInputEnabled(true);

    // Time runs out in the middle of a swing: it completes, uncounted, and
    // picking stays off.
    ASSERT_TRUE(ClickBlock(13));
    ASSERT_TRUE(ClickHighlight(25));
    Board().SetActive(false);
    Run(1000);
    EXPECT_EQ(BlockSlots(), std::vector<int>({25, 14}));
    EXPECT_EQ(Moves(), 0);
    EXPECT_FALSE(Stage()->GetPlayerInput()->IsBlockPicking());
    EXPECT_TRUE(m_events.Take().empty());
}

TEST_F(ArrangementTest, TheMoveEffectFollowsTheSwingingBlock)
{
    Settings("<particle.BlockMoveEffect rate='20' lifetime='0.5' burst='0'/>");
    ASSERT_NE(Start(PAIR, DIAGONAL), nullptr);
    CSparkKit& effect = Board().GetMoveEffect();
    ASSERT_NE(effect.GetObject(), nullptr);
    ASSERT_TRUE(ClickBlock(13));
    ASSERT_TRUE(ClickHighlight(25));
    EXPECT_TRUE(effect.GetObject()->IsVisible());
    Frames(5);
    tagPOINT3D block, at;
    Board().GetBlockSet().GetBlock(0)->GetPosition(&block);
    effect.GetPosition(&at);
    EXPECT_FLOAT_EQ(at.x, block.x);
    EXPECT_FLOAT_EQ(at.y, block.y);
    EXPECT_FLOAT_EQ(at.z, block.z);
}

TEST_F(ArrangementTest, UnallowedLooksAreHandedToTheBlocksOfThatLook)
{
    // Standard blocks of looks 3 and 4; look 3 may not stand next to 4 or 5.
    const stTestBoard looks = {"4,3,4",
                               {{13, 3, 3}, {14, 3, 4}},
                               "BlockTypeUnallowedIndexes1='3:4,5' BlockTypeUnallowedIndexes2='7' "
                               "BlockTypeUnallowedIndexes3='4:5:6'"};
    ASSERT_NE(Start(looks, DIAGONAL), nullptr);
    CBlockSet& blocks = Board().GetBlockSet();
    EXPECT_FALSE(blocks.IsTypeAllowedAt(13, 4));
    EXPECT_FALSE(blocks.IsTypeAllowedAt(13, 5));
    EXPECT_TRUE(blocks.IsTypeAllowedAt(13, 6));
    // Entries without exactly two parts are ignored.
    EXPECT_TRUE(blocks.IsTypeAllowedAt(14, 5));
    EXPECT_TRUE(blocks.IsTypeAllowedAt(14, 6));

    // The look-3 block may not go on top of the look-4 one.
    ASSERT_TRUE(ClickBlock(13));
    const std::vector<int> slots = HighlightedSlots();
    EXPECT_EQ(std::find(slots.begin(), slots.end(), 18), slots.end());
}

TEST_F(ArrangementTest, InvalidAndProtectedSlotsAreMarkedOnTheGrid)
{
    const stTestBoard marked = {"4,3,4", {{13}, {14}}, "InvalidBlockSlots='25,26' ProtectedBlockSlots='1'"};
    ASSERT_NE(Start(marked, DIAGONAL), nullptr);
    EXPECT_FALSE(Board().GetGrid().IsUsableSlot(25));
    EXPECT_TRUE(Board().GetGrid().IsProtectedSlot(1));
    ASSERT_TRUE(ClickBlock(13));
    EXPECT_EQ(HighlightedSlots(), std::vector<int>({18}));
}

// The solved test: the board's blocks and the target's, by (x, y, z).
class SolvedTest : public ArrangementTest
{
protected:
    bool Solved(const stTestBoard& board, const stTestBoard& target)
    {
        WriteLevel(1, board, target);
        CStage* stage = StartLevel(1);
        EXPECT_NE(stage, nullptr);
        const bool solved = stage && stage->GetArrangement()->IsSolved();
        // The next level replaces this one.
        Factory().ReleaseStage();
        return solved;
    }
};

TEST_F(SolvedTest, TheShapeMatchesAnywhereOnTheBottomInItsOwnFormAndLooks)
{
    const struct
    {
        const char* what;
        stTestBoard board;
        stTestBoard target;
        bool solved;
    } cases[] = {
        {"in place", {"4,3,4", {{13}, {14}}, ""}, {"4,3,4", {{13}, {14}}, ""}, true},
        {"shifted in x and z", {"4,3,4", {{26}, {14}}, ""}, {"4,3,4", {{12}, {0}}, ""}, true},
        {"on a target board of another size", {"4,3,4", {{13}, {25}}, ""}, {"2,1,2", {{0}, {2}}, ""}, true},
        {"turned", {"4,3,4", {{13}, {14}}, ""}, {"4,3,4", {{13}, {25}}, ""}, false},
        {"one block more", {"4,3,4", {{13}, {14}, {18}}, ""}, {"4,3,4", {{13}, {14}}, ""}, false},
        {"stacked", {"4,3,4", {{13}, {17}}, ""}, {"4,3,4", {{1}, {5}}, ""}, true},
        {"stacked the other way", {"4,3,4", {{13}, {17}}, ""}, {"4,3,4", {{1}, {13}}, ""}, false},
        // Generic and chief blocks match by type, standard ones by look too.
        {"chief in place", {"4,3,4", {{13, 2}, {14, 1}}, ""}, {"4,3,4", {{13, 2}, {14, 1}}, ""}, true},
        {"chief and generic swapped", {"4,3,4", {{13, 1}, {14, 2}}, ""}, {"4,3,4", {{13, 2}, {14, 1}}, ""}, false},
        {"looks in place", {"4,3,4", {{13, 3, 1}, {14, 3, 2}}, ""}, {"4,3,4", {{1, 3, 1}, {2, 3, 2}}, ""}, true},
        {"looks swapped", {"4,3,4", {{13, 3, 2}, {14, 3, 1}}, ""}, {"4,3,4", {{1, 3, 1}, {2, 3, 2}}, ""}, false},
        // Type 0 is what a block without a "type" reads as: an empty cell is
        // never such a block.
        {"type 0 in place", {"4,3,4", {{13, 0}, {14, 0}}, ""}, {"4,3,4", {{13, 0}, {14, 0}}, ""}, true},
        {"type 0 moved off the shape", {"4,3,4", {{13, 0}, {18, 0}}, ""}, {"4,3,4", {{13, 0}, {14, 0}}, ""}, false},
        // A shape cut at the end of a row is no shape: the slot numbers would
        // match one step on, the cells do not.
        {"split across a row's end", {"4,1,3", {{3}, {4}}, ""}, {"4,1,3", {{2}, {3}}, ""}, false},
        // A target off its bottom layer is compared where it stands.
        {"floating target, board in place", {"4,3,4", {{17}, {1}}, ""}, {"4,3,4", {{17}}, ""}, false},
        {"floating target matched in place", {"4,3,4", {{17}}, ""}, {"4,3,4", {{17}}, ""}, true},
        {"floating target, board elsewhere", {"4,3,4", {{18}}, ""}, {"4,3,4", {{17}}, ""}, false},
        {"board floating, target on the bottom", {"4,3,4", {{17}}, ""}, {"4,3,4", {{13}}, ""}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Solved(c.board, c.target), c.solved) << c.what;
}

TEST_F(SolvedTest, AnEmptyTargetIsNeverBuilt)
{
    WriteLevelFile(1, "<Level><CameraSystem StartPosition='0,0,0'/>"
                      "<TargetShapeView position='790,10' size='200,150'/>"
                      "<TargetShapeViewCamera StartPosition='0,0,0'/>" +
                          BoardSections("BlockArrangement", "block", PAIR) +
                          BoardSections("TargetBlocks", "target", PAIR) + "</Level>");
    CStage* stage = StartLevel(1);
    ASSERT_NE(stage, nullptr);
    EXPECT_TRUE(stage->GetArrangement()->IsSolved());
    stage->GetArrangement()->SetTargetBlocks(nullptr);
    EXPECT_FALSE(stage->GetArrangement()->IsSolved());
}
}
