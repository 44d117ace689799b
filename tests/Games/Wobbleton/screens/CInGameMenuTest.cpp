/*
 * Tests the in-game menu pushed over a running level. The tests check which widgets the menu shows
 * for each level and play mode, how its buttons set the factory's pending switch, and that the
 * level beneath stays paused and muted until the menu closes. SetUp loads a drifting route, the
 * menu's widgets and the UI, and gives the store progress before any test runs. MenuOver queues
 * the menu and a level, switches to the level and updates it once, and only then pushes the menu,
 * so a live level is always beneath it. Looping tests release the level at the end of each pass so
 * the next pass can queue it afresh.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/CRenderer.h"
#include "foundation/CRouteKit.h"
#include "foundation/CSceneMarshal.h"
#include "foundation/CSoundHub.h"
#include "foundation/IRenderParticles.h"
#include "foundation/KeyCodes.h"
#include "Games/Wobbleton/core/CGameStateFactory.h"
#include "Games/Wobbleton/core/CGameTimerManager.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/screens/CInGameMenu.h"
#include "Games/Wobbleton/screens/ScreenParts.h"
#include "Modules/SoundHub/CSoundHubInstance.h"
#include "tests/Games/Wobbleton/screens/ScreenFixture.h"

namespace
{
// These are the widgets expected on every opening of the menu and gone after it exits. The
// choose-level button is kept apart because whether it shows depends on the level and play mode.
const wchar_t* const MENU[] = {L"ingamemenu_background",     L"ingamemenu_heading_text",   L"ingamemenu_resume_button",
                               L"ingamemenu_restart_button", L"ingamemenu_options_button", L"ingamemenu_quit_button"};

class CInGameMenuTest : public CScreenFixture
{
protected:
    void SetUp() override
    {
        CScreenFixture::SetUp();
        // A route of the level's scene, and the menu.
        Screens("<route.drift start='0,0,0' end='100,0,0' duration='100000'/>\n" + InGameMenuWidgets() + UIWidgets());
        // StartUI comes after Screens so the UI binds the widgets just declared.
        StartUI();
        StoreWithProgress(1, 1);
    }

    // The menu pushed over a live level state of that id, as the HUD's menu
    // button or Escape pushes it.
    CGameState& MenuOver(int levelId, int playMode)
    {
        // The menu is queued before the level. It is pushed only after the level has been switched
        // to and updated, so the level is current beneath it.
        Factory().QueueState(GAME_STATE_IN_GAME_MENU, PLAY_MODE_STORY);
        Factory().QueueState(levelId, playMode);
        Factory().SwitchTo(levelId);
        Factory().Update(0.0f);
        // The menu is pushed rather than switched to, so the level state stays beneath it and is
        // active again once the menu leaves.
        Factory().GetStateManager().PushState(GAME_STATE_IN_GAME_MENU);
        return *LiveState(GAME_STATE_IN_GAME_MENU);
    }

    // The cast assumes that the sound hub's interface is a CSoundHubInstance, the only type that
    // exposes IsMuted here.
    static bool Muted() { return static_cast<CSoundHubInstance*>(CSoundHub().GetInterface())->IsMuted(); }
};

TEST_F(CInGameMenuTest, TheLevelListIsOfferedOnlyOverAFreePlayStage)
{
    // There is one row per level and play mode, and only a stage in free play offers the level
    // list.
    struct
    {
        int level;
        int playMode;
        bool offered;
    } cases[] = {{GAME_STATE_STAGE, PLAY_MODE_FREEPLAY, true},
                 {GAME_STATE_STAGE, PLAY_MODE_STORY, false},
                 {GAME_STATE_CRAZY_COLLECTS, PLAY_MODE_FREEPLAY, false}};
    for (const auto& level : cases)
    {
        CGameState& menu = MenuOver(level.level, level.playMode);
        for (const wchar_t* name : MENU)
            EXPECT_TRUE(Visible(name)) << TestSupport::Narrow(name);
        EXPECT_TRUE(Visible(L"mute_control"));
        // The level and mode are streamed with the failure because all three rows run in one test.
        EXPECT_EQ(Visible(L"ingamemenu_chooselevel_button"), level.offered) << level.level << " " << level.playMode;
        if (level.offered)
        {
            // Choosing a level queues a switch to the free-play state, which GetPendingSwitch
            // reads, instead of leaving at once.
            ClickWidget(L"ingamemenu_chooselevel_button");
            EXPECT_EQ(Factory().GetPendingSwitch(), GAME_STATE_FREE_PLAY);
        }
        // Exit hides every menu widget, including the choose-level button and the mute control, so
        // the next row starts from a bare screen.
        menu.Exit();
        for (const wchar_t* name : MENU)
            EXPECT_FALSE(Visible(name)) << TestSupport::Narrow(name);
        EXPECT_FALSE(Visible(L"ingamemenu_chooselevel_button"));
        EXPECT_FALSE(Visible(L"mute_control"));
        // Releasing the level lets the next row queue a level state again.
        Factory().ReleaseState(level.level);
    }
}

TEST_F(CInGameMenuTest, EscapeClosesTheMenuAndTheLevelGoesOnWithItsSounds)
{
    CGameState& menu = MenuOver(GAME_STATE_STAGE, PLAY_MODE_STORY);
    CGameState& stage = *Factory().GetCurrentLevelState();
    // Opening the menu both pauses the level and mutes the sound.
    EXPECT_TRUE(stage.IsPaused());
    EXPECT_TRUE(Muted());
    // The first key is consumed while the menu stays open; only the next key closes it.
    EXPECT_TRUE(menu.OnKeyDown(30)) << "every key stops at the menu";
    EXPECT_TRUE(menu.IsActive());
    EXPECT_TRUE(menu.OnKeyDown(1));
    // Closing by key reverses what pushing did: the level is unpaused and active again, and the
    // sound is unmuted.
    EXPECT_FALSE(menu.IsActive());
    EXPECT_FALSE(stage.IsPaused());
    EXPECT_TRUE(stage.IsActive());
    EXPECT_FALSE(Muted());
    EXPECT_FALSE(Visible(L"ingamemenu_background"));
}

// While the menu is open nothing of the level moves: the game's clock, the
// scene's objects (all but the widgets) and the particles' clock stand
// still; every way out of the menu lets them go on from there.
TEST_F(CInGameMenuTest, TheLevelStandsStillUntilTheMenuCloses)
{
    CRouteKit route;
    // The route object is registered for updates so the scene's Update moves it along its route,
    // from x 0 toward 100.
    ASSERT_TRUE(ScreenParts::CreateObject(L"drift", route.GetObject(), OBJECT_UPDATE));
    IRenderParticles* particles = CRenderer().GetParticles();
    ASSERT_NE(particles, nullptr);
    // One frame advances the fixture's clock by ms and runs the scene's update with the same step
    // in seconds, so 1000 ms gives 1.0f.
    auto frame = [this](int ms)
    {
        Wait(ms);
        CSceneMarshal().GetInterface()->Update(FRAME_PHASE_UPDATE, static_cast<float>(ms) / 1000.0f);
    };
    // Only x is read because the route runs along x alone.
    auto where = [&route]
    {
        QuorrelGames::tagPOINT3D at;
        route.GetCurrentPosition(&at);
        return at.x;
    };
    struct stWayOut
    {
        const char* name;
        std::function<void(CGameState&)> leave;
    };
    // The quit path also updates the factory once, so its pending switch is carried out before the
    // clocks are checked.
    const stWayOut WAYS_OUT[] = {
        {"Escape", [](CGameState& menu) { menu.OnKeyDown(KEY_ESCAPE); }},
        {"resume", [this](CGameState&) { ClickWidget(L"ingamemenu_resume_button"); }},
        {"quit",
         [this](CGameState&)
         {
             ClickWidget(L"ingamemenu_quit_button");
             Factory().Update(0.0f);
         }},
    };
    for (const stWayOut& way : WAYS_OUT)
    {
        SCOPED_TRACE(way.name);
        route.Reset();
        route.Start(100000);
        // Each pass restarts the route and moves it 100 ms, so it is under way before the menu
        // opens.
        frame(100);
        CGameState& menu = MenuOver(GAME_STATE_STAGE, PLAY_MODE_STORY);
        // The two clocks and the route's x are read just after the menu opens; a full second under
        // the menu must leave all three unchanged.
        const std::uint32_t gameTime = CGameTimerManager::GetTime();
        const std::uint32_t particleTime = particles->GetTime();
        const float at = where();
        frame(1000);
        EXPECT_EQ(CGameTimerManager::GetTime(), gameTime);
        EXPECT_EQ(particles->GetTime(), particleTime);
        EXPECT_FLOAT_EQ(where(), at);

        way.leave(menu);
        EXPECT_FALSE(menu.IsActive());
        frame(1000);
        // After leaving, one second adds exactly 1000 to each clock, so time resumes from where it
        // stood and skips the second spent under the menu.
        EXPECT_EQ(CGameTimerManager::GetTime(), gameTime + 1000);
        EXPECT_EQ(particles->GetTime(), particleTime + 1000);
        EXPECT_GT(where(), at);
        Factory().ReleaseState(GAME_STATE_STAGE);
    }
}

TEST_F(CInGameMenuTest, ResumeRestartAndQuit)
{
    // The story is set at level 2 so that a restart can be shown to stay on 2.
    Levels().SetStartLevel(2);
    ASSERT_TRUE(Levels().Advance());
    CGameState& menu = MenuOver(GAME_STATE_STAGE, PLAY_MODE_STORY);
    ClickWidget(L"ingamemenu_options_button");
    // Options queues no switch, so the pending switch stays at -1.
    EXPECT_EQ(Factory().GetPendingSwitch(), -1);

    ClickWidget(L"ingamemenu_restart_button");
    // Restart is clicked twice. The first click disables the button, so the second neither
    // restarts again nor moves the level.
    ClickWidget(L"ingamemenu_restart_button");
    EXPECT_EQ(Levels().GetCurrentLevel(), 2) << "level 2 again, once";
    EXPECT_EQ(Factory().GetPendingSwitch(), GAME_STATE_STAGE);
    EXPECT_FALSE(Enabled(L"ingamemenu_restart_button"));

    ClickWidget(L"ingamemenu_quit_button");
    // Quit, clicked after restart, replaces the pending switch with the main menu.
    EXPECT_EQ(Factory().GetPendingSwitch(), GAME_STATE_MAIN_MENU);

    // Resume still closes the menu and unpauses the level even with a switch pending.
    ClickWidget(L"ingamemenu_resume_button");
    EXPECT_FALSE(menu.IsActive());
    EXPECT_FALSE(Factory().GetCurrentLevelState()->IsPaused());
}
}
