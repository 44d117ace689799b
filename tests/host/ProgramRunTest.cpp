#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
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
        EXPECT_NE(m_errors.find(run.says), std::string::npos) << m_errors;
    // The script named by a relative path is found where the program was
    // started, and played.
    if (run.played)
        EXPECT_NE(m_trace.find("[frame 6] input: "), std::string::npos) << m_trace;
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
}
