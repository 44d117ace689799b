/*
 * Tests the main menu screen against a widget layout that the fixture generates. The fixture
 * builds the layout, then each test loads a CMainMenu, enters it and clicks its widgets. It checks
 * which panel shows, which buttons are enabled, what the state factory has queued and what the
 * store holds. Every test calls Load before Enter and Enter before any click. The two name lists
 * below are the main panel and the new-game question panel, and the tests expect each list to show
 * or hide as a whole.
 */
#include <gtest/gtest.h>

#include <string>

#include "Games/Wobbleton/core/CGameStateFactory.h"
#include "Games/Wobbleton/core/CGameStore.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/screens/CMainMenu.h"
#include "tests/Games/Wobbleton/screens/ScreenFixture.h"

namespace
{
const wchar_t* const MAIN_PANEL[] = {L"mainmenu_background",     L"mainmenu_newgame_button",
                                     L"mainmenu_quit_button",    L"mainmenu_continue_button",
                                     L"mainmenu_options_button", L"mainmenu_freeplay_button"};
const wchar_t* const QUESTION_PANEL[] = {L"mainmenu_newgame_background",       L"mainmenu_newgame_heading_text",
                                         L"mainmenu_newgame_description_text", L"mainmenu_newgame_question_text",
                                         L"mainmenu_newgameyes_button",        L"mainmenu_newgameno_button"};

class CMainMenuTest : public CScreenFixture
{
protected:
    void SetUp() override
    {
        CScreenFixture::SetUp();
        Screens(Layout());
    }

    // Builds every widget the menu uses except the one named by leaveOut, so the load-failure test
    // can drop one at a time. Buttons stack 50 apart from y=20, so the seventh sits at y=320. y
    // still advances past a button that is left out, so the other buttons keep their places.
    // Images and texts only need to exist, so they share one position and size.
    static std::string Layout(const std::string& leaveOut = "")
    {
        const char* images[] = {"mainmenu_background", "mainmenu_newgame_background"};
        const char* buttons[] = {"mainmenu_newgame_button",  "mainmenu_quit_button",     "mainmenu_continue_button",
                                 "mainmenu_options_button",  "mainmenu_freeplay_button", "mainmenu_newgameyes_button",
                                 "mainmenu_newgameno_button"};
        const char* texts[] = {"mainmenu_newgame_heading_text", "mainmenu_newgame_description_text",
                               "mainmenu_newgame_question_text"};
        std::string layout;
        for (const char* name : images)
            if (leaveOut != name)
                layout += Widget("image", name, 0, 0, 10, 10);
        int y = 20;
        for (const char* name : buttons)
        {
            if (leaveOut != name)
                layout += Widget("button", name, 300, y, 200, 40);
            y += 50;
        }
        for (const char* name : texts)
            if (leaveOut != name)
                layout += Widget("text", name, 0, 500, 10, 10);
        return layout;
    }

    // Returns true only when every listed widget matches the expected visibility. A panel that is
    // partly shown fails for both true and false, so a check covers the whole panel rather than
    // one widget.
    bool AllVisible(const wchar_t* const* names, size_t count, bool visible)
    {
        for (size_t i = 0; i < count; ++i)
            if (Visible(names[i]) != visible)
                return false;
        return true;
    }
    bool MainPanelShown(bool shown) { return AllVisible(MAIN_PANEL, std::size(MAIN_PANEL), shown); }
    bool QuestionShown(bool shown) { return AllVisible(QUESTION_PANEL, std::size(QUESTION_PANEL), shown); }

    // The first step of the story was queued and switched to.
    bool StoryStarted()
    {
        // The expected start of the story is a pending switch to the stage state, level 1 current,
        // and six queued states with the stage last, at index 5.
        return Factory().GetPendingSwitch() == GAME_STATE_STAGE && Levels().GetCurrentLevel() == 1 &&
               Factory().GetQueueLength() == 6 && Factory().GetQueuedState(5) == GAME_STATE_STAGE;
    }
};

// With no stored profile, the new-game button skips the question panel. It starts the story at
// once and writes an active profile with no level complete, no gold and one unlocked sector.
TEST_F(CMainMenuTest, WithoutAProfileContinueIsDisabledAndANewGameStartsAtOnce)
{
    CMainMenu menu(L"state_mainmenu");
    ASSERT_TRUE(menu.Load());
    menu.Enter();
    EXPECT_TRUE(MainPanelShown(true));
    EXPECT_TRUE(QuestionShown(false));
    EXPECT_FALSE(Enabled(L"mainmenu_continue_button"));
    EXPECT_FALSE(Enabled(L"mainmenu_freeplay_button")) << "no free-play part unlocked";
    EXPECT_TRUE(Visible(L"mainmenu_freeplay_button"));

    ClickWidget(L"mainmenu_newgame_button");
    EXPECT_TRUE(QuestionShown(false));
    EXPECT_TRUE(StoryStarted());
    EXPECT_TRUE(Store().HasProfile());
    EXPECT_NE(WrittenStore().find("<profile name='player' Active='1' LastLevelComplete='0' GoldCount='0' "
                                  "UnlockedSectors='1' "),
              std::string::npos);
}

// Once a profile exists, new game shows the question panel instead of the main panel and sets no
// pending switch (-1). No restores the main panel and leaves the progress alone, with 3 sectors
// still unlocked. Yes resets the unlocked sectors to 1, starts the story and leaves both panels
// hidden.
TEST_F(CMainMenuTest, WithAProfileANewGameAsksFirst)
{
    StoreWithProgress(3, 2);
    CMainMenu menu(L"state_mainmenu");
    ASSERT_TRUE(menu.Load());
    menu.Enter();
    EXPECT_TRUE(Enabled(L"mainmenu_continue_button"));
    EXPECT_TRUE(Enabled(L"mainmenu_freeplay_button"));

    ClickWidget(L"mainmenu_newgame_button");
    EXPECT_TRUE(MainPanelShown(false));
    EXPECT_TRUE(QuestionShown(true));
    EXPECT_EQ(Factory().GetPendingSwitch(), -1);

    ClickWidget(L"mainmenu_newgameno_button");
    EXPECT_TRUE(QuestionShown(false));
    EXPECT_TRUE(MainPanelShown(true));
    EXPECT_TRUE(Enabled(L"mainmenu_continue_button"));
    EXPECT_TRUE(Enabled(L"mainmenu_freeplay_button"));
    EXPECT_EQ(Store().GetUnlockedSectors(), 3);

    ClickWidget(L"mainmenu_newgame_button");
    ClickWidget(L"mainmenu_newgameyes_button");
    EXPECT_TRUE(QuestionShown(false));
    EXPECT_TRUE(MainPanelShown(false)) << "until the menu is entered again";
    EXPECT_EQ(Store().GetUnlockedSectors(), 1);
    EXPECT_TRUE(StoryStarted());
}

// The options button sets no pending switch, and continue and free play each replace the one set
// before. The music starts on Enter, not on Load. Exit stops it and hides the main panel.
TEST_F(CMainMenuTest, ButtonsLeadToTheMapAndFreePlayAndTheMusicPlaysWhileTheMenuIsUp)
{
    StoreWithProgress(1, 1);
    CMainMenu menu(L"state_mainmenu");
    ASSERT_TRUE(menu.Load());
    EXPECT_FALSE(Playing(L"MainMenu_Music"));
    menu.Enter();
    EXPECT_TRUE(Playing(L"MainMenu_Music"));

    ClickWidget(L"mainmenu_options_button");
    EXPECT_EQ(Factory().GetPendingSwitch(), -1) << "options does nothing";
    ClickWidget(L"mainmenu_continue_button");
    EXPECT_EQ(Factory().GetPendingSwitch(), GAME_STATE_WORLD_MAP);
    ClickWidget(L"mainmenu_freeplay_button");
    EXPECT_EQ(Factory().GetPendingSwitch(), GAME_STATE_FREE_PLAY);

    menu.Exit();
    EXPECT_FALSE(Playing(L"MainMenu_Music"));
    EXPECT_TRUE(MainPanelShown(false));
    menu.Enter();
    EXPECT_TRUE(Playing(L"MainMenu_Music")) << "again on every entry";
}

// The mute checkbox comes from UIWidgets and StartUI. The test expects the menu to show it on
// Enter and hide it on Exit, together with the main panel.
TEST_F(CMainMenuTest, TheMuteCheckBoxShowsWithTheMainPanel)
{
    Screens(Layout() + UIWidgets());
    StartUI();
    CMainMenu menu(L"state_mainmenu");
    ASSERT_TRUE(menu.Load());
    EXPECT_FALSE(Visible(L"mute_control"));
    menu.Enter();
    EXPECT_TRUE(Visible(L"mute_control"));
    menu.Exit();
    EXPECT_FALSE(Visible(L"mute_control"));
}

TEST_F(CMainMenuTest, AWidgetThatIsNotDescribedFailsTheLoad)
{
    // Leaves out one image, one button and one text in turn, and each layout must make Load return
    // false.
    for (const char* name : {"mainmenu_background", "mainmenu_newgameno_button", "mainmenu_newgame_question_text"})
    {
        Screens(Layout(name));
        EXPECT_FALSE(CMainMenu(L"state_mainmenu").Load()) << name;
    }
}
}
