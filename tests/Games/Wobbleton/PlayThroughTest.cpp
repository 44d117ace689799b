// The real program from its run tree, headless, played by an input script
// with a fixed frame time and a data-store folder of its own: what a player
// would see, in order, and the store a player would find afterwards.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace
{
// One step of the run: the input that leads to a screen, and a line of the
// trace that shows the screen is up. A level joins the run as further steps.
struct stStep
{
    std::string input;
    std::string shows;
};

const std::string STORE_HEAD = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<store>\n";

class CPlayThroughTest : public testing::Test
{
protected:
    // Runs the program with the script; its trace (standard output) and
    // errors come back, and the exit status.
    int Play(const std::vector<stStep>& steps, std::string& trace, std::string& errors)
    {
        std::string script;
        for (const stStep& step : steps)
            script += step.input + "\n";
        TestSupport::WriteFile(m_dir.File("play.txt"), script);
        const std::string command = "cd '" + TestSupport::RunDir() + "' && XDG_DATA_HOME='" + m_dir.File("data") +
                                    "' WOBBLETON_FRAME_TIME_MS=20 WOBBLETON_FRAME_LIMIT=5000 WOBBLETON_TRACE=1 "
                                    "WOBBLETON_INPUT_SCRIPT='" +
                                    m_dir.File("play.txt") + "' ./Wobbleton > '" + m_dir.File("trace.txt") + "' 2> '" +
                                    m_dir.File("errors.txt") + "'";
        const int status = std::system(command.c_str());
        trace = TestSupport::ReadFile(m_dir.File("trace.txt"));
        errors = TestSupport::ReadFile(m_dir.File("errors.txt"));
        return status;
    }

    std::string StoreFile() const { return m_dir.File("data/Wobbleton/store.xml"); }

    TestSupport::CTempDir m_dir;
};

TEST_F(CPlayThroughTest, FromTheLogosThroughTheMenusToQuit)
{
    // A story in progress: the second sector open, one free-play page.
    TestSupport::WriteFile(StoreFile(), STORE_HEAD +
                                            "<profile name='player' Active='1' LastLevelComplete='0' GoldCount='0' "
                                            "UnlockedSectors='2' DiscoveredSectors='0' LastSavedLevelForSector='7,1' "
                                            "IntervalsCompleted='3,6' CutScenesCompleted='6' TutorialsCompleted='' />\n"
                                            "<general NumFreeplayUnlockedParts='1' SoundMuted='0' />\n</store>");
    const std::vector<stStep> steps = {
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

    size_t at = 0;
    for (const stStep& step : steps)
    {
        if (step.shows.empty())
            continue;
        const size_t found = trace.find(step.shows, at);
        ASSERT_NE(found, std::string::npos) << "after " << step.input << ": " << step.shows << "\n" << trace;
        at = found + step.shows.size();
    }
    // The quit ended the run long before the frame limit.
    EXPECT_EQ(trace.find("[frame 5000]"), std::string::npos);

    std::string expected = STORE_HEAD +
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
}
