#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/base/Utils/RunStatus.h"
#include "tests/support/CEditedRunTree.h"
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

// A game left running without a window in the background, on the test's
// data folder: it ends when the test kills it.
class CBackgroundGame
{
public:
    CBackgroundGame(const std::string& dataHome, const std::string& errors)
    {
        const std::string command = "XDG_DATA_HOME='" + dataHome + "' WOBBLETON_DISPLAY=headless exec '" +
                                    TestSupport::RunDir() + "/Wobbleton' > /dev/null 2> '" + errors + "'";
        char shell[] = "/bin/sh";
        char flag[] = "-c";
        std::string line = command;
        char* argv[] = {shell, flag, line.data(), nullptr};
        if (::posix_spawn(&m_pid, "/bin/sh", nullptr, nullptr, argv, environ) != 0)
            m_pid = -1;
    }
    ~CBackgroundGame() { Kill(); }
    CBackgroundGame(const CBackgroundGame&) = delete;
    CBackgroundGame& operator=(const CBackgroundGame&) = delete;

    pid_t Pid() const { return m_pid; }
    // Whether it has not ended yet.
    bool Runs() const { return m_pid > 0 && ::waitpid(m_pid, nullptr, WNOHANG) == 0; }
    // Ended as a killed game ends, with no word and no shutdown.
    void Kill()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
};

using ProgramDataStoreTest = ProgramRunTest;

// One game per data folder: a second game started while one runs tells the
// player so, naming the folder, and ends without writing anything; once the
// first is killed, nothing it left stops the next.
TEST_F(ProgramDataStoreTest, ASecondGameOnTheSameDataFolderEndsAndAKilledOneStopsNoNext)
{
    const std::string store = m_dir.File("data") + "/Wobbleton";
    std::filesystem::create_directories(store);
    TestSupport::WriteFile(store + "/store.xml", "<store/>");
    const auto written = std::filesystem::last_write_time(store + "/store.xml");
    CBackgroundGame first(m_dir.File("data"), m_dir.File("first.txt"));
    ASSERT_GT(first.Pid(), 0);
    // It runs once it says so, its data folder held long before.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (TestSupport::ReadFile(m_dir.File("first.txt")).find("until Ctrl-C ends it") == std::string::npos)
    {
        ASSERT_TRUE(first.Runs()) << TestSupport::ReadFile(m_dir.File("first.txt"));
        ASSERT_LT(std::chrono::steady_clock::now(), end) << "the first game never ran";
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    EXPECT_EQ(Run("WOBBLETON_FRAME_LIMIT=5"), QuorrelGames::RUN_STATUS_START_FAILED) << m_errors;
    EXPECT_EQ(m_errors, "Error: Wobbleton is already running on the data store " + store + ".\n");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(store))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"store.xml"}) << "the second game wrote nothing";
    EXPECT_EQ(std::filesystem::last_write_time(store + "/store.xml"), written);
    EXPECT_TRUE(first.Runs()) << "the first game plays on";

    first.Kill();
    EXPECT_EQ(Run("WOBBLETON_FRAME_LIMIT=5"), 0) << m_errors;
}

// A run tree whose media has files damaged.
using CDamagedRunTree = CEditedRunTree;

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

// One value of a media file changed, or the file left out.
struct stEdit
{
    const char* file;    // below the media folder
    const char* element; // null: the file is left out
    const char* key;
    const char* value;
};

struct stDamagedMedia
{
    const char* name;
    std::vector<stEdit> edits;
    // The input script; null: none, the run is expected to end by itself.
    const char* script;
    int status;
    // What the errors hold, in order.
    std::vector<std::string> says;
    // What the trace shows after the last script line named here, where the
    // player ends up; null for a run that ends.
    const char* after;
    const char* shows;
};

void PrintTo(const stDamagedMedia& damage, std::ostream* out) { *out << damage.name; }

const char* const NEW_GAME = "wait for mainmenu_newgame_button\nclickwidget mainmenu_newgame_button\n"
                             "wait 20 frames\nclose\n";
// The first level solved at once, then the mini-game due after it.
const char* const FIRST_MINI_GAME = "wait for mainmenu_newgame_button\nclickwidget mainmenu_newgame_button\n"
                                    "wait for menubutton\nwait 400 frames\nkey enter\nwait for lc_next_level_button\n"
                                    "clickwidget lc_next_level_button\nwait 20 frames\nclose\n";

const stDamagedMedia DAMAGED_MEDIA[] = {
    {"logos that fade for 24 days",
     {{"settings/screens.xml", "state_gamelogos", "fadeduration", "2147483647"}},
     nullptr,
     QuorrelGames::RUN_STATUS_START_FAILED,
     {"Error: The logos screen cannot be loaded: Games/Wobbleton/Media/settings/screens.xml, section "
      "\"state_gamelogos\", key \"fadeduration\": \"2147483647\" is past the bounds of a duration, 0 to 3600000 ms; "
      "the game ends.\n"},
     nullptr,
     nullptr},
    {"the screens file left out",
     {{"settings/screens.xml", nullptr, nullptr, nullptr}},
     nullptr,
     QuorrelGames::RUN_STATUS_START_FAILED,
     {"Packages: an include in Games/Wobbleton/Media/settings/settings.xml is left out: "
      "Games/Wobbleton/Media/settings/screens.xml: the file is missing\n",
      "Error: The logos screen cannot be loaded: the settings have no \"splash1\" in section \"SplashScreens\" (a file "
      "was refused: Games/Wobbleton/Media/settings/screens.xml: the file is missing); the game ends.\n"},
     nullptr,
     nullptr},
    {"a sound list without its first sound",
     {{"settings/sounds.xml", "Sounds", "sound1", ""}},
     nullptr,
     QuorrelGames::RUN_STATUS_START_FAILED,
     {"Wobbleton could not start: starting the module SoundHub failed: Games/Wobbleton/Media/settings/sounds.xml: "
      "\"sound1\" of section \"Sounds\" is missing or empty: the list of sounds starts there.\n"},
     nullptr,
     nullptr},
    {"a first level without blocks",
     {{"levels/level1/level1.xml", "BlockArrangement", "numblocks", "0"}},
     NEW_GAME,
     0,
     {"Error: The level cannot be loaded: Games/Wobbleton/Media/levels/level1/level1.xml, section "
      "\"BlockArrangement\", key \"numblocks\": 0 blocks: a board places 1 or more; back to the main menu.\n"},
     "clickwidget mainmenu_newgame_button",
     "faded text \"mainmenu_newgame_button_text\" to 100%"},
    {"a flooding ship out of all bounds",
     {{"intervals/FloodingShip/FloodingShip.xml", "FloodingShip", "duration", "1e40"},
      {"intervals/FloodingShip/FloodingShip.xml", "CameraSystem", "LookAtPosition", "1e40,1e40,1e40"},
      {"intervals/FloodingShip/FloodingShip.xml", "CameraSystem", "RoamFollowOffset", "1e40,1e40,1e40"},
      {"settings/settings.xml", "General", "LevelQuickComplete", "1"},
      {"settings/levels.xml", "Intervals", "interval1", "1,2002"}},
     FIRST_MINI_GAME,
     0,
     {"Error: The mini-game cannot be loaded: Games/Wobbleton/Media/intervals/FloodingShip/FloodingShip.xml, section "
      "\"FloodingShip\", key \"duration\": \"1e40\" is past the bounds of a duration, 0 to 3600000 ms; back to the "
      "world map.\n"},
     "clickwidget lc_next_level_button",
     "shown image \"worldmap_sector1\""},
};

class ProgramWithDamagedMediaTest : public testing::TestWithParam<stDamagedMedia>
{
protected:
    // The shipped file with the element's key set to value (added when the
    // element has none).
    static std::string Edited(std::string text, const stEdit& edit)
    {
        size_t open = text.find(std::string("<") + edit.element);
        while (open != std::string::npos &&
               !std::isspace(static_cast<unsigned char>(text[open + 1 + std::string(edit.element).size()])))
            open = text.find(std::string("<") + edit.element, open + 1);
        if (open == std::string::npos)
        {
            ADD_FAILURE() << edit.file << " has no element " << edit.element;
            return text;
        }
        const size_t close = text.find("/>", open);
        const size_t at = text.find(std::string(" ") + edit.key + "=\"", open);
        if (at != std::string::npos && at < close)
        {
            const size_t from = at + std::string(edit.key).size() + 3;
            return text.replace(from, text.find('"', from) - from, edit.value);
        }
        return text.insert(close, std::string(" ") + edit.key + "=\"" + edit.value + "\"");
    }
};

// A damaged media file that a screen needs: the player is told once which
// file, section, key and value are at fault, and goes back to the screen
// they came from, or the game ends when it cannot go on without it.
TEST_P(ProgramWithDamagedMediaTest, ThePlayerIsToldWhatIsWrongAndWhereTheyAre)
{
    const stDamagedMedia& damage = GetParam();
    std::map<std::string, std::string> texts;
    std::map<std::string, bool> leftOut;
    for (const stEdit& edit : damage.edits)
    {
        if (!edit.element)
        {
            leftOut[edit.file] = true;
            continue;
        }
        if (!texts.count(edit.file))
            texts[edit.file] =
                TestSupport::ReadFile(TestSupport::RunDir() + "/Games/Wobbleton/Media/" + std::string(edit.file));
        texts[edit.file] = Edited(texts[edit.file], edit);
    }
    CDamagedRunTree::Files files;
    for (const auto& file : leftOut)
        files.push_back({file.first, nullptr});
    for (const auto& file : texts)
        files.push_back({file.first, file.second.c_str()});
    CDamagedRunTree tree(files);
    TestSupport::CTempDir dir;
    // A game that goes wrong still ends.
    std::string environment = "WOBBLETON_FRAME_LIMIT=3000";
    if (damage.script)
    {
        TestSupport::WriteFile(dir.File("play.txt"), damage.script);
        environment += " WOBBLETON_INPUT_SCRIPT=play.txt";
    }
    const std::string command = "cd '" + dir.Path() + "' && XDG_DATA_HOME='" + dir.File("data") +
                                "' WOBBLETON_DISPLAY=headless WOBBLETON_FRAME_TIME_MS=20 WOBBLETON_TRACE=1 " +
                                environment + " '" + tree.Path() + "/Wobbleton' > '" + dir.File("trace.txt") +
                                "' 2> '" + dir.File("errors.txt") + "'";
    const int status = std::system(command.c_str());
    const std::string trace = TestSupport::ReadFile(dir.File("trace.txt"));
    const std::string errors = TestSupport::ReadFile(dir.File("errors.txt"));
    ASSERT_TRUE(WIFEXITED(status)) << errors;
    EXPECT_EQ(WEXITSTATUS(status), damage.status) << errors;
    size_t at = 0;
    for (const std::string& line : damage.says)
    {
        at = errors.find(line, at);
        EXPECT_NE(at, std::string::npos) << line << "\nin:\n" << errors;
    }
    // One message for the player.
    const size_t first = std::min(errors.find("Error:"), errors.find("could not start"));
    EXPECT_NE(first, std::string::npos) << errors;
    EXPECT_EQ(errors.find("Error:", first + 1), std::string::npos) << errors;
    if (damage.after)
    {
        const size_t input = trace.find(damage.after);
        ASSERT_NE(input, std::string::npos) << trace;
        EXPECT_NE(trace.find(damage.shows, input), std::string::npos) << trace.substr(input, 3000);
    }
}

INSTANTIATE_TEST_SUITE_P(Media, ProgramWithDamagedMediaTest, testing::ValuesIn(DAMAGED_MEDIA),
                         [](const testing::TestParamInfo<stDamagedMedia>& info)
                         {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });
}
