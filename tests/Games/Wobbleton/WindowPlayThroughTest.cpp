// Runs of the real program in its window on a virtual display, with the keys
// a player presses on the keyboard: the input script's keys go through the X
// server as a keyboard's do (XTEST, as xdotool sends them).

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/Games/Wobbleton/PlayThroughFixture.h"
#include "tests/support/CScreenshot.h"

namespace
{
using CWindowPlayThroughTest = CPlayThroughFixture;

// The first story level's blocks, lit from above.
const TestSupport::stColour BLOCK = {207, 98, 217};
const int BLOCK_TOLERANCE = 30;
// The main view below the HUD's bar and left of the target view, where only
// the board's blocks have the blocks' colour.
const int VIEW_LEFT = 0;
const int VIEW_TOP = 150;
const int VIEW_WIDTH = 560;
const int VIEW_HEIGHT = 400;

// The new game's first level, from the start, in play.
const std::vector<stPlayStep> FIRST_LEVEL = {
    {"wait for mainmenu_newgame_button", "shown button \"mainmenu_newgame_button\""},
    {"clickwidget mainmenu_newgame_button", "clicked button \"mainmenu_newgame_button\""},
    // Over the sand, away from the window's edges, which pan the camera.
    {"move 200 200", ""},
    {"wait 200 frames", ""},
};

// The first level's steps, then more.
std::vector<stPlayStep> InTheFirstLevel(const std::vector<stPlayStep>& more) { return Join({FIRST_LEVEL, more}); }

// Where the board's blocks show: the middle of their pixels, and how many.
struct stBlocks
{
    double x = 0;
    double y = 0;
    int count = 0;
};

stBlocks FindBlocks(const std::string& file)
{
    TestSupport::CScreenshot shot;
    std::string error;
    stBlocks blocks;
    EXPECT_TRUE(shot.Load(file, error)) << error;
    for (int y = VIEW_TOP; y < VIEW_TOP + VIEW_HEIGHT && y < shot.Height(); ++y)
        for (int x = VIEW_LEFT; x < VIEW_LEFT + VIEW_WIDTH && x < shot.Width(); ++x)
            if (shot.IsNear(x, y, BLOCK, BLOCK_TOLERANCE))
            {
                blocks.x += x;
                blocks.y += y;
                ++blocks.count;
            }
    if (blocks.count > 0)
    {
        blocks.x /= blocks.count;
        blocks.y /= blocks.count;
    }
    return blocks;
}

TEST_F(CWindowPlayThroughTest, EscapeOpensAndClosesTheInGameMenu)
{
    const std::vector<stPlayStep> steps = InTheFirstLevel({
        {"key escape", "shown image \"ingamemenu_background\""},
        {"wait 20 frames", ""},
        {"key escape", "hidden image \"ingamemenu_background\""},
        {"wait 20 frames", ""},
        {"close", ""},
    });
    std::string trace;
    PlayCleanly(steps, trace);
}

// The camera turns round the board while the left arrow is held, and comes
// to rest once it is let go (it follows its place smoothly, so it glides a
// little way on).
TEST_F(CWindowPlayThroughTest, AHeldArrowKeyTurnsTheCameraUntilItIsLetGo)
{
    const std::string held[2] = {m_dir.File("held1.png"), m_dir.File("held2.png")};
    const std::string released[2] = {m_dir.File("released1.png"), m_dir.File("released2.png")};
    const std::vector<stPlayStep> steps = InTheFirstLevel({
        {"screenshot " + m_dir.File("before.png"), ""},
        {"keydown left", ""},
        {"wait 10 frames", ""},
        {"screenshot " + held[0], ""},
        {"wait 10 frames", ""},
        {"screenshot " + held[1], ""},
        {"keyup left", ""},
        {"wait 150 frames", ""},
        {"screenshot " + released[0], ""},
        {"wait 20 frames", ""},
        {"screenshot " + released[1], ""},
        {"close", ""},
    });
    std::string trace;
    PlayCleanly(steps, trace);
    if (HasFatalFailure())
        return;
    const stBlocks before = FindBlocks(m_dir.File("before.png"));
    const stBlocks first = FindBlocks(held[0]);
    const stBlocks second = FindBlocks(held[1]);
    const stBlocks third = FindBlocks(released[0]);
    const stBlocks fourth = FindBlocks(released[1]);
    for (const stBlocks* blocks : {&before, &first, &second, &third, &fourth})
        ASSERT_GT(blocks->count, 200) << "the board's blocks are not in view";
    // Turning, the board moves across the view.
    EXPECT_GT(std::abs(first.x - before.x), 3.0) << before.x << " then " << first.x;
    EXPECT_GT(std::abs(second.x - first.x), 3.0) << first.x << " then " << second.x;
    // Let go, it comes to rest: the board stands across the view (a falling
    // coin or the figure passing in front of it may still shift its middle
    // up or down a little).
    EXPECT_NEAR(fourth.x, third.x, 0.5) << "held: " << first.x << ", " << second.x;
}

// The main menu stands still: once its own fades are over, its window draws
// no frame until something changes, whatever was played before it. The
// first level is left through the in-game menu early (before any collect
// has dropped) and late (with collects falling): nothing of it may go on
// behind the menu.
TEST_F(CWindowPlayThroughTest, TheMainMenuStandsStillWhateverLevelWasLeftBehindIt)
{
    const std::vector<stPlayStep> LEAVE = {
        {"key escape", "shown image \"ingamemenu_background\""},
        {"wait for ingamemenu_quit_button", ""},
        {"clickwidget ingamemenu_quit_button", "shown image \"mainmenu_background\""},
    };
    struct stRow
    {
        const char* name;
        // Frames played in the first level, none for no level at all.
        int framesInTheLevel;
    };
    const stRow ROWS[] = {
        {"before any level", 0},
        {"4 s into the first level", 200},
        {"15 s into the first level", 750},
    };
    for (const stRow& row : ROWS)
    {
        SCOPED_TRACE(row.name);
        // Each row a new player: no game to ask about ending.
        std::filesystem::remove(StoreFile());
        std::vector<stPlayStep> steps = {
            {"wait for mainmenu_newgame_button", "shown button \"mainmenu_newgame_button\""}};
        if (row.framesInTheLevel > 0)
        {
            steps.push_back({"clickwidget mainmenu_newgame_button", "sound started \"Stage_Music\""});
            steps.push_back({"wait " + std::to_string(row.framesInTheLevel) + " frames", ""});
            steps.insert(steps.end(), LEAVE.begin(), LEAVE.end());
        }
        // The cursor away from every button, the menu's fades over; the
        // same move again marks where the count starts.
        const std::vector<stPlayStep> still = {
            {"move 20 580", ""},
            {"wait 150 frames", ""},
            {"move 20 580", ""},
            {"wait 100 frames", ""},
            {"close", ""},
        };
        steps.insert(steps.end(), still.begin(), still.end());
        std::string trace;
        PlayCleanly(steps, trace);
        if (HasFatalFailure())
            return;
        const size_t from = trace.rfind("input: move 20 580");
        const size_t to = trace.find("input: close", from);
        ASSERT_NE(from, std::string::npos);
        ASSERT_NE(to, std::string::npos);
        const std::string stillPart = trace.substr(from, to - from);
        int drawn = 0;
        for (size_t at = stillPart.find("frame drawn"); at != std::string::npos;
             at = stillPart.find("frame drawn", at + 1))
            ++drawn;
        EXPECT_EQ(drawn, 0) << "frames drawn in 100 frames of a still main menu\n" << stillPart;
        EXPECT_NE(trace.find("frame drawn"), std::string::npos) << "the window draws at all";
    }
}

// The world map stands on its own ground whichever way it is reached: from
// the main menu right after the start, and again after a level played from
// it (whose sky the map's gaps once showed), the whole frame is the same,
// pixel for pixel, the cursor resting in the same corner; and none of it is
// the plain black of a window with nothing drawn.
TEST_F(CWindowPlayThroughTest, TheWorldMapLooksTheSameAfterALevelAsRightAfterTheStart)
{
    TestSupport::WriteFile(StoreFile(),
                           PLAY_STORE_HEAD +
                               "<profile name='player' Active='1' LastLevelComplete='0' GoldCount='0' "
                               "UnlockedSectors='2' DiscoveredSectors='0,1' LastSavedLevelForSector='6,8' "
                               "IntervalsCompleted='3,10' CutScenesCompleted='6' TutorialsCompleted='' />\n" +
                               SECOND_SECTOR_GENERAL + "</store>");
    const std::string first = m_dir.File("map-first.png");
    const std::string again = m_dir.File("map-again.png");
    const std::vector<stPlayStep> steps = {
        {"wait for mainmenu_continue_button", ""},
        {"wait 20 frames", ""},
        {"clickwidget mainmenu_continue_button", "shown image \"worldmap_background\""},
        {"move 760 580", ""},
        {"wait 30 frames", ""},
        {"screenshot " + first, ""},
        {"move 600 155", ""},
        {"click", "shown image \"loadingscreen\""},
        // The level's opening over, the menu opens.
        {"wait 250 frames", "sound started \"Stage_Music\""},
        {"key escape", "shown image \"ingamemenu_background\""},
        {"wait for ingamemenu_quit_button", ""},
        {"clickwidget ingamemenu_quit_button", "shown image \"mainmenu_background\""},
        {"wait 20 frames", ""},
        {"clickwidget mainmenu_continue_button", "shown image \"worldmap_background\""},
        {"move 760 580", ""},
        {"wait 30 frames", ""},
        {"screenshot " + again, ""},
        {"close", ""},
    };
    std::string trace;
    PlayCleanly(steps, trace);
    if (HasFatalFailure())
        return;
    TestSupport::CScreenshot before;
    TestSupport::CScreenshot after;
    std::string error;
    ASSERT_TRUE(before.Load(first, error)) << error;
    ASSERT_TRUE(after.Load(again, error)) << error;
    ASSERT_EQ(before.Width(), after.Width());
    ASSERT_EQ(before.Height(), after.Height());
    int differ = 0;
    std::string where;
    for (int y = 0; y < before.Height(); ++y)
        for (int x = 0; x < before.Width(); ++x)
        {
            const TestSupport::stColour colour = before.At(x, y);
            if (after.IsNear(x, y, colour, 0))
                continue;
            if (++differ <= 5)
                where += " " + std::to_string(x) + "," + std::to_string(y) + ": " + TestSupport::Describe(colour) +
                         " then " + TestSupport::Describe(after.At(x, y));
        }
    EXPECT_EQ(differ, 0) << where;
    // Black only in the cursor's outline, at the mouse.
    const TestSupport::stColour black = {0, 0, 0};
    EXPECT_EQ(before.Count(0, 0, before.Width(), before.Height(), black, 8), before.Count(760, 580, 12, 18, black, 8))
        << "black in the map's gaps";
}

// The store of a story in progress, its profile's progress given.
std::string StoryStore(const std::string& progress)
{
    return PLAY_STORE_HEAD + "<profile name='player' Active='1' LastLevelComplete='0' GoldCount='0' " + progress +
           " CutScenesCompleted='' TutorialsCompleted='' />\n<general NumFreeplayUnlockedParts='0' SoundMuted='0' "
           "/>\n</store>";
}

// The frames drawn in the trace between two of its lines.
int FramesDrawnBetween(const std::string& trace, size_t from, size_t to)
{
    int drawn = 0;
    for (size_t at = trace.find("frame drawn", from); at < to; at = trace.find("frame drawn", at + 1))
        ++drawn;
    return drawn;
}

// A paused level stands still: once the in-game menu has faded in, its
// window draws no frame until the player resumes, and then the level moves
// again. Escape goes through the X server, as a player's key does.
TEST_F(CWindowPlayThroughTest, APausedLevelDrawsNoFrame)
{
    struct stRow
    {
        const char* name;
        // The store to start from; empty for a new player.
        std::string store;
        std::vector<stPlayStep> intoPlay;
    };
    const stRow ROWS[] = {
        {"the first level, the instructor idling and coins dropping", "", InTheFirstLevel({{"wait 600 frames", ""}})},
        {"the crazy collects, the pygmies walking in the weather",
         StoryStore("UnlockedSectors='1' DiscoveredSectors='0' LastSavedLevelForSector='6' IntervalsCompleted='3'"),
         IntoTheFirstSector()},
    };
    for (const stRow& row : ROWS)
    {
        SCOPED_TRACE(row.name);
        std::filesystem::remove(StoreFile());
        if (!row.store.empty())
            TestSupport::WriteFile(StoreFile(), row.store);
        std::vector<stPlayStep> steps = row.intoPlay;
        if (!row.store.empty())
            steps.insert(steps.end(), {
                                          {"wait for crazycollects_start_button", ""},
                                          {"clickwidget crazycollects_start_button", ""},
                                          {"wait 200 frames", ""},
                                      });
        // The cursor away from every button and the menu's fade over; the
        // same move again marks where the count starts.
        steps.insert(steps.end(), {
                                      {"key escape", "shown image \"ingamemenu_background\""},
                                      {"move 20 580", ""},
                                      {"wait 150 frames", ""},
                                      {"move 20 580", ""},
                                      {"wait 100 frames", ""},
                                      {"key escape", "hidden image \"ingamemenu_background\""},
                                      {"wait 60 frames", ""},
                                      {"close", ""},
                                  });
        std::string trace;
        PlayCleanly(steps, trace);
        if (HasFatalFailure())
            return;
        const size_t from = trace.rfind("input: move 20 580");
        const size_t resumed = trace.find("input: key escape", from);
        const size_t to = trace.find("input: close", resumed);
        ASSERT_NE(from, std::string::npos);
        ASSERT_NE(resumed, std::string::npos);
        ASSERT_NE(to, std::string::npos);
        EXPECT_EQ(FramesDrawnBetween(trace, from, resumed), 0) << "frames drawn in 100 frames of a still pause\n"
                                                               << trace.substr(from, resumed - from);
        EXPECT_GT(FramesDrawnBetween(trace, resumed, to), 30) << "the level moves again once resumed";
    }
}

// Mend the Balloon's entry panel waits for the player: the HUD's menu
// button stands dimmed and a click on it does nothing, Escape opens no
// in-game menu over the panel, and its start button still starts the game.
TEST_F(CWindowPlayThroughTest, TheMenuDoesNotOpenOverAMiniGamesEntryPanel)
{
    TestSupport::WriteFile(StoreFile(), StoryStore("UnlockedSectors='1' DiscoveredSectors='0' "
                                                   "LastSavedLevelForSector='4' IntervalsCompleted=''"));
    const std::string shot = m_dir.File("entry.png");
    const std::vector<stPlayStep> steps = Join({
        IntoTheFirstSector(),
        {
            {"wait for airballoonpieces_start_button", "shown image \"airballoonfirst_entry_background\""},
            {"", "disabled button \"menubutton\""},
            {"wait 30 frames", ""},
            {"clickwidget menubutton", ""},
            {"wait 30 frames", ""},
            {"key escape", ""},
            {"wait 30 frames", ""},
            {"screenshot " + shot, ""},
            {"clickwidget airballoonpieces_start_button", "changed text \"airballoonpieces_itemcounter\": \"0/8\""},
            {"wait 20 frames", ""},
            {"close", ""},
        },
    });
    std::string trace;
    PlayCleanly(steps, trace);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(trace.find("shown image \"ingamemenu_background\""), std::string::npos) << trace;
    EXPECT_EQ(trace.find("clicked button \"menubutton\""), std::string::npos) << trace;
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// Free play's first puzzle solved in two moves beats the record of 12: the
// name is typed on the keyboard into the box, and the record stands under it.
TEST_F(CWindowPlayThroughTest, ANameTypedOnTheKeyboardGoesIntoTheNameBox)
{
    TestSupport::WriteFile(StoreFile(), PLAY_STORE_HEAD + SECOND_SECTOR_PROFILE + SECOND_SECTOR_GENERAL + "</store>");
    const std::vector<stPlayStep> steps = Join({
        {{"wait for mainmenu_freeplay_button", ""},
         {"wait 20 frames", ""},
         {"clickwidget mainmenu_freeplay_button", "sound started \"Freeplay_Music\""},
         {"wait 20 frames", ""},
         {"clickwidget freeplaypage_1_widget_1", "shown text \"LevelText\": \"Best: 12\""},
         {"wait 220 frames", ""}},
        Swing({0.0f, 1.0f, 1.0f}, {-1.0f, 0.55f, 1.0f}, "changed text \"MovesText\": \"1\""),
        {{"wait 60 frames", ""}},
        Swing({-1.0f, 1.0f, 1.0f}, {-1.0f, 1.55f, 0.0f}, "changed text \"MovesText\": \"2\""),
        {{"", "shown edit \"fplc_the_best_editbox\""},
         {"wait 285 frames", ""},
         {"key j", ""},
         {"key o", ""},
         {"keydown lshift", ""},
         {"key z", ""},
         {"keyup lshift", ""},
         {"wait 2 frames", ""},
         {"clickwidget fplc_the_best_button", "clicked button \"fplc_the_best_button\""},
         {"", "changed text \"fplc_oldbest_text_cnt\": \"joZ (2)\""},
         {"wait 20 frames", ""},
         {"close", ""}},
    });
    std::string trace;
    PlayCleanly(steps, trace);
}

// The README's screenshot example, as it stands there: its script written
// by its printf into a folder of the test's own, the program started from
// there with the script's relative path, the screenshot left beside it
// showing the first level's board.
TEST_F(CWindowPlayThroughTest, TheReadmesScreenshotExampleRuns)
{
    std::ifstream readme(README_FILE);
    ASSERT_TRUE(readme) << README_FILE;
    std::string line;
    std::string printed;
    while (std::getline(readme, line))
    {
        const size_t start = line.find("printf '");
        const size_t end = line.rfind("' > shot.txt");
        if (start != std::string::npos && end != std::string::npos)
            printed = line.substr(start + 8, end - start - 8);
    }
    ASSERT_FALSE(printed.empty()) << "no printf into shot.txt in the README";
    std::string script;
    for (size_t i = 0; i < printed.size(); ++i)
    {
        if (printed[i] == '\\' && i + 1 < printed.size() && printed[i + 1] == 'n')
        {
            script += '\n';
            ++i;
        }
        else
            script += printed[i];
    }
    TestSupport::WriteFile(m_dir.File("shot.txt"), script);
    const std::string command = "cd '" + m_dir.Path() + "' && XDG_DATA_HOME='" + m_dir.File("data") +
                                "' WOBBLETON_DISPLAY=window WOBBLETON_FRAME_TIME_MS=16 "
                                "WOBBLETON_INPUT_SCRIPT=shot.txt '" +
                                TestSupport::RunDir() + "/Wobbleton' 2> '" + m_dir.File("errors.txt") + "'";
    const int status = std::system(command.c_str());
    const std::string errors = TestSupport::ReadFile(m_dir.File("errors.txt"));
    ASSERT_TRUE(WIFEXITED(status)) << errors;
    EXPECT_EQ(WEXITSTATUS(status), 0) << script << errors;
    EXPECT_GT(FindBlocks(m_dir.File("game.png")).count, 200) << script << errors;
}
}
