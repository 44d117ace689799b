// A mini-game won in the program's window on a virtual display, and the game
// then ended on its result panel as a player ends it: the window's close or a
// signal. The next start goes on with what comes after the mini-game.

#include <string>
#include <vector>

#include "tests/Games/Wobbleton/WindowEndedFixture.h"

namespace
{
using CWindowEndedMiniGameTest = CWindowEndedFixture;

// A mini-game of the story, from the store of a player who left the game
// just before it.
struct stMiniGame
{
    // The profile's attributes before and after it (a part of them).
    std::string before;
    std::string kept;
    // From the world map's sector to the mini-game won, its result panel up.
    std::vector<stPlayStep> won;
    // From the world map's sector on at the next start: what comes after.
    std::vector<stPlayStep> next;
    // What the mini-game shows, which the next start must not.
    std::string again;
};

// After level 3, the first air-balloon game: eight patches gathered.
stMiniGame Balloon()
{
    return {
        "LastLevelComplete='0' GoldCount='0' UnlockedSectors='1' DiscoveredSectors='0' "
        "LastSavedLevelForSector='4' IntervalsCompleted='' CutScenesCompleted=''",
        "LastSavedLevelForSector='4' IntervalsCompleted='3' CutScenesCompleted=''",
        Join({
            ContinueIn(SECTOR_1, "worldmap_sector1"),
            {{"", "shown image \"airballoonfirst_entry_background\""},
             {"clickwidget airballoonpieces_start_button", "changed text \"airballoonpieces_itemcounter\": \"0/8\""}},
            ClickItems("BalloonPatch", 40, 20),
            CountedUpTo(8),
            {{"wait for airballoonpieces_nextlevel_button", "shown image \"airballoonfirst_exit_background\""},
             {"", "shown text \"airballoonfirst_exit_heading_text\": \"The balloon is mended!\""},
             {"", "shown button \"airballoonpieces_nextlevel_button\""}},
        }),
        Join({ContinueIn(SECTOR_1, "worldmap_sector1"), {{"", "shown text \"LevelText\": \"Level 4 of 6\""}}}),
        "shown image \"airballoonfirst_entry_background\"",
    };
}

// After level 14, the last of the second sector, the sinking ship: kept
// afloat by clicking the coins until the time runs out. Won, it completes the
// sector: the map opens the third, where the story goes on with the cut scene
// that follows the ship (a sector that is done is not chosen again).
stMiniGame SinkingShip()
{
    return {
        "LastLevelComplete='1' GoldCount='0' UnlockedSectors='2' DiscoveredSectors='0,1' "
        "LastSavedLevelForSector='6,8' IntervalsCompleted='3,10' CutScenesCompleted='6'",
        "UnlockedSectors='3' DiscoveredSectors='0,1' LastSavedLevelForSector='6,8,1' IntervalsCompleted='3,10,14' "
        "CutScenesCompleted='6'",
        Join({
            ContinueIn(SECTOR_2, "worldmap_sector2"),
            {{"", "shown image \"sinkingship_entry_background\""},
             {"clickwidget shipstage_start_button", "sound started \"FloodSinkShip_Music\""}},
            ClickItems("GoldCoin", 120, 20),
            {{"wait for shipstage_nextlevel_button", "shown image \"sinkingship_exit_background\""},
             {"", "shown text \"sinkingship_exit_heading_text\": \"Still afloat!\""},
             {"", "shown button \"shipstage_nextlevel_button\""}},
        }),
        Join({ContinueIn(SECTOR_3, "worldmap_sector3"),
              {{"", "sound started \"CutScene_Music\""},
               {"", "shown text \"cutscene_heading_text\": \"Tumble Woods\""}}}),
        "shown image \"sinkingship_entry_background\"",
    };
}

// Each mini-game is won, and the player ends the game on its result panel
// by closing the window or by a signal (a hang-up ends it as Ctrl-C does);
// the win is kept, and the next start's Continue goes on after it.
TEST_F(CWindowEndedMiniGameTest, AMiniGameWonAndThenEndedOnItsResultPanelIsKept)
{
    const struct
    {
        const char* name;
        stMiniGame game;
        EEnd end;
    } rows[] = {
        {"the balloon, the window's close", Balloon(), END_WINDOW_CLOSE},
        {"the balloon, a hang-up", Balloon(), END_HANG_UP},
        {"the sinking ship, Ctrl-C", SinkingShip(), END_CTRL_C},
        {"the sinking ship, the window's close", SinkingShip(), END_WINDOW_CLOSE},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        TestSupport::WriteFile(StoreFile(), StoryStore(row.game.before, 0));
        std::vector<stPlayStep> steps = row.game.won;
        steps.insert(steps.end(), ENDED_HERE.begin(), ENDED_HERE.end());
        PlayAndEnd(steps, row.end);
        if (HasFatalFailure())
            return;
        const std::string store = TestSupport::ReadFile(StoreFile());
        EXPECT_NE(store.find(row.game.kept), std::string::npos) << store;

        std::vector<stPlayStep> again = row.game.next;
        again.insert(again.end(), {{"wait 50 frames", ""}, {"close", ""}});
        std::string continued;
        PlayCleanly(again, continued);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(continued.find(row.game.again), std::string::npos) << "the won mini-game again";
    }
}
}
