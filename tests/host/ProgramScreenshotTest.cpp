#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/CScreenshot.h"
#include "tests/support/TestSupport.h"

using TestSupport::CScreenshot;
using TestSupport::stColour;

// The program as a player starts it, in a window on a virtual display: an
// input script plays the player and takes screenshots, and the colours a
// player would see are checked. Each screen is one entry of the table: the
// input that leads to it (the script then takes the screenshot and closes),
// the pixels to check in it, and the player's profile in the store it starts
// from (none: a new player's), to reach the screens between the levels as a
// player who left the story there would.
namespace
{
struct stPixel
{
    const char* what;
    int x;
    int y;
    stColour colour;
    int tolerance;
};

// How many pixels of a rectangle are near a colour: words show as pixels of
// their colour over their button.
struct stRegion
{
    const char* what;
    int x;
    int y;
    int width;
    int height;
    stColour colour;
    int tolerance;
    int least;
    int most;
};

struct stScreen
{
    const char* name;
    const char* script;
    std::vector<stPixel> pixels;
    std::vector<stRegion> regions;
    std::string profile = {};
    // The parts of the story free play has opened.
    int freeplayParts = 0;
};

const stColour WHITE = {255, 255, 255};
const stColour BACKGROUND = {70, 120, 170};
const stColour BUTTON = {250, 210, 90};
const stColour DIMMED_BUTTON = {138, 116, 50};
const stColour MUTE_BOX = {32, 46, 69};
// The face of free play's paging buttons.
const stColour PAGE_BUTTON = {250, 210, 90};
const stColour BUTTON_WORDS = {60, 40, 20};
const stColour PANEL_FRAME = {120, 90, 50};
const int ANY = 1 << 30;
// A block of the first level, lit from above: its top, its front, its edges.
const stColour BLOCK_TOP = {189, 90, 199};
const stColour BLOCK_FRONT = {138, 66, 147};
const stColour BLOCK_EDGE = {30, 20, 17};
const stColour CELL_LINE = {101, 83, 55};

// The store of a story in progress, as the store writes it, for one profile.
std::string Store(const std::string& profile, int freeplayParts)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<store>\n<profile name='player' Active='1' " + profile +
           " TutorialsCompleted='' />\n<general NumFreeplayUnlockedParts='" + std::to_string(freeplayParts) +
           "' SoundMuted='0' />\n</store>";
}

const stScreen SCREENS[] = {
    // The logos as the program starts: first the makers' mark, its name dark
    // on the pale card, then the game's name in yellow on the blue card.
    {"makers' logo",
     "wait 60 frames\n",
     {{"card", 215, 300, {242, 219, 147}, 16}, {"black round the card", 100, 300, {0, 0, 0}, 4}},
     {{"the makers' name", 250, 320, 300, 50, {60, 40, 20}, 40, 1000, ANY}}},
    {"game's logo",
     "wait 180 frames\n",
     {{"black round the card", 100, 300, {0, 0, 0}, 4}},
     {{"the game's name", 220, 300, 360, 70, {255, 225, 90}, 40, 3000, ANY}}},
    // The main menu after the logos: the background, the buttons where the
    // layout puts them (the ones a new player can use bright, continue and
    // free play dimmed), the mute box in its corner, and the mouse cursor
    // following the player's mouse (the arrow's body lies just below and
    // right of its tip).
    {"main menu",
     "wait 270 frames\n"
     "move 100 500\n"
     "wait 2 frames\n",
     {{"background", 150, 150, BACKGROUND, 12},
      {"continue button", 400, 212, DIMMED_BUTTON, 12},
      {"new game button", 330, 272, BUTTON, 12},
      {"options button", 330, 392, BUTTON, 12},
      {"quit button", 330, 452, BUTTON, 12},
      {"mute box", 756, 556, MUTE_BOX, 12},
      {"cursor", 102, 508, WHITE, 8}},
     // The game's name over the buttons, yellow with a dark rim; the
     // buttons' words, dark on the pale buttons.
     {{"the game's name", 140, 50, 520, 100, {255, 225, 90}, 40, 7000, ANY},
      {"the rim of its letters", 140, 50, 520, 100, {40, 30, 20}, 40, 3000, ANY},
      {"words on the new game button", 300, 260, 200, 50, BUTTON_WORDS, 40, 60, ANY},
      {"words on the quit button", 300, 440, 200, 50, BUTTON_WORDS, 40, 30, ANY},
      {"no white words on the new game button", 300, 260, 200, 50, WHITE, 8, 0, 0}}},
    // The first story level after its intro, from its start camera at
    // (0, 12, 8) looking at (0, 1, 0): the HUD's bar; the board's tower of two
    // blocks on cell column (1, 1) (world x -1, z 1, the blocks' middles at
    // heights 1 and 2), its top lit brighter than its front, and a dark edge
    // where the two blocks meet (world (-1, 1.5, 1.5) at (341, 354)); the
    // board's floor under the grid, its front row's tiles in two shades with
    // a dark line at the cells' border x = -0.5 (at (371, 408)); the sand
    // around it; and in the target view, the shape's two blocks side by side,
    // the same two shades and an edge between them, before the level's sky,
    // on the tiles of the target's own floor, in the board's two shades.
    {"first level",
     "wait 270 frames\n"
     "clickwidget mainmenu_newgame_button\n"
     "move 500 560\n"
     "wait 200 frames\n",
     {{"HUD bar", 250, 50, {48, 51, 61}, 16},
      {"top of the upper block", 340, 305, BLOCK_TOP, 16},
      {"front of the upper block", 339, 338, BLOCK_FRONT, 16},
      {"front of the lower block", 343, 369, BLOCK_FRONT, 16},
      {"edge between the stacked blocks", 341, 354, BLOCK_EDGE, 16},
      {"front row's second tile", 400, 408, {165, 150, 113}, 16},
      {"border of the front row's first two cells", 371, 408, CELL_LINE, 16},
      {"border of the front row's third and fourth cells", 428, 408, CELL_LINE, 16},
      {"front row's fourth tile, the lighter shade", 456, 408, {188, 170, 129}, 16},
      {"sand", 200, 450, {236, 223, 189}, 20},
      {"target view's sky", 620, 85, {94, 145, 213}, 20},
      {"top of the target's left block", 670, 125, BLOCK_TOP, 16},
      {"front of the target's left block", 670, 155, BLOCK_FRONT, 16},
      {"edge between the target's blocks", 695, 125, BLOCK_EDGE, 20},
      {"top of the target's right block", 720, 125, BLOCK_TOP, 16},
      {"target's floor before its blocks", 700, 195, {165, 150, 113}, 16},
      {"target's floor beside its blocks, the lighter shade", 760, 190, {188, 170, 129}, 16}},
     {}},
    // The first level's tip put away and the tower's top block clicked: the
    // picked block keeps its colour, its top and front in two shades, inside
    // a yellow frame along its edges, and the one cell it can swing to (world
    // (0, 1, 1), its tile at (400, 357)) lies blue beside it, the other tiles
    // as they were.
    {"picked block and its target",
     "wait 270 frames\n"
     "clickwidget mainmenu_newgame_button\n"
     "move 500 560\n"
     "wait 200 frames\n"
     "clickwidget clipframe_left_ok\n"
     "wait 40 frames\n"
     "move 340 300\n"
     "wait 2 frames\n"
     "click\n"
     "wait 5 frames\n"
     "move 600 520\n"
     "wait 20 frames\n",
     {{"top of the picked block", 338, 285, BLOCK_TOP, 16},
      {"front of the picked block", 338, 330, BLOCK_FRONT, 16},
      {"the frame's left edge", 305, 300, {229, 184, 37}, 16},
      {"the frame's edge between the block's top and front", 338, 320, {229, 184, 37}, 16},
      {"the cell it can swing to", 400, 357, {37, 110, 216}, 16},
      {"the block below it, not picked", 345, 372, BLOCK_FRONT, 16},
      {"a cell it cannot swing to", 430, 357, {165, 150, 113}, 16}},
     {}},
    // Escape as a real key event of the X server, sent to the window: the
    // in-game menu opens over the level, its frame and first button
    // where its layout puts them.
    {"in-game menu by key",
     "wait 270 frames\n"
     "clickwidget mainmenu_newgame_button\n"
     "move 500 560\n"
     "wait 200 frames\n"
     "key escape\n"
     "wait 20 frames\n",
     {{"menu's frame", 260, 300, {120, 90, 50}, 16}, {"resume button", 330, 205, {250, 210, 90}, 20}},
     {}},
    {"cursor moved",
     "wait 270 frames\n"
     "move 700 100\n"
     "wait 2 frames\n",
     {{"cursor", 702, 108, WHITE, 8}, {"no cursor where it was", 102, 508, BACKGROUND, 12}},
     {}},
    // Level 3 won, the first air-balloon game is due: from the world map into
    // it, started. The balloon stands red over the basket (lit on its upper
    // left, a little darker below its middle), the island's sand lies below,
    // and the basket's pot, where the gold goes, stands in view at the bottom.
    {"first air-balloon game",
     "wait 270 frames\n"
     "clickwidget mainmenu_continue_button\n"
     "wait 20 frames\n"
     "move 200 155\n"
     "click\n"
     "wait 160 frames\n"
     "clickwidget airballoonpieces_start_button\n"
     "move 760 560\n"
     "wait 150 frames\n",
     {{"balloon, lit", 330, 250, {188, 61, 52}, 6},
      {"balloon, in shade", 400, 300, {180, 58, 50}, 6},
      {"sand", 200, 560, {222, 204, 160}, 20},
      {"basket's pot", 400, 560, {70, 60, 55}, 16}},
     {},
     "LastLevelComplete='0' GoldCount='0' UnlockedSectors='1' DiscoveredSectors='0' LastSavedLevelForSector='4' "
     "IntervalsCompleted='' CutScenesCompleted=''"},
    // Level 14 won, the sinking ship is due: just started, before any coin
    // splashes in, the ship's deck stands above the blue sea, with the mast,
    // the pot and the parrot on its cage.
    {"sinking ship",
     "wait 270 frames\n"
     "clickwidget mainmenu_continue_button\n"
     "wait 20 frames\n"
     "move 600 155\n"
     "click\n"
     "wait 160 frames\n"
     "clickwidget shipstage_start_button\n"
     "move 760 100\n"
     "wait 40 frames\n",
     {{"deck", 600, 500, {125, 80, 45}, 16},
      {"sea", 400, 585, {45, 105, 165}, 16},
      {"mast", 295, 300, {140, 100, 60}, 16},
      {"cage", 507, 455, {190, 150, 70}, 16},
      {"parrot", 508, 410, {60, 175, 80}, 24}},
     {},
     "LastLevelComplete='1' GoldCount='0' UnlockedSectors='2' DiscoveredSectors='0,1' LastSavedLevelForSector='6,8' "
     "IntervalsCompleted='3,10' CutScenesCompleted='6'"},
    // Level 5 won, the crazy collects is due: its entry panel, its heading
    // at the top, both buttons inside its frame and their words on them.
    {"crazy collects' entry panel",
     "wait 270 frames\n"
     "clickwidget mainmenu_continue_button\n"
     "wait 20 frames\n"
     "move 200 155\n"
     "click\n"
     "wait 160 frames\n",
     {{"panel", 175, 300, {240, 225, 190}, 12},
      {"start button", 290, 360, BUTTON, 12},
      {"main menu button", 510, 360, BUTTON, 12},
      {"panel's frame left of the start button", 160, 400, PANEL_FRAME, 12},
      {"panel's frame right of the main menu button", 640, 400, PANEL_FRAME, 12}},
     {{"words on the start button", 190, 350, 200, 50, BUTTON_WORDS, 40, 60, ANY},
      {"the panel's heading", 260, 195, 280, 40, BUTTON_WORDS, 40, 900, ANY}},
     "LastLevelComplete='0' GoldCount='0' UnlockedSectors='1' DiscoveredSectors='0' LastSavedLevelForSector='6' "
     "IntervalsCompleted='3' CutScenesCompleted=''"},
    // The first sector done, the second open: the world map names every
    // sector, the done one on its own picture with a tick, the open one by
    // the map's text, the locked ones on grey with a padlock, and the golden
    // block across its diamond, in the gap between the rows of sectors and
    // on none of them.
    {"world map",
     "wait 270 frames\n"
     "clickwidget mainmenu_continue_button\n"
     "wait 20 frames\n",
     {{"the open sector", 600, 240, {181, 156, 90}, 16}, {"a locked sector", 100, 520, {97, 97, 101}, 16}},
     {{"the done sector's name", 100, 65, 200, 40, {255, 250, 230}, 30, 500, ANY},
      {"the open sector's name", 500, 65, 200, 40, {255, 250, 230}, 30, 500, ANY},
      {"the third sector's name, locked", 100, 340, 200, 35, {225, 225, 225}, 30, 500, ANY},
      {"the fourth sector's name, locked", 500, 340, 200, 35, {225, 225, 225}, 30, 500, ANY},
      {"the golden block's name, locked", 310, 280, 180, 22, {225, 225, 225}, 30, 250, ANY},
      {"nothing of its name on the sectors below it", 310, 360, 180, 30, {225, 225, 225}, 30, 0, 0},
      {"the third sector's padlock", 150, 390, 100, 80, {60, 60, 65}, 20, 1500, ANY}},
     "LastLevelComplete='0' GoldCount='0' UnlockedSectors='2' DiscoveredSectors='0,1' LastSavedLevelForSector='6,8' "
     "IntervalsCompleted='3,10' CutScenesCompleted='6'"},
    // Free play's second of three pages: its paging buttons "Back" and "More"
    // with their words dark on their pale faces, as every button's are, and
    // "More" well clear of the mute box in the corner.
    {"free play's paging buttons",
     "wait 270 frames\n"
     "clickwidget mainmenu_freeplay_button\n"
     "wait 20 frames\n"
     "clickwidget freeplay_next_page_button\n"
     "move 400 300\n"
     "wait 20 frames\n",
     {{"mute box", 756, 556, MUTE_BOX, 12}},
     {{"words on Back", 90, 552, 140, 40, BUTTON_WORDS, 40, 30, ANY},
      {"no white words on Back", 90, 552, 140, 40, WHITE, 8, 0, 0},
      {"words on More", 570, 552, 140, 40, BUTTON_WORDS, 40, 30, ANY},
      {"no white words on More", 570, 552, 140, 40, WHITE, 8, 0, 0},
      {"nothing of More within 30 pixels of the mute box", 720, 552, 30, 40, PAGE_BUTTON, 30, 0, 0}},
     "LastLevelComplete='0' GoldCount='0' UnlockedSectors='3' DiscoveredSectors='0,1,2' "
     "LastSavedLevelForSector='8,8,1' IntervalsCompleted='3,10' CutScenesCompleted='6,14'",
     3},
    // The open sector clicked: the loading screen says so while the sector starts.
    {"loading screen",
     "wait 270 frames\n"
     "clickwidget mainmenu_continue_button\n"
     "wait 20 frames\n"
     "move 600 155\n"
     "click\n"
     "wait 20 frames\n",
     {{"dark screen", 100, 100, {20, 20, 30}, 8}},
     {{"the word Loading", 280, 315, 240, 50, {240, 235, 220}, 40, 1000, ANY}},
     "LastLevelComplete='0' GoldCount='0' UnlockedSectors='2' DiscoveredSectors='0,1' LastSavedLevelForSector='6,8' "
     "IntervalsCompleted='3,10' CutScenesCompleted='6'"},
    // The last level won: its cut scene plays and the game complete screen
    // follows, a heading over the island's blocks stacked under the sun, a
    // closing line and the button back to the main menu.
    {"game complete",
     "wait 270 frames\n"
     "clickwidget mainmenu_continue_button\n"
     "wait 20 frames\n"
     "move 600 425\n"
     "click\n"
     "wait 600 frames\n",
     {{"panel", 200, 450, {250, 240, 210}, 12},
      {"picture's sky", 300, 160, {145, 201, 244}, 16},
      {"picture's top block", 430, 230, {210, 70, 60}, 16},
      {"picture's sea", 560, 320, {35, 85, 150}, 16},
      {"main menu button", 330, 470, BUTTON, 12}},
     {{"heading", 300, 72, 200, 44, BUTTON_WORDS, 40, 300, ANY},
      {"closing line", 190, 375, 420, 46, BUTTON_WORDS, 40, 300, ANY},
      {"words on the main menu button", 300, 445, 200, 50, BUTTON_WORDS, 40, 60, ANY}},
     "LastLevelComplete='1' GoldCount='0' UnlockedSectors='4' DiscoveredSectors='0,1,2,3' "
     "LastSavedLevelForSector='6,8,8,10' IntervalsCompleted='3,10,14,18,22' CutScenesCompleted='6,14,22'"},
};

class ProgramScreenshotTest : public testing::TestWithParam<stScreen>
{
};

TEST_P(ProgramScreenshotTest, ThePlayerSeesTheScreen)
{
    const stScreen& screen = GetParam();
    TestSupport::CTempDir dir;
    const std::string shot = dir.File("shot.png");
    TestSupport::WriteFile(dir.File("script.txt"),
                           std::string(screen.script) + "screenshot " + shot + "\nwait 1 frames\nclose\n");
    if (!screen.profile.empty())
        TestSupport::WriteFile(dir.File("data/Wobbleton/store.xml"), Store(screen.profile, screen.freeplayParts));
    // Each screen starts from a new player's store: one screen's game is not another's.
    const std::string command = "cd '" + TestSupport::RunDir() + "' && XDG_DATA_HOME='" + dir.File("data") +
                                "' WOBBLETON_DISPLAY=window WOBBLETON_FRAME_TIME_MS=20 WOBBLETON_INPUT_SCRIPT='" +
                                dir.File("script.txt") + "' ./Wobbleton 2> '" + dir.File("errors.txt") + "'";
    const int status = std::system(command.c_str());
    const std::string errors = TestSupport::ReadFile(dir.File("errors.txt"));
    ASSERT_EQ(status, 0) << errors;
    EXPECT_EQ(errors.find("input script"), std::string::npos) << errors;

    CScreenshot picture;
    std::string error;
    ASSERT_TRUE(picture.Load(shot, error)) << error << "\n" << errors;
    EXPECT_EQ(picture.Width(), 800);
    EXPECT_EQ(picture.Height(), 600);
    for (const stPixel& pixel : screen.pixels)
        EXPECT_TRUE(picture.IsNear(pixel.x, pixel.y, pixel.colour, pixel.tolerance))
            << screen.name << ": " << pixel.what << " at " << pixel.x << "," << pixel.y << " is "
            << TestSupport::Describe(picture.At(pixel.x, pixel.y)) << ", not " << TestSupport::Describe(pixel.colour);
    for (const stRegion& region : screen.regions)
    {
        const int count =
            picture.Count(region.x, region.y, region.width, region.height, region.colour, region.tolerance);
        EXPECT_GE(count, region.least) << screen.name << ": " << region.what;
        EXPECT_LE(count, region.most) << screen.name << ": " << region.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ProgramScreenshotTest, testing::ValuesIn(SCREENS),
                         [](const testing::TestParamInfo<stScreen>& info)
                         {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });
}
