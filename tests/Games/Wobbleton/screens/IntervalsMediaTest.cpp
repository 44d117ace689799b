// A program of its own: the game's own settings, media and mini-game packages
// with the run tree's modules, the game started as the program starts it. The
// settings store keeps the media folder of the first settings it reads, the
// game's own here.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/CKeyRelay.h"
#include "foundation/CPackages.h"
#include "foundation/CRenderer.h"
#include "foundation/CSceneMarshal.h"
#include "foundation/CSoundHub.h"
#include "foundation/ICoreSink.h"
#include "foundation/IRenderGUI.h"
#include "Games/Wobbleton/core/CGame.h"
#include "Games/Wobbleton/core/CGameState.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/screens/CAirBalloonPieces.h"
#include "Games/Wobbleton/screens/CCrazyCollects.h"
#include "Games/Wobbleton/screens/CCutScene.h"
#include "Games/Wobbleton/screens/CFloodingShip.h"
#include "Games/Wobbleton/screens/CInterval.h"
#include "platform/base/Utils/CLibraryLoader.h"
#include "platform/base/Windows/TickCount.h"
#include "tests/Games/Wobbleton/core/TempDataHome.h"
#include "tests/support/TestSupport.h"

namespace
{
// A whole game on the run tree's real settings and modules, started and shut down for each test.
class IntervalsMediaTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Modules are loaded from the run directory; TearDown sets the root back to null.
        QuorrelGames::CLibraryLoader::SetLibraryRoot(TestSupport::Wide(TestSupport::RunDir()).c_str());
        CPackages packages;
        ASSERT_NE(packages.GetInterface(), nullptr);
        // A failed ASSERT here ends SetUp at once, and the test body is skipped.
        ASSERT_TRUE(packages.GetInterface()->Load(L"Games/Wobbleton/Media/settings/settings.xml", true, nullptr));
        CRenderer renderer;
        ASSERT_TRUE(renderer.GetInterface()->Initialise(L"Wobbleton", nullptr, nullptr, true, false, 0));
        // Input is bound to the renderer's window at 800 by 600.
        ASSERT_TRUE(CKeyRelay().GetInterface()->Initialise(renderer.GetWindowHandle(), 800, 600, true));
        ASSERT_TRUE(CSoundHub().GetInterface()->Initialise(renderer.GetWindowHandle()));
        ASSERT_TRUE(CSceneMarshal().GetInterface()->Initialise());
        m_game = std::make_unique<CGame>();
        // A first frame runs before any test, as it does when the program starts.
        ASSERT_TRUE(m_game->Initialise());
        Frame();
    }

    void TearDown() override
    {
        // m_game is null when SetUp stopped before creating it. The modules are shut down either
        // way, in the reverse order of their start.
        if (m_game)
            m_game->Shutdown();
        m_game.reset();
        CSceneMarshal().GetInterface()->Shutdown();
        CSoundHub().GetInterface()->Shutdown();
        CKeyRelay().GetInterface()->Shutdown();
        CRenderer().GetInterface()->Shutdown();
        QuorrelGames::CLibraryLoader::SetLibraryRoot(nullptr);
    }

    void Frame()
    {
        // A fixed 20 ms frame: the clock and the time passed to the updaters agree at 0.02
        // seconds.
        m_clock.Advance(20);
        CSceneMarshal().GetInterface()->Update(FRAME_PHASE_UPDATE, 0.02f);
        m_game->Update(FRAME_PHASE_UPDATE, 0.02f);
    }

    CGameState* Start(int id)
    {
        CGameStateFactory& factory = *m_game->GetStateFactory();
        // The state is queued in story mode and switched to; the frame that follows makes the
        // switch.
        factory.QueueState(id, PLAY_MODE_STORY);
        factory.SwitchTo(id);
        Frame();
        // Null when the state is not live after that frame, as when it failed to load.
        for (int i = 0; i < factory.GetLiveStateCount(); ++i)
            if (factory.GetLiveState(i)->GetID() == id)
                return factory.GetLiveState(i);
        return nullptr;
    }

    static bool Visible(const wchar_t* name)
    {
        auto* gui = CRenderer().GetGUI();
        HGUIWidget widget = gui->FindWidget(name);
        return widget && gui->IsWidgetVisible(widget);
    }

    CTestClock m_clock;
    CTempDataHome m_dataHome;
    std::unique_ptr<CGame> m_game;
};

// Every mini-game loads from its own package with its panel, its level and
// the HUD, and goes when left for the main menu.
TEST_F(IntervalsMediaTest, EveryMiniGameLoadsFromItsPackage)
{
    const struct
    {
        int id;
        const wchar_t* entryPanel;
        bool timed;
    } games[] = {
        {GAME_STATE_CRAZY_COLLECTS, L"crazycollects_entry_background", true},
        {GAME_STATE_SINKING_SHIP, L"sinkingship_entry_background", true},
        {GAME_STATE_FLOODING_SHIP, L"floodingship_entry_background", true},
        {GAME_STATE_AIR_BALLOON_FIRST, L"airballoonfirst_entry_background", true},
        {GAME_STATE_AIR_BALLOON_SECOND, L"airballoonsecond_entry_background", true},
        {GAME_STATE_AIR_BALLOON_THIRD, L"airballoonthird_entry_background", true},
    };
    for (const auto& game : games)
    {
        // Errors printed while the mini-game starts are captured, to check below and to show if
        // the start fails.
        testing::internal::CaptureStderr();
        auto* miniGame = dynamic_cast<CInterval*>(Start(game.id));
        const std::string errors = testing::internal::GetCapturedStderr();
        ASSERT_NE(miniGame, nullptr) << game.id << ": " << errors;
        // Nothing refused and nothing missing (the sound kit may say it has
        // no device).
        for (const char* complaint : {"Wobbleton:", "Renderer:"})
            EXPECT_EQ(errors.find(complaint), std::string::npos) << game.id << ": " << errors;
        EXPECT_TRUE(miniGame->IsActive());
        EXPECT_EQ(miniGame->HasTimeLimit(), game.timed) << game.id;
        EXPECT_TRUE(Visible(game.entryPanel)) << game.id;
        EXPECT_TRUE(Visible(L"menubutton")) << game.id;
        // Each game must use collects and have at least one gold pot and one environment section.
        EXPECT_TRUE(miniGame->GetCollectSystem()->IsUsingCollects()) << game.id;
        EXPECT_GT(miniGame->GetGoldPots()->GetPotCount(), 0) << game.id;
        EXPECT_GT(miniGame->GetEnvironment()->GetSectionCount(), 0) << game.id;
        // The pieces an air-balloon game asks for drop in it.
        if (auto* balloon = dynamic_cast<CAirBalloonPieces*>(miniGame))
        {
            EXPECT_GT(balloon->GetItemGoal(), 0) << game.id;
            EXPECT_TRUE(miniGame->GetCollectSystem()->HasCollectType(balloon->GetCollectType())) << game.id;
        }
        // Twenty frames, 400 ms of game time, run the mini-game before it is left.
        for (int i = 0; i < 20; ++i)
            Frame();
        // Leaving for the main menu must hide the entry panel, so the next game in the loop starts
        // with nothing left over.
        m_game->GetStateFactory()->SwitchTo(GAME_STATE_MAIN_MENU);
        Frame();
        EXPECT_FALSE(Visible(game.entryPanel)) << game.id;
        EXPECT_TRUE(Visible(L"mainmenu_background"));
    }
}

TEST_F(IntervalsMediaTest, TheCrazyCollectsFieldHoldsItsPygmies)
{
    auto* game = dynamic_cast<CCrazyCollects*>(Start(GAME_STATE_CRAZY_COLLECTS));
    ASSERT_NE(game, nullptr);
    // The field has 24 squares, and each of its 5 pygmies holds a square other than -1.
    EXPECT_EQ(game->GetGrid().GetSquareCount(), 24);
    EXPECT_EQ(game->GetPygmyController().GetPygmyCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(game->GetPygmyController().GetPygmy(i).square, -1);
}

// The story's cut scenes, each after its level, with their pictures, routes
// and texts; and the flooding ship's theme screens, one a sector.
TEST_F(IntervalsMediaTest, EveryCutSceneAndThemeScreenIsDescribed)
{
    CLevelManager& levels = *m_game->GetGameContext()->GetLevelManager();
    ASSERT_EQ(levels.GetCutSceneCount(), 4);
    for (int i = 0; i < levels.GetCutSceneCount(); ++i)
    {
        const stCutScene& step = levels.GetCutScene(i);
        // Starting just after a scene's level gives FindNextCutScene a scene to find. id and flag
        // are only its out-parameters, and id is printed on failures.
        levels.SetStartLevel(step.level + 1);
        int id = 0;
        bool flag = false;
        ASSERT_TRUE(levels.FindNextCutScene(id, flag));
        auto* scene = dynamic_cast<CCutScene*>(Start(GAME_STATE_CUT_SCENE));
        ASSERT_NE(scene, nullptr) << id;
        // Each cut scene has three pictures and three routes.
        EXPECT_EQ(scene->GetImageCount(), 3) << id;
        EXPECT_EQ(scene->GetRouteCount(), 3) << id;
        EXPECT_GT(scene->GetDuration(), 0) << id;
        EXPECT_TRUE(Visible(L"cutscene_skipbutton"));
        m_game->GetStateFactory()->SwitchTo(GAME_STATE_MAIN_MENU);
        Frame();
        // Two frames run after the switch before the next cut scene is started.
        Frame();
    }
    auto* ship = dynamic_cast<CFloodingShip*>(Start(GAME_STATE_FLOODING_SHIP));
    ASSERT_NE(ship, nullptr);
    // The flooding ship has one theme screen for each sector the level manager knows.
    EXPECT_EQ(ship->GetScreenCount(), levels.GetSectorCount());
}
}
