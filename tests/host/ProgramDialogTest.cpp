#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>
#include <string>
#include <thread>

#include "platform/base/Utils/CFolderHold.h"
#include "tests/support/CDialogPlayer.h"
#include "tests/support/CScreenshot.h"
#include "tests/support/TestSupport.h"

extern char** environ;

// The program as a player starts it from a desktop, in its window on a
// virtual display and without an input script: what goes wrong is told in a
// dialog over the window, which the player reads and closes with a key on the
// X server's keyboard, and the game goes on.
namespace
{
using namespace std::chrono_literals;

const std::string HEAD = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<store>\n";

// The colour of a dialog's face.
const TestSupport::stColour DIALOG = {56, 54, 53};

// The program running on its own, its trace and errors kept in files.
class CProgram
{
public:
    // environment: assignments put before the program on its command line.
    CProgram(const TestSupport::CTempDir& dir, const std::string& environment) : m_dir(dir)
    {
        const std::string command = "cd '" + TestSupport::RunDir() + "' && exec env " + environment +
                                    " ./Wobbleton > '" + dir.File("trace.txt") + "' 2> '" + dir.File("errors.txt") +
                                    "'";
        const char* arguments[] = {"sh", "-c", command.c_str(), nullptr};
        if (::posix_spawn(&m_pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(arguments), environ) != 0)
            m_pid = -1;
    }

    ~CProgram()
    {
        if (m_pid > 0)
        {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    bool Started() const { return m_pid > 0; }
    std::string Trace() const { return TestSupport::ReadFile(m_dir.File("trace.txt")); }
    std::string Errors() const { return TestSupport::ReadFile(m_dir.File("errors.txt")); }

    // Waits up to the time for the trace to hold the line.
    bool WaitForTrace(const std::string& line, std::chrono::seconds time) const
    {
        const auto end = std::chrono::steady_clock::now() + time;
        while (Trace().find(line) == std::string::npos)
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(100ms);
        }
        return true;
    }

    // Asks it to close as SIGTERM does, and answers its exit status (-1 when
    // it did not end by itself).
    int Close()
    {
        ::kill(m_pid, SIGTERM);
        int status = 0;
        const pid_t ended = ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    void Signal(int signal) const { ::kill(m_pid, signal); }
    // Whether it has not ended yet, as far as WaitForEnd saw.
    bool Running() const { return m_pid > 0; }

    // Waits up to the time (0: looks once) for the program to end by itself,
    // and answers its exit status (-1 when it did not end by then, or not by
    // exiting).
    int WaitForEnd(std::chrono::seconds time)
    {
        const auto end = std::chrono::steady_clock::now() + time;
        while (m_pid > 0)
        {
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid)
            {
                m_pid = -1;
                m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                break;
            }
            if (std::chrono::steady_clock::now() >= end)
                return -1;
            std::this_thread::sleep_for(100ms);
        }
        return m_status;
    }

private:
    const TestSupport::CTempDir& m_dir;
    pid_t m_pid = -1;
    // How it ended, once it has.
    int m_status = -1;
};

bool WaitForFile(const std::string& path, std::chrono::seconds time)
{
    const auto end = std::chrono::steady_clock::now() + time;
    while (!TestSupport::FileExists(path))
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

// The dialog, as the player found it, is drawn on the screen of the shot.
void ExpectDrawn(const std::string& shot, const TestSupport::CDialogPlayer::stDialog& dialog)
{
    TestSupport::CScreenshot screen;
    std::string error;
    ASSERT_TRUE(screen.Load(shot, error)) << error;
    EXPECT_GT(screen.Count(dialog.x, dialog.y, dialog.width, dialog.height, DIALOG, 6),
              dialog.width * dialog.height / 2)
        << "the dialog is drawn on the screen";
}

size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A player four sectors into the story whose store was cut short: the game
// says so in a dialog over its window before anything else, waits for the
// player, and then starts as for a new player; the new game's save leaves the
// damaged file where the dialog said it was kept.
TEST(ProgramDialogTest, ADamagedStoreIsToldInADialogAndTheGamePlaysOnAsForANewPlayer)
{
    TestSupport::CTempDir dir;
    const std::string store = dir.File("data/Wobbleton/store.xml");
    const std::string damaged = HEAD + "<profile name='player' Active='1' LastLevelComplete='0' GoldCount='310' "
                                       "UnlockedSectors='4' DiscoveredSectors='0,1,2,3' LastSav";
    TestSupport::WriteFile(store, damaged);
    // The C locale stores the dialog's title as plain text, which xdotool reads.
    CProgram program(dir, "XDG_DATA_HOME='" + dir.File("data") +
                              "' WOBBLETON_DISPLAY=window WOBBLETON_FRAME_TIME_MS=20 WOBBLETON_TRACE=1 LC_ALL=C");
    ASSERT_TRUE(program.Started());

    std::string game;
    std::string traceMeanwhile;
    std::string errorsMeanwhile;
    TestSupport::CDialogPlayer player;
    player.Start("Error", 60, dir.File("dialog.png"),
                 [&]
                 {
                     // What the game did while the player read the dialog.
                     std::this_thread::sleep_for(1s);
                     traceMeanwhile = program.Trace();
                     errorsMeanwhile = program.Errors();
                     std::FILE* pipe = ::popen("xdotool search --onlyvisible --name '^Wobbleton$'", "r");
                     char line[64] = {};
                     if (pipe && std::fgets(line, sizeof line, pipe))
                         game = std::to_string(std::strtoul(line, nullptr, 10));
                     if (pipe)
                         ::pclose(pipe);
                 });
    ASSERT_TRUE(player.Finish()) << player.Error() << "\n" << program.Errors();
    EXPECT_EQ(std::to_string(player.Dialog().over), game) << "over the game's window";
    EXPECT_EQ(traceMeanwhile.find("[frame"), std::string::npos) << "the game waits for the player";
    EXPECT_NE(errorsMeanwhile.find("Error: The saved progress could not be read: " + store), std::string::npos)
        << "the terminal has it already: " << errorsMeanwhile;
    ExpectDrawn(dir.File("dialog.png"), player.Dialog());

    // Closed, the focus goes back to the game's window, as a window manager
    // gives it back; the game goes on to its main menu, where a click of the
    // X server's mouse on New game starts a new game and saves it.
    ASSERT_EQ(std::system(("xdotool windowfocus --sync " + game).c_str()), 0);
    ASSERT_TRUE(program.WaitForTrace("shown button \"mainmenu_newgame_button\"", 120s)) << program.Errors();
    ASSERT_EQ(std::system(("xdotool mousemove --window " + game + " --sync 400 285 click 1").c_str()), 0);
    ASSERT_TRUE(WaitForFile(store, 120s)) << program.Trace();
    EXPECT_EQ(program.Close(), 0) << program.Errors();

    EXPECT_NE(program.Trace().find("clicked button \"mainmenu_newgame_button\""), std::string::npos);
    EXPECT_NE(TestSupport::ReadFile(store).find("UnlockedSectors='1'"), std::string::npos) << "a new player's store";
    const std::string errors = program.Errors();
    const size_t keptAt = errors.find("The file was kept as ");
    ASSERT_NE(keptAt, std::string::npos) << errors;
    const std::string kept = errors.substr(keptAt + 21, errors.find(", and", keptAt) - keptAt - 21);
    EXPECT_EQ(kept.rfind(store + ".damaged-", 0), 0u) << kept;
    EXPECT_EQ(TestSupport::ReadFile(kept), damaged) << "the damaged bytes are kept as they were";
    EXPECT_EQ(CountOf(errors, "Error:"), 1u) << "told once: " << errors;
}
}

namespace
{
// The same damaged store in a run that an input script plays in the window:
// the message is on standard error alone, no dialog stands over the window,
// and the script plays on to its end. A dialog would hold the run until
// somebody closed it, so one that shows is closed here, and told.
TEST(ProgramDialogTest, ARunPlayedByAScriptMeetsAMessageWithoutADialogAndPlaysOn)
{
    TestSupport::CTempDir dir;
    const std::string store = dir.File("data/Wobbleton/store.xml");
    TestSupport::WriteFile(store, HEAD + "<profile name='player' Active='1' LastSav");
    TestSupport::WriteFile(dir.File("script.txt"), "wait for mainmenu_newgame_button\nclose\n");
    CProgram program(dir, "XDG_DATA_HOME='" + dir.File("data") +
                              "' WOBBLETON_DISPLAY=window WOBBLETON_FRAME_TIME_MS=20 WOBBLETON_TRACE=1 LC_ALL=C "
                              "WOBBLETON_INPUT_SCRIPT='" +
                              dir.File("script.txt") + "'");
    ASSERT_TRUE(program.Started());

    std::atomic<bool> ended{false};
    std::atomic<bool> dialogSeen{false};
    std::thread watcher(
        [&]
        {
            while (!ended)
            {
                std::FILE* pipe = ::popen("xdotool search --onlyvisible --name '^Error$' 2>/dev/null", "r");
                char line[64] = {};
                const bool found = pipe && std::fgets(line, sizeof line, pipe) != nullptr;
                if (pipe)
                    ::pclose(pipe);
                if (found)
                {
                    dialogSeen = true;
                    const std::string id = std::to_string(std::strtoul(line, nullptr, 10));
                    std::system(("xdotool windowfocus --sync " + id + " key Return").c_str());
                }
                std::this_thread::sleep_for(100ms);
            }
        });
    const int status = program.WaitForEnd(300s);
    ended = true;
    watcher.join();
    EXPECT_EQ(status, 0) << "the script closes the game: " << program.Errors();
    EXPECT_FALSE(dialogSeen) << "a dialog stood over the window";
    EXPECT_NE(program.Errors().find("Error: The saved progress could not be read: " + store), std::string::npos)
        << program.Errors();
    EXPECT_NE(program.Trace().find("shown button \"mainmenu_newgame_button\""), std::string::npos);
}
}

namespace
{
// The processes that run the dialog's program of this run tree.
std::vector<pid_t> DialogProcesses()
{
    std::vector<pid_t> found;
    const std::string program = TestSupport::RunDir() + "/Modules/RendererDialog";
    for (const auto& entry : std::filesystem::directory_iterator("/proc"))
    {
        std::error_code error;
        const std::filesystem::path exe = std::filesystem::read_symlink(entry.path() / "exe", error);
        if (!error && std::filesystem::equivalent(exe, program, error) && !error)
            found.push_back(static_cast<pid_t>(std::strtol(entry.path().filename().c_str(), nullptr, 10)));
    }
    return found;
}

// Whether a shown window has the title.
bool WindowShown(const std::string& title)
{
    std::FILE* pipe = ::popen(("xdotool search --onlyvisible --name '^" + title + "$' 2>/dev/null").c_str(), "r");
    char line[64] = {};
    const bool found = pipe && std::fgets(line, sizeof line, pipe) != nullptr;
    if (pipe)
        ::pclose(pipe);
    return found;
}

// The dialog ends with the game, however the game ends: killed (it has no
// say then), or asked to end, when a Ctrl-C or a termination closes the
// dialog and the game ends as at any other moment, a single Ctrl-C cleanly.
TEST(ProgramDialogTest, ADialogEndsWithTheGameHoweverTheGameEnds)
{
    const struct
    {
        const char* name;
        std::vector<int> signals;
        // The exit status a clean end gives; -1: any end.
        int status;
    } rows[] = {
        {"one Ctrl-C", {SIGINT}, 0},
        {"one termination", {SIGTERM}, 0},
        {"two Ctrl-C", {SIGINT, SIGINT}, -1},
        {"a termination, then a kill", {SIGTERM, SIGKILL}, -1},
        {"a kill alone", {SIGKILL}, -1},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        TestSupport::CTempDir dir;
        TestSupport::WriteFile(dir.File("data/Wobbleton/store.xml"), HEAD + "<profile name='player' LastSav");
        CProgram program(dir, "XDG_DATA_HOME='" + dir.File("data") +
                                  "' WOBBLETON_DISPLAY=window WOBBLETON_FRAME_TIME_MS=20 LC_ALL=C");
        ASSERT_TRUE(program.Started());
        // The start may be slow on a busy machine; the end, once the dialog
        // stands, takes a frame or two, and a bound of its own that a dialog
        // which outlives its game meets soon.
        ASSERT_FALSE(TestSupport::FindShownWindow("Error", 120).empty()) << "the dialog shows: " << program.Errors();
        ASSERT_FALSE(DialogProcesses().empty());
        for (int signal : row.signals)
            program.Signal(signal);
        const int status = program.WaitForEnd(30s);
        if (row.status >= 0)
            EXPECT_EQ(status, row.status) << program.Errors();
        else
            EXPECT_FALSE(program.Running()) << program.Errors();
        // Gone at once, or soon after: its processes end as they notice.
        const auto end = std::chrono::steady_clock::now() + 10s;
        while ((WindowShown("Error") || !DialogProcesses().empty()) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(100ms);
        EXPECT_FALSE(WindowShown("Error")) << "the dialog stands after the game";
        const std::vector<pid_t> left = DialogProcesses();
        EXPECT_TRUE(left.empty()) << "the dialog's processes outlive the game";
        for (pid_t dialog : left)
            ::kill(dialog, SIGKILL);
    }
}
}

namespace
{
// What the running dialog program was given to show: its kind and its
// lines, read from its command line; empty when none runs.
std::vector<std::string> DialogArguments()
{
    for (pid_t dialog : DialogProcesses())
    {
        const std::string line = TestSupport::ReadFile("/proc/" + std::to_string(dialog) + "/cmdline");
        std::vector<std::string> arguments;
        for (size_t at = 0; at < line.size(); at = line.find('\0', at) + 1)
            arguments.push_back(line.substr(at, line.find('\0', at) - at));
        if (arguments.size() == 6)
            return {arguments[3], arguments[5]};
    }
    return {};
}

// The two ways a start-up is refused before the game's modules load: a data
// folder that cannot be made, and one that another game holds. The test's
// folder is made ready and the message the player must read comes back.
struct stRefusal
{
    const char* name;
    std::string (*prepare)(const TestSupport::CTempDir& dir, QuorrelGames::CFolderHold& hold);
};

// The data home is a file: no folder can be made below it.
std::string DataFolderIsAFile(const TestSupport::CTempDir& dir, QuorrelGames::CFolderHold&)
{
    TestSupport::WriteFile(dir.File("data"), "x");
    return "Cannot create path to data store " + dir.File("data/Wobbleton") + ": Not a directory";
}

// Another game holds the folder, as the kernel sees it.
std::string FolderHeldByAnotherGame(const TestSupport::CTempDir& dir, QuorrelGames::CFolderHold& hold)
{
    const std::string folder = dir.File("data/Wobbleton");
    std::filesystem::create_directories(folder);
    QuorrelGames::qeString reason;
    EXPECT_EQ(hold.Take(TestSupport::Wide(folder).c_str(), reason), QuorrelGames::CFolderHold::HELD);
    return "Wobbleton is already running on the data store " + folder + ".";
}

const stRefusal REFUSALS[] = {
    {"a data folder that is a file", DataFolderIsAFile},
    {"a folder another game holds", FolderHeldByAnotherGame},
};

// A start-up refused before the window opens is told as any message is: the
// terminal has it, and on the display a dialog of its own stands, which the
// game waits on until the player closes it; the game then ends, status 1.
TEST(ProgramDialogTest, AStartUpRefusedBeforeTheWindowOpensIsToldInADialogOfItsOwn)
{
    for (const stRefusal& refusal : REFUSALS)
    {
        SCOPED_TRACE(refusal.name);
        TestSupport::CTempDir dir;
        QuorrelGames::CFolderHold hold;
        const std::string message = refusal.prepare(dir, hold);
        CProgram program(dir, "XDG_DATA_HOME='" + dir.File("data") + "' WOBBLETON_DISPLAY=window LC_ALL=C");
        ASSERT_TRUE(program.Started());

        std::vector<std::string> shown;
        std::string errorsMeanwhile;
        int statusMeanwhile = 0;
        TestSupport::CDialogPlayer player;
        player.Start("Error", 60, dir.File("dialog.png"),
                     [&]
                     {
                         shown = DialogArguments();
                         errorsMeanwhile = program.Errors();
                         statusMeanwhile = program.WaitForEnd(0s);
                     });
        ASSERT_TRUE(player.Finish()) << player.Error() << "\n" << program.Errors();
        EXPECT_EQ(player.Dialog().over, 0u) << "no window to stand over";
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0], "error");
        std::string lines = shown[1];
        std::replace(lines.begin(), lines.end(), '\n', ' ');
        EXPECT_EQ(lines, message) << "the dialog says it";
        EXPECT_EQ(errorsMeanwhile, "Error: " + message + "\n") << "the terminal has it already";
        EXPECT_EQ(statusMeanwhile, -1) << "the game waits for the player";
        ExpectDrawn(dir.File("dialog.png"), player.Dialog());

        EXPECT_EQ(program.WaitForEnd(60s), 1) << program.Errors();
        EXPECT_EQ(program.Errors(), "Error: " + message + "\n");
    }
}

// The same refusals where no dialog may wait: a run that an input script
// plays on the display, and a run without a display. The message is on
// standard error alone, and the game ends at once, status 1.
TEST(ProgramDialogTest, AStartUpRefusedWhereNoDialogMayWaitEndsAtOnce)
{
    TestSupport::CTempDir scripts;
    TestSupport::WriteFile(scripts.File("script.txt"), "close\n");
    const struct
    {
        const char* name;
        std::string environment;
    } runs[] = {
        {"played by a script", "WOBBLETON_DISPLAY=window WOBBLETON_INPUT_SCRIPT='" + scripts.File("script.txt") + "'"},
        {"without a display", "WOBBLETON_DISPLAY=headless"},
    };
    for (const auto& run : runs)
        for (const stRefusal& refusal : REFUSALS)
        {
            SCOPED_TRACE(std::string(run.name) + ", " + refusal.name);
            TestSupport::CTempDir dir;
            QuorrelGames::CFolderHold hold;
            const std::string message = refusal.prepare(dir, hold);
            CProgram program(dir, "XDG_DATA_HOME='" + dir.File("data") + "' LC_ALL=C " + run.environment);
            ASSERT_TRUE(program.Started());
            // A dialog would hold the game until somebody closed it: the
            // game's end is waited for while none shows.
            int status = -1;
            const auto end = std::chrono::steady_clock::now() + 120s;
            while (status == -1 && !WindowShown("Error") && std::chrono::steady_clock::now() < end)
                status = program.WaitForEnd(0s);
            EXPECT_FALSE(WindowShown("Error")) << "a dialog stands";
            EXPECT_EQ(status, 1) << program.Errors();
            EXPECT_EQ(program.Errors(), "Error: " + message + "\n");
        }
}
}
