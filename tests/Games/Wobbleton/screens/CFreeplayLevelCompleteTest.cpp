/*
 * Tests of the free-play level-complete screen, driven through a layout of its result, choice and
 * record panels. Solved stores a record for free-play level 3, starts that level and sets the HUD
 * move counter to the moves played. Each test then loads and enters a CFreeplayLevelComplete and
 * advances the clock with Wait. It checks widget groups through Shown, along with texts, sounds,
 * pending factory switches and the stored record. Two seconds after entry, the record panel
 * appears only when fewer moves than the record were played; otherwise the choice buttons appear.
 */
#include <gtest/gtest.h>

#include <string>

#include "Games/Wobbleton/core/CGameStateFactory.h"
#include "Games/Wobbleton/core/CGameStore.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/screens/CFreeplayLevelComplete.h"
#include "Games/Wobbleton/screens/CGameUI.h"
#include "tests/Games/Wobbleton/screens/ScreenFixture.h"
#include "tests/support/TestSupport.h"

namespace
{
// Widgets expected visible from entry until Exit, except when a beaten record hides the heading
// and move count.
const wchar_t* const RESULT[] = {L"fplc_background", L"fplc_solved_heading_text", L"fplc_moves_description_text",
                                 L"fplc_moves_text_cnt", L"fplc_oldbest_text_cnt"};
// Buttons that appear 2000 ms after entry when the record was not beaten, and after a new record's
// name is stored.
const wchar_t* const CHOICE[] = {L"fplc_choose_level_button", L"fplc_main_menu_button", L"fplc_play_again_button"};
// Name-entry panel, shown at the 2000 ms mark only when the record is beaten.
const wchar_t* const BEAT_IT[] = {L"fplc_beatitbackground", L"fplc_beat_heading_text", L"fplc_beat_entername_text",
                                  L"fplc_the_best_editbox", L"fplc_the_best_button"};

class CFreeplayLevelCompleteTest : public CScreenFixture
{
protected:
    void SetUp() override
    {
        CScreenFixture::SetUp();
        std::string layout;
        int y = 10;
        for (const char* image : {"fplc_background", "fplc_beatitbackground"})
            layout += Widget("image", image, 0, 0, 10, 10);
        // Each text sits 30 below the last: y becomes 40, 70, 100, 130, 160 and then 190.
        for (const char* text : {"fplc_solved_heading_text", "fplc_moves_description_text", "fplc_moves_text_cnt",
                                 "fplc_oldbest_text_cnt", "fplc_beat_heading_text", "fplc_beat_entername_text"})
            layout += Widget("text", text, 600, y += 30, 100, 20);
        // The buttons continue from y = 190 in steps of 60, landing at 250, 310, 370 and 430, so
        // no two widgets overlap.
        for (const char* button :
             {"fplc_choose_level_button", "fplc_main_menu_button", "fplc_play_again_button", "fplc_the_best_button"})
            layout += Widget("button", button, 100, y += 60, 200, 50);
        // The maxchars limit of 16 is what cuts the typed name to its first sixteen characters in
        // the record test.
        layout += Widget("edit", "fplc_the_best_editbox", 100, 500, 200, 30, "maxchars='16'");
        Screens(layout);
        StoreWithProgress(1, 1);
    }

    // Free-play level 3, whose record Ann holds, was just solved over its
    // stage in moves the HUD counted.
    void Solved(int recordMoves, int moves)
    {
        // A record of -1 is also passed here, to check that it never counts as beaten.
        Store().SetFreeplayRecord(3, L"Ann", recordMoves, false);
        ASSERT_TRUE(Levels().StartFreeplayLevel(3));
        StartStage(PLAY_MODE_FREEPLAY);
        CMovesCounter* counter = m_game->GetGameUI()->GetHUD()->GetMovesCounter();
        // Resetting first makes the counter equal exactly the moves given, whatever an earlier
        // case in the same test left on it.
        counter->Reset();
        for (int i = 0; i < moves; ++i)
            counter->Increment();
    }

    // True only when every listed widget's visibility equals shown, so one call asserts that a
    // whole group is up or down.
    bool Shown(const wchar_t* const* names, size_t count, bool shown)
    {
        for (size_t i = 0; i < count; ++i)
            if (Visible(names[i]) != shown)
                return false;
        return true;
    }

    // Pumping after all characters lets the GUI process the queued key events before the test
    // reads the result.
    void Type(const std::wstring& text)
    {
        for (wchar_t c : text)
            SimulateChar(m_window, c);
        Pump();
    }
};

TEST_F(CFreeplayLevelCompleteTest, OnlyFewerMovesThanTheRecordBeatIt)
{
    struct
    {
        int record;
        int moves;
        bool beaten;
    } cases[] = {{20, 19, true}, {20, 20, false}, {-1, 5, false}};
    for (const auto& played : cases)
    {
        Solved(played.record, played.moves);
        CFreeplayLevelComplete result(L"state_freeplaylevelcomplete");
        ASSERT_TRUE(result.Load());
        result.Enter();
        EXPECT_EQ(Text(L"fplc_moves_text_cnt"), std::to_string(played.moves));
        // The old best reads as the holder's name followed by the record moves in parentheses,
        // even when the record is -1.
        EXPECT_EQ(Text(L"fplc_oldbest_text_cnt"), "Ann (" + std::to_string(played.record) + ")");
        // At 2000 ms exactly one of the two panels has appeared.
        Wait(2000);
        EXPECT_TRUE(Shown(BEAT_IT, std::size(BEAT_IT), played.beaten)) << played.record << " " << played.moves;
        EXPECT_TRUE(Shown(CHOICE, std::size(CHOICE), !played.beaten)) << played.record << " " << played.moves;
        result.Exit();
    }
}

TEST_F(CFreeplayLevelCompleteTest, AMatchedRecordLeadsStraightToTheChoice)
{
    const int moves = 20;
    Solved(moves, moves);
    CFreeplayLevelComplete result(L"state_freeplaylevelcomplete");
    ASSERT_TRUE(result.Load());
    TakeSounds();
    result.Enter();
    // Entering plays the solved sound once and nothing else, since TakeSounds emptied the list
    // just before.
    EXPECT_EQ(TakeSounds(), std::vector<std::string>({"General_FreeplayLevelSolved"}));
    EXPECT_TRUE(Shown(RESULT, std::size(RESULT), true));
    EXPECT_TRUE(Shown(CHOICE, std::size(CHOICE), false));
    EXPECT_TRUE(Shown(BEAT_IT, std::size(BEAT_IT), false));
    EXPECT_EQ(Text(L"fplc_moves_text_cnt"), std::to_string(moves));
    EXPECT_EQ(Text(L"fplc_oldbest_text_cnt"), "Ann (" + std::to_string(moves) + ")");

    // The choice stays hidden at 1900 ms and shows by 2000 ms.
    Wait(1900);
    EXPECT_TRUE(Shown(CHOICE, std::size(CHOICE), false));
    Wait(100);
    EXPECT_TRUE(Shown(CHOICE, std::size(CHOICE), true));
    EXPECT_TRUE(Shown(BEAT_IT, std::size(BEAT_IT), false));

    // Each click only queues a switch, so the screen stays up and the later clicks replace the
    // pending state.
    ClickWidget(L"fplc_play_again_button");
    EXPECT_EQ(Factory().GetPendingSwitch(), GAME_STATE_STAGE);
    EXPECT_EQ(Factory().GetQueuedArgument(), PLAY_MODE_FREEPLAY);
    ClickWidget(L"fplc_choose_level_button");
    EXPECT_EQ(Factory().GetPendingSwitch(), GAME_STATE_FREE_PLAY);
    ClickWidget(L"fplc_main_menu_button");
    EXPECT_EQ(Factory().GetPendingSwitch(), GAME_STATE_MAIN_MENU);

    result.Exit();
    // Exit stops the solved sound and hides the result and choice widgets.
    EXPECT_FALSE(Playing(L"General_FreeplayLevelSolved"));
    EXPECT_TRUE(Shown(RESULT, std::size(RESULT), false));
    EXPECT_TRUE(Shown(CHOICE, std::size(CHOICE), false));
}

TEST_F(CFreeplayLevelCompleteTest, ABeatenRecordTakesTheTypedNameAsItIs)
{
    const int moves = 19;
    Solved(20, moves);
    CFreeplayLevelComplete result(L"state_freeplaylevelcomplete");
    ASSERT_TRUE(result.Load());
    result.Enter();
    Wait(2000);
    EXPECT_TRUE(Shown(BEAT_IT, std::size(BEAT_IT), true));
    // A beaten record hides the move count and heading while the panel is up; they return once the
    // name is stored.
    EXPECT_FALSE(Visible(L"fplc_moves_text_cnt"));
    EXPECT_FALSE(Visible(L"fplc_solved_heading_text"));
    EXPECT_TRUE(Shown(CHOICE, std::size(CHOICE), false));

    // An empty name keeps the panel up.
    ClickWidget(L"fplc_the_best_button");
    EXPECT_TRUE(Shown(BEAT_IT, std::size(BEAT_IT), true));

    // The focus timer has made the box active again.
    Wait(500);
    // The name holds an apostrophe, an ampersand and angle brackets, so the stored text and the
    // reloaded store file must keep them unchanged.
    Type(L"O'Brien & <Co> the Great");
    ClickWidget(L"fplc_the_best_button");
    EXPECT_TRUE(Shown(BEAT_IT, std::size(BEAT_IT), false));
    EXPECT_TRUE(Shown(RESULT, std::size(RESULT), true));
    EXPECT_TRUE(Shown(CHOICE, std::size(CHOICE), true));
    QuorrelGames::qeString name;
    int stored = 0;
    ASSERT_TRUE(Store().GetFreeplayRecord(3, name, stored));
    EXPECT_EQ(name, QuorrelGames::qeString(L"O'Brien & <Co> t")) << "sixteen characters, as typed";
    EXPECT_EQ(stored, moves);
    EXPECT_EQ(Text(L"fplc_oldbest_text_cnt"), "O'Brien & <Co> t (" + std::to_string(moves) + ")");
    // Reloading the store from disk checks that the sixteen characters survive a write and a read.
    ASSERT_TRUE(Store().Load());
    ASSERT_TRUE(Store().GetFreeplayRecord(3, name, stored)) << "the file reads back";
    EXPECT_EQ(name, QuorrelGames::qeString(L"O'Brien & <Co> t"));

    // Once stored, typing goes nowhere.
    Wait(1000);
    Type(L"x");
    QuorrelGames::qeString box;
    Gui()->GetEditText(Find(L"fplc_the_best_editbox"), box);
    EXPECT_EQ(box, QuorrelGames::qeString(L"O'Brien & <Co> t"));
}

// The box must accept keys on the first frame it shows, not only after the 500 ms focus timer has
// run.
TEST_F(CFreeplayLevelCompleteTest, TheNameBoxTakesTheKeysAsSoonAsItShows)
{
    Solved(20, 19);
    CFreeplayLevelComplete result(L"state_freeplaylevelcomplete");
    ASSERT_TRUE(result.Load());
    result.Enter();
    Wait(2000);
    ASSERT_TRUE(Visible(L"fplc_the_best_editbox"));
    // Typed at once, before the focus timer has come round.
    Type(L"Kit");
    ClickWidget(L"fplc_the_best_button");
    EXPECT_FALSE(Visible(L"fplc_the_best_editbox"));
    QuorrelGames::qeString name;
    int stored = 0;
    ASSERT_TRUE(Store().GetFreeplayRecord(3, name, stored));
    EXPECT_EQ(name, QuorrelGames::qeString(L"Kit"));
    EXPECT_EQ(stored, 19);
    result.Exit();
}

TEST_F(CFreeplayLevelCompleteTest, ALevelWithoutARecordIsComparedWithTheLastOneShown)
{
    const int moves = 7;
    Solved(moves + 5, moves);
    CFreeplayLevelComplete result(L"state_freeplaylevelcomplete");
    ASSERT_TRUE(result.Load());
    // Before any Enter, GetBestMoves reads 1.
    EXPECT_EQ(result.GetBestMoves(), 1);
    result.Enter();
    result.Exit();
    // Level 4 has no record of its own, so the old best shown stays the level 3 record of 12
    // moves.
    ASSERT_TRUE(Levels().StartFreeplayLevel(4));
    result.Enter();
    EXPECT_EQ(Text(L"fplc_oldbest_text_cnt"), "Ann (" + std::to_string(moves + 5) + ")");
}
}
