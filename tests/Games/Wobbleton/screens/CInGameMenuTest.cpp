#include <gtest/gtest.h>

#include <string>

#include "foundation/CSoundHub.h"
#include "Games/Wobbleton/core/CGameStateFactory.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/screens/CInGameMenu.h"
#include "Modules/SoundHub/CSoundHubInstance.h"
#include "tests/Games/Wobbleton/screens/ScreenFixture.h"

namespace
{
const wchar_t* const MENU[] = {L"ingamemenu_background",     L"ingamemenu_heading_text",   L"ingamemenu_resume_button",
                               L"ingamemenu_restart_button", L"ingamemenu_options_button", L"ingamemenu_quit_button"};

class CInGameMenuTest : public CScreenFixture
{
protected:
    void SetUp() override
    {
        CScreenFixture::SetUp();
        Screens(InGameMenuWidgets() + UIWidgets());
        StartUI();
        StoreWithProgress(1, 1);
    }

    // The menu pushed over a live level state of that id, as the HUD's menu
    // button or Escape pushes it.
    CGameState& MenuOver(int levelId, int playMode)
    {
        Factory().QueueState(GAME_STATE_IN_GAME_MENU, PLAY_MODE_STORY);
        Factory().QueueState(levelId, playMode);
        Factory().SwitchTo(levelId);
        Factory().Update(0.0f);
        Factory().GetStateManager().PushState(GAME_STATE_IN_GAME_MENU);
        return *LiveState(GAME_STATE_IN_GAME_MENU);
    }

    static bool Muted() { return static_cast<CSoundHubInstance*>(CSoundHub().GetInterface())->IsMuted(); }
};

TEST_F(CInGameMenuTest, TheLevelListIsOfferedOnlyOverAFreePlayStage)
{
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
        EXPECT_EQ(Visible(L"ingamemenu_chooselevel_button"), level.offered) << level.level << " " << level.playMode;
        if (level.offered)
        {
            ClickWidget(L"ingamemenu_chooselevel_button");
            EXPECT_EQ(Factory().GetPendingSwitch(), GAME_STATE_FREE_PLAY);
        }
        menu.Exit();
        for (const wchar_t* name : MENU)
            EXPECT_FALSE(Visible(name)) << TestSupport::Narrow(name);
        EXPECT_FALSE(Visible(L"ingamemenu_chooselevel_button"));
        EXPECT_FALSE(Visible(L"mute_control"));
        Factory().ReleaseState(level.level);
    }
}

TEST_F(CInGameMenuTest, EscapeClosesTheMenuAndTheLevelGoesOnWithItsSounds)
{
    CGameState& menu = MenuOver(GAME_STATE_STAGE, PLAY_MODE_STORY);
    CGameState& stage = *Factory().GetCurrentLevelState();
    EXPECT_TRUE(stage.IsPaused());
    EXPECT_TRUE(Muted());
    EXPECT_TRUE(menu.OnKeyDown(30)) << "every key stops at the menu";
    EXPECT_TRUE(menu.IsActive());
    EXPECT_TRUE(menu.OnKeyDown(1));
    EXPECT_FALSE(menu.IsActive());
    EXPECT_FALSE(stage.IsPaused());
    EXPECT_TRUE(stage.IsActive());
    EXPECT_FALSE(Muted());
    EXPECT_FALSE(Visible(L"ingamemenu_background"));
}

TEST_F(CInGameMenuTest, ResumeRestartAndQuit)
{
    Levels().SetStartLevel(2);
    ASSERT_TRUE(Levels().Advance());
    CGameState& menu = MenuOver(GAME_STATE_STAGE, PLAY_MODE_STORY);
    ClickWidget(L"ingamemenu_options_button");
    EXPECT_EQ(Factory().GetPendingSwitch(), -1);

    ClickWidget(L"ingamemenu_restart_button");
    ClickWidget(L"ingamemenu_restart_button");
    EXPECT_EQ(Levels().GetCurrentLevel(), 2) << "level 2 again, once";
    EXPECT_EQ(Factory().GetPendingSwitch(), GAME_STATE_STAGE);
    EXPECT_FALSE(Enabled(L"ingamemenu_restart_button"));

    ClickWidget(L"ingamemenu_quit_button");
    EXPECT_EQ(Factory().GetPendingSwitch(), GAME_STATE_MAIN_MENU);

    ClickWidget(L"ingamemenu_resume_button");
    EXPECT_FALSE(menu.IsActive());
    EXPECT_FALSE(Factory().GetCurrentLevelState()->IsPaused());
}
}
