#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "platform/base/Utils/RunStatus.h"
#include "tests/support/TestSupport.h"

// The program as a person starts it from a folder of their own, without a
// display: how its input script is found, how a run that the script could not
// play to its end shows in the exit status, and what it says while it runs.
namespace
{
struct stRun
{
    const char* name;
    // The script's lines; null for no script file at all.
    const char* script;
    int status;
    // A line the errors hold; empty for none.
    const char* says;
    // Whether the script is played (its sixth frame runs a line of it).
    bool played;
};

const int FAILED = QuorrelGames::RUN_STATUS_INPUT_FAILED;

void PrintTo(const stRun& run, std::ostream* out) { *out << run.name; }

const stRun RUNS[] = {
    {"a script played to its end", "wait 5 frames\nclose\n", 0, "", true},
    {"a script that cannot be read", nullptr, FAILED, "the file cannot be read", false},
    {"a widget that is not there", "wait 5 frames\nclickwidget nowhere\nwait 5 frames\nclose\n", FAILED,
     "no visible widget is named \"nowhere\"", true},
    {"a screenshot without a window", "wait 5 frames\nscreenshot shot.png\nwait 5 frames\nclose\n", FAILED,
     "the screenshot cannot be saved", true},
    {"a line that is not a command", "wait 5 frames\njump\nclose\n", FAILED, "line 2: unknown command", false},
};

class ProgramRunTest : public testing::TestWithParam<stRun>
{
protected:
    // Runs the program from the test's folder, with the script named by a
    // relative path; answers its exit status.
    int Run(const std::string& environment)
    {
        const std::string command = "cd '" + m_dir.Path() + "' && XDG_DATA_HOME='" + m_dir.File("data") +
                                    "' WOBBLETON_DISPLAY=headless WOBBLETON_FRAME_TIME_MS=20 WOBBLETON_TRACE=1 " +
                                    environment + " '" + TestSupport::RunDir() + "/Wobbleton' > '" +
                                    m_dir.File("trace.txt") + "' 2> '" + m_dir.File("errors.txt") + "'";
        const int status = std::system(command.c_str());
        m_trace = TestSupport::ReadFile(m_dir.File("trace.txt"));
        m_errors = TestSupport::ReadFile(m_dir.File("errors.txt"));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TestSupport::CTempDir m_dir;
    std::string m_trace;
    std::string m_errors;
};

TEST_P(ProgramRunTest, TheExitStatusTellsWhetherTheScriptRanToItsEnd)
{
    const stRun& run = GetParam();
    if (run.script)
        TestSupport::WriteFile(m_dir.File("play.txt"), run.script);
    EXPECT_EQ(Run("WOBBLETON_INPUT_SCRIPT=play.txt"), run.status) << m_errors;
    if (*run.says)
    {
        EXPECT_NE(m_errors.find(run.says), std::string::npos) << m_errors;
    }
    // The script named by a relative path is found where the program was
    // started, and played.
    if (run.played)
    {
        EXPECT_NE(m_trace.find("[frame 6] input: "), std::string::npos) << m_trace;
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, ProgramRunTest, testing::ValuesIn(RUNS),
                         [](const testing::TestParamInfo<stRun>& info)
                         {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

using ProgramWithoutAWindowTest = ProgramRunTest;

// Without a window nothing shows that the game runs: it says so once, and how
// it ends; a run with a frame limit ends by itself and says nothing.
TEST_F(ProgramWithoutAWindowTest, SaysItRunsWithoutAWindowAndHowToEndIt)
{
    TestSupport::WriteFile(m_dir.File("play.txt"), "wait 5 frames\nclose\n");
    ASSERT_EQ(Run("WOBBLETON_INPUT_SCRIPT=play.txt"), 0) << m_errors;
    EXPECT_NE(m_errors.find("Renderer: the game runs without a window until Ctrl-C ends it\n"), std::string::npos)
        << m_errors;
    ASSERT_EQ(Run("WOBBLETON_FRAME_LIMIT=5"), 0) << m_errors;
    EXPECT_EQ(m_errors.find("without a window"), std::string::npos) << m_errors;
}

// A run tree whose media has one file damaged: the program's own copy, its
// libraries and every other media file linked from the built run tree, so
// that the program finds the damaged file where it looks for its own.
class CDamagedRunTree
{
public:
    CDamagedRunTree(const std::string& damaged, const std::string& text)
    {
        namespace fs = std::filesystem;
        const std::string media = "Games/Wobbleton/Media/";
        Mirror(TestSupport::RunDir(), m_dir.Path(), media + damaged);
        // The program finds its folder through its own path: a copy, not a link.
        fs::copy_file(TestSupport::RunDir() + "/Wobbleton", m_dir.File("Wobbleton"));
        TestSupport::WriteFile(m_dir.File(media + damaged), text);
    }

    const std::string& Path() const { return m_dir.Path(); }

private:
    // Links every entry of from into to, but for the folders on the way to
    // the damaged file, which are made and mirrored in turn, the damaged
    // file itself and the program.
    static void Mirror(const std::string& from, const std::string& to, const std::string& damaged)
    {
        namespace fs = std::filesystem;
        fs::create_directories(to);
        const std::string first = damaged.substr(0, damaged.find('/'));
        for (const fs::directory_entry& entry : fs::directory_iterator(from))
        {
            const std::string name = entry.path().filename().string();
            if (name == "Wobbleton" && from == TestSupport::RunDir())
                continue;
            if (name != first)
                fs::create_symlink(entry.path(), to + "/" + name);
            else if (damaged.find('/') != std::string::npos)
                Mirror(entry.path().string(), to + "/" + name, damaged.substr(first.size() + 1));
        }
    }

    TestSupport::CTempDir m_dir;
};

struct stDamagedScreens
{
    const char* name;
    // The media file, below the media folder, and its text.
    const char* file;
    const char* text;
    // The one message the player is given.
    const char* says;
};

void PrintTo(const stDamagedScreens& damage, std::ostream* out) { *out << damage.name; }

const stDamagedScreens DAMAGED_SCREENS[] = {
    {"an empty screens file", "settings/screens.xml", "",
     "Error: The logos screen cannot be loaded: the settings have no \"splash1\" in section \"SplashScreens\" (a file "
     "was refused: Games/Wobbleton/Media/settings/screens.xml: the file is empty); the game ends.\n"},
    {"a cut main menu layout", "settings/gui/mainmenu_widgets.xml",
     "<Settings>\n  <image.mainmenu_background relative='0' position='0,0' size='800,600'/>\n  <button.mainmenu_",
     "Error: The main menu cannot be loaded: the widget layouts have no widget \"mainmenu_background\" (a file was "
     "refused: Games/Wobbleton/Media/settings/gui/mainmenu_widgets.xml: line 3, column 4: "},
    {"a main menu layout that is not text", "settings/gui/mainmenu_widgets.xml", "<Settings>\xff\xfe</Settings>",
     "Error: The main menu cannot be loaded: the widget layouts have no widget \"mainmenu_background\" (a file was "
     "refused: Games/Wobbleton/Media/settings/gui/mainmenu_widgets.xml: byte 10 is not UTF-8 text); the game ends.\n"},
};

class ProgramWithDamagedScreensTest : public testing::TestWithParam<stDamagedScreens>
{
};

// The game cannot go on without its first screens: the player is told which
// file is at fault, once, and the program ends at once with a status that
// says it failed, rather than running on before an empty window.
TEST_P(ProgramWithDamagedScreensTest, TheGameEndsNamingTheFile)
{
    const stDamagedScreens& damage = GetParam();
    CDamagedRunTree tree(damage.file, damage.text);
    TestSupport::CTempDir dir;
    const std::string command = "cd '" + dir.Path() + "' && XDG_DATA_HOME='" + dir.File("data") +
                                "' WOBBLETON_DISPLAY=headless WOBBLETON_FRAME_TIME_MS=20 WOBBLETON_FRAME_LIMIT=500 "
                                "WOBBLETON_TRACE=1 '" +
                                tree.Path() + "/Wobbleton' > '" + dir.File("trace.txt") + "' 2> '" +
                                dir.File("errors.txt") + "'";
    const int status = std::system(command.c_str());
    const std::string trace = TestSupport::ReadFile(dir.File("trace.txt"));
    const std::string errors = TestSupport::ReadFile(dir.File("errors.txt"));
    ASSERT_TRUE(WIFEXITED(status)) << errors;
    EXPECT_EQ(WEXITSTATUS(status), QuorrelGames::RUN_STATUS_START_FAILED) << errors;
    EXPECT_NE(errors.find(damage.says), std::string::npos) << errors;
    EXPECT_EQ(errors.find("Error:"), errors.rfind("Error:")) << "one message: " << errors;
    EXPECT_NE(errors.find("; the game ends.\n"), std::string::npos) << errors;
    // It ends in the frame that found the fault, long before the limit.
    EXPECT_EQ(trace.find("[frame 5]"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("shown"), std::string::npos) << trace;
}

INSTANTIATE_TEST_SUITE_P(Screens, ProgramWithDamagedScreensTest, testing::ValuesIn(DAMAGED_SCREENS),
                         [](const testing::TestParamInfo<stDamagedScreens>& info)
                         {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });
}
