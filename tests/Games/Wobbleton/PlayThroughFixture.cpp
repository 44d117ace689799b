/*
 * Builds the step lists and store files that the play-through tests use, and runs the real program
 * on them. The step helpers turn level points into mouse moves, join parts and repeat clicks.
 * Command writes every step's input as the script and builds the shell line. Play runs that line
 * with std::system and reads back the trace and errors. PlayCleanly then checks the exit, the
 * error text, the order of the steps' lines, and that the frame limit was never reached.
 */
#include "tests/Games/Wobbleton/PlayThroughFixture.h"

#include <cmath>
#include <cstdlib>

const std::string PLAY_STORE_HEAD = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<store>\n";
const std::string SECOND_SECTOR_PROFILE = "<profile name='player' Active='1' LastLevelComplete='0' GoldCount='0' "
                                          "UnlockedSectors='2' DiscoveredSectors='0' LastSavedLevelForSector='7,1' "
                                          "IntervalsCompleted='3,6' CutScenesCompleted='6' TutorialsCompleted='' />\n";
const std::string SECOND_SECTOR_GENERAL = "<general NumFreeplayUnlockedParts='1' SoundMuted='0' />\n";

// The level's camera stands at the pivot (0, 1, 0) plus its follow offset
// (0, 11, 8) and looks at the pivot, with the renderer's view 45 degrees high.
std::string MoveTo(float x, float y, float z)
{
    // The pivot (0, 1, 0) plus the follow offset (0, 11, 8).
    const float eye[3] = {0.0f, 12.0f, 8.0f};
    const float length = std::sqrt(11.0f * 11.0f + 8.0f * 8.0f);
    const float forward[3] = {0.0f, -11.0f / length, -8.0f / length};
    // This is forward turned a quarter in the y-z plane. Forward has no x part, so the window's
    // right is plain +x.
    const float up[3] = {0.0f, -forward[2], forward[1]}; // right is +x
    const float d[3] = {x - eye[0], y - eye[1], z - eye[2]};
    // Worked example: the pivot itself gives d = (0, -11, -8), so depth = length ≈ 13.6 and height
    // = 0. It lands at px 400, py 300, the middle of the window.
    const float depth = d[1] * forward[1] + d[2] * forward[2];
    const float across = d[0];
    const float height = d[1] * up[1] + d[2] * up[2];
    const float tanHalf = std::tan(22.5f * 3.14159265f / 180.0f);
    // Across over the half-width seen at that depth (widened by 800/600) gives -1 to 1. That range
    // is then mapped onto 0 to 800 pixels.
    const int px = static_cast<int>((across / (depth * tanHalf * 800.0f / 600.0f) + 1.0f) * 0.5f * 800.0f);
    // The sign is flipped because window rows grow downward.
    const int py = static_cast<int>((1.0f - height / (depth * tanHalf)) * 0.5f * 600.0f);
    return "move " + std::to_string(px) + " " + std::to_string(py);
}

std::vector<stPlayStep> Join(std::initializer_list<std::vector<stPlayStep>> parts)
{
    std::vector<stPlayStep> steps;
    for (const std::vector<stPlayStep>& part : parts)
        steps.insert(steps.end(), part.begin(), part.end());
    return steps;
}

std::vector<stPlayStep> Swing(stPlace block, stPlace cell, const std::string& swung)
{
    return {
        {MoveTo(block.x, block.y, block.z), ""},
        {"click", "sound started \"General_BlockClickValid\""},
        {"wait 5 frames", ""},
        {MoveTo(cell.x, cell.y, cell.z), ""},
        {"click", swung},
    };
}

// The board of 4 by 3 by 4 cells (cell (x, y, z) at (x - 2, y + 1, 2 - z))
// starts with a tower at (1, y, 1); the top block swings down beside the
// bottom one at (2, 0, 1), whose highlight is a thin tile on the cell's floor.
std::vector<stPlayStep> FirstLevelsMove(const std::string& swung)
{
    // The 150 frames let the intro pass. The cell's point sits at y 0.55, just above the floor of
    // cell (2, 0, 1), whose middle is (0, 1, 1). That is where the highlight's thin tile lies.
    return Join({{{"wait 150 frames", ""}}, Swing({-1.0f, 2.0f, 1.0f}, {0.0f, 0.55f, 1.0f}, swung)});
}

std::vector<stPlayStep> IntoTheFirstSector()
{
    return {
        {"wait for mainmenu_continue_button", "shown button \"mainmenu_continue_button\""},
        {"wait 20 frames", ""},
        {"clickwidget mainmenu_continue_button", "shown image \"worldmap_sector1\""},
        {"wait 20 frames", ""},
        {"move 200 155", ""},
        {"click", "clicked image \"worldmap_sector1\""},
    };
}

// These are input lines, used as the step itself.
const char* const SECTOR_1 = "move 200 155";
const char* const SECTOR_2 = "move 600 155";
const char* const SECTOR_3 = "move 200 425";
const char* const SECTOR_4 = "move 600 425";

std::string StoryStore(const std::string& profile, int freeplayParts)
{
    // The caller's attributes go between Active and TutorialsCompleted, with the spaces supplied
    // here. They must come in the order the store writes them, or the file comparison fails.
    return PLAY_STORE_HEAD + "<profile name='player' Active='1' " + profile +
           " TutorialsCompleted='' />\n<general NumFreeplayUnlockedParts='" + std::to_string(freeplayParts) +
           "' SoundMuted='0' />\n</store>";
}

std::vector<stPlayStep> ContinueIn(const char* sector, const std::string& sectorImage)
{
    return {
        {"wait 330 frames", "shown image \"mainmenu_background\""},
        {"clickwidget mainmenu_continue_button", "shown image \"" + sectorImage + "\""},
        {"wait 20 frames", ""},
        {sector, ""},
        {"click", "clicked image \"" + sectorImage + "\""},
        {"", "shown image \"loadingscreen\""},
        {"wait 120 frames", ""},
    };
}

std::vector<stPlayStep> ClickItems(const std::string& name, int times, int frames)
{
    std::vector<stPlayStep> steps;
    // With times 0 there are no steps; times 3 and frames 40 give six steps.
    for (int i = 0; i < times; ++i)
    {
        steps.push_back({"clickobject " + name, ""});
        steps.push_back({"wait " + std::to_string(frames) + " frames", ""});
    }
    return steps;
}

std::vector<stPlayStep> CountedUpTo(int goal)
{
    std::vector<stPlayStep> steps;
    // Goal 3 gives "1/3", "2/3" and "3/3", in that order. The input is empty, so each step only
    // checks the trace; goal 0 adds nothing.
    for (int count = 1; count <= goal; ++count)
        steps.push_back({"", "changed text \"airballoonpieces_itemcounter\": \"" + std::to_string(count) + "/" +
                                 std::to_string(goal) + "\""});
    return steps;
}

std::string CPlayThroughFixture::Command(const std::vector<stPlayStep>& steps, int frameLimit)
{
    std::string script;
    // An empty input still becomes a blank script line, so the script stays one line per step.
    for (const stPlayStep& step : steps)
        script += step.input + "\n";
    TestSupport::WriteFile(m_dir.File("play.txt"), script);
    // XDG_DATA_HOME points at the test's own data folder, so the program's store is the file that
    // StoreFile names.
    return "cd '" + m_runDir + "' && XDG_DATA_HOME='" + m_dir.File("data") +
           "' WOBBLETON_FRAME_TIME_MS=20 WOBBLETON_FRAME_LIMIT=" + std::to_string(frameLimit) +
           " WOBBLETON_TRACE=1 WOBBLETON_INPUT_SCRIPT='" + m_dir.File("play.txt") + "' ./Wobbleton > '" +
           m_dir.File("trace.txt") + "' 2> '" + m_dir.File("errors.txt") + "'";
}

int CPlayThroughFixture::Play(const std::vector<stPlayStep>& steps, std::string& trace, std::string& errors,
                              int frameLimit)
{
    const std::string command = Command(steps, frameLimit);
    const int status = std::system(command.c_str());
    trace = TestSupport::ReadFile(m_dir.File("trace.txt"));
    errors = TestSupport::ReadFile(m_dir.File("errors.txt"));
    return status;
}

void CPlayThroughFixture::PlayCleanly(const std::vector<stPlayStep>& steps, std::string& trace, int frameLimit)
{
    std::string errors;
    ASSERT_EQ(Play(steps, trace, errors, frameLimit), 0) << errors;
    EXPECT_EQ(errors.find("Renderer:"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("Wobbleton:"), std::string::npos) << errors;
    ExpectShownInOrder(steps, trace);
    // An ASSERT inside ExpectShownInOrder returns only from that function, so a missing line must
    // stop the checks here.
    if (testing::Test::HasFatalFailure())
        return;
    // The frame limit's tag in the trace means the run stopped at the limit, not at its own last
    // step.
    EXPECT_EQ(trace.find("[frame " + std::to_string(frameLimit) + "]"), std::string::npos);
}

void CPlayThroughFixture::ExpectShownInOrder(const std::vector<stPlayStep>& steps, const std::string& trace)
{
    size_t at = 0;
    for (const stPlayStep& step : steps)
    {
        if (step.shows.empty())
            continue;
        const size_t found = trace.find(step.shows, at);
        ASSERT_NE(found, std::string::npos) << "after " << step.input << ": " << step.shows << "\n" << trace;
        // The next search starts past this match. Two equal lines in a row therefore need two
        // separate occurrences.
        at = found + step.shows.size();
    }
}
