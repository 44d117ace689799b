/*
 * Tests the level-complete screen over a story level just won. Entering it saves the story's
 * progress, plays the solved sound and shows its buttons, and its description text says whether
 * that save wrote the store. SetUp declares the screen's widgets and gives the store progress;
 * AtLevel then moves the level manager to a level before the screen is loaded and entered. The
 * next button works once per visit. Which buttons show depends on whether the level ends its
 * sector or the story.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Games/Wobbleton/core/CGameStateFactory.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/screens/CLevelComplete.h"
#include "platform/base/Windows/MessageBox.h"
#include "tests/Games/Wobbleton/screens/ScreenFixture.h"

namespace
{
class CLevelCompleteTest : public CScreenFixture
{
protected:
    void SetUp() override
    {
        CScreenFixture::SetUp();
        Screens(Widget("image", "level_complete_background", 200, 150, 400, 300) +
                Widget("button", "lc_next_level_button", 300, 250, 200, 50) +
                Widget("button", "lc_main_menu_button", 300, 350, 200, 50) + Widget("text", "lc_heading_text", 0, 0) +
                Widget("text", "lc_description_text", 0, 40, 60, 30, "text='Saved.' failedtext='Not saved.'"));
        StoreWithProgress(1, 0);
    }

    // The story stands at level in a story level just won.
    void AtLevel(int level)
    {
        Levels().SetStartLevel(level);
        ASSERT_TRUE(Levels().Advance());
        // A fatal assertion in a void helper returns only from the helper, so the test goes on
        // after a failure here.
        ASSERT_EQ(Levels().GetCurrentLevel(), level);
    }
};

TEST_F(CLevelCompleteTest, EnteringRecordsTheProgressAndPlaysTheLevelSolvedSound)
{
    AtLevel(1);
    CLevelComplete complete(L"state_levelcomplete");
    ASSERT_TRUE(complete.Load());
    Store().GetSavedLevelForSector(0);
    // TakeSounds empties the recorded sounds, so the check below sees only what Enter plays.
    TakeSounds();
    complete.Enter();
    EXPECT_EQ(TakeSounds(), std::vector<std::string>({"General_LevelSolved"}));
    // Winning level 1 records 2 as the sector's last saved level.
    EXPECT_NE(WrittenStore().find("LastSavedLevelForSector='2'"), std::string::npos) << WrittenStore();
    EXPECT_TRUE(Visible(L"level_complete_background"));
    EXPECT_TRUE(Visible(L"lc_heading_text"));
    EXPECT_TRUE(Visible(L"lc_next_level_button"));
    EXPECT_TRUE(Visible(L"lc_main_menu_button"));

    complete.Exit();
    // Exit stops the solved sound as well as hiding the screen.
    EXPECT_FALSE(Playing(L"General_LevelSolved"));
    EXPECT_FALSE(Visible(L"level_complete_background"));
    EXPECT_FALSE(Visible(L"lc_main_menu_button"));
}

// The screen says that the progress is saved only when its save wrote it;
// each visit says what its own save did.
TEST_F(CLevelCompleteTest, TheProgressIsSaidToBeSavedOnlyWhenItWas)
{
    const struct
    {
        const char* what;
        bool blocked;
        const char* says;
    } visits[] = {
        {"a store that is written", false, "Saved."},
        {"a store that cannot be written", true, "Not saved."},
        {"a second failed save, told on standard error only", true, "Not saved."},
        {"the store writable again", false, "Saved."},
    };
    AtLevel(1);
    CLevelComplete complete(L"state_levelcomplete");
    ASSERT_TRUE(complete.Load());
    // The recorder catches dialogs; across the four visits only the first failed save may raise
    // one.
    CMessageBoxRecorder messages;
    for (const auto& visit : visits)
    {
        SCOPED_TRACE(visit.what);
        // The store file is removed before each visit, so is_regular_file afterwards shows whether
        // this visit's own save wrote it.
        std::filesystem::remove_all(m_dataHome.StoreFile());
        if (visit.blocked)
            BlockStoreFile();
        // Standard error is captured to keep the failed saves' messages out of the test output.
        testing::internal::CaptureStderr();
        complete.Enter();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(Text(L"lc_description_text"), visit.says);
        EXPECT_TRUE(Visible(L"lc_description_text"));
        EXPECT_EQ(std::filesystem::is_regular_file(m_dataHome.StoreFile()), !visit.blocked);
        complete.Exit();
    }
    EXPECT_EQ(messages.Messages().size(), 1u) << "the first failed save was told in a dialog";
}

TEST_F(CLevelCompleteTest, AfterTheLastLevelOfASectorOnlyTheNextButtonShows)
{
    // Level 2 is the last of its sector, so the main-menu button stays hidden.
    AtLevel(2);
    CLevelComplete complete(L"state_levelcomplete");
    ASSERT_TRUE(complete.Load());
    complete.Enter();
    EXPECT_TRUE(Visible(L"lc_next_level_button"));
    EXPECT_FALSE(Visible(L"lc_main_menu_button"));
}

TEST_F(CLevelCompleteTest, ADoubleClickOnNextAdvancesTheStoryOnce)
{
    AtLevel(1);
    CLevelComplete complete(L"state_levelcomplete");
    ASSERT_TRUE(complete.Load());
    complete.Enter();
    ClickWidget(L"lc_next_level_button");
    // The second click is swallowed: the story moves from 1 to 2 only, and the button ends up
    // disabled.
    ClickWidget(L"lc_next_level_button");
    EXPECT_EQ(Levels().GetCurrentLevel(), 2);
    EXPECT_EQ(Factory().GetPendingSwitch(), GAME_STATE_STAGE);
    EXPECT_FALSE(Enabled(L"lc_next_level_button"));

    complete.Exit();
    // Re-entering the screen enables the button again.
    complete.Enter();
    EXPECT_TRUE(Enabled(L"lc_next_level_button")) << "the next visit starts afresh";
}

TEST_F(CLevelCompleteTest, AtTheEndOfTheStoryTheWayToTheMainMenuStaysOpen)
{
    // Level 8 is the story's last level and ends its sector.
    AtLevel(8);
    CLevelComplete complete(L"state_levelcomplete");
    ASSERT_TRUE(complete.Load());
    complete.Enter();
    EXPECT_FALSE(Visible(L"lc_main_menu_button")) << "the story's last level ends its sector";
    // The pending switch is set to -1 first, so the check after next proves that the click queued
    // nothing.
    Factory().SwitchTo(-1);
    ClickWidget(L"lc_next_level_button");
    EXPECT_EQ(Factory().GetPendingSwitch(), -1) << "nothing follows";
    EXPECT_FALSE(Enabled(L"lc_next_level_button"));
    // Once there is nothing after the last level, the click on next brings in the main-menu
    // button.
    ASSERT_TRUE(Visible(L"lc_main_menu_button"));
    ClickWidget(L"lc_main_menu_button");
    EXPECT_EQ(Factory().GetPendingSwitch(), GAME_STATE_MAIN_MENU);
}
}
