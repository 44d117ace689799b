#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "foundation/CRenderer.h"
#include "foundation/IRenderCamera.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/core/IGameInputEventsSink.h"
#include "platform/base/Windows/Window.h"
#include "tests/Games/Wobbleton/gameplay/StageFixture.h"

using QuorrelGames::tagPOINT3D;

namespace
{
enum
{
    KEY_ESCAPE = 1,
    KEY_W = 17,
    KEY_A = 30,
    KEY_S = 31,
    KEY_D = 32,
    KEY_UP = 200,
    KEY_LEFT = 203,
};

const stTestBoard PAIR = {"4,3,4", {{13}, {14}}, ""};
// A target of three blocks: a board of two is never solved.
const stTestBoard NEVER = {"4,3,4", {{1}, {2}, {3}}, ""};

class CInputEvents : public IGameInputEventsSink
{
public:
    void OnCollectSelected(void*) override { events.push_back("Collect"); }
    void OnBlockHighlightSelected(void*) override { events.push_back("Highlight"); }
    void OnBlockSelected(void*) override { events.push_back("Block"); }
    void OnSelectedBlockCannotMove(void*) override {}
    void OnSelectionCancelled() override { events.push_back("Cancelled"); }

    std::vector<std::string> events;
};

class PlayerInputTest : public CStageFixture
{
protected:
    CStage* Start(const std::string& playerInput = "")
    {
        WriteLevel(1, PAIR, NEVER, playerInput);
        CStage* stage = StartLevel(1);
        EXPECT_NE(stage, nullptr);
        Events().Register(GAME_EVENTS_INPUT, &m_input);
        m_events.Take();
        return stage;
    }

    CPlayerInput& Input() { return *Stage()->GetPlayerInput(); }

    tagPOINT3D PivotPosition()
    {
        tagPOINT3D position;
        Scene()->GetNodePosition(Input().GetPivot(), &position, RENDER_SPACE_WORLD);
        return position;
    }

    static HRenderNode CameraNode(int scene)
    {
        CRenderer renderer;
        return renderer.GetCamera()->GetCameraNode(scene);
    }

    static tagPOINT3D WorldPosition(HRenderNode node)
    {
        tagPOINT3D position;
        Scene()->GetNodePosition(node, &position, RENDER_SPACE_WORLD);
        return position;
    }

    // The pivot's turn about the vertical, in degrees.
    float PivotHeading()
    {
        float q[4];
        Scene()->GetNodeOrientation(Input().GetPivot(), q, RENDER_SPACE_WORLD);
        return 2.0f * std::atan2(q[2], q[0]) * 180.0f / 3.14159265f;
    }

    CInputEvents m_input;
};

TEST_F(PlayerInputTest, ThePivotStandsAtTheCameraStartAndCarriesTheCamera)
{
    ASSERT_NE(Start("<CameraSystem StartPosition='0,1,0' RoamFollowOffset='0,12,4' DefaultTightness='4' "
                    "MinPosition='0,0,0' MaxPosition='0,3,0'/>"),
              nullptr);
    ASSERT_NE(Input().GetPivot(), nullptr);
    EXPECT_TRUE(Input().IsStageMode());
    const tagPOINT3D pivot = PivotPosition();
    EXPECT_FLOAT_EQ(pivot.y, 1.0f);
    EXPECT_EQ(Stage()->GetCameraSystem()->GetTrackedNode(), Input().GetPivot());
    const tagPOINT3D camera = WorldPosition(CameraNode(RENDER_SCENE_MAIN));
    EXPECT_NEAR(camera.y, 13.0f, 1e-3f);
    EXPECT_NEAR(camera.z, 4.0f, 1e-3f);
}

// 800 by 600 with 10 pixels from the sides and half of each side in the bands.
TEST_F(PlayerInputTest, PanZonesAndScreenEdgesAtTheirExactPixels)
{
    ASSERT_NE(Start("<PlayerInput RotateSpeed='90' MoveSpeed='2' ScreenPanX='10' ScreenPanY='12' "
                    "MousePanAreaPercentage='50' EnableMousePanning='1'/>"),
              nullptr);
    const CPlayerInput::stPanZones& zones = Input().GetPanZones();
    EXPECT_EQ(zones.left, 10);
    EXPECT_EQ(zones.right, 790);
    EXPECT_EQ(zones.top, 12);
    EXPECT_EQ(zones.bottom, 588);
    EXPECT_EQ(zones.verticalLow, 150);
    EXPECT_EQ(zones.verticalHigh, 450);
    EXPECT_EQ(zones.horizontalLow, 200);
    EXPECT_EQ(zones.horizontalHigh, 600);

    const struct
    {
        int x, y, motion;
    } cases[] = {
        {10, 150, CPlayerInput::MOTION_TURN_NEGATIVE},
        {10, 450, CPlayerInput::MOTION_TURN_NEGATIVE},
        {11, 300, CPlayerInput::MOTION_NONE},
        {10, 149, CPlayerInput::MOTION_NONE},
        {5, 451, CPlayerInput::MOTION_NONE},
        {790, 300, CPlayerInput::MOTION_TURN_POSITIVE},
        {789, 300, CPlayerInput::MOTION_NONE},
        {200, 12, CPlayerInput::MOTION_UP},
        {600, 0, CPlayerInput::MOTION_UP},
        {601, 12, CPlayerInput::MOTION_NONE},
        {400, 13, CPlayerInput::MOTION_NONE},
        {199, 588, CPlayerInput::MOTION_NONE},
        {400, 588, CPlayerInput::MOTION_DOWN},
        {400, 300, CPlayerInput::MOTION_NONE},
    };
    for (const auto& c : cases)
    {
        Input().StopMotion();
        Input().OnMouseMove(c.x, c.y, 0, 0, 0);
        EXPECT_EQ(Input().GetMotion(), c.motion) << c.x << "," << c.y;
    }

    // The middle of the screen stops a turn the edge started; negative
    // coordinates leave the motion alone.
    Input().OnMouseMove(0, 300, 0, 0, 0);
    Input().OnMouseMove(-1, 300, 0, 0, 0);
    EXPECT_EQ(Input().GetMotion(), CPlayerInput::MOTION_TURN_NEGATIVE);
    Input().OnMouseMove(400, 300, 0, 0, 0);
    EXPECT_EQ(Input().GetMotion(), CPlayerInput::MOTION_NONE);

    // A held camera key wins over the edges.
    KeyDown(KEY_W);
    Input().OnMouseMove(0, 300, 0, 0, 0);
    EXPECT_EQ(Input().GetMotion(), CPlayerInput::MOTION_UP);
    KeyUp(KEY_W);
}

// A share past any screen makes bands wider than the screen, a share below
// any makes none; neither wraps round to a band somewhere else.
TEST_F(PlayerInputTest, APanShareOutOfAllRangeGivesBandsThatCoverAllOrNothing)
{
    const struct
    {
        const char* percentage;
        bool covers;
    } cases[] = {{"2147483647", true}, {"99999999", true}, {"-2147483648", false}, {"-99999999", false}};
    ASSERT_NE(Start("<PlayerInput MousePanAreaPercentage='2147483647'/>"), nullptr);
    for (const auto& c : cases)
    {
        // As the load hands the settings over.
        Input().SetPanZones(0, 0, std::stoi(c.percentage));
        const CPlayerInput::stPanZones& zones = Input().GetPanZones();
        if (c.covers)
        {
            EXPECT_TRUE(zones.horizontalLow <= 0 && zones.horizontalHigh >= 800) << c.percentage;
            EXPECT_TRUE(zones.verticalLow <= 0 && zones.verticalHigh >= 600) << c.percentage;
        }
        else
        {
            EXPECT_GT(zones.horizontalLow, zones.horizontalHigh) << c.percentage;
            EXPECT_GT(zones.verticalLow, zones.verticalHigh) << c.percentage;
        }
    }
}

// A margin of the lowest or highest int puts the edges past the screen on
// one side or the other, without wrapping round.
TEST_F(PlayerInputTest, AScreenEdgeMarginOutOfAllRangeStaysOffTheScreen)
{
    ASSERT_NE(Start("<PlayerInput ScreenPanX='-2147483648' ScreenPanY='2147483647'/>"), nullptr);
    const struct
    {
        int panX, panY;
    } cases[] = {{INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}, {INT_MIN, INT_MIN}};
    for (const auto& c : cases)
    {
        Input().SetPanZones(c.panX, c.panY, 50);
        const CPlayerInput::stPanZones& zones = Input().GetPanZones();
        EXPECT_EQ(zones.left, c.panX);
        EXPECT_EQ(zones.top, c.panY);
        EXPECT_EQ(zones.right, c.panX < 0 ? INT_MAX : 800 - c.panX) << c.panX;
        EXPECT_EQ(zones.bottom, c.panY < 0 ? INT_MAX : 600 - c.panY) << c.panY;
    }
}

TEST_F(PlayerInputTest, WithoutMousePanningTheEdgesDoNothing)
{
    ASSERT_NE(Start("<PlayerInput ScreenPanX='10' ScreenPanY='10' MousePanAreaPercentage='50'/>"), nullptr);
    Input().OnMouseMove(0, 300, 0, 0, 0);
    EXPECT_EQ(Input().GetMotion(), CPlayerInput::MOTION_NONE);
}

TEST_F(PlayerInputTest, OneCameraKeyAtATimeAndItsReleaseStopsOnlyItsOwnMotion)
{
    ASSERT_NE(Start(), nullptr);
    KeyDown(KEY_A);
    EXPECT_EQ(Input().GetMotion(), CPlayerInput::MOTION_TURN_NEGATIVE);
    KeyDown(KEY_W);
    EXPECT_EQ(Input().GetMotion(), CPlayerInput::MOTION_UP);
    KeyUp(KEY_A);
    EXPECT_EQ(Input().GetMotion(), CPlayerInput::MOTION_UP);
    KeyUp(KEY_W);
    EXPECT_EQ(Input().GetMotion(), CPlayerInput::MOTION_NONE);
    EXPECT_FALSE(Input().IsKeyHeld());

    // The arrows are camera keys too; other keys are not.
    EXPECT_TRUE(Input().OnKeyDown(KEY_LEFT));
    EXPECT_EQ(Input().GetMotion(), CPlayerInput::MOTION_TURN_NEGATIVE);
    EXPECT_FALSE(Input().OnKeyDown(57));
    EXPECT_EQ(Input().GetMotion(), CPlayerInput::MOTION_TURN_NEGATIVE);
    EXPECT_TRUE(Input().OnKeyUp(KEY_LEFT));
    EXPECT_TRUE(Input().OnKeyDown(KEY_D));
    EXPECT_EQ(Input().GetMotion(), CPlayerInput::MOTION_TURN_POSITIVE);
    EXPECT_TRUE(Input().OnKeyDown(KEY_S));
    EXPECT_EQ(Input().GetMotion(), CPlayerInput::MOTION_DOWN);
}

TEST_F(PlayerInputTest, TurningCarriesTheCameraAndTheTargetBoardAndTheCameraSettles)
{
    ASSERT_NE(Start(), nullptr);
    HRenderNode board = Stage()->GetTargetShapeView()->GetBoardNode();
    KeyDown(KEY_D);
    Run(500);
    KeyUp(KEY_D);
    // 90 degrees a second for half a second.
    EXPECT_NEAR(PivotHeading(), 45.0f, 0.5f);
    float q[4];
    Scene()->GetNodeOrientation(board, q, RENDER_SPACE_WORLD);
    EXPECT_NEAR(2.0f * std::atan2(q[2], q[0]) * 180.0f / 3.14159265f, 45.0f, 0.5f) << "the target view turns along";

    // The camera glides after the follow point and settles there.
    HRenderNode camera = CameraNode(RENDER_SCENE_MAIN);
    HRenderNode follow = Stage()->GetCameraSystem()->GetFollowNode();
    auto distance = [&]()
    {
        const tagPOINT3D a = WorldPosition(camera);
        const tagPOINT3D b = WorldPosition(follow);
        return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
    };
    const float start = distance();
    EXPECT_GT(start, 1.0f);
    Run(500);
    const float later = distance();
    EXPECT_LT(later, start);
    Run(4000);
    EXPECT_LT(distance(), 0.01f);
}

TEST_F(PlayerInputTest, UpRisesToTheTopThenTiltsDownUntiltsFirstThenLowers)
{
    // 2 units and 20 degrees of tilt a second; from 0 up to 1, tilt up to 10.
    ASSERT_NE(Start("<CameraSystem StartPosition='0,0,0' RoamFollowOffset='0,12,4' DefaultTightness='4' "
                    "MinPosition='0,0,0' MaxPosition='0,1,0'/>"
                    "<PlayerInput MoveSpeed='2' RollSpeed='20' TargetRollSpeed='10' MaxRollAmount='10' "
                    "MaxTargetRollAmount='4'/>"),
              nullptr);
    KeyDown(KEY_UP);
    Run(560);
    // Frames of 0.04 units up to 1, then the tilt.
    EXPECT_NEAR(PivotPosition().y, 1.0f, 1e-3f);
    EXPECT_GT(Input().GetRoll(), 0.0f);
    Run(1000);
    EXPECT_FLOAT_EQ(Input().GetRoll(), 10.0f);
    EXPECT_FLOAT_EQ(Input().GetTargetRoll(), 4.0f);
    EXPECT_NEAR(PivotPosition().y, 1.0f, 1e-3f) << "at the top it only tilts";
    KeyUp(KEY_UP);

    KeyDown(KEY_S);
    Frame();
    EXPECT_NEAR(Input().GetRoll(), 9.6f, 1e-3f);
    EXPECT_NEAR(PivotPosition().y, 1.0f, 1e-3f) << "untilting frames do not lower";
    Run(500);
    EXPECT_FLOAT_EQ(Input().GetRoll(), 0.0f);
    EXPECT_FLOAT_EQ(Input().GetTargetRoll(), 0.0f);
    Run(1000);
    EXPECT_LE(PivotPosition().y, 0.0f);
    EXPECT_GT(PivotPosition().y, -0.05f) << "one step past the bottom at most";
}

// The pivot and the target view's board move together, phase by phase: the
// pivot tilts by the roll (upwards, its nose down), the board by the target
// roll, and both rise and fall by the same steps.
TEST_F(PlayerInputTest, TheTargetBoardTiltsAndRisesWithThePivot)
{
    ASSERT_NE(Start("<CameraSystem StartPosition='0,0,0' RoamFollowOffset='0,12,4' DefaultTightness='4' "
                    "MinPosition='0,0,0' MaxPosition='0,1,0'/>"
                    "<PlayerInput MoveSpeed='2' RollSpeed='20' TargetRollSpeed='10' MaxRollAmount='10' "
                    "MaxTargetRollAmount='4'/>"),
              nullptr);
    HRenderNode board = Stage()->GetTargetShapeView()->GetBoardNode();
    // Each node's tilt about its own x axis, in degrees; nothing turns it
    // about another axis here.
    auto pitch = [](HRenderNode node)
    {
        float q[4];
        Scene()->GetNodeOrientation(node, q, RENDER_SPACE_WORLD);
        return 2.0f * std::atan2(q[1], q[0]) * 180.0f / 3.14159265f;
    };
    const float pivotPitch = pitch(Input().GetPivot());
    const float boardPitch = pitch(board);
    const float boardHeight = WorldPosition(board).y;
    const struct
    {
        const char* what;
        int key;
        int ms;
        float height; // the pivot's, and the board's rise
        float pivotTilt;
        float boardTilt;
    } phases[] = {
        {"up lifts both", KEY_UP, 400, 0.8f, 0.0f, 0.0f},
        {"at the top up tilts both to their limits", KEY_UP, 1500, 1.0f, -10.0f, -4.0f},
        {"down first takes some tilt back", KEY_S, 300, 1.0f, -4.0f, -1.0f},
        {"then all of it, then lowers both", KEY_S, 1500, 0.0f, 0.0f, 0.0f},
    };
    for (const auto& p : phases)
    {
        KeyDown(p.key);
        Run(p.ms);
        KeyUp(p.key);
        EXPECT_NEAR(PivotPosition().y, p.height, 0.05f) << p.what;
        EXPECT_NEAR(WorldPosition(board).y - boardHeight, PivotPosition().y, 1e-3f) << p.what;
        EXPECT_NEAR(pitch(Input().GetPivot()) - pivotPitch, p.pivotTilt, 0.05f) << p.what;
        EXPECT_NEAR(pitch(board) - boardPitch, p.boardTilt, 0.05f) << p.what;
    }
}

TEST_F(PlayerInputTest, AutoRotationTurnsAndLowersWithTheKeysOff)
{
    ASSERT_NE(Start("<PlayerInput RotateSpeed='90' AutoRotateSpeed='30' MoveSpeed='2'/>"), nullptr);
    Input().SetAutoRotate(true);
    EXPECT_FALSE(Input().HasCameraControl());
    EXPECT_FALSE(Input().OnKeyDown(KEY_D));
    Run(1000);
    EXPECT_EQ(Input().GetMotion(), CPlayerInput::MOTION_AUTO_ROTATE);
    EXPECT_NEAR(PivotHeading(), -30.0f, 0.5f);
    Input().SetAutoRotate(false);
    EXPECT_EQ(Input().GetMotion(), CPlayerInput::MOTION_NONE);
    EXPECT_TRUE(Input().HasCameraControl());
}

TEST_F(PlayerInputTest, ClicksArePickedByTheirMasks)
{
    ASSERT_NE(Start(), nullptr);
    // Nothing there: no event, not handled.
    int x = 0, y = 0;
    SetCursorPos(2, 2);
    EXPECT_FALSE(Input().OnLeftButtonDown(2, 2, 1));
    EXPECT_TRUE(m_input.events.empty());

    ASSERT_TRUE(ClickBlock(13));
    EXPECT_EQ(m_input.events, std::vector<std::string>({"Block"}));
    ASSERT_TRUE(ClickHighlight(25));
    EXPECT_EQ(m_input.events, std::vector<std::string>({"Block", "Highlight"}));
    m_input.events.clear();

    // While a block swings no block is picked.
    ASSERT_TRUE(ClickBlock(14));
    EXPECT_TRUE(m_input.events.empty());
    Run(1000);
    ASSERT_TRUE(ClickBlock(14));
    EXPECT_EQ(m_input.events, std::vector<std::string>({"Block"}));

    // Kinds a mini-game asks for are reported as picked objects: the selection
    // mark round the clicked block carries the plain flag 1 and lies nearer.
    m_input.events.clear();
    Input().AddPickableKind(1);
    ASSERT_TRUE(Project(SlotPosition(14), x, y));
    SetCursorPos(x, y);
    EXPECT_FALSE(Input().OnLeftButtonDown(x, y, 1));
    EXPECT_EQ(m_events.Take(), std::vector<std::string>({"Picked(1)"}));
    EXPECT_TRUE(m_input.events.empty());
    Input().ClearPickableKinds();
    EXPECT_TRUE(Input().OnLeftButtonDown(x, y, 1));
    EXPECT_EQ(m_input.events, std::vector<std::string>({"Block"}));
    // Without block picking the block is not seen.
    Input().SetBlockPicking(false);
    EXPECT_FALSE(Input().OnLeftButtonDown(x, y, 1));
    EXPECT_EQ(m_input.events, std::vector<std::string>({"Block"}));
    EXPECT_TRUE(m_events.Take().empty());

    // A right click cancels without picking.
    m_input.events.clear();
    EXPECT_TRUE(Input().OnRightButtonDown(x, y, 2));
    EXPECT_EQ(m_input.events, std::vector<std::string>({"Cancelled"}));
}

TEST_F(PlayerInputTest, TheHoverFollowsTheCursorOverTheHighlights)
{
    ASSERT_NE(Start(), nullptr);
    CModelKit& hover = Stage()->GetArrangement()->GetHighlights().GetHover();
    tagPOINT3D tile = SlotPosition(26);
    tile.y -= 0.45f;
    ASSERT_TRUE(MoveMouseTo(tile));
    EXPECT_FALSE(hover.GetObject()->IsVisible()) << "nothing is selected";

    ASSERT_TRUE(ClickBlock(13));
    ASSERT_TRUE(MoveMouseTo(tile));
    EXPECT_TRUE(hover.GetObject()->IsVisible());
    tagPOINT3D at;
    hover.GetPosition(&at);
    EXPECT_FLOAT_EQ(at.x, SlotPosition(26).x);
    EXPECT_FLOAT_EQ(at.z, SlotPosition(26).z);

    // The neighbour block is covered by the highlight on top of it.
    ASSERT_TRUE(MoveMouseTo(SlotPosition(14)));
    hover.GetPosition(&at);
    EXPECT_FLOAT_EQ(at.y, SlotPosition(18).y);
    // Over a block that no highlight covers, or over nothing, it hides.
    tagPOINT3D front = SlotPosition(13);
    front.z += 0.45f;
    ASSERT_TRUE(MoveMouseTo(front));
    EXPECT_FALSE(hover.GetObject()->IsVisible());
    ASSERT_TRUE(MoveMouseTo(tile));
    EXPECT_TRUE(hover.GetObject()->IsVisible());
    SetCursorPos(2, 2);
    Factory().GetStateManager().GetInput().OnMouseMove(2, 2, 0, 0, 0);
    EXPECT_FALSE(hover.GetObject()->IsVisible());
}

TEST_F(PlayerInputTest, AnOverlayStopsTheCameraAndAHeldKeyDoesNotTurnOn)
{
    ASSERT_NE(Start(), nullptr);
    KeyDown(KEY_D);
    Run(200);
    const float heading = PivotHeading();
    EXPECT_GT(heading, 10.0f);
    // Escape opens the in-game menu over the stage; the D key's release goes
    // to the menu.
    KeyDown(KEY_ESCAPE);
    EXPECT_TRUE(Stage()->IsPaused());
    EXPECT_EQ(Input().GetMotion(), CPlayerInput::MOTION_NONE);
    Run(500);
    EXPECT_FLOAT_EQ(PivotHeading(), heading);
    Factory().GetStateManager().PopState(GAME_STATE_IN_GAME_MENU);
    Run(500);
    EXPECT_FLOAT_EQ(PivotHeading(), heading) << "nothing turns once the menu has gone";
}

TEST_F(PlayerInputTest, ReleasedItLetsTheCameraGoAndFreesThePivot)
{
    ASSERT_NE(Start(), nullptr);
    HRenderNode pivot = Input().GetPivot();
    Input().Release();
    EXPECT_EQ(Input().GetPivot(), nullptr);
    EXPECT_EQ(Stage()->GetCameraSystem()->GetTrackedNode(), nullptr);
    EXPECT_FALSE(Scene()->IsNodeInScene(pivot));
    // Without a pivot nothing moves and nothing fails.
    const tagPOINT3D angles(1, 2, 3);
    Input().RotatePivot(&angles, RENDER_SPACE_LOCAL);
    KeyDown(KEY_D);
    Run(100);
}
}
