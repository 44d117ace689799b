// A story level solved in the program's window on a virtual display, and the
// game then ended there as a player ends it: Ctrl-C, the window's close, a
// termination. The next start finds the level kept.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/Games/Wobbleton/WindowEndedFixture.h"
#include "tests/support/CEditedRunTree.h"

namespace
{
using CWindowEndedGameTest = CWindowEndedFixture;

// A new game's first level, here with a rain to offer, is solved; the player
// ends the game on its level-solved panel or in the rain as a player ends a
// game: Ctrl-C, the window's close, a termination. The level is kept: the
// next start's Continue leads from the world map to the level after it.
TEST_F(CWindowEndedGameTest, ALevelSolvedAndThenEndedIsKept)
{
    std::string level =
        TestSupport::ReadFile(TestSupport::RunDir() + "/Games/Wobbleton/Media/levels/level1/level1.xml");
    const std::string noRain = "RainEnabled=\"0\"";
    ASSERT_NE(level.find(noRain), std::string::npos);
    level.replace(level.find(noRain), noRain.size(), "RainEnabled=\"1\"");
    const CEditedRunTree tree("levels/level1/level1.xml", level.c_str());
    m_runDir = tree.Path();

    const struct
    {
        const char* name;
        EEnd end;
        bool inTheRain;
    } rows[] = {
        {"Ctrl-C on the panel", END_CTRL_C, false},
        {"the window's close on the panel", END_WINDOW_CLOSE, false},
        {"a termination in the rain", END_TERMINATION, true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::filesystem::remove_all(m_dir.File("data"));
        const std::string panel = m_dir.File("panel.png");
        std::vector<stPlayStep> steps = Join({
            {{"wait for mainmenu_newgame_button", "shown button \"mainmenu_newgame_button\""},
             {"clickwidget mainmenu_newgame_button", "shown text \"LevelText\": \"Level 1 of 6\""}},
            FirstLevelsMove("sound started \"General_ShapeSolved\""),
            {{"wait for levelsolved_go_button", "shown text \"levelsolved_heading_text\""},
             {"wait 30 frames", ""},
             {"screenshot " + panel, ""}},
        });
        if (row.inTheRain)
            steps.insert(steps.end(),
                         {
                             {"clickwidget levelsolved_go_button", "hidden image \"levelsolved_background\""},
                             // The countdown over, the rain falls.
                             {"wait 300 frames", "hidden image \"levelsolved_countdown\""},
                         });
        steps.insert(steps.end(), ENDED_HERE.begin(), ENDED_HERE.end());
        PlayAndEnd(steps, row.end);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(TestSupport::ReadFile(m_dir.File("trace.txt")).find("shown image \"level_complete_background\""),
                  std::string::npos)
            << "ended before the level-complete screen";
        EXPECT_NE(TestSupport::ReadFile(StoreFile()).find("LastSavedLevelForSector='2'"), std::string::npos)
            << TestSupport::ReadFile(StoreFile());

        // Started again, Continue goes on with the second level.
        const std::string after = m_dir.File("continued.png");
        const std::vector<stPlayStep> again = Join({
            IntoTheFirstSector(),
            {{"", "shown text \"LevelText\": \"Level 2 of 6\""},
             {"wait 200 frames", ""},
             {"screenshot " + after, ""},
             {"close", ""}},
        });
        std::string continued;
        PlayCleanly(again, continued);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(continued.find("\"Level 1 of 6\""), std::string::npos) << "the solved level again";
        EXPECT_TRUE(std::filesystem::exists(panel));
        EXPECT_TRUE(std::filesystem::exists(after));
    }
}
}
