// Two runs of the real program: the menus over a story in progress, and a
// new game played through its first level.

#include <cmath>
#include <string>
#include <vector>

#include "tests/Games/Wobbleton/PlayThroughFixture.h"

namespace
{
// Where a point of the first story level shows on the 800 by 600 window: its
// camera stands at the pivot (0, 1, 0) plus its follow offset (0, 9, 4.4) and
// looks at the pivot, with the renderer's view 45 degrees high.
std::string MoveTo(float x, float y, float z)
{
    const float eye[3] = {0.0f, 10.0f, 4.4f};
    const float length = std::sqrt(9.0f * 9.0f + 4.4f * 4.4f);
    const float forward[3] = {0.0f, -9.0f / length, -4.4f / length};
    const float up[3] = {0.0f, -forward[2], forward[1]}; // right is +x
    const float d[3] = {x - eye[0], y - eye[1], z - eye[2]};
    const float depth = d[1] * forward[1] + d[2] * forward[2];
    const float across = d[0];
    const float height = d[1] * up[1] + d[2] * up[2];
    const float tanHalf = std::tan(22.5f * 3.14159265f / 180.0f);
    const int px = static_cast<int>((across / (depth * tanHalf * 800.0f / 600.0f) + 1.0f) * 0.5f * 800.0f);
    const int py = static_cast<int>((1.0f - height / (depth * tanHalf)) * 0.5f * 600.0f);
    return "move " + std::to_string(px) + " " + std::to_string(py);
}

using CPlayThroughTest = CPlayThroughFixture;

TEST_F(CPlayThroughTest, FromTheLogosThroughTheMenusToQuit)
{
    // A story in progress: the second sector open, one free-play page.
    TestSupport::WriteFile(StoreFile(), PLAY_STORE_HEAD +
                                            "<profile name='player' Active='1' LastLevelComplete='0' GoldCount='0' "
                                            "UnlockedSectors='2' DiscoveredSectors='0' LastSavedLevelForSector='7,1' "
                                            "IntervalsCompleted='3,6' CutScenesCompleted='6' TutorialsCompleted='' />\n"
                                            "<general NumFreeplayUnlockedParts='1' SoundMuted='0' />\n</store>");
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
    std::string errors;
    ASSERT_EQ(Play(steps, trace, errors), 0) << errors;
    EXPECT_EQ(errors.find("Renderer:"), std::string::npos) << errors;

    ExpectShownInOrder(steps, trace);
    if (HasFatalFailure())
        return;
    // The quit ended the run long before the frame limit.
    EXPECT_EQ(trace.find("[frame 5000]"), std::string::npos);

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
// mouse on the board as a player would, and the level is complete: the board
// of 4 by 3 by 4 cells (cell (x, y, z) at (x - 2, y + 1, 2 - z)) starts with
// a tower at (1, y, 1); the top block swings down beside the bottom one at
// (2, 0, 1), whose highlight is a thin tile on the cell's floor.
TEST_F(CPlayThroughTest, ANewGamePlaysTheFirstLevelToItsEnd)
{
    const std::vector<stPlayStep> steps = {
        {"wait 330 frames", "shown image \"mainmenu_background\""},
        {"clickwidget mainmenu_newgame_button", "sound started \"Stage_Music\""},
        {"", "shown text \"MovesText\": \"0\""},
        {"# the intro, then play", ""},
        {"wait 150 frames", ""},
        {MoveTo(-1.0f, 2.0f, 1.0f), ""},
        {"click", "sound started \"General_BlockClickValid\""},
        {"wait 5 frames", ""},
        {MoveTo(0.0f, 0.55f, 1.0f), ""},
        {"click", "sound started \"General_BlockSwish\""},
        {"", "changed text \"MovesText\": \"1\""},
        {"", "sound started \"General_ShapeSolved\""},
        {"", "hidden image \"hud_background\""},
        {"wait 200 frames", "shown image \"level_complete_background\""},
        {"", "sound started \"General_LevelSolved\""},
        {"clickwidget lc_next_level_button", "sound started \"Stage_Music\""},
        {"", "hidden image \"level_complete_background\""},
        {"wait 150 frames", ""},
        {"key escape", "shown image \"ingamemenu_background\""},
        {"wait 10 frames", ""},
        {"clickwidget ingamemenu_quit_button", "shown image \"mainmenu_background\""},
        {"wait 20 frames", ""},
        {"clickwidget mainmenu_quit_button", "clicked button \"mainmenu_quit_button\""},
    };
    std::string trace;
    std::string errors;
    ASSERT_EQ(Play(steps, trace, errors), 0) << errors;
    EXPECT_EQ(errors.find("Renderer:"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("Wobbleton:"), std::string::npos) << errors;
    ExpectShownInOrder(steps, trace);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(trace.find("[frame 5000]"), std::string::npos);
    // Exactly one move was made, and the first click picked a block.
    EXPECT_EQ(trace.find("General_BlockClickInvalid"), std::string::npos);
}
}
