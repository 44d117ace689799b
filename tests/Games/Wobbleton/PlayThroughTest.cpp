// Runs of the real program: the menus over a story in progress, a new game
// played through its first level, and free play with a new record.

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/Games/Wobbleton/PlayThroughFixture.h"

namespace
{
using CPlayThroughTest = CPlayThroughFixture;

// The widgets visible at the end of each frame of a trace, by frame, each
// with its strength in percent, from the trace's "shown", "hidden" and
// "faded" lines (a frame without such lines is left out).
std::map<int, std::map<std::string, int>> VisibleByFrame(const std::string& trace)
{
    std::map<int, std::map<std::string, int>> byFrame;
    std::map<std::string, int> visible;
    std::istringstream lines(trace);
    std::string line;
    while (std::getline(lines, line))
    {
        int frame = 0;
        char what[16] = {};
        char kind[16] = {};
        if (std::sscanf(line.c_str(), "[frame %d] %15s %15s", &frame, what, kind) != 3)
            continue;
        const std::string change = what;
        const size_t open = line.find('"');
        const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
        if ((change != "shown" && change != "hidden" && change != "faded") || close == std::string::npos)
            continue;
        const std::string name = line.substr(open + 1, close - open - 1);
        int strength = 0;
        if (change == "shown")
            visible[name] = 100;
        else if (change == "hidden")
            visible.erase(name);
        else if (std::sscanf(line.c_str() + close + 1, " to %d%%", &strength) == 1)
            visible[name] = strength;
        byFrame[frame] = visible;
    }
    return byFrame;
}

// A screen clicked away as soon as it shows, while the screen before it still
// fades out: the loading screen then fades in over the new screen alone, and
// the screen before is gone from the frame the loading screen shows.
TEST_F(CPlayThroughTest, AScreenLeftAtOnceShowsNothingOfTheScreenBeforeIt)
{
    struct stCase
    {
        const char* what;
        const char* loading;
    };
    const stCase cases[] = {
        {"the world map's open sector", "loadingscreen"},
        {"the first free-play puzzle", "freeplayloadingscreen"},
    };
    const std::vector<std::vector<stPlayStep>> runs = {
        {{"wait for mainmenu_continue_button", ""},
         {"clickwidget mainmenu_continue_button", "shown image \"worldmap_sector2\""},
         {"wait 1 frames", ""},
         {"move 600 155", ""},
         {"click", "shown image \"loadingscreen\""},
         {"wait 20 frames", ""},
         {"close", ""}},
        {{"wait for mainmenu_freeplay_button", ""},
         {"clickwidget mainmenu_freeplay_button", "shown button \"freeplaypage_1_widget_1\""},
         {"wait 1 frames", ""},
         {"clickwidget freeplaypage_1_widget_1", "shown image \"freeplayloadingscreen\""},
         {"wait 20 frames", ""},
         {"close", ""}},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].what);
        TestSupport::WriteFile(StoreFile(),
                               PLAY_STORE_HEAD + SECOND_SECTOR_PROFILE + SECOND_SECTOR_GENERAL + "</store>");
        std::string trace;
        PlayCleanly(runs[i], trace);
        if (HasFatalFailure())
            return;
        int framesWithLoading = 0;
        for (const auto& [frame, visible] : VisibleByFrame(trace))
        {
            if (!visible.count(cases[i].loading))
                continue;
            ++framesWithLoading;
            for (const auto& [name, strength] : visible)
                EXPECT_NE(name.rfind("mainmenu_", 0), 0u) << "frame " << frame << ": " << name << "\n" << trace;
        }
        EXPECT_GT(framesWithLoading, 0) << trace;
    }
}

// A player's way through the screens that fade: the first level solved, the
// level-complete screen and its buttons, the next level, back to the main
// menu and on by the world map and its loading screen into the level again.
// Frame by frame, a button's words show exactly while the button does and
// as strongly: faint with it on the first frames of "Level complete!" and
// fading out with it when it is left; and nothing of the map is left once
// the loading screen stands at full strength, nor in the level after it.
TEST_F(CPlayThroughTest, ButtonsWordsFadeWithTheirButtonsAndTheMapLeavesNothingUnderTheLoadingScreen)
{
    const std::vector<stPlayStep> steps = Join({
        {{"wait for mainmenu_newgame_button", ""},
         {"clickwidget mainmenu_newgame_button", "sound started \"Stage_Music\""}},
        FirstLevelsMove("sound started \"General_ShapeSolved\""),
        {{"wait for lc_next_level_button", "shown image \"level_complete_background\""},
         {"wait 20 frames", ""},
         {"clickwidget lc_next_level_button", "shown text \"LevelText\": \"Level 2 of 6\""},
         {"wait 150 frames", "hidden image \"level_complete_background\""},
         {"key escape", "shown image \"ingamemenu_background\""},
         {"wait for ingamemenu_quit_button", ""},
         {"clickwidget ingamemenu_quit_button", "shown image \"mainmenu_background\""},
         {"wait 20 frames", ""},
         {"clickwidget mainmenu_continue_button", "shown image \"worldmap_background\""},
         {"wait 20 frames", ""},
         {"move 200 155", ""},
         {"click", "shown image \"loadingscreen\""},
         {"wait 150 frames", "shown text \"LevelText\": \"Level 2 of 6\""},
         {"close", ""}},
    });
    std::string trace;
    PlayCleanly(steps, trace);
    if (HasFatalFailure())
        return;
    const auto frames = VisibleByFrame(trace);

    // The buttons that have words of their own.
    std::set<std::string> buttons;
    const std::string shownButton = "shown button \"";
    for (size_t at = trace.find(shownButton); at != std::string::npos; at = trace.find(shownButton, at + 1))
    {
        const size_t start = at + shownButton.size();
        const std::string name = trace.substr(start, trace.find('"', start) - start);
        if (trace.find("\"" + name + "_text\"") != std::string::npos)
            buttons.insert(name);
    }
    ASSERT_TRUE(buttons.count("lc_next_level_button") && buttons.count("mainmenubutton")) << trace;
    std::string mismatches;
    int fadingFrames = 0;
    for (const auto& [frame, visible] : frames)
        for (const std::string& button : buttons)
        {
            const auto shown = visible.find(button);
            const auto words = visible.find(button + "_text");
            const int strength = shown == visible.end() ? -1 : shown->second;
            const int wordsStrength = words == visible.end() ? -1 : words->second;
            if (strength >= 0 && strength < 100)
                ++fadingFrames;
            if (strength != wordsStrength && mismatches.size() < 2000)
                mismatches += "frame " + std::to_string(frame) + ": " + button + " at " + std::to_string(strength) +
                              "%, its words at " + std::to_string(wordsStrength) + "% (-1: hidden)\n";
        }
    EXPECT_TRUE(mismatches.empty()) << mismatches;
    EXPECT_GT(fadingFrames, 30) << "the buttons seen fading";

    // The first frame of "Level complete!": its buttons and their words come
    // in from nothing.
    const auto complete =
        std::find_if(frames.begin(), frames.end(),
                     [](const auto& entry) { return entry.second.count("level_complete_background") > 0; });
    ASSERT_NE(complete, frames.end());
    EXPECT_EQ(complete->second.at("lc_next_level_button"), 0);
    EXPECT_EQ(complete->second.at("lc_next_level_button_text"), 0);

    // From the loading screen at full strength on, nothing of the map to see.
    const auto loaded = std::find_if(frames.begin(), frames.end(),
                                     [](const auto& entry)
                                     {
                                         const auto loading = entry.second.find("loadingscreen");
                                         return loading != entry.second.end() && loading->second == 100;
                                     });
    ASSERT_NE(loaded, frames.end()) << trace;
    for (auto entry = loaded; entry != frames.end(); ++entry)
        for (const auto& [name, strength] : entry->second)
            EXPECT_TRUE(strength == 0 || (name.rfind("worldmap_", 0) != 0 && name.rfind("mainmenubutton", 0) != 0))
                << "frame " << entry->first << ": " << name << " at " << strength << "%";
}

TEST_F(CPlayThroughTest, FromTheLogosThroughTheMenusToQuit)
{
    TestSupport::WriteFile(StoreFile(), PLAY_STORE_HEAD + SECOND_SECTOR_PROFILE + SECOND_SECTOR_GENERAL + "</store>");
    const std::vector<stPlayStep> steps = {
        {"# the logos pass by themselves", "[frame 26] shown image \"SplashStudio\""},
        {"", "shown image \"SplashTitle\""},
        {"wait 300 frames", "sound started \"MainMenu_Music\""},
        {"", "shown checkbox \"mute_control\""},
        {"clickwidget mainmenu_continue_button", "sound started \"WorldMap_NewAreaAvailable\""},
        {"", "shown image \"worldmap_sector2\""},
        {"wait 20 frames", "hidden checkbox \"mute_control\""},
        {"clickwidget mainmenubutton", "shown image \"mainmenu_background\""},
        {"wait 20 frames", ""},
        {"clickwidget mainmenu_freeplay_button", "shown image \"freeplaypage_1_background\""},
        {"wait 20 frames", "changed text \"freeplaypage_1_nametext_1\": \"Pip\""},
        {"clickwidget freeplay_mainmenu_button", "shown image \"mainmenu_background\""},
        {"wait 20 frames", ""},
        {"clickwidget mainmenu_quit_button", "clicked button \"mainmenu_quit_button\""},
    };
    std::string trace;
    PlayCleanly(steps, trace);
    if (HasFatalFailure())
        return;

    std::string expected = PLAY_STORE_HEAD +
                           "<profile name='player' Active='1' LastLevelComplete='0' GoldCount='0' UnlockedSectors='2' "
                           "DiscoveredSectors='0,1' LastSavedLevelForSector='7,1' IntervalsCompleted='3,6' "
                           "CutScenesCompleted='6' TutorialsCompleted='' />\n";
    const char* const records[] = {"Pip' moves='12",   "Pip' moves='14",   "Moss' moves='16", "Moss' moves='18",
                                   "Tilly' moves='20", "Tilly' moves='22", "Bram' moves='24", "Bram' moves='26"};
    for (size_t i = 0; i < std::size(records); ++i)
        expected += "<freeplay index='" + std::to_string(i + 1) + "' name='" + records[i] + "' />\n";
    expected += "<general NumFreeplayUnlockedParts='1' SoundMuted='0' />\n</store>";
    EXPECT_EQ(TestSupport::ReadFile(StoreFile()), expected);
}

// A new game starts the first story level; its one move is played with the
// mouse on the board as a player would, and the level is complete.
TEST_F(CPlayThroughTest, ANewGamePlaysTheFirstLevelToItsEnd)
{
    const std::vector<stPlayStep> steps = Join({
        {{"wait 330 frames", "shown image \"mainmenu_background\""},
         {"clickwidget mainmenu_newgame_button", "sound started \"Stage_Music\""},
         {"", "shown text \"LevelText\": \"Level 1 of 6\""},
         {"", "shown text \"MovesText\": \"0\""},
         {"", "shown text \"TimeText\": \"03:00\""},
         {"# the intro, then play", ""}},
        FirstLevelsMove("sound started \"General_BlockSwish\""),
        {{"", "changed text \"MovesText\": \"1\""},
         {"", "sound started \"General_ShapeSolved\""},
         {"", "hidden image \"hud_background\""},
         {"wait 200 frames", "shown image \"level_complete_background\""},
         {"", "sound started \"General_LevelSolved\""},
         {"clickwidget lc_next_level_button", "sound started \"Stage_Music\""},
         {"", "shown text \"LevelText\": \"Level 2 of 6\""},
         // The next level's own time as its text shows, not what the last
         // level had left.
         {"", "shown text \"TimeText\": \"01:30\""},
         {"", "hidden image \"level_complete_background\""},
         {"wait 150 frames", ""},
         {"key escape", "shown image \"ingamemenu_background\""},
         {"wait 10 frames", ""},
         {"clickwidget ingamemenu_quit_button", "shown image \"mainmenu_background\""},
         {"wait 20 frames", ""},
         {"clickwidget mainmenu_quit_button", "clicked button \"mainmenu_quit_button\""}},
    });
    std::string trace;
    PlayCleanly(steps, trace);
    if (HasFatalFailure())
        return;
    // Exactly one move was made, and the first click picked a block.
    EXPECT_EQ(trace.find("General_BlockClickInvalid"), std::string::npos);

    // A new player's store: the story resumes at the second level of the
    // first sector, the moves lesson is learnt (the clock lesson of the second
    // level was still out when the player left), no gold was gathered, and
    // the world map, passed by, has discovered nothing.
    EXPECT_EQ(TestSupport::ReadFile(StoreFile()),
              PLAY_STORE_HEAD +
                  "<profile name='player' Active='1' LastLevelComplete='0' GoldCount='0' UnlockedSectors='1' "
                  "DiscoveredSectors='' LastSavedLevelForSector='2' IntervalsCompleted='' CutScenesCompleted='' "
                  "TutorialsCompleted='1' />\n<general NumFreeplayUnlockedParts='0' SoundMuted='0' />\n</store>");
}

// A new player reads every tip of the first level to its end before acting
// on it: the shape to build and how a block is picked; then picks the top
// block, and only then is told how a picked block swings into a lit cell,
// reads that too, and swings it. The clock runs while the tips are out, and
// the level is still solved with two minutes or more to spare.
TEST_F(CPlayThroughTest, ANewPlayerReadsEveryTipAndStillSolvesTheFirstLevelInTime)
{
    const std::string tip = "changed text \"clipframe_left_text\": ";
    const std::vector<stPlayStep> steps = {
        {"wait 330 frames", "shown image \"mainmenu_background\""},
        {"clickwidget mainmenu_newgame_button", "shown text \"LevelText\": \"Level 1 of 6\""},
        {"", tip + "\"Build the shape of the small view in the corner to solve the level.\""},
        {"", "changed text \"TimeText\": \""},
        {"", tip + "\"Click a block to pick it up: the cells it can swing to light up.\""},
        {"", "hidden text \"clipframe_left_text\""},
        {"# both tips read to their end", ""},
        {"wait 770 frames", ""},
        {MoveTo(-1.0f, 2.0f, 1.0f), ""},
        {"click", "sound started \"General_BlockClickValid\""},
        {"", tip + "\"Click a lit cell and the block swings over its edge into that cell.\""},
        {"", "hidden text \"clipframe_left_text\""},
        {"# the lit-cell tip read to its end", ""},
        {"wait 850 frames", ""},
        {MoveTo(0.0f, 0.55f, 1.0f), ""},
        {"click", "sound started \"General_BlockSwish\""},
        {"", "sound started \"General_ShapeSolved\""},
        {"wait 200 frames", "shown image \"level_complete_background\""},
        {"close", ""},
    };
    std::string trace;
    PlayCleanly(steps, trace);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(trace.find("General_BlockClickInvalid"), std::string::npos);
    EXPECT_EQ(trace.find("shown image \"gameover_background\""), std::string::npos);
    // The clock as it stood when the shape was solved.
    const size_t solved = trace.find("sound started \"General_ShapeSolved\"");
    const std::string clock = "changed text \"TimeText\": \"";
    const size_t shown = trace.rfind(clock, solved);
    ASSERT_NE(shown, std::string::npos);
    const std::string left = trace.substr(shown + clock.size(), 5);
    EXPECT_GE(left, "02:00") << "left when solved";
    EXPECT_LT(left, "02:50") << "the clock ran while the tips were out";
}

// One panel at a time: a tip out in the first level steps aside while the
// in-game menu is up, and comes back as it was when play resumes.
TEST_F(CPlayThroughTest, ATipStepsAsideUnderTheInGameMenu)
{
    const std::string tip = "changed text \"clipframe_left_text\": ";
    const std::vector<stPlayStep> steps = {
        {"wait for mainmenu_newgame_button", ""},
        {"clickwidget mainmenu_newgame_button",
         tip + "\"Build the shape of the small view in the corner to solve the level.\""},
        // The level's opening over, the tip still out.
        {"wait 200 frames", ""},
        {"key escape", "shown image \"ingamemenu_background\""},
        {"", "hidden text \"clipframe_left_text\""},
        {"wait 30 frames", ""},
        {"key escape", "shown text \"clipframe_left_text\""},
        {"", "hidden image \"ingamemenu_background\""},
        {"wait 30 frames", ""},
        {"close", ""},
    };
    std::string trace;
    PlayCleanly(steps, trace);
    if (HasFatalFailure())
        return;
    // Under the menu nothing of the tip shows, at any strength.
    const auto byFrame = VisibleByFrame(trace);
    int menuFrames = 0;
    for (const auto& [frame, visible] : byFrame)
    {
        const auto menu = visible.find("ingamemenu_background");
        if (menu == visible.end() || menu->second < 100)
            continue;
        ++menuFrames;
        for (const auto& [name, strength] : visible)
            EXPECT_TRUE(name.rfind("clipframe", 0) != 0 || strength == 0)
                << name << " at " << strength << "% in frame " << frame;
    }
    EXPECT_GT(menuFrames, 0);
}

// Free play from the main menu: the first puzzle, whose two blocks stand
// apart on the floor at (2, 0, 1) and (1, 0, 2) and are to be stacked, is
// solved in two moves with the mouse (the first block rolls to (1, 0, 1), then
// swings up onto the other at (1, 1, 2)), beating the record of 12; the name
// is typed as soon as the box shows and the record stands on the free-play
// page and in the store.
TEST_F(CPlayThroughTest, FreePlaySetsANewRecordUnderATypedName)
{
    TestSupport::WriteFile(StoreFile(), PLAY_STORE_HEAD + SECOND_SECTOR_PROFILE + SECOND_SECTOR_GENERAL + "</store>");
    const std::string name = "Jo & \"Kit\" <3";
    const std::vector<stPlayStep> steps = Join({
        {{"wait 330 frames", "shown image \"mainmenu_background\""},
         {"clickwidget mainmenu_freeplay_button", "sound started \"Freeplay_Music\""},
         {"", "changed text \"freeplaypage_1_nametext_1\": \"Pip\""},
         {"", "changed text \"freeplaypage_1_movestext_1\": \"12\""},
         {"wait 20 frames", ""},
         {"clickwidget freeplaypage_1_widget_1", "shown image \"freeplayloadingscreen\""},
         {"", "sound started \"Stage_Music\""},
         {"", "shown text \"LevelText\": \"Best: 12\""},
         {"", "shown text \"MovesText\": \"0\""},
         {"", "shown text \"TimeText\": \"01:30\""},
         {"# the loading screen and the intro, then play", ""},
         {"wait 220 frames", ""}},
        Swing({0.0f, 1.0f, 1.0f}, {-1.0f, 0.55f, 1.0f}, "sound started \"General_BlockSwish\""),
        {{"", "changed text \"MovesText\": \"1\""}, {"wait 60 frames", ""}},
        // On the top of the block below: the highlight's tile lies on the
        // cell's floor.
        Swing({-1.0f, 1.0f, 1.0f}, {-1.0f, 1.55f, 0.0f}, "sound started \"General_BlockSwish\""),
        {{"", "changed text \"MovesText\": \"2\""},
         {"", "sound started \"General_ShapeSolved\""},
         {"", "hidden image \"hud_background\""},
         {"", "sound started \"General_FreeplayLevelSolved\""},
         {"", "changed text \"fplc_moves_text_cnt\": \"2\""},
         {"", "changed text \"fplc_oldbest_text_cnt\": \"Pip (12)\""},
         {"", "shown edit \"fplc_the_best_editbox\""},
         {"", "shown text \"fplc_beat_heading_text\": \"A new record!\""},
         // A few frames after the box shows, well before the half second in
         // which the box takes the keyboard back again.
         {"wait 285 frames", ""},
         {"type " + name, "input: type " + name},
         {"clickwidget fplc_the_best_button", "clicked button \"fplc_the_best_button\""},
         {"", "shown button \"fplc_main_menu_button\""},
         {"", "changed text \"fplc_oldbest_text_cnt\": \"" + name + " (2)\""},
         {"wait 20 frames", ""},
         {"clickwidget fplc_main_menu_button", "shown image \"mainmenu_background\""},
         {"wait 20 frames", ""},
         {"clickwidget mainmenu_freeplay_button", "changed text \"freeplaypage_1_nametext_1\": \"" + name + "\""},
         {"", "changed text \"freeplaypage_1_movestext_1\": \"2\""},
         {"wait 20 frames", ""},
         {"clickwidget freeplay_mainmenu_button", "shown image \"mainmenu_background\""},
         {"wait 20 frames", ""},
         {"clickwidget mainmenu_quit_button", "clicked button \"mainmenu_quit_button\""}},
    });
    std::string trace;
    PlayCleanly(steps, trace);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(trace.find("General_BlockClickInvalid"), std::string::npos);

    // The page wrote the records it started with; the new one stands in the
    // first puzzle's place, its name escaped; the story is as it was.
    std::string expected = PLAY_STORE_HEAD + SECOND_SECTOR_PROFILE;
    const char* const records[] = {"Jo &amp; &quot;Kit&quot; &lt;3' moves='2",
                                   "Pip' moves='14",
                                   "Moss' moves='16",
                                   "Moss' moves='18",
                                   "Tilly' moves='20",
                                   "Tilly' moves='22",
                                   "Bram' moves='24",
                                   "Bram' moves='26"};
    for (size_t i = 0; i < std::size(records); ++i)
        expected += "<freeplay index='" + std::to_string(i + 1) + "' name='" + records[i] + "' />\n";
    expected += SECOND_SECTOR_GENERAL + "</store>";
    EXPECT_EQ(TestSupport::ReadFile(StoreFile()), expected);
}
}
