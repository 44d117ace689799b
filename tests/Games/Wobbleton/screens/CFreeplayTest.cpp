/*
 * Tests of the free-play level chooser: FreeplayLayout builds the navigation buttons, a loading
 * image, a FreeplayLevels element carrying optional default records, and four pages of eight level
 * slots. The tests check that paging stops at the number of unlocked parts, and that no page shows
 * when none is unlocked. They also check that a slot maps to a level number and starts it one
 * second later. Further checks cover record seeding from defaults with the store taking
 * precedence, the mute control, the menu button, and a failed Load when any page widget is
 * missing.
 */
#include <gtest/gtest.h>

#include <string>

#include "Games/Wobbleton/core/CGameStateFactory.h"
#include "Games/Wobbleton/core/CGameStore.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/screens/CFreeplay.h"
#include "tests/Games/Wobbleton/screens/ScreenFixture.h"
#include "tests/support/TestSupport.h"

namespace
{
// One page for each of the four sectors; level buttons in a row per page.
std::string FreeplayLayout(const std::string& defaults = "")
{
    std::string layout = Widget("button", "freeplay_mainmenu_button", 350, 550, 100, 40) +
                         Widget("button", "freeplay_previous_page_button", 10, 550, 100, 40) +
                         Widget("button", "freeplay_next_page_button", 690, 550, 100, 40) +
                         Widget("image", "freeplayloadingscreen", 0, 0, 10, 10) + "<FreeplayLevels " + defaults +
                         "/>\n";
    for (int p = 1; p <= 4; ++p)
    {
        const std::string page = "freeplaypage_" + std::to_string(p) + "_";
        layout += Widget("image", page + "background", 0, 0, 10, 10) + Widget("text", page + "heading", 0, 20) +
                  Widget("text", page + "description", 0, 60);
        for (int n = 1; n <= 8; ++n)
        {
            const std::string slot = std::to_string(n);
            // Slots run 95 apart from x = 20, so the eighth slot starts at 20 + 7 × 95 = 685.
            layout += Widget("button", page + "widget_" + slot, 20 + (n - 1) * 95, 200, 80, 80) +
                      Widget("text", page + "nametext_" + slot, 20 + (n - 1) * 95, 300, 80, 20) +
                      Widget("text", page + "movestext_" + slot, 20 + (n - 1) * 95, 330, 80, 20);
        }
    }
    return layout;
}

std::wstring PageWidget(int page, const char* what)
{
    return TestSupport::Wide("freeplaypage_" + std::to_string(page) + "_" + what);
}

std::wstring SlotWidget(int page, const char* what, int slot)
{
    return TestSupport::Wide("freeplaypage_" + std::to_string(page) + "_" + what + "_" + std::to_string(slot));
}

class CFreeplayTest : public CScreenFixture
{
protected:
    void SetUp() override
    {
        CScreenFixture::SetUp();
        Screens(FreeplayLayout());
    }

    // The page shown (1-based), 0 for none; fails when more than one shows.
    int ShownPage()
    {
        int shown = 0;
        for (int p = 1; p <= 4; ++p)
            if (Visible(PageWidget(p, "background").c_str()))
            {
                EXPECT_EQ(shown, 0) << "two pages at once";
                shown = p;
            }
        return shown;
    }
    bool Previous() { return Visible(L"freeplay_previous_page_button"); }
    bool Next() { return Visible(L"freeplay_next_page_button"); }
};

TEST_F(CFreeplayTest, PagesTurnWithinTheUnlockedParts)
{
    struct
    {
        int unlocked;
        int pages; // reached by pressing next until it is gone
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {9, 4}};
    for (const auto& unlock : cases)
    {
        StoreWithProgress(1, unlock.unlocked);
        CFreeplay freeplay(L"state_freeplay");
        ASSERT_TRUE(freeplay.Load());
        freeplay.Enter();
        EXPECT_EQ(ShownPage(), 1) << unlock.unlocked;
        EXPECT_FALSE(Previous());
        for (int page = 2; page <= unlock.pages; ++page)
        {
            ASSERT_TRUE(Next()) << unlock.unlocked << " page " << page;
            ClickWidget(L"freeplay_next_page_button");
            EXPECT_EQ(ShownPage(), page);
            EXPECT_TRUE(Previous());
        }
        EXPECT_FALSE(Next()) << unlock.unlocked;
        // Asking for one more page than the last leaves GetCurrentPage at the zero-based last
        // page, e.g. 3 for four pages.
        freeplay.ChangePage(1);
        EXPECT_EQ(freeplay.GetCurrentPage(), unlock.pages - 1) << "no further than the last unlocked page";
        if (unlock.pages > 1)
        {
            ClickWidget(L"freeplay_previous_page_button");
            EXPECT_EQ(ShownPage(), unlock.pages - 1);
        }
    }
}

TEST_F(CFreeplayTest, WithNoPartUnlockedNoPageShows)
{
    StoreWithProgress(1, 0);
    CFreeplay freeplay(L"state_freeplay");
    ASSERT_TRUE(freeplay.Load());
    freeplay.Enter();
    // With nothing unlocked the current page is -1 and neither arrow shows, but the menu button
    // still does.
    EXPECT_EQ(freeplay.GetCurrentPage(), -1);
    EXPECT_EQ(ShownPage(), 0);
    EXPECT_FALSE(Previous());
    EXPECT_FALSE(Next());
    EXPECT_TRUE(Visible(L"freeplay_mainmenu_button"));
}

TEST_F(CFreeplayTest, TheThirdLevelOfTheSecondPageIsLevelElevenAndStartsASecondLater)
{
    StoreWithProgress(1, 2);
    CFreeplay freeplay(L"state_freeplay");
    ASSERT_TRUE(freeplay.Load());
    freeplay.Enter();
    EXPECT_TRUE(Playing(L"Freeplay_Music"));
    ClickWidget(L"freeplay_next_page_button");
    ClickWidget(SlotWidget(2, "widget", 3).c_str());
    // Eight slots per page make the third slot of page 2 level (2 − 1) × 8 + 3 = 11.
    EXPECT_EQ(freeplay.GetChosenLevel(), 11);
    EXPECT_EQ(ShownPage(), 0);
    EXPECT_FALSE(Visible(L"freeplay_mainmenu_button"));
    EXPECT_TRUE(Visible(L"freeplayloadingscreen"));
    EXPECT_FALSE(Gui()->IsMouseCursorVisible());

    // At 999 ms no switch is pending, shown as -1; the stage is requested at exactly 1000 ms.
    Wait(999);
    EXPECT_EQ(Factory().GetPendingSwitch(), -1);
    Wait(1);
    EXPECT_EQ(Factory().GetPendingSwitch(), GAME_STATE_STAGE);
    EXPECT_EQ(Factory().GetQueuedArgument(), PLAY_MODE_FREEPLAY);
    EXPECT_EQ(Levels().GetFreeplayLevel(), 11);

    // The cursor comes back when the screen is left.
    freeplay.Exit();
    EXPECT_TRUE(Gui()->IsMouseCursorVisible());
    EXPECT_FALSE(Playing(L"Freeplay_Music"));
    EXPECT_FALSE(Visible(L"freeplayloadingscreen"));
    freeplay.Enter();
    // Re-entering opens the page that was open before Exit, here page 2, rather than page 1.
    EXPECT_EQ(ShownPage(), 2) << "the page that was open is kept";
}

TEST_F(CFreeplayTest, RecordsAreSeededFromTheDefaultsAndTheStoreWins)
{
    // freeplay3 has no comma and freeplay4 has two, so neither default is taken, and those slots
    // show an empty name with 0 moves. The store's entry for level 2 replaces the default for it.
    Screens(FreeplayLayout("freeplay1='Ann,12' freeplay2='Bob,9' freeplay3='nocomma' freeplay4='a,b,7'"));
    StoreFile("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<store>\n<freeplay index='2' name='Cy' moves='5' />\n"
              "<general NumFreeplayUnlockedParts='1' SoundMuted='0' />\n</store>");
    CFreeplay freeplay(L"state_freeplay");
    ASSERT_TRUE(freeplay.Load());
    freeplay.Enter();

    EXPECT_EQ(Text(SlotWidget(1, "nametext", 1).c_str()), "Ann");
    EXPECT_EQ(Text(SlotWidget(1, "movestext", 1).c_str()), "12");
    EXPECT_EQ(Text(SlotWidget(1, "nametext", 2).c_str()), "Cy");
    EXPECT_EQ(Text(SlotWidget(1, "movestext", 2).c_str()), "5");
    for (int slot : {3, 4, 5})
    {
        EXPECT_EQ(Text(SlotWidget(1, "nametext", slot).c_str()), "") << slot;
        EXPECT_EQ(Text(SlotWidget(1, "movestext", slot).c_str()), "0") << slot;
    }
    QuorrelGames::qeString name;
    int moves = 0;
    ASSERT_TRUE(Store().GetFreeplayRecord(1, name, moves));
    EXPECT_EQ(name, QuorrelGames::qeString(L"Ann"));
    EXPECT_EQ(moves, 12);
    EXPECT_FALSE(Store().GetFreeplayRecord(3, name, moves));
    // The seeded default for level 1 is written to the store file alongside the record that was
    // already there.
    EXPECT_NE(WrittenStore().find("<freeplay index='1' name='Ann' moves='12' />"), std::string::npos);
    EXPECT_NE(WrittenStore().find("<freeplay index='2' name='Cy' moves='5' />"), std::string::npos);
}

TEST_F(CFreeplayTest, TheMuteCheckBoxShowsWithTheScreen)
{
    Screens(FreeplayLayout() + UIWidgets());
    StartUI();
    StoreWithProgress(1, 1);
    CFreeplay freeplay(L"state_freeplay");
    ASSERT_TRUE(freeplay.Load());
    freeplay.Enter();
    EXPECT_TRUE(Visible(L"mute_control"));
    freeplay.Exit();
    EXPECT_FALSE(Visible(L"mute_control"));
}

TEST_F(CFreeplayTest, TheMenuButtonLeadsToTheMainMenu)
{
    StoreWithProgress(1, 1);
    CFreeplay freeplay(L"state_freeplay");
    ASSERT_TRUE(freeplay.Load());
    freeplay.Enter();
    ClickWidget(L"freeplay_mainmenu_button");
    EXPECT_EQ(Factory().GetPendingSwitch(), GAME_STATE_MAIN_MENU);
}

TEST_F(CFreeplayTest, LoadFailsWhenAPageWidgetIsMissing)
{
    std::string layout = FreeplayLayout();
    // Renaming the last moves text of the last page is enough to make Load fail.
    const std::string missing = "<text.freeplaypage_4_movestext_8 ";
    layout.replace(layout.find(missing), missing.size(), "<text.somethingelse ");
    Screens(layout);
    EXPECT_FALSE(CFreeplay(L"state_freeplay").Load());
}
}
