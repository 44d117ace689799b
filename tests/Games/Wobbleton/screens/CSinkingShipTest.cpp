/*
 * Tests two ship mini-games that share their water. In the sinking ship, each item that lands
 * raises the water until the ship sinks, and surviving the duration wins. The flooding ship
 * instead sends a bottle drifting in along a route when time runs out, and clicking the bottle
 * once it has arrived wins. Each test builds a package from Ship and Panel, starts the mini-game
 * through the fixture, and clicks the start button to leave the entry panel before play. The tests
 * cover the water, the rocking, the single store record of a completed interval, sounds, panels,
 * the in-game menu, and the messages given when a package cannot load.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/KeyCodes.h"
#include "Games/Wobbleton/core/CGameEvents.h"
#include "Games/Wobbleton/core/CGameStateInput.h"
#include "Games/Wobbleton/core/CGameStore.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/screens/CFloodingShip.h"
#include "Games/Wobbleton/screens/CSinkingShip.h"
#include "platform/base/Utils/CRandomNumber.h"
#include "platform/base/Windows/MessageBox.h"
#include "platform/base/Utils/LoadFailure.h"
#include "tests/Games/Wobbleton/screens/IntervalFixture.h"

using QuorrelGames::tagPOINT3D;

namespace
{
// The ship's meshes are the game's own: the sea, the cage (1 by 1.4 by 1,
// standing on its origin), the parrot and the bottle.
class CSinkingShipTest : public CIntervalFixture
{
protected:
    void SetUp() override
    {
        CIntervalFixture::SetUp();
        FreshStore();
        // Sets up the level manager so the interval played is recorded as level 4 and the next
        // level, as the tests expect, is 5.
        Levels().SetStartLevel(4);
        Levels().Advance();
    }

    // Gives a ship's entry and exit panels, named with the ship's prefix, plus the three buttons
    // both ships share. ExitShown counts the exit panel as shown only when both its background and
    // heading are visible.
    static std::string Panel(const std::string& ship)
    {
        std::string widgets;
        for (const char* image : {"_entry_background", "_exit_background"})
            widgets += Widget("image", ship + image, 100, 100, 600, 300);
        for (const char* text :
             {"_entry_heading_text", "_entry_description_text", "_exit_heading_text", "_exit_description_text"})
            widgets += Widget("text", ship + text, 0, 0);
        return widgets + Widget("button", "shipstage_start_button", 100, 500, 100, 40) +
               Widget("button", "shipstage_mainmenu_button", 250, 500, 100, 40) +
               Widget("button", "shipstage_nextlevel_button", 400, 500, 100, 40);
    }

    // The ship's sea at height 0.5 and its settings; the water rises by 1 and
    // the ship sinks past 3.
    static std::string Ship(const std::string& section, int durationMs, const std::string& more = "",
                            const std::string& maxRockAngle = "10")
    {
        // A rise of 1 per drop with a maximum of 3 sinks the ship on the fourth landing. The water
        // mesh sits at 0.5, so water level n puts the surface at 0.5 + n. With a duration of 1000
        // ms the tests count 50 frames to run the time out, and 30 frames for the 600 ms fail
        // wait.
        return "<" + section + " duration='" + std::to_string(durationMs) +
               "' waterRiseLevelPerDrop='1' maxWaterLevel='3' maxRockAngle='" + maxRockAngle +
               "' rockSpeed='100' "
               "failDuration='600'/>\n<mesh.Water mesh='Water.mesh' pos='0,0.5,0'/>\n" +
               more;
    }

    CSinkingShip* StartSinkingShip(int durationMs = 20000, const std::string& more = "",
                                   const std::string& maxRockAngle = "10")
    {
        // The sinking ship adds the cage and the parrot to the shared settings. The parrot's
        // random animations wait 100000 ms, far longer than any test runs.
        Package("SinkingShip", Ship("SinkingShip", durationMs,
                                    "<mesh.cage mesh='Cage.mesh' pos='2,0,1'/>\n"
                                    "<mascot.parrot mesh='TestParrot' idleAnim='3' randomAnims='3' "
                                    "minRandomDuration='100000' maxRandomDuration='100000'/>\n"
                                    "<mesh.TestParrot mesh='Parrot.mesh' animation1='Flap,1,0,0' "
                                    "animation2='Droop,1,0,0' animation3='Perch,1,0,1'/>\n" +
                                        Panel("sinkingship") + more,
                                    maxRockAngle));
        return StartMiniGame<CSinkingShip>(GAME_STATE_SINKING_SHIP);
    }

    CGameEvents& Events() { return *m_game->GetGameContext()->GetEvents(); }

    bool ExitShown(const std::string& ship = "sinkingship")
    {
        return Visible(TestSupport::Wide(ship + "_exit_background").c_str()) &&
               Visible(TestSupport::Wide(ship + "_exit_heading_text").c_str());
    }
};

TEST_F(CSinkingShipTest, ItemsLandOnTheWaterAndOnTheCagesRoof)
{
    CSinkingShip* ship = StartSinkingShip();
    ASSERT_NE(ship, nullptr);
    CWaterLevel& water = ship->GetWater();
    EXPECT_FLOAT_EQ(water.GetHeight(), 0.5f);
    const tagPOINT3D coin(0.5f, 0.25f, 0.5f); // its reach beside the cage: (1 + 0.5) / 2
    // An item lands on the sea at or below 0.5 and is placed at 0.5. Over the cage it lands within
    // 0.75 of the centre (2, 1) on x and z, at or below y 1.5, and is placed on the roof at 1.4.
    // So 2.75 and 1.25 on x, and 0.25 on z, are just inside, while 2.875 on x and 1.875 on z are
    // outside.
    const struct
    {
        tagPOINT3D at;
        bool lands;
        float height;
    } cases[] = {
        {tagPOINT3D(-5.0f, 0.6f, 0.0f), false, 0.0f},  // above the sea
        {tagPOINT3D(-5.0f, 0.5f, 0.0f), true, 0.5f},   // on it
        {tagPOINT3D(-5.0f, -3.0f, 0.0f), true, 0.5f},  // below it
        {tagPOINT3D(2.25f, 1.4f, 1.25f), true, 1.4f},  // on the roof
        {tagPOINT3D(2.75f, 1.0f, 1.0f), true, 1.4f},   // at the roof's edge, reach included
        {tagPOINT3D(1.25f, 1.0f, 0.25f), true, 1.4f},  // at the far corner
        {tagPOINT3D(2.875f, 1.0f, 1.0f), false, 0.0f}, // beside the cage
        {tagPOINT3D(2.0f, 1.5f, 1.0f), false, 0.0f},   // still above the roof
        {tagPOINT3D(2.0f, 1.0f, 1.875f), false, 0.0f}, // behind the cage
    };
    for (const auto& c : cases)
    {
        float height = 0.0f;
        EXPECT_EQ(water.Collide(&coin, &c.at, &height, nullptr), c.lands) << c.at.x << "," << c.at.y << "," << c.at.z;
        if (c.lands)
        {
            EXPECT_FLOAT_EQ(height, c.height) << c.at.x << "," << c.at.y << "," << c.at.z;
        }
    }
    // Raise adds to the height: 0.5 + 1 = 1.5.
    water.Raise(1.0f);
    EXPECT_FLOAT_EQ(water.GetHeight(), 1.5f);
}

// With a rise of 1 and a maximum of 3 the ship sinks on the fourth item to
// land, which still raises the water; then the game is lost after its wait.
TEST_F(CSinkingShipTest, TheWaterRisesWithEveryLandingUntilTheShipSinks)
{
    // The game-over screen is the game's own: its widgets load before the ship's package.
    Settings(Widget("image", "gameover_background", 200, 150, 400, 300) +
             Widget("button", "gameover_restart_button", 300, 250, 200, 50) +
             Widget("button", "gameover_main_menu_button", 300, 350, 200, 50) +
             Widget("text", "gameover_heading_text", 0, 0, 60, 30, "text='Out of time' sunktext='Sunk'"));
    CSinkingShip* ship = StartSinkingShip();
    ASSERT_NE(ship, nullptr);
    // Starting plays the pre-interval sound and shows the entry panel. The start button hides the
    // panel and starts the music, the dripping and the parrot's squawk.
    EXPECT_EQ(TakeSounds(), std::vector<std::string>({"General_PreInterval"}));
    EXPECT_TRUE(ship->IsPanelShown());
    EXPECT_TRUE(Visible(L"sinkingship_entry_background"));
    EXPECT_TRUE(Visible(L"shipstage_start_button"));
    ClickWidget(L"shipstage_start_button");
    EXPECT_FALSE(ship->IsPanelShown());
    EXPECT_TRUE(ship->IsPlaying());
    for (const wchar_t* sound : {L"FloodSinkShip_Music", L"FloodSinkShip_DrippingWater", L"FloodSinkShip_ParrotSquark"})
        EXPECT_TRUE(Playing(sound));
    TakeSounds();

    // Each of the first three landings raises the level by 1, taking the surface to 3.5. The
    // fourth passes the maximum of 3, sinks the ship and still lifts the surface to 4.5.
    for (int i = 1; i <= 3; ++i)
    {
        Events().FireCollectCollided(1);
        EXPECT_FLOAT_EQ(ship->GetWaterLevel(), static_cast<float>(i));
        EXPECT_FALSE(ship->IsSunk());
    }
    EXPECT_FLOAT_EQ(ship->GetWater().GetHeight(), 3.5f);
    Events().FireCollectCollided(1);
    EXPECT_TRUE(ship->IsSunk());
    EXPECT_FLOAT_EQ(ship->GetWaterLevel(), 4.0f);
    EXPECT_FLOAT_EQ(ship->GetWater().GetHeight(), 4.5f);
    // On sinking, the music and squawk stop while the dripping goes on, the menu button hides, and
    // the parrot has no pause timer (-1). One frame later the parrot plays animation 0 with one
    // more queued.
    EXPECT_EQ(TakeSounds(), std::vector<std::string>({"FloodSinkShip_ShipFlooded", "FloodSinkShip_ParrotDrown"}));
    EXPECT_FALSE(Playing(L"FloodSinkShip_Music"));
    EXPECT_FALSE(Playing(L"FloodSinkShip_ParrotSquark"));
    EXPECT_TRUE(Playing(L"FloodSinkShip_DrippingWater"));
    EXPECT_FALSE(Visible(L"menubutton"));
    EXPECT_EQ(ship->GetParrot().GetPauseTimerId(), -1);
    Frames(1);
    EXPECT_EQ(ship->GetParrot().GetCurrentAnimation(), 0) << "the fright, then the fall";
    EXPECT_EQ(ship->GetParrot().GetQueuedCount(), 1);

    // After sinking, further landings leave the level at 4. After the 30-frame fail wait the ship
    // pauses under the game-over screen, whose heading shows the sunktext attribute rather than
    // its text. No exit panel shows and the ship is not completed.
    Events().FireCollectCollided(1);
    EXPECT_FLOAT_EQ(ship->GetWaterLevel(), 4.0f) << "once sunk, nothing more lands";
    EXPECT_FALSE(ship->IsPaused());
    Frames(30);
    EXPECT_TRUE(ship->IsPaused()) << "under the game-over screen";
    EXPECT_TRUE(Visible(L"gameover_heading_text"));
    EXPECT_EQ(Text(L"gameover_heading_text"), "Sunk") << "the ship went down; the time did not run out";
    EXPECT_FALSE(Playing(L"FloodSinkShip_DrippingWater"));
    EXPECT_FALSE(ExitShown());
    EXPECT_FALSE(ship->IsCompleted());
}

TEST_F(CSinkingShipTest, SurvivingUntilTheTimeRunsOutWins)
{
    // 50 frames run out the 1000 ms, so the ship wins despite one landing, and the interval is
    // recorded and saved at once.
    CSinkingShip* ship = StartSinkingShip(1000);
    ASSERT_NE(ship, nullptr);
    ClickWidget(L"shipstage_start_button");
    Events().FireCollectCollided(1);
    TakeSounds();
    Frames(50);
    EXPECT_TRUE(ship->IsCompleted());
    // Kept at once, before the exit panel can be left.
    EXPECT_TRUE(Store().IsIntervalCompleted(4));
    EXPECT_NE(WrittenStore().find("IntervalsCompleted='4'"), std::string::npos);
    // With the file gone, any later save would make WrittenStore non-empty, so the final check
    // shows that the next-level button writes nothing.
    RemoveStoreFile();
    EXPECT_FALSE(ship->IsPlaying());
    EXPECT_TRUE(ExitShown());
    EXPECT_EQ(TakeSounds(), std::vector<std::string>({"General_PostInterval"}));
    for (const wchar_t* sound : {L"FloodSinkShip_Music", L"FloodSinkShip_DrippingWater", L"FloodSinkShip_ParrotSquark"})
        EXPECT_FALSE(Playing(sound));
    EXPECT_FALSE(Visible(L"menubutton"));
    // After the win the rocking stops, so five frames leave the angle unchanged.
    const float angle = ship->GetRockAngle();
    Frames(5);
    EXPECT_EQ(ship->GetRockAngle(), angle) << "the sea is calm again";

    Key(KEY_ESCAPE);
    EXPECT_FALSE(ship->IsPaused()) << "the exit panel shows";
    Frames(100);
    ASSERT_TRUE(Enabled(L"shipstage_nextlevel_button"));
    ClickWidget(L"shipstage_nextlevel_button");
    EXPECT_TRUE(Store().IsIntervalCompleted(4));
    EXPECT_EQ(WrittenStore(), "") << "recorded once: the next-level button saves nothing more";
    EXPECT_EQ(Levels().GetCurrentLevel(), 5);
}

TEST_F(CSinkingShipTest, ReturnRunsTheClockOutWhereAllowed)
{
    // LevelQuickComplete='1' in the package lets Return set the remaining time to 1, so the next
    // frame completes the ship and shows the exit panel.
    CSinkingShip* ship = StartSinkingShip(60000, "<General LevelQuickComplete='1'/>");
    ASSERT_NE(ship, nullptr);
    ClickWidget(L"shipstage_start_button");
    Key(KEY_RETURN);
    EXPECT_EQ(ship->GetRemainingTime(), 1);
    Frames(1);
    EXPECT_TRUE(ship->IsCompleted());
    EXPECT_TRUE(ExitShown());
}

TEST_F(CSinkingShipTest, NothingLandsWhilePausedAndNoWaitOutlivesTheShip)
{
    CSinkingShip* ship = StartSinkingShip();
    ASSERT_NE(ship, nullptr);
    ClickWidget(L"shipstage_start_button");
    Key(KEY_ESCAPE);
    ASSERT_TRUE(ship->IsPaused());
    // A landing while the in-game menu pauses the ship leaves the water at 0. Once the menu is
    // popped, four landings sink the ship and start its fail timer.
    Events().FireCollectCollided(1);
    EXPECT_FLOAT_EQ(ship->GetWaterLevel(), 0.0f);
    Factory().GetStateManager().PopState(GAME_STATE_IN_GAME_MENU);
    for (int i = 0; i < 4; ++i)
        Events().FireCollectCollided(1);
    ASSERT_TRUE(ship->IsSunk());
    ASSERT_NE(ship->GetFailTimer(), -1);
    // Switching to the main menu and updating the factory removes the ship. Waiting 1000 ms, past
    // the 600 ms fail wait, must find no ship sound playing and no entry panel shown.
    Factory().SwitchTo(GAME_STATE_MAIN_MENU);
    Factory().Update(0.0f);
    EXPECT_EQ(LiveState(GAME_STATE_SINKING_SHIP), nullptr);
    Wait(1000);
    for (const wchar_t* sound : {L"FloodSinkShip_Music", L"FloodSinkShip_DrippingWater", L"FloodSinkShip_ParrotSquark"})
        EXPECT_FALSE(Playing(sound));
    EXPECT_FALSE(Visible(L"sinkingship_entry_background"));
}

// The angle swings between limits drawn anew each update from half the
// maximum to the maximum, and turns once it has passed one.
// One panel at a time: neither Escape nor the HUD's menu button opens the
// in-game menu over the entry or the exit panel; in play either opens it.
TEST_F(CSinkingShipTest, TheMenuOpensInPlayButNeverOverAPanel)
{
    // Each way of asking for the menu gets a new ship. Over the entry panel the menu stays shut;
    // in play it opens and pauses the ship. After 51 frames, past the 1000 ms duration, the exit
    // panel shows and the menu stays shut again.
    for (EMenuWay way : {MENU_BY_ESCAPE, MENU_BY_BUTTON})
    {
        SCOPED_TRACE(way == MENU_BY_ESCAPE ? "Escape" : "the menu button");
        CSinkingShip* ship = StartSinkingShip(1000);
        ASSERT_NE(ship, nullptr);
        AskForTheMenu(way);
        EXPECT_FALSE(MenuShown()) << "over the entry panel";
        EXPECT_FALSE(ship->IsPaused());
        EXPECT_TRUE(Visible(L"sinkingship_entry_background"));

        ClickWidget(L"shipstage_start_button");
        AskForTheMenu(way);
        EXPECT_TRUE(MenuShown()) << "in play";
        EXPECT_TRUE(ship->IsPaused());
        ClickWidget(L"ingamemenu_resume_button");
        ASSERT_FALSE(ship->IsPaused());

        Frames(51);
        ASSERT_TRUE(ExitShown());
        AskForTheMenu(way);
        EXPECT_FALSE(MenuShown()) << "over the exit panel";
        EXPECT_FALSE(ship->IsPaused());
        EXPECT_TRUE(ExitShown());
    }
}

TEST_F(CSinkingShipTest, TheShipRocksBetweenRandomLimits)
{
    CSinkingShip* ship = StartSinkingShip();
    ASSERT_NE(ship, nullptr);
    ClickWidget(L"shipstage_start_button");
    // rockSpeed 100 over 0.02 s gives 2-degree steps, and CTestRandom returns the listed values as
    // the drawn limits. With limit 5 the angle falls to -6, past -5, and turns. From the fifth
    // update the limit is 10, so the angle passes 6 without turning and climbs to 12, past 10.
    // Each draw asks for 5 to 10, which is half the maximum of 10 up to the maximum.
    QuorrelGames::CTestRandom random({5, 5, 5, 5, 10, 10, 10, 10, 10, 10, 10, 10});
    std::vector<float> angles;
    for (int i = 0; i < 12; ++i)
    {
        ship->Rock(0.02f); // steps of 2 degrees
        angles.push_back(ship->GetRockAngle());
    }
    EXPECT_EQ(angles, std::vector<float>({-2, -4, -6, -4, -2, 0, 2, 4, 6, 8, 10, 12}));
    ASSERT_GE(random.GetDraws().size(), 12u);
    EXPECT_EQ(random.GetDraws()[0].min, 5);
    EXPECT_EQ(random.GetDraws()[0].max, 10);
}

// An amplitude no whole number holds rocks between the ends of the range,
// and one that is no number at all not beyond 0; the ship rocks on by its
// steps either way.
struct stRockCase
{
    // The maxRockAngle text put in the package, and the low and high bounds the first random draw
    // must be given.
    const char* maxRockAngle;
    int low, high;
};

class CSinkingShipRockTest : public CSinkingShipTest, public testing::WithParamInterface<stRockCase>
{
};

TEST_P(CSinkingShipRockTest, AnAmplitudeOutOfAllRangeRocksWithinWholeNumbers)
{
    // Two steps of 2 degrees keep the angle within 4 whatever the limits. Only the bounds of the
    // first draw are checked against the case: nan gives 0 for both, huge positive values give
    // INT_MAX for both, and huge negative values give INT_MIN for both.
    CSinkingShip* ship = StartSinkingShip(20000, "", GetParam().maxRockAngle);
    ASSERT_NE(ship, nullptr);
    ClickWidget(L"shipstage_start_button");
    QuorrelGames::CTestRandom random({0, 0});
    ship->Rock(0.02f);
    ship->Rock(0.02f);
    ASSERT_GE(random.GetDraws().size(), 2u);
    EXPECT_EQ(random.GetDraws()[0].min, GetParam().low);
    EXPECT_EQ(random.GetDraws()[0].max, GetParam().high);
    EXPECT_LE(std::fabs(ship->GetRockAngle()), 4.0f) << "two steps of 2 degrees";
}

INSTANTIATE_TEST_SUITE_P(Amplitudes, CSinkingShipRockTest,
                         testing::Values(stRockCase{"nan", 0, 0}, stRockCase{"inf", INT_MAX, INT_MAX},
                                         stRockCase{"-inf", INT_MIN, INT_MIN}, stRockCase{"1e20", INT_MAX, INT_MAX},
                                         stRockCase{"-1e20", INT_MIN, INT_MIN}));

// The ship rocks the view: the camera hangs on the player input's pivot,
// which every rocking step turns; the player's camera keys turn nothing here.
TEST_F(CSinkingShipTest, TheRockingTurnsTheViewAndTheCameraKeysDoNot)
{
    // The ship's player input has a pivot and no camera control, so key A sets no motion. After
    // start, one rocking step must change the pivot's orientation.
    CSinkingShip* ship = StartSinkingShip();
    ASSERT_NE(ship, nullptr);
    CPlayerInput& input = *ship->GetPlayerInput();
    ASSERT_NE(input.GetPivot(), nullptr);
    EXPECT_FALSE(input.HasCameraControl());
    Factory().GetStateManager().GetInput().OnKeyDown(KEY_A);
    EXPECT_EQ(input.GetMotion(), CPlayerInput::MOTION_NONE);
    Factory().GetStateManager().GetInput().OnKeyUp(KEY_A);

    ClickWidget(L"shipstage_start_button");
    const std::vector<float> before = PivotOrientation(*ship);
    ship->Rock(0.02f);
    EXPECT_NE(PivotOrientation(*ship), before);
}

// A left mini-game stays live until the factory's next update: until then
// the game's frames must not move it, nor its view over the next screen.
TEST_F(CSinkingShipTest, ALeftShipRocksNoMore)
{
    CSinkingShip* ship = StartSinkingShip();
    ASSERT_NE(ship, nullptr);
    ClickWidget(L"shipstage_start_button");
    const std::vector<float> start = PivotOrientation(*ship);
    ship->Update(0.05f);
    ASSERT_NE(PivotOrientation(*ship), start) << "a ship being played rocks";

    // After Exit the ship is still the live state until the factory updates. Five updates of 0.05
    // s must then leave both the angle and the pivot unchanged.
    ship->Exit();
    ASSERT_EQ(LiveState(GAME_STATE_SINKING_SHIP), ship);
    const float angle = ship->GetRockAngle();
    const std::vector<float> left = PivotOrientation(*ship);
    for (int i = 0; i < 5; ++i)
        ship->Update(0.05f);
    EXPECT_FLOAT_EQ(ship->GetRockAngle(), angle);
    EXPECT_EQ(PivotOrientation(*ship), left);
}

class CFloodingShipTest : public CSinkingShipTest
{
protected:
    // Provides three theme screens, each with a picture and a heading, plus the shared background,
    // texts and continue button. After a win the flooding ship shows one by sector, and level 4
    // gets the second, Woods.
    static std::string ThemeScreens()
    {
        std::string sections = "<ThemeScreens themescreen1='Shore' themescreen2='Woods' themescreen3='Peaks'/>\n";
        for (const char* name : {"Shore", "Woods", "Peaks"})
            sections += std::string("<themescreen.") + name + " image='picture_" + name + "' heading='" + name +
                        "'/>\n" + Widget("image", std::string("picture_") + name, 0, 0);
        sections += Widget("image", "themescreen_background", 100, 80, 600, 500);
        for (const char* text :
             {"themescreen_heading_text", "themescreen_desc1_text", "themescreen_desc2_text", "themescreen_desc3_text"})
            sections += Widget("text", text, 0, 0);
        return sections + Widget("button", "ts_continuebutton", 600, 500, 100, 40);
    }

    // The theme screens are the game's own settings: they load before the
    // ship's package.
    CFloodingShip* StartFloodingShip(int durationMs = 1000, bool themeScreens = true, const std::string& more = "")
    {
        // Replaces the settings, so passing false leaves the theme screens out. The package adds
        // the bottle mesh, its 400 ms route from (-8,0,0) to (0,1,0), and the sparkle effect at
        // 0.5 above the bottle.
        Settings(themeScreens ? ThemeScreens() : "");
        Package("FloodingShip", Ship("FloodingShip", durationMs,
                                     "<mesh.sos_mesh mesh='SosBottle.mesh' querymask='5'/>\n"
                                     "<route.sos_path start='-8,0,0' end='0,1,0' control1='-6,0,0' "
                                     "control2='-2,0,0' duration='400'/>\n"
                                     "<particle.sos_effect pos='0,0.5,0'/>\n" +
                                         Panel("floodingship") + more));
        return StartMiniGame<CFloodingShip>(GAME_STATE_FLOODING_SHIP);
    }

    // Picks the bottle's node through the event directly, without clicking the scene.
    void Pick(CFloodingShip* ship) { Events().FireObjectPicked(ship->GetSosMesh().GetNode(), 16); }
};

TEST_F(CFloodingShipTest, TheBottleComesWhenTheTimeIsUpAndClickingItWins)
{
    CFloodingShip* ship = StartFloodingShip();
    ASSERT_NE(ship, nullptr);
    EXPECT_TRUE(Visible(L"floodingship_entry_background")) << "the flooding ship's own panel";
    EXPECT_FALSE(ship->GetSosMesh().GetObject()->IsVisible());
    EXPECT_FALSE(Visible(L"ts_continuebutton"));
    ClickWidget(L"shipstage_start_button");
    EXPECT_FALSE(Playing(L"FloodSinkShip_ParrotSquark")) << "no parrot on this ship";
    // Two landings raise the water to level 2, putting the surface at 2.5. When the time is up the
    // route's end y of 1 is lifted by 2.5 to 3.5, above the water.
    Events().FireCollectCollided(1);
    Events().FireCollectCollided(1);
    TakeSounds();

    Frames(50);
    EXPECT_TRUE(ship->IsTimedOut());
    EXPECT_FALSE(ExitShown("floodingship")) << "no exit panel: the bottle comes instead";
    Frames(1); // the route's first step
    EXPECT_TRUE(ship->IsPlaying()) << "the ship still rocks";
    EXPECT_TRUE(ship->GetSosMesh().GetObject()->IsVisible());
    EXPECT_TRUE(ship->GetSosRoute().IsRunning());
    EXPECT_TRUE(Playing(L"FloodSinkShip_Mystery"));
    EXPECT_FALSE(Playing(L"FloodSinkShip_Music"));
    tagPOINT3D end;
    ship->GetSosRoute().GetEndPoint(&end);
    EXPECT_FLOAT_EQ(end.y, 1.0f + 2.5f) << "above the risen water";

    // A pick while the bottle drifts wins nothing. 25 more frames cover the route's 400 ms, so the
    // bottle rests at (0, 3.5, 0) with the sparkle 0.5 above it. A pick then wins, stops the
    // mystery music, records the interval and shows the Woods theme screen.
    Pick(ship);
    EXPECT_FALSE(ship->IsCompleted()) << "not while it drifts";
    Frames(25);
    ASSERT_FALSE(ship->GetSosRoute().IsRunning());
    EXPECT_TRUE(ship->HasSosArrived());
    tagPOINT3D bottle, sparkle;
    ship->GetSosMesh().GetPosition(&bottle);
    ship->GetSosEffect().GetPosition(&sparkle);
    EXPECT_TRUE(Near(bottle, tagPOINT3D(0.0f, 3.5f, 0.0f), 0.01f));
    EXPECT_TRUE(Near(sparkle, tagPOINT3D(0.0f, 4.0f, 0.0f), 0.01f)) << "at its own offset from the bottle";
    EXPECT_TRUE(ship->GetSosEffect().GetObject()->IsVisible());

    Pick(ship);
    EXPECT_TRUE(ship->IsCompleted());
    EXPECT_FALSE(Playing(L"FloodSinkShip_Mystery"));
    EXPECT_TRUE(Store().IsIntervalCompleted(4)) << "recorded at once";
    EXPECT_NE(WrittenStore().find("IntervalsCompleted='4'"), std::string::npos);
    EXPECT_TRUE(Visible(L"ts_continuebutton"));
    EXPECT_TRUE(Visible(L"picture_Woods")) << "level 4 is in the second sector";
    EXPECT_EQ(Text(L"themescreen_heading_text"), "Woods");

    // Clicking the bottle again wins nothing more, and the theme screens
    // leave without saving it again.
    RemoveStoreFile();
    // With the store file removed, a second pick and two clicks on continue must write nothing.
    // The level still moves to 5, and the ship is gone after the factory's next update.
    Pick(ship);
    ClickWidget(L"ts_continuebutton");
    ClickWidget(L"ts_continuebutton");
    EXPECT_EQ(WrittenStore(), "") << "recorded once";
    EXPECT_EQ(Levels().GetCurrentLevel(), 5);
    Factory().Update(0.0f);
    EXPECT_EQ(LiveState(GAME_STATE_FLOODING_SHIP), nullptr);
    EXPECT_FALSE(Visible(L"ts_continuebutton"));
}

// The player wins with a click on the bottle: the player input picks it as
// the ship's kind of object. A click beside it wins nothing.
TEST_F(CFloodingShipTest, AClickOnTheBottleThatHasArrivedWins)
{
    // The camera looks down at the deck from behind it.
    CFloodingShip* ship = StartFloodingShip(1000, true,
                                            "<CameraSystem DefaultTightness='3' StartPosition='0,4,0' "
                                            "LookAtPosition='0,1,0' RoamFollowOffset='0,2,14' RoamTargetOffset='0,0,0' "
                                            "MinPosition='0,3,0' MaxPosition='0,6,0'/>\n");
    ASSERT_NE(ship, nullptr);
    ClickWidget(L"shipstage_start_button");
    // 76 frames: 50 run out the 1000 ms and the rest cover the bottle's 400 ms route.
    Frames(76);
    ASSERT_TRUE(ship->HasSosArrived());
    tagPOINT3D bottle;
    ship->GetSosMesh().GetPosition(&bottle);
    // A click 1.5 to the side of the bottle must not win, while a click on the bottle itself must.
    ASSERT_TRUE(ClickScene(tagPOINT3D(bottle.x + 1.5f, bottle.y, bottle.z)));
    EXPECT_FALSE(ship->IsCompleted()) << "beside it";
    ASSERT_TRUE(ClickScene(bottle));
    EXPECT_TRUE(ship->IsCompleted());
    EXPECT_TRUE(Store().IsIntervalCompleted(4));
    EXPECT_TRUE(Visible(L"ts_continuebutton"));
}

// The theme screens are the flooding ship's exit panel: the in-game menu
// opens while the bottle drifts in, which is still play, but not over them.
TEST_F(CFloodingShipTest, TheMenuNeverOpensOverTheThemeScreens)
{
    for (EMenuWay way : {MENU_BY_ESCAPE, MENU_BY_BUTTON})
    {
        SCOPED_TRACE(way == MENU_BY_ESCAPE ? "Escape" : "the menu button");
        CFloodingShip* ship = StartFloodingShip();
        ASSERT_NE(ship, nullptr);
        AskForTheMenu(way);
        EXPECT_FALSE(MenuShown()) << "over the entry panel";
        ClickWidget(L"shipstage_start_button");
        Frames(76);
        ASSERT_TRUE(ship->HasSosArrived());
        // Only the Escape round checks that the menu opens while the bottle waits for its click.
        // Both rounds check that the menu stays shut once the pick shows the theme screens.
        if (way == MENU_BY_ESCAPE)
        {
            Key(KEY_ESCAPE);
            EXPECT_TRUE(MenuShown()) << "while the bottle waits for its click";
            ClickWidget(L"ingamemenu_resume_button");
        }
        Pick(ship);
        ASSERT_TRUE(Visible(L"ts_continuebutton"));
        AskForTheMenu(way);
        EXPECT_FALSE(MenuShown()) << "over the theme screens";
        EXPECT_FALSE(ship->IsPaused());
        EXPECT_TRUE(Visible(L"ts_continuebutton"));
    }
}

TEST_F(CFloodingShipTest, TheMysteryEndsWithTheShip)
{
    CFloodingShip* ship = StartFloodingShip();
    ASSERT_NE(ship, nullptr);
    ClickWidget(L"shipstage_start_button");
    // 55 frames are past the time-out, so the mystery music plays. Leaving for the main menu stops
    // it once the factory updates.
    Frames(55);
    ASSERT_TRUE(Playing(L"FloodSinkShip_Mystery"));
    Factory().SwitchTo(GAME_STATE_MAIN_MENU);
    Factory().Update(0.0f);
    EXPECT_FALSE(Playing(L"FloodSinkShip_Mystery"));
}

TEST_F(CFloodingShipTest, TheShipSinksAsTheOtherDoes)
{
    CFloodingShip* ship = StartFloodingShip(20000);
    ASSERT_NE(ship, nullptr);
    ClickWidget(L"shipstage_start_button");
    TakeSounds();
    // Four landings sink this ship as well, with only the flooded sound since there is no parrot,
    // and 30 frames later it pauses.
    for (int i = 0; i < 4; ++i)
        Events().FireCollectCollided(1);
    EXPECT_TRUE(ship->IsSunk());
    EXPECT_EQ(TakeSounds(), std::vector<std::string>({"FloodSinkShip_ShipFlooded"})) << "no parrot to drown";
    Frames(30);
    EXPECT_TRUE(ship->IsPaused());
}

TEST_F(CFloodingShipTest, WithoutItsThemeScreensItDoesNotLoad)
{
    CMessageBoxRecorder messages;
    // Without the theme screens, start returns null and exactly one message box names the missing
    // background.
    EXPECT_EQ(StartFloodingShip(1000, false), nullptr);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, L"The mini-game cannot be loaded: the widget layouts have no widget "
                                           L"\"themescreen_background\"; back to the world map.");
}

// What the flooding ship's package gives that cannot be used is named by the
// package, the section, the key and the value, and the ship does not load:
// the player goes back rather than before a ship whose time is up at once
// under a camera lost far out.
TEST_F(CFloodingShipTest, AShipThatCannotLoadSaysWhy)
{
    const struct
    {
        // Each case either replaces text in the package or, when from is empty, appends a section.
        // The message must name FloodingShip.xml, the section and the key, and in most cases the
        // value.
        const char* from; // in the package as the tests make it; empty: more is added
        const char* to;
        const char* says;
    } cases[] = {
        {"duration='1000'", "duration='1e40'",
         "section \"FloodingShip\", key \"duration\": \"1e40\" is past the bounds of a duration"},
        {"", "<CameraSystem StartPosition='0,4,0' LookAtPosition='1e40,1e40,1e40'/>",
         "section \"CameraSystem\", key \"LookAtPosition\": \"1e40,1e40,1e40\" is past the bounds of a position"},
        {"", "<CameraSystem RoamFollowOffset='1e40,1e40,1e40'/>",
         "section \"CameraSystem\", key \"RoamFollowOffset\": \"1e40,1e40,1e40\""},
        {"failDuration='600'", "failDuration='-600'", "section \"FloodingShip\", key \"failDuration\": \"-600\""},
        {"duration='400'", "duration='86400000'",
         "section \"route.sos_path\", key \"duration\": \"86400000\" is past the bounds of a duration"},
        {"end='0,1,0'", "end='0,1e40,0'", "section \"route.sos_path\", key \"end\": \"0,1e40,0\""},
        {"<mesh.Water mesh='Water.mesh' pos='0,0.5,0'/>", "", "section \"mesh.Water\": missing"},
        {"<mesh.sos_mesh mesh='SosBottle.mesh' querymask='5'/>", "", "section \"mesh.sos_mesh\": missing"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.to);
        Settings(ThemeScreens());
        std::string package = Ship("FloodingShip", 1000,
                                   "<mesh.sos_mesh mesh='SosBottle.mesh' querymask='5'/>\n"
                                   "<route.sos_path start='-8,0,0' end='0,1,0' control1='-6,0,0' "
                                   "control2='-2,0,0' duration='400'/>\n"
                                   "<particle.sos_effect pos='0,0.5,0'/>\n" +
                                       Panel("floodingship"));
        // find takes the first match, and each from string occurs once. "duration='1000'" is only
        // the ship's, and "duration='400'" is only the route's.
        if (*c.from)
            package.replace(package.find(c.from), std::string(c.from).size(), c.to);
        else
            package += c.to;
        Package("FloodingShip", package);
        // The load failure is cleared and stderr captured for each case, so each case's error text
        // is read on its own.
        QuorrelGames::ClearLoadFailure();
        testing::internal::CaptureStderr();
        EXPECT_EQ(StartMiniGame<CFloodingShip>(GAME_STATE_FLOODING_SHIP), nullptr);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find("Error: The mini-game cannot be loaded: "), std::string::npos) << errors;
        EXPECT_NE(errors.find("FloodingShip.xml, " + std::string(c.says)), std::string::npos) << errors;
    }
}
}
