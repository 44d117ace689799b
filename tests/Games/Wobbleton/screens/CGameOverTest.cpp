/*
 * Tests the game over and game complete screens through a screen fixture that loads a widget
 * layout, starts the UI and seeds a store. Each test loads a screen, enters it and clicks widgets
 * by name. It then reads widget visibility, enabled state and text, the sounds played, the level
 * manager's current level and the state factory's pending switch. The game complete tests also
 * search the store's written text, which shows what entering that screen saves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Games/Wobbleton/core/CGameStateFactory.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/screens/CGameComplete.h"
#include "Games/Wobbleton/screens/CGameOver.h"
#include "tests/Games/Wobbleton/screens/ScreenFixture.h"

namespace
{
class CGameOverTest : public CScreenFixture
{
protected:
    // The base fixture is set up before the layout is given and the UI is started, and the store
    // is seeded last, so every test starts with both screens' widgets present and a store with
    // progress.
    void SetUp() override
    {
        CScreenFixture::SetUp();
        Screens(Layout());
        StartUI();
        StoreWithProgress(1, 0);
    }

    static std::string Layout()
    {
        return Widget("image", "gameover_background", 200, 150, 400, 300) +
               Widget("button", "gameover_restart_button", 300, 250, 200, 50) +
               Widget("button", "gameover_main_menu_button", 300, 350, 200, 50) +
               Widget("text", "gameover_heading_text", 0, 0, 60, 30, "text='Out of time' sunktext='Sunk'") +
               Widget("image", "game_complete_background", 0, 0, 800, 600) +
               Widget("image", "game_complete_fadebackground", 0, 0, 800, 600) +
               Widget("image", "game_complete_picture", 200, 110, 400, 267) +
               Widget("text", "game_complete_heading_text", 400, 80) + Widget("text", "game_complete_text", 400, 410) +
               Widget("button", "gc_main_menu_button", 300, 450, 200, 50) + UIWidgets();
    }
};

TEST_F(CGameOverTest, RestartReplaysTheLostLevelOnceForADoubleClick)
{
    // Starting at 3 and advancing once makes 3 the current level, which is the level lost here and
    // expected again after the restart.
    Levels().SetStartLevel(3);
    ASSERT_TRUE(Levels().Advance());
    // The stage HUD is shown first, so the check after entering proves that the game over screen
    // hides the menu button.
    m_game->GetGameUI()->GetHUD()->ShowStageHUD(true, true);
    CGameOver over(L"state_gameover");
    ASSERT_TRUE(over.Load());
    // Draining the sounds here leaves only those played by Enter for the comparison.
    TakeSounds();
    over.Enter();
    EXPECT_EQ(TakeSounds(), std::vector<std::string>({"General_LevelFailed"}));
    EXPECT_TRUE(Visible(L"gameover_background"));
    EXPECT_TRUE(Visible(L"gameover_heading_text"));
    EXPECT_EQ(Text(L"gameover_heading_text"), "Out of time") << "no ship went down";
    EXPECT_TRUE(Enabled(L"gameover_restart_button"));
    EXPECT_FALSE(Visible(L"menubutton")) << "the level is lost: its menu would pause this screen";

    // Clearing the pending switch to -1 lets the next check see only the switch that the restart
    // click queues.
    Factory().SwitchTo(-1);
    ClickWidget(L"gameover_restart_button");
    // The second click must change nothing: the level stays 3 instead of moving on, and one switch
    // to the stage is pending.
    ClickWidget(L"gameover_restart_button");
    EXPECT_EQ(Levels().GetCurrentLevel(), 3) << "level 3 again, once";
    EXPECT_EQ(Factory().GetPendingSwitch(), GAME_STATE_STAGE);

    over.Exit();
    EXPECT_FALSE(Visible(L"gameover_background"));
    // Re-entering after an exit enables the restart button again, so the once-only guard lasts for
    // one visit.
    over.Enter();
    EXPECT_TRUE(Enabled(L"gameover_restart_button"));
}

TEST_F(CGameOverTest, WhenNothingCanBeRestartedTheMainMenuStillLeadsOn)
{
    CGameOver over(L"state_gameover");
    ASSERT_TRUE(over.Load());
    over.Enter();
    // No level has been advanced in this test, so the restart click queues nothing and leaves the
    // button disabled, while the main menu button still works.
    ClickWidget(L"gameover_restart_button");
    EXPECT_EQ(Factory().GetPendingSwitch(), -1);
    EXPECT_FALSE(Enabled(L"gameover_restart_button"));
    ClickWidget(L"gameover_main_menu_button");
    EXPECT_EQ(Factory().GetPendingSwitch(), GAME_STATE_MAIN_MENU);
}

TEST_F(CGameOverTest, TheGameCompleteScreenLeadsOnlyToTheMainMenu)
{
    CGameComplete complete(L"state_gamecomplete");
    ASSERT_TRUE(complete.Load());
    complete.Enter();
    EXPECT_TRUE(Visible(L"game_complete_background"));
    EXPECT_TRUE(Visible(L"game_complete_fadebackground"));
    // The story's end is celebrated: a heading, a picture and a closing line.
    EXPECT_TRUE(Visible(L"game_complete_heading_text"));
    EXPECT_TRUE(Visible(L"game_complete_picture"));
    EXPECT_TRUE(Visible(L"game_complete_text"));
    ClickWidget(L"gc_main_menu_button");
    EXPECT_EQ(Factory().GetPendingSwitch(), GAME_STATE_MAIN_MENU);
    complete.Exit();
    EXPECT_FALSE(Visible(L"gc_main_menu_button"));
    EXPECT_FALSE(Visible(L"game_complete_heading_text"));
    EXPECT_FALSE(Visible(L"game_complete_picture"));
}

// The last cut scene is recorded in memory only; the end of the story writes
// it, so that the ending stays seen after the player quits.
TEST_F(CGameOverTest, TheGameCompleteScreenWritesTheStory)
{
    // The cut scene is added to the store without appearing in its written text; only entering the
    // complete screen writes it out.
    Store().AddCutSceneCompleted(32, false);
    EXPECT_EQ(WrittenStore().find("CutScenesCompleted='32'"), std::string::npos);
    CGameComplete complete(L"state_gamecomplete");
    ASSERT_TRUE(complete.Load());
    complete.Enter();
    EXPECT_NE(WrittenStore().find("CutScenesCompleted='32'"), std::string::npos) << WrittenStore();
    complete.Exit();
}

// The game complete screen is the step due after the story's last level: once
// shown, it completes the last sector, so that the sectors open count one
// more than the story's sectors and the world map shows every sector done
// and its final piece. It counts once, however often it shows.
TEST_F(CGameOverTest, TheEndOfTheStoryCompletesTheLastSectorOnce)
{
    // The extra Intervals entry names 8, the interval the test later expects to be marked
    // completed.
    Screens(Layout(), std::string(LEVELS) + "<Intervals interval1='8,1009'/>");
    // The store starts with 4 sectors unlocked and 3 freeplay parts; each visit must leave these
    // at 5 and 4, one more each.
    StoreFile("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<store>\n<profile name='player' Active='1' "
              "LastLevelComplete='1' GoldCount='0' UnlockedSectors='4' DiscoveredSectors='0,1,2,3' "
              "LastSavedLevelForSector='2,2,2,2' IntervalsCompleted='' CutScenesCompleted='' TutorialsCompleted='' "
              "/>\n<general NumFreeplayUnlockedParts='3' SoundMuted='0' />\n</store>");
    // The last level won, its due step is the end of the story.
    Levels().SetStartLevel(8);
    ASSERT_EQ(Levels().GetCurrentLevel(), 8);
    CGameComplete complete(L"state_gamecomplete");
    ASSERT_TRUE(complete.Load());
    // The same screen is entered twice, and the second visit must leave the counts as the first
    // did, so the ending is counted only once.
    for (int visit = 1; visit <= 2; ++visit)
    {
        SCOPED_TRACE("visit " + std::to_string(visit));
        complete.Enter();
        // Since the written store shows 5 unlocked sectors, this check means the level settings
        // hold 4 sectors.
        EXPECT_EQ(Store().GetUnlockedSectors(), Levels().GetSectorCount() + 1);
        EXPECT_EQ(Store().GetNumFreeplayUnlockedParts(), 4);
        EXPECT_TRUE(Store().IsIntervalCompleted(8));
        // Only the unlocked count and the completed intervals may change in the written profile;
        // the discovered sectors and saved levels stay as loaded.
        EXPECT_NE(WrittenStore().find("UnlockedSectors='5' DiscoveredSectors='0,1,2,3' "
                                      "LastSavedLevelForSector='2,2,2,2' IntervalsCompleted='8'"),
                  std::string::npos)
            << WrittenStore();
        EXPECT_NE(WrittenStore().find("NumFreeplayUnlockedParts='4'"), std::string::npos) << WrittenStore();
        complete.Exit();
    }
}
}
