/*
 * Exercises the air-balloon gathering mini-game as a player meets it, in its first, second and
 * third variants. Each test loads a settings package carrying a panel of widgets, starts the game
 * at level 3, then clicks widgets, presses keys, fires collect events and lets frames or waits
 * pass. The fixture's Start, Panel and Gather helpers build on CIntervalFixture's package, widget,
 * sound and clock tools. Saves are checked by reading WrittenStore after RemoveStoreFile has
 * cleared what was written, so a later empty read shows nothing was saved again.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "foundation/KeyCodes.h"
#include "Games/Wobbleton/core/CGameEvents.h"
#include "Games/Wobbleton/core/CGameStateInput.h"
#include "Games/Wobbleton/core/CGameStore.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/screens/CAirBalloonPieces.h"
#include "platform/base/Windows/MessageBox.h"
#include "tests/Games/Wobbleton/screens/IntervalFixture.h"

namespace
{
class CAirBalloonPiecesTest : public CIntervalFixture
{
protected:
    // Every test begins with an empty store at level 3, so IsIntervalCompleted(3) starts false and
    // the next-level button leads to level 4.
    void SetUp() override
    {
        CIntervalFixture::SetUp();
        FreshStore();
        // The story stands at level 3, after which the game is due.
        Levels().SetStartLevel(3);
        Levels().Advance();
    }

    // The first game's panel; the buttons side by side along the bottom.
    static std::string Panel(const std::string& variant = "first")
    {
        // Builds the widget layout a package must carry. The backgrounds and texts are named after
        // the variant, while the item icon, the counter and the three buttons carry the same names
        // in every variant.
        std::string widgets;
        for (const char* image : {"_entry_background", "_exit_background"})
            widgets += Widget("image", "airballoon" + variant + image, 100, 100, 600, 300);
        for (const char* text : {"_entry_heading_text", "_entry_description1_text", "_entry_description2_text",
                                 "_entry_description3_text", "_exit_heading_text", "_exit_description1_text"})
            widgets += Widget("text", "airballoon" + variant + text, 0, 0);
        widgets +=
            Widget("image", "airballoonpieces_itemicon", 0, 0) + Widget("text", "airballoonpieces_itemcounter", 0, 0);
        widgets += Widget("button", "airballoonpieces_start_button", 100, 500, 100, 40) +
                   Widget("button", "airballoonpieces_mainmenu_button", 250, 500, 100, 40) +
                   Widget("button", "airballoonpieces_nextlevel_button", 400, 500, 100, 40);
        return widgets;
    }

    // Goal 3 of type 2 within the time limit, unless given others.
    CAirBalloonPieces* Start(int durationMs = 20000, const std::string& more = "", const std::string& goal = "3",
                             const std::string& type = "2")
    {
        // Only the AirBalloonFirst section carries the duration. The pieces section sets the goal,
        // the wanted type, and the 500 ms success and 700 ms fail waits that the timing checks
        // below count on. more is appended last, so a test can add sections such as General.
        Package("AirBalloonFirst", "<AirBalloonFirst duration='" + std::to_string(durationMs) +
                                       "'/>\n<AirBalloonPieces itemgoal='" + goal + "' collecttype='" + type +
                                       "' successDuration='500' failDuration='700'/>\n" + Panel() + more);
        auto* game = StartMiniGame<CAirBalloonPieces>(GAME_STATE_AIR_BALLOON_FIRST);
        // EXPECT rather than ASSERT because gtest's fatal assertions only compile in functions
        // returning void, so callers assert on the result instead.
        EXPECT_NE(game, nullptr);
        return game;
    }

    CGameEvents& Events() { return *m_game->GetGameContext()->GetEvents(); }

    // The counter after each item of the types.
    std::vector<std::string> Gather(const std::vector<int>& types)
    {
        std::vector<std::string> counts;
        for (int type : types)
        {
            // Each call is one item of that type arriving. The counter text is read right after
            // it, so the vector shows the count item by item.
            Events().FireCollectCollected(type, 5, 0);
            counts.push_back(Text(L"airballoonpieces_itemcounter"));
        }
        return counts;
    }

    bool EntryShown()
    {
        // The entry panel only counts as shown with the start button both visible and enabled.
        return Visible(L"airballoonfirst_entry_background") && Visible(L"airballoonfirst_entry_heading_text") &&
               Visible(L"airballoonfirst_entry_description1_text") &&
               Visible(L"airballoonfirst_entry_description2_text") &&
               Visible(L"airballoonfirst_entry_description3_text") && Visible(L"airballoonpieces_start_button") &&
               Enabled(L"airballoonpieces_start_button") && Visible(L"airballoonpieces_mainmenu_button");
    }
    bool ExitShown()
    {
        return Visible(L"airballoonfirst_exit_background") && Visible(L"airballoonfirst_exit_heading_text") &&
               Visible(L"airballoonfirst_exit_description1_text");
    }
    bool AnyPanelShown()
    {
        // True if any panel background, heading or button shows. It proves everything is hidden in
        // play and after the game is left.
        for (const wchar_t* widget :
             {L"airballoonfirst_entry_background", L"airballoonfirst_exit_background", L"airballoonpieces_start_button",
              L"airballoonpieces_mainmenu_button", L"airballoonpieces_nextlevel_button",
              L"airballoonfirst_entry_heading_text", L"airballoonfirst_exit_heading_text"})
            if (Visible(widget))
                return true;
        return false;
    }
};

TEST_F(CAirBalloonPiecesTest, GatheringTheGoalOfTheWantedKindWins)
{
    CAirBalloonPieces* game = Start();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetItemGoal(), 3);
    EXPECT_EQ(game->GetCollectType(), 2);
    EXPECT_TRUE(EntryShown());
    EXPECT_FALSE(ExitShown());
    EXPECT_FALSE(Visible(L"airballoonpieces_nextlevel_button"));
    EXPECT_FALSE(Visible(L"airballoonpieces_itemcounter"));
    EXPECT_TRUE(Visible(L"menubutton")) << "the mini-game's HUD";
    EXPECT_TRUE(Visible(L"TimeText"));
    // Showing the entry panel plays the pre-interval cue and no other sound.
    EXPECT_EQ(TakeSounds(), std::vector<std::string>({"General_PreInterval"}));
    EXPECT_TRUE(game->IsPanelShown());

    ClickWidget(L"airballoonpieces_start_button");
    EXPECT_FALSE(AnyPanelShown());
    EXPECT_FALSE(game->IsPanelShown());
    EXPECT_TRUE(Visible(L"airballoonpieces_itemicon"));
    // Pressing start shows the counter at 0 of the goal of 3.
    EXPECT_EQ(Text(L"airballoonpieces_itemcounter"), "0/3");
    EXPECT_TRUE(Playing(L"Slapdash_Music"));
    // Frames with one argument are 20 ms each, as the 50 frames that run out a 1000 ms limit below
    // show. These five take 100 ms off the 20000 ms clock.
    Frames(5);
    EXPECT_LT(game->GetRemainingTime(), 20000) << "the clock runs";

    // Every other kind costs one, never below nothing.
    EXPECT_EQ(Gather({1, 2, 1, 2, 2}), std::vector<std::string>({"0/3", "1/3", "0/3", "1/3", "2/3"}));
    // Item by item: the first type-1 item finds 0 and leaves it at 0, type 2 raises it to 1, the
    // next type 1 takes it back to 0, and two of type 2 bring it to 2. The goal is not met yet, so
    // the music plays on.
    EXPECT_TRUE(Playing(L"Slapdash_Music"));
    // The third item of the wanted type meets the goal of 3, which ends play at once. The music
    // and the HUD go, and the win is stored before any wait.
    Gather({2});
    EXPECT_EQ(game->GetCount(), 3);
    EXPECT_EQ(Text(L"airballoonpieces_itemcounter"), "3/3");
    EXPECT_FALSE(Playing(L"Slapdash_Music"));
    EXPECT_FALSE(Visible(L"menubutton")) << "the HUD goes";
    // Won: kept at once, so a game ended before the exit panel is left keeps
    // it.
    EXPECT_TRUE(game->IsCompleted());
    EXPECT_TRUE(Store().IsIntervalCompleted(3));
    EXPECT_NE(WrittenStore().find("IntervalsCompleted='3'"), std::string::npos) << "saved at once";
    // Clearing the written store here lets the empty read at the end show the win is not saved a
    // second time.
    RemoveStoreFile();
    const int left = game->GetRemainingTime();
    // Five more frames leave the remaining time as it was, because reaching the goal stopped the
    // clock.
    Frames(5);
    EXPECT_EQ(game->GetRemainingTime(), left) << "the clock stopped";

    TakeSounds();
    // The success wait is 500 ms from the winning item, and 100 ms passed in the five frames
    // above. So the exit panel is due after 400 more ms, not after 399.
    Wait(399);
    EXPECT_FALSE(ExitShown());
    Wait(1);
    EXPECT_TRUE(ExitShown());
    EXPECT_TRUE(game->IsPanelShown());
    EXPECT_TRUE(game->IsCompleted());
    EXPECT_FALSE(Visible(L"airballoonpieces_itemcounter"));
    EXPECT_EQ(TakeSounds(), std::vector<std::string>({"General_PostInterval"}));
    EXPECT_FALSE(Visible(L"airballoonpieces_nextlevel_button")) << "offered after a wait";
    // An item arriving after the exit panel shows changes nothing, even one of a kind that would
    // otherwise cost one.
    Events().FireCollectCollected(1, 5, 0);
    EXPECT_EQ(game->GetCount(), 3) << "once finished nothing counts";

    // The next-level button appears exactly 2000 ms after the exit panel, not 1 ms earlier.
    Wait(1999);
    EXPECT_FALSE(Visible(L"airballoonpieces_nextlevel_button"));
    Wait(1);
    EXPECT_TRUE(Visible(L"airballoonpieces_nextlevel_button"));
    EXPECT_TRUE(Enabled(L"airballoonpieces_nextlevel_button"));
    // The click advances the level from 3 to 4, asks for the stage screen and disables the button.
    ClickWidget(L"airballoonpieces_nextlevel_button");
    EXPECT_TRUE(Store().IsIntervalCompleted(3));
    EXPECT_EQ(WrittenStore(), "") << "recorded once: neither the panel nor its button saves it again";
    EXPECT_EQ(Levels().GetCurrentLevel(), 4);
    EXPECT_EQ(Factory().GetPendingSwitch(), GAME_STATE_STAGE);
    EXPECT_FALSE(Enabled(L"airballoonpieces_nextlevel_button"));
}

// An item that arrives during the success wait still counts and starts the
// wait again; only the newest wait ends it. The game was won at the goal and
// recorded then, once: the goal met again records nothing more.
TEST_F(CAirBalloonPiecesTest, AnItemDuringTheSuccessWaitStartsItAgain)
{
    CAirBalloonPieces* game = Start();
    ASSERT_NE(game, nullptr);
    ClickWidget(L"airballoonpieces_start_button");
    // Three items of type 2 meet the goal of 3, start the 500 ms success wait and store the win.
    Gather({2, 2, 2});
    ASSERT_NE(WrittenStore().find("IntervalsCompleted='3'"), std::string::npos);
    RemoveStoreFile();
    const int first = game->GetSuccessTimer();
    Wait(300);
    // This runs 300 ms into the first wait. The type-1 item drops the count from 3 to 2, then the
    // two type-2 items raise it to 3 and 4, meeting the goal again and restarting the wait.
    Gather({1, 2, 2});
    EXPECT_EQ(WrittenStore(), "") << "recorded once";
    EXPECT_EQ(game->GetCount(), 4);
    EXPECT_NE(game->GetSuccessTimer(), -1);
    // Now 600 ms have passed since the first wait began, beyond its 500 ms, yet only 300 ms since
    // the newest one.
    Wait(300);
    EXPECT_FALSE(ExitShown()) << "the first wait no longer ends it";
    // At 500 ms after the newest wait began, the exit panel shows.
    Wait(200);
    EXPECT_TRUE(ExitShown());
    (void)first;
}

TEST_F(CAirBalloonPiecesTest, WhenTheTimeRunsOutTheGameIsLost)
{
    // The limit is 1000 ms, so the 50 frames of 20 ms below run it out with the count still at 1
    // of 3.
    CAirBalloonPieces* game = Start(1000);
    ASSERT_NE(game, nullptr);
    ClickWidget(L"airballoonpieces_start_button");
    Gather({2});
    Frames(50);
    EXPECT_TRUE(game->IsTimedOut());
    EXPECT_FALSE(AnyPanelShown());
    EXPECT_FALSE(Visible(L"airballoonpieces_itemcounter"));
    EXPECT_FALSE(Playing(L"Slapdash_Music"));
    // The 700 ms fail wait is running, and the game is not paused yet.
    EXPECT_NE(game->GetFailTimer(), -1);
    EXPECT_FALSE(game->IsPaused());
    // 35 frames make the 700 ms of the fail wait. After it the game sits paused and unwon, and
    // level 3 stays unrecorded.
    Frames(35);
    EXPECT_EQ(game->GetFailTimer(), -1);
    EXPECT_TRUE(game->IsPaused()) << "under the game-over screen";
    EXPECT_FALSE(ExitShown());
    EXPECT_FALSE(game->IsCompleted());
    EXPECT_FALSE(Store().IsIntervalCompleted(3));
}

// Neither wait outlives the game: the game over would open over the main
// menu, and the exit panel over whatever came next. A left game goes at the
// next update, so a wait still running would call a game that is gone.
TEST_F(CAirBalloonPiecesTest, LeavingTheGameStopsItsWaits)
{
    CAirBalloonPieces* game = Start(1000);
    ASSERT_NE(game, nullptr);
    ClickWidget(L"airballoonpieces_start_button");
    // The clock is run out so that the fail wait is pending when the game is left.
    Frames(50);
    ASSERT_NE(game->GetFailTimer(), -1);
    Factory().SwitchTo(GAME_STATE_MAIN_MENU);
    // The switch takes effect on the factory's update, which removes the game's state.
    Factory().Update(0.0f);
    EXPECT_EQ(LiveState(GAME_STATE_AIR_BALLOON_FIRST), nullptr);
    // 1000 ms spans the 700 ms fail wait, so a wait left running would have fired by now.
    Wait(1000);
    EXPECT_FALSE(Visible(L"menubutton"));

    // The second half repeats this with the 500 ms success wait pending after the goal is met.
    game = Start();
    ASSERT_NE(game, nullptr);
    ClickWidget(L"airballoonpieces_start_button");
    Gather({2, 2, 2});
    ASSERT_NE(game->GetSuccessTimer(), -1);
    Factory().SwitchTo(GAME_STATE_MAIN_MENU);
    Factory().Update(0.0f);
    EXPECT_EQ(LiveState(GAME_STATE_AIR_BALLOON_FIRST), nullptr);
    Wait(1000);
    EXPECT_FALSE(ExitShown());
    EXPECT_FALSE(Playing(L"Slapdash_Music"));
}

TEST_F(CAirBalloonPiecesTest, EscapeOpensTheMenuOnlyDuringPlayAndPausesTheGathering)
{
    CAirBalloonPieces* game = Start();
    ASSERT_NE(game, nullptr);
    // Escape while the entry panel shows does not pause the game.
    Key(KEY_ESCAPE);
    EXPECT_FALSE(game->IsPaused()) << "not while the entry panel shows";
    ClickWidget(L"airballoonpieces_start_button");
    Key(KEY_ESCAPE);
    EXPECT_TRUE(game->IsPaused());
    const int left = game->GetRemainingTime();
    // Ten frames of 20 ms pass under the menu.
    Frames(10);
    EXPECT_EQ(game->GetRemainingTime(), left) << "the clock stopped meanwhile";
    Gather({2});
    EXPECT_EQ(game->GetCount(), 0) << "nothing is gathered meanwhile";
    // Popping the menu state closes the menu without using its resume button.
    Factory().GetStateManager().PopState(GAME_STATE_IN_GAME_MENU);
    EXPECT_FALSE(game->IsPaused());
    Gather({2});
    EXPECT_EQ(game->GetCount(), 1);
    // Two more items of type 2 bring the count from 1 to 3, and the 500 ms wait then shows the
    // exit panel.
    Gather({2, 2});
    Wait(500);
    ASSERT_TRUE(ExitShown());
    Key(KEY_ESCAPE);
    EXPECT_FALSE(game->IsPaused()) << "not while the exit panel shows";
}

// One panel at a time: neither Escape nor the HUD's menu button opens the
// in-game menu while the entry or the exit panel waits for the player; in
// play either opens it.
TEST_F(CAirBalloonPiecesTest, TheMenuOpensInPlayButNeverOverAPanel)
{
    // Both ways of asking for the menu run the same steps, each on a freshly started game.
    for (EMenuWay way : {MENU_BY_ESCAPE, MENU_BY_BUTTON})
    {
        SCOPED_TRACE(way == MENU_BY_ESCAPE ? "Escape" : "the menu button");
        CAirBalloonPieces* game = Start();
        ASSERT_NE(game, nullptr);
        AskForTheMenu(way);
        EXPECT_FALSE(MenuShown()) << "over the entry panel";
        EXPECT_FALSE(game->IsPaused());
        EXPECT_TRUE(EntryShown());

        ClickWidget(L"airballoonpieces_start_button");
        AskForTheMenu(way);
        EXPECT_TRUE(MenuShown()) << "in play";
        EXPECT_TRUE(game->IsPaused());
        // Resume unpauses the game, which the gathering after it needs.
        ClickWidget(L"ingamemenu_resume_button");
        ASSERT_FALSE(game->IsPaused());

        Gather({2, 2, 2});
        Wait(500);
        ASSERT_TRUE(ExitShown());
        AskForTheMenu(way);
        EXPECT_FALSE(MenuShown()) << "over the exit panel";
        EXPECT_FALSE(game->IsPaused());
        EXPECT_TRUE(ExitShown());
    }
}

TEST_F(CAirBalloonPiecesTest, ReturnFinishesTheGameOnlyWhereAllowed)
{
    CAirBalloonPieces* game = Start();
    ASSERT_NE(game, nullptr);
    ClickWidget(L"airballoonpieces_start_button");
    // Without a General section allowing it, Return neither meets the goal nor starts the success
    // wait.
    Key(KEY_RETURN);
    Wait(500);
    EXPECT_FALSE(ExitShown()) << "the shortcut is off";
    EXPECT_FALSE(game->IsQuickCompleteAllowed());

    // The count is put one past the goal, and then the item of no kind (type
    // 0) takes one off, or adds one where type 0 is the wanted kind.
    struct stRow
    {
        const char* name;
        int key;
        std::string goal;
        std::string type;
        // This is long long so that the last row's most + 2 fits where an int would overflow.
        long long count;
    };
    // With the largest int as goal and type 2 wanted, one past then one off lands back on the
    // goal. With type 0 wanted, the count ends two past it.
    const long long most = std::numeric_limits<int>::max();
    for (const stRow& row : {
             stRow{"Return", KEY_RETURN, "3", "2", 3},
             stRow{"keypad Enter", KEY_PAD_ENTER, "3", "2", 3},
             stRow{"the item of no kind is wanted", KEY_RETURN, "3", "0", 5},
             stRow{"the largest goal", KEY_RETURN, std::to_string(most), "2", most},
             stRow{"the largest goal, the item of no kind wanted", KEY_RETURN, std::to_string(most), "0", most + 2},
         })
    {
        SCOPED_TRACE(row.name);
        // Each row starts a fresh game with the shortcut allowed and its own goal and wanted type.
        game = Start(20000, "<General LevelQuickComplete='1'/>", row.goal, row.type);
        ASSERT_NE(game, nullptr);
        EXPECT_TRUE(game->IsQuickCompleteAllowed());
        ClickWidget(L"airballoonpieces_start_button");
        // One key press both sets the count and starts the success wait, whose 500 ms then bring
        // up the exit panel.
        Key(row.key);
        EXPECT_EQ(game->GetCount(), row.count);
        EXPECT_NE(game->GetSuccessTimer(), -1) << "the goal is reached";
        Wait(500);
        EXPECT_TRUE(ExitShown());
        EXPECT_TRUE(game->IsCompleted());
    }
}

TEST_F(CAirBalloonPiecesTest, TheEntryPanelsMainMenuButtonRecordsNothing)
{
    CAirBalloonPieces* game = Start();
    ASSERT_NE(game, nullptr);
    // Leaving from the entry panel asks for the main menu and stores nothing for level 3.
    ClickWidget(L"airballoonpieces_mainmenu_button");
    EXPECT_EQ(Factory().GetPendingSwitch(), GAME_STATE_MAIN_MENU);
    EXPECT_FALSE(Store().IsIntervalCompleted(3));
    // The update performs the switch, after which no panel or HUD widget shows.
    Factory().Update(0.0f);
    EXPECT_FALSE(AnyPanelShown()) << "left, the game hides everything";
    EXPECT_FALSE(Visible(L"menubutton"));
}

// The variants differ in their interval, and so in their package, and in the
// names of their panel's widgets. The widgets they share are free again once
// the player has left one of them for the main menu.
// The items come to the player: the game's player input picks the clicks,
// and the camera keys turn nothing.
TEST_F(CAirBalloonPiecesTest, TheViewStaysWhereItIs)
{
    CAirBalloonPieces* game = Start();
    ASSERT_NE(game, nullptr);
    // This game's player input has a pivot but no camera control.
    CPlayerInput& input = *game->GetPlayerInput();
    ASSERT_NE(input.GetPivot(), nullptr);
    EXPECT_FALSE(input.HasCameraControl());
    ClickWidget(L"airballoonpieces_start_button");
    const std::vector<float> before = PivotOrientation(*game);
    // A pressed camera key starts no motion, and five frames later the pivot's orientation is
    // unchanged.
    Factory().GetStateManager().GetInput().OnKeyDown(KEY_A);
    EXPECT_EQ(input.GetMotion(), CPlayerInput::MOTION_NONE);
    Frames(5);
    Factory().GetStateManager().GetInput().OnKeyUp(KEY_A);
    EXPECT_EQ(PivotOrientation(*game), before);
}

TEST_F(CAirBalloonPiecesTest, EachVariantHasItsOwnPackageAndPanel)
{
    const struct
    {
        int id;
        const char* interval;
        const char* variant;
    } variants[] = {
        {GAME_STATE_AIR_BALLOON_SECOND, "AirBalloonSecond", "second"},
        {GAME_STATE_AIR_BALLOON_THIRD, "AirBalloonThird", "third"},
    };
    for (const auto& v : variants)
    {
        // Neither variant's package has a duration, so neither has a time limit. The goal of 7
        // comes from the pieces section.
        Package(v.interval, std::string("<AirBalloonPieces itemgoal='7' collecttype='4'/>\n") + Panel(v.variant));
        auto* game = StartMiniGame<CAirBalloonPieces>(v.id);
        ASSERT_NE(game, nullptr) << v.interval;
        EXPECT_EQ(TestSupport::Narrow(game->GetIntervalName()), v.interval);
        EXPECT_EQ(game->GetItemGoal(), 7);
        EXPECT_FALSE(game->HasTimeLimit()) << "no duration, no time limit";
        EXPECT_TRUE(Visible(TestSupport::Wide(std::string("airballoon") + v.variant + "_entry_background").c_str()));
        // Leaving for the main menu and updating removes the game, so the next variant can start
        // and claim the shared widgets.
        ClickWidget(L"airballoonpieces_mainmenu_button");
        Factory().Update(0.0f);
    }
    // A package without the panel's widgets does not load.
    Package("AirBalloonFirst", "<AirBalloonPieces itemgoal='7'/>\n" + Panel("second"));
    // The first variant's package carries the second variant's panel, so the airballoonfirst
    // widgets are missing. The recorder keeps the message boxes shown while it lives, and exactly
    // one is expected for the refused load.
    CMessageBoxRecorder messages;
    EXPECT_EQ(StartMiniGame<CAirBalloonPieces>(GAME_STATE_AIR_BALLOON_FIRST), nullptr);
    ASSERT_EQ(messages.Messages().size(), 1u);
    // The package that was loading is named with the widget it lacks.
    const std::string text = TestSupport::Narrow(messages.Messages()[0].text.c_str());
    // Only the start and the end of the text are compared, so the part of the path before the
    // package's own folder is left unchecked.
    EXPECT_EQ(text.rfind("The mini-game cannot be loaded: ", 0), 0u) << text;
    const std::string tail = "/AirBalloonFirst/AirBalloonFirst.xml: the widget layouts have no widget "
                             "\"airballoonfirst_entry_background\"; back to the world map.";
    // The tail is checked as a suffix. The size test comes first so that compare never starts
    // before the text begins.
    EXPECT_TRUE(text.size() > tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0) << text;
}
}
