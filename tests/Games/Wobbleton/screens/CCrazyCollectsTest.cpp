/*
 * Exercises the CrazyCollects mini-game and its pygmy controller. The CCrazyCollectsTest fixture
 * starts the whole game from a package holding a grid, three pygmies and the entry and exit
 * panels. It then checks panels, menu, keys, timing and eating as a player meets them, at 20 ms a
 * frame. The CPygmyControllerTest fixture instead builds a CCrazyGrid and a CPygmyController
 * straight from settings and steps them by hand. A scripted CTestRandom chooses squares, facings,
 * chant lengths and neighbours there, to check turning, walking, chanting, collisions, eating and
 * the refusal of bad settings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/CSceneMarshal.h"
#include "foundation/KeyCodes.h"
#include "Games/Wobbleton/core/CGameStateInput.h"
#include "Games/Wobbleton/core/CGameStore.h"
#include "Games/Wobbleton/core/CGameTimerManager.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/gameplay/CCollect.h"
#include "Games/Wobbleton/gameplay/CCollectSystem.h"
#include "Games/Wobbleton/gameplay/CMediaBounds.h"
#include "Games/Wobbleton/screens/CCrazyCollects.h"
#include "Games/Wobbleton/screens/CCrazyGrid.h"
#include "Games/Wobbleton/screens/CPygmyController.h"
#include "platform/base/Utils/CRandomNumber.h"
#include "tests/Games/Wobbleton/screens/IntervalFixture.h"

using QuorrelGames::CTestRandom;
using QuorrelGames::tagPOINT3D;

namespace
{
// Turns degrees into radians for the target placed at 50 degrees in the turning test.
const float PI = 3.14159265f;

// The pygmies are the game's own mesh (0.5 by 1.1 by 0.4, standing on its
// origin); "Crowd" is their section.
std::string Pygmies(int count, const std::string& more = "")
{
    // Gives a pygmy section and the mesh section it names. generic='1' lets several pygmies be
    // made from one mesh section, as the failed-load test shows. The first animation is the chant
    // and the second the walk, which GetCurrentAnimation reports as 0 and 1.
    return "<pygmy.Crowd mesh='TestPygmy' generic='1' maxCharacters='" + std::to_string(count) + "' " + more +
           "/>\n<mesh.TestPygmy mesh='Pygmy.mesh' animation1='Chant,1,0,1' animation2='Walk,1,0,1'/>\n";
}

class CCrazyCollectsTest : public CIntervalFixture
{
protected:
    // These tests begin at level 2 with an empty store, so the next-level button leads to level 3.
    void SetUp() override
    {
        CIntervalFixture::SetUp();
        FreshStore();
        Levels().SetStartLevel(2);
        Levels().Advance();
    }

    static std::string Panel()
    {
        // The fade background shows with either panel, which is why Panels lists it first and both
        // expected patterns start with true.
        std::string widgets = Widget("image", "crazycollects_fade_background", 0, 0, 800, 600);
        for (const char* image : {"crazycollects_entry_background", "crazycollects_exit_background"})
            widgets += Widget("image", image, 100, 100, 600, 300);
        for (const char* text : {"crazycollects_entry_text", "crazycollects_exit_text"})
            widgets += Widget("text", text, 0, 0);
        return widgets + Widget("button", "crazycollects_start_button", 100, 500, 100, 40) +
               Widget("button", "crazycollects_entry_mainmenu_button", 250, 500, 100, 40) +
               Widget("button", "crazycollects_exit_mainmenu_button", 400, 500, 100, 40) +
               Widget("button", "crazycollects_nextlevel_button", 550, 500, 100, 40);
    }

    CCrazyCollects* Start(const std::string& game, const std::string& more = "")
    {
        // The game's own attributes go into the CrazyCollects section, beside three pygmies whose
        // chants are fixed at 5000 ms and a consumption distance of 0.5. more is appended last for
        // extra sections.
        Package("CrazyCollects", "<CrazyCollects " + game + " pygmy='Crowd' consumptiondistance='0.5'/>\n" +
                                     Pygmies(3, "chantDuration='5000,5000'") + Panel() + more);
        return StartMiniGame<CCrazyCollects>(GAME_STATE_CRAZY_COLLECTS);
    }

    // The interval cues played since the last look.
    int Cues()
    {
        // Draining the recorded sounds makes each call count only the cues since the previous
        // call. These tests expect none at all.
        int cues = 0;
        for (const std::string& sound : TakeSounds())
            cues += sound == "General_PreInterval" || sound == "General_PostInterval";
        return cues;
    }

    std::vector<bool> Panels()
    {
        // The order is the fade, the four entry widgets, then the four exit widgets. So the entry
        // pattern reads five trues and four falses, and the exit pattern true, four falses and
        // four trues.
        return {Visible(L"crazycollects_fade_background"),
                Visible(L"crazycollects_entry_background"),
                Visible(L"crazycollects_entry_text"),
                Visible(L"crazycollects_start_button"),
                Visible(L"crazycollects_entry_mainmenu_button"),
                Visible(L"crazycollects_exit_background"),
                Visible(L"crazycollects_exit_text"),
                Visible(L"crazycollects_exit_mainmenu_button"),
                Visible(L"crazycollects_nextlevel_button")};
    }
};

TEST_F(CCrazyCollectsTest, GatherUntilTheTimeRunsOutThenGoOn)
{
    CCrazyCollects* game =
        Start("duration='1000' gridsize='4,3' squaresize='2,2'", "<General LevelQuickComplete='1'/>");
    ASSERT_NE(game, nullptr);
    // A 4 by 3 grid has 12 squares.
    EXPECT_EQ(game->GetGrid().GetSquareCount(), 12);
    ASSERT_EQ(game->GetPygmyController().GetPygmyCount(), 3);
    std::vector<int> squares;
    // Each of the three pygmies holds its own square, marked taken on the grid.
    for (int i = 0; i < 3; ++i)
    {
        const int square = game->GetPygmyController().GetPygmy(i).square;
        ASSERT_NE(square, -1);
        EXPECT_FALSE(game->GetGrid().IsFree(square));
        for (int other : squares)
            EXPECT_NE(square, other) << "one pygmy a square";
        squares.push_back(square);
    }
    EXPECT_EQ(Panels(), std::vector<bool>({true, true, true, true, true, false, false, false, false}));
    EXPECT_TRUE(Enabled(L"crazycollects_start_button"));
    EXPECT_EQ(Cues(), 0) << "no cue";
    EXPECT_TRUE(game->GetWeatherEffect().GetObject()->IsVisible());
    EXPECT_NE(game->GetPygmyController().GetConsumptionTimer(), -1) << "the pygmies eat while shown";
    EXPECT_FALSE(game->IsPanelShown());

    // Escape opens the menu even over the panel; Return finishes nothing.
    Key(KEY_ESCAPE);
    // Escape pauses here even over the entry panel, and popping the menu state closes it again.
    EXPECT_TRUE(game->IsPaused());
    Factory().GetStateManager().PopState(GAME_STATE_IN_GAME_MENU);
    // Return with the quick complete allowed finishes nothing. The 60 frames, 1200 ms, pass the
    // 1000 ms limit while the clock still waits for the start.
    Key(KEY_RETURN);
    Frames(60);
    EXPECT_FALSE(game->IsTimedOut()) << "the clock waits for the start";
    EXPECT_TRUE(Visible(L"crazycollects_entry_background"));

    ClickWidget(L"crazycollects_start_button");
    EXPECT_EQ(Panels(), std::vector<bool>(9, false));
    // 51 frames are 1020 ms, just past the limit of 1000.
    Frames(51);
    EXPECT_TRUE(game->IsTimedOut());
    EXPECT_EQ(Panels(), std::vector<bool>({true, false, false, false, false, true, true, true, true}));
    EXPECT_TRUE(Enabled(L"crazycollects_nextlevel_button")) << "at once";
    EXPECT_EQ(Cues(), 0);

    // Next level advances from 2 to 3 without recording level 2. The update after it removes the
    // game's state.
    ClickWidget(L"crazycollects_nextlevel_button");
    EXPECT_EQ(Levels().GetCurrentLevel(), 3);
    EXPECT_FALSE(Store().IsIntervalCompleted(2)) << "nothing to record";
    EXPECT_FALSE(game->IsCompleted());
    Factory().Update(0.0f);
    EXPECT_EQ(LiveState(GAME_STATE_CRAZY_COLLECTS), nullptr);
}

// The quick complete has nothing to finish here: with it allowed, Return and
// the keypad's Enter during play leave the clock running, the panel away and
// the game unwon, and it ends as always, when its time runs out.

// The in-game menu opens over either panel, as Escape or the HUD's menu
// button asks, but one panel shows at a time: the panel steps aside while
// the menu is up and comes back as it was, its buttons as they were.
TEST_F(CCrazyCollectsTest, ThePanelStepsAsideWhileTheMenuIsUp)
{
    // These are the entry and exit patterns of Panels, as the first test found them.
    const std::vector<bool> entry = {true, true, true, true, true, false, false, false, false};
    const std::vector<bool> exit = {true, false, false, false, false, true, true, true, true};
    for (EMenuWay way : {MENU_BY_ESCAPE, MENU_BY_BUTTON})
    {
        SCOPED_TRACE(way == MENU_BY_ESCAPE ? "Escape" : "the menu button");
        CCrazyCollects* game = Start("duration='1000' gridsize='4,3' squaresize='2,2'");
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(Panels(), entry);
        AskForTheMenu(way);
        EXPECT_TRUE(MenuShown()) << "over the entry panel";
        EXPECT_TRUE(game->IsPaused());
        // All nine panel widgets hide while the menu is up.
        EXPECT_EQ(Panels(), std::vector<bool>(9, false));
        ClickWidget(L"ingamemenu_resume_button");
        EXPECT_FALSE(MenuShown());
        EXPECT_EQ(Panels(), entry);
        EXPECT_TRUE(Enabled(L"crazycollects_start_button"));
        EXPECT_EQ(Cues(), 0) << "it comes back as it was";

        ClickWidget(L"crazycollects_start_button");
        Frames(51);
        ASSERT_EQ(Panels(), exit);
        AskForTheMenu(way);
        EXPECT_TRUE(MenuShown()) << "over the exit panel";
        EXPECT_EQ(Panels(), std::vector<bool>(9, false));
        ClickWidget(L"ingamemenu_resume_button");
        EXPECT_EQ(Panels(), exit);
        EXPECT_TRUE(Enabled(L"crazycollects_nextlevel_button"));
        ClickWidget(L"crazycollects_nextlevel_button");
        EXPECT_EQ(Levels().GetCurrentLevel(), 3) << "the next level as before";
        Factory().Update(0.0f);
        // Going to the next level ended this pass at level 3, so the level is set back to 2 for
        // the second way of asking.
        Levels().SetStartLevel(2);
        Levels().Advance();
    }
}

TEST_F(CCrazyCollectsTest, ReturnFinishesNothingDuringPlay)
{
    CCrazyCollects* game =
        Start("duration='2000' gridsize='4,3' squaresize='2,2'", "<General LevelQuickComplete='1'/>");
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->IsQuickCompleteAllowed());
    ClickWidget(L"crazycollects_start_button");
    // Five frames of 20 ms take 100 ms off the 2000 ms clock.
    Frames(5);
    const int remaining = game->GetRemainingTime();
    ASSERT_LT(remaining, 2000) << "the clock runs";
    // Each key is pressed once, and neither changes the remaining time.
    for (int key : {KEY_RETURN, KEY_PAD_ENTER})
        Key(key);
    EXPECT_EQ(game->GetRemainingTime(), remaining) << "the clock is left alone";
    Frames(5);
    EXPECT_LT(game->GetRemainingTime(), remaining);
    EXPECT_FALSE(game->IsTimedOut());
    EXPECT_FALSE(game->IsCompleted());
    EXPECT_EQ(Panels(), std::vector<bool>(9, false)) << "no exit panel";
    // 100 more frames pass the rest of the limit. Only then does the exit panel show, and the game
    // is still unwon.
    Frames(100);
    EXPECT_TRUE(game->IsTimedOut());
    EXPECT_TRUE(Visible(L"crazycollects_exit_background"));
    EXPECT_FALSE(game->IsCompleted());
}

// The camera keys turn the view over the field: the game hands them to its
// player input, on whose pivot the camera hangs.
TEST_F(CCrazyCollectsTest, TheCameraKeysTurnTheViewOverTheField)
{
    // RotateSpeed 90 gives the player input a turn speed, so five frames with A held turn the
    // pivot.
    CCrazyCollects* game = Start("duration='1000' gridsize='4,3' squaresize='2,2'", "<PlayerInput RotateSpeed='90'/>");
    ASSERT_NE(game, nullptr);
    CPlayerInput& input = *game->GetPlayerInput();
    ASSERT_NE(input.GetPivot(), nullptr);
    EXPECT_TRUE(input.HasCameraControl());
    const std::vector<float> before = PivotOrientation(*game);
    CGameStateInput& keys = Factory().GetStateManager().GetInput();
    // A turns the view negatively while held. On release the motion stops, and five more frames
    // leave the orientation where it was.
    keys.OnKeyDown(KEY_A);
    EXPECT_EQ(input.GetMotion(), CPlayerInput::MOTION_TURN_NEGATIVE);
    Frames(5);
    EXPECT_NE(PivotOrientation(*game), before);
    keys.OnKeyUp(KEY_A);
    EXPECT_EQ(input.GetMotion(), CPlayerInput::MOTION_NONE);
    const std::vector<float> turned = PivotOrientation(*game);
    Frames(5);
    EXPECT_EQ(PivotOrientation(*game), turned);
}

TEST_F(CCrazyCollectsTest, EitherMainMenuButtonLeavesWithoutRecording)
{
    for (const wchar_t* button : {L"crazycollects_entry_mainmenu_button", L"crazycollects_exit_mainmenu_button"})
    {
        // The exit button is reached by pressing start and running out the 100 ms limit in 10
        // frames.
        CCrazyCollects* game = Start("duration='100' gridsize='2,2' squaresize='1,1'");
        ASSERT_NE(game, nullptr);
        // Index 15 is where the two names differ: the 'n' of entry in one and the 'x' of exit in
        // the other. So only the exit pass starts play.
        if (button[15] == L'x')
        {
            ClickWidget(L"crazycollects_start_button");
            Frames(10);
        }
        // A switch to -1 is set before the click, so GetPendingSwitch can only read the main menu
        // if the button asked for it.
        Factory().SwitchTo(-1);
        ClickWidget(button);
        EXPECT_EQ(Factory().GetPendingSwitch(), GAME_STATE_MAIN_MENU);
        Factory().Update(0.0f);
        EXPECT_EQ(LiveState(GAME_STATE_CRAZY_COLLECTS), nullptr);
        EXPECT_EQ(Panels(), std::vector<bool>(9, false));
    }
    // Neither pass recorded level 2.
    EXPECT_FALSE(Store().IsIntervalCompleted(2));
}

// A field that is missing, malformed or without squares is refused with a
// word for the package's author.
TEST_F(CCrazyCollectsTest, AFieldWithoutSquaresIsRefused)
{
    const struct
    {
        const char* keys;
        const char* message;
    } cases[] = {
        {"gridsize='0,3' squaresize='2,2'", "\"gridsize\": the columns and the rows must be more than 0"},
        {"gridsize='4,-2' squaresize='2,2'", "\"gridsize\": the columns and the rows must be more than 0"},
        {"gridsize='4' squaresize='2,2'", "\"gridsize\": missing"},
        {"squaresize='2,2'", "\"gridsize\": missing"},
        {"gridsize='4,3'", "\"squaresize\": missing"},
        {"gridsize='1000,1000' squaresize='2,2'", "\"gridsize\": more squares than a field can hold"},
    };
    for (const auto& c : cases)
    {
        // Each refused start prints a message naming the key and the file CrazyCollects.xml,
        // captured from stderr around the start.
        testing::internal::CaptureStderr();
        EXPECT_EQ(Start(c.keys), nullptr) << c.keys;
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.keys << ": " << errors;
        EXPECT_NE(errors.find("CrazyCollects.xml"), std::string::npos) << errors;
    }
    // A 1 by 1 grid is accepted. With no duration, the game has no time limit.
    CCrazyCollects* game = Start("gridsize='1,1' squaresize='2,2'");
    ASSERT_NE(game, nullptr) << "the packages of the refused loads are gone";
    EXPECT_FALSE(game->HasTimeLimit());
}

class CPygmyControllerTest : public CIntervalFixture
{
protected:
    // The pygmies go before the object manager does.
    void TearDown() override
    {
        m_controller.Release();
        CIntervalFixture::TearDown();
    }

    // A controller on a grid of the size, loaded from the game's settings.
    bool Init(int columns, int rows, const std::string& pygmies)
    {
        // These are settings, not a package: the controller reads the CrazyCollects section and
        // the pygmy section it names.
        Settings("<CrazyCollects pygmy='Crowd' consumptiondistance='0.5'/>\n" + pygmies);
        const float square[2] = {2.0f, 2.0f};
        const int size[2] = {columns, rows};
        // The squares are 2 by 2, so the centres of neighbouring squares are 2 apart.
        m_grid.Init(square, size);
        return m_controller.Init(&m_grid);
    }

    // Returns the signed turn in degrees from the pygmy's facing to its target, positive to the
    // left and negative to the right, as the 50 and -140 below show.
    float Angle(CPygmyController::stPygmy& pygmy) { return m_controller.GetAngleTo(pygmy, &pygmy.target); }

    CCrazyGrid m_grid;
    CPygmyController m_controller;
};

// With a turn speed of 90 and updates of 0.1 s the pygmy turns 9 degrees an
// update; within 20 degrees of its target it faces the target at once.
TEST_F(CPygmyControllerTest, AWalkingPygmyTurnsTowardsItsSquare)
{
    CTestRandom random({5, 0}); // square 5, facing -z
    // A move speed of 0 keeps the pygmy in place so only the turn changes. A 9000 ms chant does
    // not end during this test.
    ASSERT_TRUE(Init(4, 3, Pygmies(1, "characterMoveSpeed='0' characterTurnSpeed='90' chantDuration='9000,9000'")));
    CPygmyController::stPygmy& pygmy = m_controller.GetPygmy(0);
    ASSERT_EQ(pygmy.square, 5);
    tagPOINT3D at;
    pygmy.entity.GetPosition(&at);
    // A target 50 degrees to the left of its facing.
    pygmy.target = tagPOINT3D(at.x - 2.0f * std::sin(50 * PI / 180), 0.0f, at.z - 2.0f * std::cos(50 * PI / 180));
    pygmy.walking = true;
    // The walk is started by hand, with the whole angle to the target left to turn.
    pygmy.remainingTurn = Angle(pygmy);
    ASSERT_NEAR(pygmy.remainingTurn, 50.0f, 0.01f);

    std::vector<float> remaining;
    std::vector<float> angles;
    for (int i = 0; i < 4; ++i)
    {
        // Each step turns 90 × 0.1 = 9 degrees, so 50 goes to 41, 32 and 23. At 23 the next 9
        // would leave 14, within the 20 degrees, so the pygmy snaps to face the target and 0
        // remains.
        m_controller.StepPygmies(0.1f);
        remaining.push_back(pygmy.remainingTurn);
        angles.push_back(Angle(pygmy));
    }
    const std::vector<float> expected = {41.0f, 32.0f, 23.0f, 0.0f};
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR(remaining[i], expected[i], 0.01f) << i;
        EXPECT_NEAR(angles[i], expected[i], 0.01f) << i << ": turned by as much as it counted";
    }
    // Facing the target does not end the walk.
    EXPECT_TRUE(pygmy.walking);

    // Turning the other way works alike: from its new facing, 50 degrees
    // left of -z, a point along +x lies 140 degrees to the right.
    pygmy.target = tagPOINT3D(at.x + 2.0f, 0.0f, at.z);
    pygmy.remainingTurn = Angle(pygmy);
    ASSERT_NEAR(pygmy.remainingTurn, -140.0f, 0.01f);
    // A negative turn is stepped by the same 9 degrees, from -140 to -131.
    m_controller.StepPygmies(0.1f);
    EXPECT_NEAR(pygmy.remainingTurn, -131.0f, 0.01f);
    EXPECT_NEAR(Angle(pygmy), -131.0f, 0.01f);
}

// With a speed of 2 and updates of 0.5 s a pygmy 2.5 from its target steps
// twice and arrives on the third update, exactly on the target, and chants.
TEST_F(CPygmyControllerTest, AWalkingPygmyArrivesAndChantsAgain)
{
    // The pygmy starts on square 0, facing -z.
    CTestRandom random({0, 0});
    // Speed 2 in steps of 0.5 s is 1 unit a step. The 2.5 units take steps of 1, 1 and then the
    // last 0.5, which lands exactly on the target.
    ASSERT_TRUE(Init(4, 3, Pygmies(1, "characterMoveSpeed='2' characterTurnSpeed='90' chantDuration='700,700'")));
    CPygmyController::stPygmy& pygmy = m_controller.GetPygmy(0);
    tagPOINT3D at;
    pygmy.entity.GetPosition(&at);
    pygmy.target = tagPOINT3D(at.x, 0.0f, at.z - 2.5f);
    pygmy.walking = true;
    pygmy.remainingTurn = 0.0f;
    // The chant timer is kept to show that a new one starts on arrival.
    const int chant = pygmy.chantTimer;
    m_controller.StepPygmies(0.5f);
    m_controller.StepPygmies(0.5f);
    tagPOINT3D now;
    pygmy.entity.GetPosition(&now);
    EXPECT_TRUE(Near(now, tagPOINT3D(at.x, 0.0f, at.z - 2.0f), 0.001f)) << "two steps forward";
    EXPECT_TRUE(pygmy.walking);
    m_controller.StepPygmies(0.5f);
    pygmy.entity.GetPosition(&now);
    EXPECT_TRUE(Near(now, pygmy.target, 0.0001f));
    EXPECT_FALSE(pygmy.walking);
    EXPECT_NE(pygmy.chantTimer, -1);
    EXPECT_NE(pygmy.chantTimer, chant) << "a new chant";
    // An update sets the animation, and 0 is the chant.
    m_controller.Update(0.02f);
    EXPECT_EQ(pygmy.entity.GetCurrentAnimation(), 0) << "chanting";
}

// A pygmy's shadow stays under it step by step, not where it started.
TEST_F(CPygmyControllerTest, AWalkingPygmysShadowWalksWithIt)
{
    CTestRandom random({0, 0});
    // The pygmy's mesh section names a shadow mesh section through meshshadow.
    ASSERT_TRUE(Init(4, 3,
                     "<pygmy.Crowd mesh='ShadedPygmy' generic='1' maxCharacters='1' characterMoveSpeed='2' "
                     "characterTurnSpeed='90' chantDuration='700,700'/>\n"
                     "<mesh.ShadedPygmy mesh='Pygmy.mesh' meshshadow='PygmyBlot' animation1='Chant,1,0,1' "
                     "animation2='Walk,1,0,1'/>\n<mesh.PygmyBlot mesh='CharacterShadow.mesh'/>\n"));
    // The newest shadow is the pygmy's: the shadows are numbered in turn.
    IGameObject* shadow = nullptr;
    for (int n = 0; n < 10000; ++n)
    {
        QuorrelGames::qeString name;
        name.Format(L"MeshShadow_%d", n);
        IGameObject* found = nullptr;
        if (CSceneMarshal().GetInterface()->FindObject(name, found))
            shadow = found;
    }
    ASSERT_NE(shadow, nullptr);
    CPygmyController::stPygmy& pygmy = m_controller.GetPygmy(0);
    pygmy.entity.SetVisible(true);
    tagPOINT3D at;
    pygmy.entity.GetPosition(&at);
    pygmy.target = tagPOINT3D(at.x, 0.0f, at.z - 2.5f);
    pygmy.walking = true;
    pygmy.remainingTurn = 0.0f;
    // Two 1-unit steps toward -z. The shadow must then sit 2 units along, with the pygmy.
    m_controller.StepPygmies(0.5f);
    m_controller.StepPygmies(0.5f);
    tagPOINT3D under;
    shadow->GetPosition(&under);
    EXPECT_NEAR(under.x, at.x, 0.001f);
    EXPECT_NEAR(under.z, at.z - 2.0f, 0.001f) << "two steps forward, as the pygmy";
}

TEST_F(CPygmyControllerTest, AtTheEndOfAChantAPygmyWalksToAFreeNeighbour)
{
    // Square 5, facing -z; a chant of 1200 ms; then the second of its free
    // neighbours (4, 6, 1, 9): square 6, to its right.
    CTestRandom random({5, 0, 1200, 1});
    // Chants last between 1000 and 2000 ms, and the scripted 1200 falls inside that range.
    ASSERT_TRUE(Init(4, 3, Pygmies(1, "characterMoveSpeed='1' characterTurnSpeed='90' chantDuration='1000,2000'")));
    CPygmyController::stPygmy& pygmy = m_controller.GetPygmy(0);
    // One update shows the chant animation, 0.
    m_controller.Update(0.02f);
    EXPECT_EQ(pygmy.entity.GetCurrentAnimation(), 0);
    // 1199 ms is one short of the chant.
    Wait(1199);
    EXPECT_FALSE(pygmy.walking);
    Wait(1);
    EXPECT_TRUE(pygmy.walking);
    EXPECT_EQ(pygmy.square, 6);
    EXPECT_EQ(pygmy.chantTimer, -1);
    EXPECT_TRUE(m_grid.IsFree(5)) << "left at once";
    EXPECT_FALSE(m_grid.IsFree(6)) << "taken at once";
    EXPECT_TRUE(Near(pygmy.target, m_grid.GetSquare(6).position));
    // Square 6 lies along +x, to the pygmy's right while it faces -z, so the turn is -90.
    EXPECT_NEAR(pygmy.remainingTurn, -90.0f, 0.01f);
    m_controller.Update(0.02f);
    EXPECT_EQ(pygmy.entity.GetCurrentAnimation(), 1) << "walking";
    // At most 200 updates of 0.05 s, 10 s in all, bound the loop. A 90-degree turn at 90 per
    // second and 2 units at speed 1 fit within it.
    for (int i = 0; i < 200 && pygmy.walking; ++i)
        m_controller.Update(0.05f);
    EXPECT_FALSE(pygmy.walking);
    tagPOINT3D now;
    pygmy.entity.GetPosition(&now);
    EXPECT_TRUE(Near(now, m_grid.GetSquare(6).position, 0.0001f));
}

TEST_F(CPygmyControllerTest, APygmyWithNowhereToGoChantsAgain)
{
    // Two pygmies on a field of two squares: neither can move.
    ASSERT_TRUE(Init(2, 1, Pygmies(2, "chantDuration='500,500'")));
    // Each pygmy's only neighbour is taken by the other.
    const int first = m_controller.GetPygmy(0).chantTimer;
    Wait(500);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_FALSE(m_controller.GetPygmy(i).walking);
        EXPECT_NE(m_controller.GetPygmy(i).chantTimer, -1);
    }
    // The first pygmy has a new chant timer, started when it found nowhere to go.
    EXPECT_NE(m_controller.GetPygmy(0).chantTimer, first);
}

TEST_F(CPygmyControllerTest, PygmiesWithoutASquareStandAsideButStillChant)
{
    // Three pygmies on two squares, so the third gets no square, -1.
    ASSERT_TRUE(Init(2, 1, Pygmies(3, "chantDuration='500,500'")));
    EXPECT_NE(m_controller.GetPygmy(0).square, -1);
    EXPECT_NE(m_controller.GetPygmy(1).square, -1);
    EXPECT_EQ(m_controller.GetPygmy(2).square, -1);
    EXPECT_NE(m_controller.GetPygmy(2).chantTimer, -1);
    Wait(500);
    EXPECT_FALSE(m_controller.GetPygmy(2).walking) << "it has no square to leave";
}

TEST_F(CPygmyControllerTest, ItemsFallingOntoAPygmyLand)
{
    CTestRandom random({0, 0});
    ASSERT_TRUE(Init(4, 3, Pygmies(1, "chantDuration='9000,9000'")));
    tagPOINT3D at;
    m_controller.GetPygmy(0).entity.GetPosition(&at);
    const tagPOINT3D coin(0.5f, 0.1f, 0.6f); // reach: (0.5 + 0.5) / 2 by (0.4 + 0.6) / 2
    const struct
    {
        tagPOINT3D offset;
        bool lands;
    } cases[] = {
        {tagPOINT3D(0.0f, 1.1f, 0.0f), true},     {tagPOINT3D(0.5f, 1.0f, 0.5f), true},
        {tagPOINT3D(0.0f, 1.2f, 0.0f), false},    {tagPOINT3D(0.625f, 1.0f, 0.0f), false},
        {tagPOINT3D(0.0f, 0.5f, -0.625f), false},
    };
    for (const auto& c : cases)
    {
        // The pygmy stands from y 0 to 1.1 and reaches 0.5 in x and z. So y 1.1 and (0.5, 1.0,
        // 0.5) on the edge land, while y 1.2 above the top and 0.625 out in x or z do not.
        const tagPOINT3D position(at.x + c.offset.x, c.offset.y, at.z + c.offset.z);
        float top = 0.0f;
        EXPECT_EQ(m_controller.Collide(&coin, &position, &top, nullptr), c.lands)
            << c.offset.x << "," << c.offset.y << "," << c.offset.z;
        EXPECT_FLOAT_EQ(top, 1.1f) << "the top of the last pygmy tried";
    }
}

TEST_F(CPygmyControllerTest, ThePygmiesEatOnlyWhileShown)
{
    // Two pygmies on four squares, with chants long enough not to end.
    ASSERT_TRUE(Init(2, 2, Pygmies(2, "chantDuration='9000,9000'")));
    EXPECT_EQ(m_controller.GetConsumptionTimer(), -1);
    // Showing starts the consumption timer and shows the meshes. Hiding stops and hides them, and
    // showing again starts a timer again.
    m_controller.Show(true);
    const int first = m_controller.GetConsumptionTimer();
    EXPECT_NE(first, -1);
    EXPECT_TRUE(m_controller.GetPygmy(0).entity.GetMesh()->IsVisible());
    m_controller.Show(false);
    EXPECT_EQ(m_controller.GetConsumptionTimer(), -1);
    EXPECT_FALSE(m_controller.GetPygmy(0).entity.GetMesh()->IsVisible());
    m_controller.Show(true);
    EXPECT_NE(m_controller.GetConsumptionTimer(), -1);
    // Release stops the timer and removes every pygmy.
    m_controller.Release();
    EXPECT_EQ(m_controller.GetConsumptionTimer(), -1);
    EXPECT_EQ(m_controller.GetPygmyCount(), 0);
}

// A controller whose pygmies do not all load stops no timer it never
// started: every chant id starts as none.
TEST_F(CPygmyControllerTest, AFailedLoadStopsNoOtherTimer)
{
    // The timer count before the failed load, compared with the count after it.
    const int timers = CGameTimerManager::GetInstance()->GetTimerCount();
    // Without "generic" the second pygmy's mesh name is taken.
    EXPECT_FALSE(Init(2, 2,
                      "<pygmy.Crowd mesh='TestPygmy' maxCharacters='2'/>\n"
                      "<mesh.TestPygmy mesh='Pygmy.mesh'/>\n"));
    m_controller.Release();
    // Wait(1) runs the timers once more before the count is compared.
    Wait(1);
    EXPECT_EQ(CGameTimerManager::GetInstance()->GetTimerCount(), timers);

    // Two more refusals: a CrazyCollects section with no pygmy key, and a pygmy section with
    // maxCharacters 0.
    CPygmyController noName;
    Settings("<CrazyCollects consumptiondistance='1'/>");
    EXPECT_FALSE(noName.Init(&m_grid));
    CPygmyController noneToMake;
    Settings("<CrazyCollects pygmy='Crowd'/><pygmy.Crowd maxCharacters='0'/>");
    EXPECT_FALSE(noneToMake.Init(&m_grid));
}

// The field's pygmies as the settings give them: each refusal names the
// file, the section, the key and the value.
TEST_F(CPygmyControllerTest, PygmiesThatCannotBeMadeAreNamedByTheirKey)
{
    // Each case gives settings that Init must refuse, and the text its stderr message must hold.
    // For the day-long chant, 86400000 ms is 24 hours.
    const struct
    {
        const char* what;
        std::string settings;
        const char* says;
    } cases[] = {
        {"no pygmy", "<CrazyCollects consumptiondistance='1'/>",
         "section \"CrazyCollects\", key \"pygmy\": missing: the field names its pygmies"},
        {"an empty pygmy", "<CrazyCollects pygmy=''/>", "section \"CrazyCollects\", key \"pygmy\": missing"},
        {"a pygmy of nothing", "<CrazyCollects pygmy='-1'/>",
         "section \"CrazyCollects\", key \"pygmy\": \"-1\" names nothing: the settings have no section "
         "\"pygmy.-1\""},
        {"none to make", "<CrazyCollects pygmy='Crowd'/>" + Pygmies(0),
         "section \"pygmy.Crowd\", key \"maxCharacters\": 0 pygmies: a field holds 1 to 32"},
        {"no count", "<CrazyCollects pygmy='Crowd'/><pygmy.Crowd mesh='TestPygmy' generic='1'/>",
         "section \"pygmy.Crowd\", key \"maxCharacters\": 0 pygmies"},
        {"fewer than none", "<CrazyCollects pygmy='Crowd'/>" + Pygmies(-5),
         "section \"pygmy.Crowd\", key \"maxCharacters\": -5 pygmies"},
        {"chants a day long", "<CrazyCollects pygmy='Crowd'/>" + Pygmies(2, "chantDuration='1000,86400000'"),
         "section \"pygmy.Crowd\", key \"chantDuration\": \"1000,86400000\" is past the bounds of a duration"},
        {"a pygmy without its mesh", "<CrazyCollects pygmy='Crowd'/><pygmy.Crowd maxCharacters='2'/>",
         "section \"pygmy.Crowd\", key \"mesh\": missing"},
        {"pygmies that share a mesh",
         "<CrazyCollects pygmy='Crowd'/><pygmy.Crowd mesh='TestPygmy' maxCharacters='2'/>"
         "<mesh.TestPygmy mesh='Pygmy.mesh'/>",
         "section \"pygmy.Crowd\", key \"mesh\": \"TestPygmy\" is made already"},
    };
    // One 2 by 2 grid of 2-unit squares serves every case.
    const float square[2] = {2.0f, 2.0f};
    const int size[2] = {2, 2};
    m_grid.Init(square, size);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Settings(c.settings);
        // Each case gets a fresh controller, released after its failed Init and before the next
        // case.
        CPygmyController controller;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(controller.Init(&m_grid));
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
        controller.Release();
    }
}

// Once a second each pygmy eats the first item within its reach: one item a
// pygmy.
TEST_F(CCrazyCollectsTest, OnceASecondEachPygmyEatsOneItemNearIt)
{
    // Six scripted draws used while the game places its pygmies. With the spawner's delay added
    // below, the check that none remains shows all were used.
    CTestRandom random({0, 0, 3, 0, 9, 0});
    CCrazyCollects* game =
        Start("gridsize='4,3' squaresize='2,2'",
              "<CollectSystem UsingCollects='1' DropArea='-4,-3,4,3' DropHeight='0'/>\n"
              "<CollectSpawner collectType1='crumb'/>\n"
              "<collectType.crumb collect='Crumb' type='1' maxActive='4' spawndelaytime='100000'/>\n"
              "<collect.Crumb mesh='TestCrumb' lifespan='100000' fallspeed='0' gravity='0'/>\n"
              "<mesh.TestCrumb mesh='GoldCoin.mesh' querymask='4'/>\n<CollectPool cacheLimit='4'/>\n");
    ASSERT_NE(game, nullptr);
    CCollectSystem& collects = *game->GetCollectSystem();
    CPygmyController& pygmies = game->GetPygmyController();
    // Three crumbs are dropped by hand, within maxActive 4. The 100000 ms spawn delay and lifespan
    // keep spawning and expiry out of the count.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(collects.DropCollect(L"Crumb", 1));
    ASSERT_EQ(collects.GetCollectCount(), 3);
    // Two crumbs at the first pygmy's feet, one far from every pygmy.
    tagPOINT3D feet;
    pygmies.GetPygmy(0).entity.GetPosition(&feet);
    // near is 0.3 from the first pygmy's feet, within the 0.5 consumption distance. far is 20
    // units up over the middle of the field.
    const tagPOINT3D near(feet.x + 0.3f, feet.y, feet.z), far(0.0f, 20.0f, 0.0f);
    collects.GetCollect(0)->SetPosition(&feet);
    collects.GetCollect(1)->SetPosition(&near);
    collects.GetCollect(2)->SetPosition(&far);
    // The crumbs' spawner plans its first drop at the first frame, a delay
    // drawn up to "spawndelaytime": the longest, so that no crumb of its own
    // joins these.
    random.Add({100000});
    // 55 frames are 1100 ms, past the first second, so the first pygmy eats one of its two crumbs.
    Frames(55);
    const CTestRandom::stDraw& delay = random.GetDraws().back();
    ASSERT_EQ(random.GetRemaining(), 0);
    ASSERT_EQ(delay.max, 100000) << "the last draw is the spawner's delay";
    ASSERT_EQ(delay.value, 100000);
    ASSERT_NE(collects.GetSpawner()->GetEntry(0).spawnTimerId, -1) << "a drop planned, not due";
    EXPECT_EQ(collects.GetCollectCount(), 2) << "one crumb a pygmy a second";
    // After another second, the second crumb at its feet goes.
    Frames(50);
    EXPECT_EQ(collects.GetCollectCount(), 1);
    // The far crumb is within no pygmy's reach and stays.
    Frames(50);
    EXPECT_EQ(collects.GetCollectCount(), 1) << "out of reach";
}

// Under the in-game menu nothing of the field moves: the pygmies stand where
// they were, the items hang in the air and none is dropped or runs out of
// its lifespan, and the clock stops; resumed, all of it goes on.
TEST_F(CCrazyCollectsTest, NothingOfTheFieldMovesUnderTheMenu)
{
    // A busy field: 100 ms chants keep the pygmies walking, and crumbs fall at 2 from height 30,
    // spawned after delays drawn up to 300 ms. Their 3000 ms lifespan would run out within the
    // four seconds paused below.
    Package(
        "CrazyCollects",
        "<CrazyCollects duration='60000' gridsize='4,3' squaresize='2,2' pygmy='Crowd' consumptiondistance='0'/>\n" +
            Pygmies(3, "chantDuration='100,100'") + Panel() +
            "<CollectSystem UsingCollects='1' DropArea='-4,-3,4,3' DropHeight='30'/>\n"
            "<CollectSpawner collectType1='crumb'/>\n"
            "<collectType.crumb collect='Crumb' type='1' maxActive='10' spawndelaytime='300'/>\n"
            "<collect.Crumb mesh='TestCrumb' lifespan='3000' fallspeed='-2' gravity='0'/>\n"
            "<mesh.TestCrumb mesh='GoldCoin.mesh' querymask='4'/>\n<CollectPool cacheLimit='10'/>\n");
    CCrazyCollects* game = StartMiniGame<CCrazyCollects>(GAME_STATE_CRAZY_COLLECTS);
    ASSERT_NE(game, nullptr);
    ClickWidget(L"crazycollects_start_button");
    // A second of play puts crumbs in the air before the pause.
    Frames(50);
    CCollectSystem& collects = *game->GetCollectSystem();
    ASSERT_GT(collects.GetCollectCount(), 0) << "items in the air";
    // Where everything of the field stands, and the clock.
    auto field = [&]
    {
        // The snapshot holds the crumb count, the remaining time, then every crumb's and every
        // pygmy's position, so any change shows as a different vector.
        std::vector<float> seen = {static_cast<float>(collects.GetCollectCount()),
                                   static_cast<float>(game->GetRemainingTime())};
        tagPOINT3D at;
        for (int i = 0; i < collects.GetCollectCount(); ++i)
        {
            collects.GetCollect(i)->GetPosition(&at);
            seen.insert(seen.end(), {at.x, at.y, at.z});
        }
        for (int i = 0; i < game->GetPygmyController().GetPygmyCount(); ++i)
        {
            game->GetPygmyController().GetPygmy(i).entity.GetPosition(&at);
            seen.insert(seen.end(), {at.x, at.y, at.z});
        }
        return seen;
    };

    Key(KEY_ESCAPE);
    ASSERT_TRUE(game->IsPaused());
    const std::vector<float> paused = field();
    // 200 frames of 20 ms make 4000 ms, longer than the 3000 ms lifespan.
    Frames(200);
    EXPECT_EQ(field(), paused) << "four seconds under the menu";

    ClickWidget(L"ingamemenu_resume_button");
    Frames(1);
    // paused[0] is the crumb count at the pause, so no crumb expired during the 4000 ms under the
    // menu.
    EXPECT_GE(collects.GetCollectCount(), paused[0]) << "none ran out of its lifespan meanwhile";
    Frames(5);
    // After five more frames, something in the field has changed.
    EXPECT_NE(field(), paused) << "resumed";
}

// The program's clock starts at 10000: an eaten item goes at its next frame
// even with a lifespan longer than the ticks since then.
TEST_F(CCrazyCollectsTest, AnEatenItemGoesWhateverItsLifespan)
{
    m_clock.Set(10000);
    CTestRandom random({0, 0});
    // The crumb's lifespan is the longest duration CMediaBounds allows, so within this test only
    // eating can remove it.
    CCrazyCollects* game =
        Start("gridsize='4,3' squaresize='2,2'",
              "<CollectSystem UsingCollects='1' DropArea='-4,-3,4,3' DropHeight='0'/>\n"
              "<CollectSpawner collectType1='crumb'/>\n"
              "<collectType.crumb collect='Crumb' type='1' maxActive='4' spawndelaytime='100000'/>\n"
              "<collect.Crumb mesh='TestCrumb' lifespan='" +
                  std::to_string(CMediaBounds::MAX_DURATION_MS) +
                  "' fallspeed='0' gravity='0'/>\n"
                  "<mesh.TestCrumb mesh='GoldCoin.mesh' querymask='4'/>\n<CollectPool cacheLimit='4'/>\n");
    ASSERT_NE(game, nullptr);
    CCollectSystem& collects = *game->GetCollectSystem();
    ASSERT_TRUE(collects.DropCollect(L"Crumb", 1));
    tagPOINT3D feet;
    game->GetPygmyController().GetPygmy(0).entity.GetPosition(&feet);
    // One crumb is placed at the first pygmy's feet.
    collects.GetCollect(0)->SetPosition(&feet);
    // As in the eating test, the spawner's first delay is drawn at the longest, 100000 ms, so no
    // spawned crumb joins this one.
    random.Add({100000});
    // 55 frames, 1100 ms, pass the first second of eating.
    Frames(55);
    EXPECT_EQ(collects.GetCollectCount(), 0) << "eaten within the second";
}
}
