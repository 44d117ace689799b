// Runs of the real program through the story's intervals: each starts from
// the store of a story in progress just before an interval, as a player who
// left the game there would find it, goes on from the world map and plays the
// mini-game with the mouse as a player would: clicks on the falling items,
// on the bottle, on the panels' buttons. Every mini-game is won, one of them
// after a loss; the cut scenes play, one is skipped, and the last run reaches
// the game complete screen. The store afterwards is compared byte for byte.

#include <string>
#include <vector>

#include "tests/Games/Wobbleton/PlayThroughFixture.h"

namespace
{
// The level that follows a mini-game, left through the in-game menu, and the
// program quit from the main menu.
std::vector<stPlayStep> LeaveTheLevelAndQuit()
{
    return {
        {"wait 150 frames", ""}, {"key escape", "shown image \"ingamemenu_background\""},
        {"wait 10 frames", ""},  {"clickwidget ingamemenu_quit_button", "shown image \"mainmenu_background\""},
        {"wait 20 frames", ""},  {"clickwidget mainmenu_quit_button", "clicked button \"mainmenu_quit_button\""},
    };
}

class CStoryPlayThroughTest : public CPlayThroughFixture
{
protected:
    // Plays the steps over the store and checks what the player saw, that
    // neither the renderer nor the game complained, and the store afterwards.
    void PlayFrom(const std::string& store, const std::vector<stPlayStep>& steps, const std::string& expectedStore,
                  int frameLimit)
    {
        TestSupport::WriteFile(StoreFile(), store);
        PlayCleanly(steps, m_trace, frameLimit);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(TestSupport::ReadFile(StoreFile()), expectedStore);
    }

    std::string m_trace;
};

// Level 3 is won and its interval, the first air-balloon game, is due: eight
// patches are gathered from what falls, the exit panel offers the next level,
// which records the interval and starts level 4.
TEST_F(CStoryPlayThroughTest, TheFirstAirBalloonGameIsWonAndLevelFourFollows)
{
    const std::string before = "LastLevelComplete='0' GoldCount='0' UnlockedSectors='1' DiscoveredSectors='0' "
                               "LastSavedLevelForSector='4' IntervalsCompleted='' CutScenesCompleted=''";
    const std::vector<stPlayStep> steps = Join({
        ContinueIn(SECTOR_1, "worldmap_sector1"),
        {{"", "shown image \"airballoonfirst_entry_background\""},
         {"", "sound started \"General_PreInterval\""},
         {"clickwidget airballoonpieces_start_button", "changed text \"airballoonpieces_itemcounter\": \"0/8\""},
         {"", "sound started \"Slapdash_Music\""}},
        ClickItems("BalloonPatch", 40, 20),
        CountedUpTo(8),
        {{"", "hidden image \"hud_background\""},
         {"", "shown image \"airballoonfirst_exit_background\""},
         {"", "sound started \"General_PostInterval\""},
         {"", "shown button \"airballoonpieces_nextlevel_button\""},
         {"clickwidget airballoonpieces_nextlevel_button", "hidden image \"airballoonfirst_exit_background\""},
         {"", "sound started \"Stage_Music\""},
         {"", "shown text \"MovesText\": \"0\""}},
        LeaveTheLevelAndQuit(),
    });
    PlayFrom(StoryStore(before, 0), steps,
             StoryStore("LastLevelComplete='0' GoldCount='0' UnlockedSectors='1' DiscoveredSectors='0' "
                        "LastSavedLevelForSector='4' IntervalsCompleted='3' CutScenesCompleted=''",
                        0),
             3000);
    // Only the wanted patches were clicked: the count never fell.
    EXPECT_EQ(m_trace.find("game_over"), std::string::npos);
}

// After level 5 the crazy collects: gold is gathered from the pygmies' field
// until the time runs out, and the exit panel goes on to level 6. The game is
// never recorded: the store stays as it was.
TEST_F(CStoryPlayThroughTest, TheCrazyCollectsIsPlayedUntilItsTimeRunsOut)
{
    const std::string store =
        StoryStore("LastLevelComplete='0' GoldCount='0' UnlockedSectors='1' DiscoveredSectors='0' "
                   "LastSavedLevelForSector='6' IntervalsCompleted='3' CutScenesCompleted=''",
                   0);
    const std::vector<stPlayStep> steps = Join({
        ContinueIn(SECTOR_1, "worldmap_sector1"),
        {{"", "shown image \"crazycollects_entry_background\""},
         {"clickwidget crazycollects_start_button", "hidden image \"crazycollects_entry_background\""}},
        ClickItems("GoldCoin", 120, 20),
        {{"", "changed text \"CollectText\": \"5\""},
         {"", "changed text \"CollectText\": \"50\""},
         {"", "shown image \"crazycollects_exit_background\""},
         {"", "shown button \"crazycollects_nextlevel_button\""},
         {"clickwidget crazycollects_nextlevel_button", "hidden image \"crazycollects_exit_background\""},
         {"", "sound started \"Stage_Music\""},
         {"", "shown text \"MovesText\": \"0\""}},
        LeaveTheLevelAndQuit(),
    });
    PlayFrom(store, steps, store, 4000);
}

// After level 10 the second air-balloon game: the first try is let run out,
// the game over offers another, and the second try gathers ten ropes.
TEST_F(CStoryPlayThroughTest, TheSecondAirBalloonGameIsLostThenWonOnTheNextTry)
{
    const std::string before = "LastLevelComplete='0' GoldCount='0' UnlockedSectors='2' DiscoveredSectors='0,1' "
                               "LastSavedLevelForSector='6,5' IntervalsCompleted='3' CutScenesCompleted='6'";
    const std::vector<stPlayStep> steps = Join({
        ContinueIn(SECTOR_2, "worldmap_sector2"),
        {{"", "shown image \"airballoonsecond_entry_background\""},
         {"clickwidget airballoonpieces_start_button", "changed text \"airballoonpieces_itemcounter\": \"0/10\""},
         {"# nothing is gathered", ""},
         {"wait 3200 frames", "hidden text \"airballoonpieces_itemcounter\""},
         {"", "shown image \"gameover_background\""},
         {"", "shown text \"gameover_heading_text\": \"Out of time!\""},
         {"clickwidget gameover_restart_button", "shown image \"airballoonsecond_entry_background\""},
         {"", "hidden image \"gameover_background\""},
         {"wait 120 frames", ""},
         {"clickwidget airballoonpieces_start_button", "changed text \"airballoonpieces_itemcounter\": \"0/10\""}},
        ClickItems("RopeCoil", 40, 20),
        CountedUpTo(10),
        {{"", "shown image \"airballoonsecond_exit_background\""},
         {"", "shown button \"airballoonpieces_nextlevel_button\""},
         {"clickwidget airballoonpieces_nextlevel_button", "sound started \"Stage_Music\""},
         {"", "shown text \"MovesText\": \"0\""}},
        LeaveTheLevelAndQuit(),
    });
    PlayFrom(StoryStore(before, 0), steps,
             StoryStore("LastLevelComplete='0' GoldCount='0' UnlockedSectors='2' DiscoveredSectors='0,1' "
                        "LastSavedLevelForSector='6,5' IntervalsCompleted='3,10' CutScenesCompleted='6'",
                        0),
             6000);
}

// Level 14 ends the second sector and is won; its interval, the sinking ship,
// comes first: coins are clicked before they splash in, so the ship outlasts
// the time. Its cut scene then plays to the end and the map opens the third
// sector.
TEST_F(CStoryPlayThroughTest, TheSinkingShipStaysAfloatAndItsCutSceneOpensTheNextSector)
{
    const std::string before = "LastLevelComplete='1' GoldCount='0' UnlockedSectors='2' DiscoveredSectors='0,1' "
                               "LastSavedLevelForSector='6,8' IntervalsCompleted='3,10' CutScenesCompleted='6'";
    const std::vector<stPlayStep> steps = Join({
        ContinueIn(SECTOR_2, "worldmap_sector2"),
        {{"", "shown image \"sinkingship_entry_background\""},
         {"clickwidget shipstage_start_button", "sound started \"FloodSinkShip_Music\""}},
        ClickItems("GoldCoin", 120, 20),
        {{"", "changed text \"CollectText\": \"5\""},
         {"", "shown image \"sinkingship_exit_background\""},
         {"", "shown text \"sinkingship_exit_heading_text\": \"Still afloat!\""},
         {"", "shown button \"shipstage_nextlevel_button\""},
         {"clickwidget shipstage_nextlevel_button", "sound started \"CutScene_Music\""},
         {"", "shown text \"cutscene_heading_text\": \"Tumble Woods\""},
         {"", "shown image \"cutscene2_image1\""},
         {"", "sound started \"CutScene_Narration2\""},
         {"", "shown image \"cutscene2_image2\""},
         {"", "shown image \"cutscene2_image3\""},
         {"wait 480 frames", "sound started \"WorldMap_NewAreaAvailable\""},
         {"", "shown text \"worldmap_sector3_text\": \"Teeter Peaks\""},
         {"", "hidden image \"cutscene2_image3\""},
         {"clickwidget mainmenubutton", "shown image \"mainmenu_background\""},
         {"wait 20 frames", ""},
         {"clickwidget mainmenu_quit_button", "clicked button \"mainmenu_quit_button\""}},
    });
    // The sector is played through: the third opens and a free-play page
    // with it; its first level is where the story resumes. The ship never
    // sank.
    PlayFrom(StoryStore(before, 0), steps,
             StoryStore("LastLevelComplete='1' GoldCount='0' UnlockedSectors='3' DiscoveredSectors='0,1,2' "
                        "LastSavedLevelForSector='6,8,1' IntervalsCompleted='3,10,14' CutScenesCompleted='6,14'",
                        1),
             4000);
    EXPECT_EQ(m_trace.find("FloodSinkShip_ShipFlooded"), std::string::npos);
}

// After level 18 the third air-balloon game: twelve flasks.
TEST_F(CStoryPlayThroughTest, TheThirdAirBalloonGameIsWon)
{
    const std::string before = "LastLevelComplete='0' GoldCount='0' UnlockedSectors='3' DiscoveredSectors='0,1,2' "
                               "LastSavedLevelForSector='6,8,5' IntervalsCompleted='3,10,14' CutScenesCompleted='6,14'";
    const std::vector<stPlayStep> steps = Join({
        ContinueIn(SECTOR_3, "worldmap_sector3"),
        {{"", "shown image \"airballoonthird_entry_background\""},
         {"clickwidget airballoonpieces_start_button", "changed text \"airballoonpieces_itemcounter\": \"0/12\""}},
        ClickItems("FuelFlask", 40, 20),
        CountedUpTo(12),
        {{"", "shown image \"airballoonthird_exit_background\""},
         {"", "shown button \"airballoonpieces_nextlevel_button\""},
         {"clickwidget airballoonpieces_nextlevel_button", "sound started \"Stage_Music\""},
         {"", "shown text \"MovesText\": \"0\""}},
        LeaveTheLevelAndQuit(),
    });
    PlayFrom(StoryStore(before, 1), steps,
             StoryStore("LastLevelComplete='0' GoldCount='0' UnlockedSectors='3' DiscoveredSectors='0,1,2' "
                        "LastSavedLevelForSector='6,8,5' IntervalsCompleted='3,10,14,18' CutScenesCompleted='6,14'",
                        1),
             4000);
}

// Level 22 ends the third sector; the flooding ship is kept afloat until the
// time is up, the bottle drifts in and is clicked, the theme screen of the
// sector shows, and the cut scene after it is skipped: the map opens the last
// sector.
TEST_F(CStoryPlayThroughTest, TheFloodingShipIsWonByTheBottleAndItsCutSceneIsSkipped)
{
    const std::string before = "LastLevelComplete='1' GoldCount='0' UnlockedSectors='3' DiscoveredSectors='0,1,2' "
                               "LastSavedLevelForSector='6,8,8' IntervalsCompleted='3,10,14,18' "
                               "CutScenesCompleted='6,14'";
    const std::vector<stPlayStep> steps = Join({
        ContinueIn(SECTOR_3, "worldmap_sector3"),
        {{"", "shown image \"floodingship_entry_background\""},
         {"clickwidget shipstage_start_button", "sound started \"FloodSinkShip_Music\""}},
        ClickItems("GoldCoin", 100, 20),
        {{"", "changed text \"CollectText\": \"5\""},
         {"", "sound started \"FloodSinkShip_Mystery\""},
         {"# the bottle drifts for four seconds", ""},
         {"wait 300 frames", ""},
         {"clickobject sos_mesh", "shown image \"themescreen_image3\""},
         {"", "shown text \"themescreen_heading_text\": \"Teeter Peaks\""},
         {"wait 30 frames", ""},
         {"clickwidget ts_continuebutton", "hidden image \"themescreen_image3\""},
         {"", "shown text \"cutscene_heading_text\": \"Teeter Peaks\""},
         {"wait 100 frames", ""},
         {"clickwidget cutscene_skipbutton", "sound started \"WorldMap_NewAreaAvailable\""},
         {"", "shown text \"worldmap_sector4_text\": \"Wobble Isle\""},
         {"", "hidden image \"cutscene3_image1\""},
         {"wait 20 frames", ""},
         {"clickwidget mainmenubutton", "shown image \"mainmenu_background\""},
         {"wait 20 frames", ""},
         {"clickwidget mainmenu_quit_button", "clicked button \"mainmenu_quit_button\""}},
    });
    PlayFrom(StoryStore(before, 1), steps,
             StoryStore("LastLevelComplete='1' GoldCount='0' UnlockedSectors='4' DiscoveredSectors='0,1,2,3' "
                        "LastSavedLevelForSector='6,8,8,1' IntervalsCompleted='3,10,14,18,22' "
                        "CutScenesCompleted='6,14,22'",
                        2),
             4000);
    // Skipped once: the scene's second picture never came.
    EXPECT_EQ(m_trace.find("shown image \"cutscene3_image2\""), std::string::npos);
    EXPECT_EQ(m_trace.find("FloodSinkShip_ShipFlooded"), std::string::npos);
}

// The last level, 32, is won: its cut scene plays to the end and the game
// complete screen follows, which leads back to the main menu. The last cut
// scene, kept in memory, is written as the game complete screen shows, and
// with it the last sector done: the world map then shows every sector done
// and its final piece.
TEST_F(CStoryPlayThroughTest, TheLastLevelsCutSceneLeadsToTheGameCompleteScreen)
{
    const std::string store =
        StoryStore("LastLevelComplete='1' GoldCount='0' UnlockedSectors='4' DiscoveredSectors='0,1,2,3' "
                   "LastSavedLevelForSector='6,8,8,10' IntervalsCompleted='3,10,14,18,22' CutScenesCompleted='6,14,22'",
                   3);
    const std::vector<stPlayStep> steps = Join({
        ContinueIn(SECTOR_4, "worldmap_sector4"),
        {{"", "sound started \"CutScene_Music\""},
         {"", "shown text \"cutscene_heading_text\": \"The Golden Block\""},
         {"", "shown image \"cutscene4_image1\""},
         {"", "sound started \"CutScene_Narration4\""},
         {"", "shown image \"cutscene4_image3\""},
         {"wait 480 frames", "shown image \"game_complete_background\""},
         {"", "shown button \"gc_main_menu_button\""},
         {"", "hidden image \"cutscene4_image3\""},
         {"clickwidget gc_main_menu_button", "shown image \"mainmenu_background\""},
         {"wait 20 frames", "hidden image \"game_complete_background\""},
         {"clickwidget mainmenu_continue_button", "shown image \"worldmap_background\""},
         {"", "shown text \"worldmap_sector5_extratext\""},
         {"wait 20 frames", ""},
         {"clickwidget mainmenubutton", "shown image \"mainmenu_background\""},
         {"wait 20 frames", ""},
         {"clickwidget mainmenu_quit_button", "clicked button \"mainmenu_quit_button\""}},
    });
    PlayFrom(store, steps,
             StoryStore("LastLevelComplete='1' GoldCount='0' UnlockedSectors='5' DiscoveredSectors='0,1,2,3,4' "
                        "LastSavedLevelForSector='6,8,8,10' IntervalsCompleted='3,10,14,18,22,32' "
                        "CutScenesCompleted='6,14,22,32'",
                        4),
             2000);
    // The map after the end: the last sector done, its name not shown.
    const size_t end = m_trace.find("shown image \"game_complete_background\"");
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(m_trace.find("shown text \"worldmap_sector4_text\"", end), std::string::npos) << m_trace.substr(end);
}
}
