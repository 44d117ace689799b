#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestSupport.h"

extern char** environ;

// The program as a person starts it, in its window on the test's virtual
// display, ended by Ctrl-C (SIGINT), a termination (SIGTERM) or the hang-up of
// the terminal that started it (SIGHUP) while it starts: opening the window
// takes longest, and a signal then is a close request like any other.
namespace
{
using Clock = std::chrono::steady_clock;

// Generous: the test build runs under the sanitizers.
const auto DEADLINE = std::chrono::seconds(60);

class CLaunchedProgram
{
public:
    // Starts the program with the test's environment and a data-store folder
    // of its own; its errors go to a file.
    // display: the run's WOBBLETON_DISPLAY, empty for the test's own.
    explicit CLaunchedProgram(const std::string& display = std::string())
    {
        std::vector<std::string> environment = {"XDG_DATA_HOME=" + m_dir.Path()};
        if (!display.empty())
            environment.push_back("WOBBLETON_DISPLAY=" + display);
        for (char** entry = environ; *entry; ++entry)
            if (std::strncmp(*entry, "XDG_DATA_HOME=", 14) != 0 &&
                (display.empty() || std::strncmp(*entry, "WOBBLETON_DISPLAY=", 18) != 0))
                environment.push_back(*entry);
        std::vector<char*> envp;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, m_dir.File("stderr").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::string program = TestSupport::RunDir() + "/Wobbleton";
        char* argv[] = {program.data(), nullptr};
        // Returns once the child runs the program's image.
        if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }

    ~CLaunchedProgram()
    {
        if (m_pid > 0)
        {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    pid_t Pid() const { return m_pid; }

    // Whether the program has a handler of its own for the signal now.
    bool Catches(int signal) const
    {
        std::ifstream status("/proc/" + std::to_string(m_pid) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("SigCgt:", 0) == 0)
                return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
        return false;
    }

    // Whether the program still runs (has not ended, reaped or not).
    bool Runs() const
    {
        std::ifstream status("/proc/" + std::to_string(m_pid) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("State:", 0) == 0)
                return line.find('Z') == std::string::npos;
        return false;
    }

    // Waits until the program has a handler of its own for the signal; false
    // when it ended or the deadline passed first.
    bool WaitUntilCatching(int signal) const
    {
        const Clock::time_point end = Clock::now() + DEADLINE;
        while (!Catches(signal))
        {
            if (Clock::now() > end || !Runs())
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // How it ended, as waitpid says; -1 when it still ran at the deadline.
    int Wait()
    {
        const Clock::time_point end = Clock::now() + DEADLINE;
        while (Clock::now() < end)
        {
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid)
            {
                m_pid = -1;
                return status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

    std::string Errors() const { return TestSupport::ReadFile(m_dir.File("stderr")); }

private:
    TestSupport::CTempDir m_dir;
    pid_t m_pid = -1;
};

std::string Describe(int status)
{
    if (status == -1)
        return "still running";
    if (WIFSIGNALED(status))
        return std::string("ended by ") + strsignal(WTERMSIG(status));
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

// The program watches from its first line: a signal at any moment after
// that closes it cleanly, exit status 0. The program shows that it watches by
// its handler, and each row waits for that, then for its time: a loaded
// machine may take long to reach the first line. Sent at launch, the signal
// may come while the dynamic loader still binds the program's libraries,
// before its first line: nothing of the program can catch it then, and it
// ends the program as it ends any.
TEST(ProgramSignalsTest, ASignalWhileTheProgramStartsIsOneCleanCloseRequest)
{
    const struct
    {
        const char* when;
        bool ready;
        int afterMs;
    } rows[] = {
        {"at launch", false, 0},
        {"as soon as it watches", true, 0},
        {"50 ms after it watches", true, 50},
        {"300 ms after it watches", true, 300},
    };
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        for (const auto& row : rows)
        {
            SCOPED_TRACE(std::string(strsignal(signal)) + " " + row.when);
            CLaunchedProgram program;
            ASSERT_GT(program.Pid(), 0) << "the program must be built";
            if (row.ready)
            {
                ASSERT_TRUE(program.WaitUntilCatching(signal)) << program.Errors();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(row.afterMs));
            const bool caught = program.Catches(signal);
            ASSERT_EQ(::kill(program.Pid(), signal), 0);
            const int status = program.Wait();
            const std::string errors = program.Errors();
            const bool clean = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
            if (caught)
                EXPECT_TRUE(clean) << Describe(status) << "\n" << errors;
            else
                EXPECT_TRUE(clean || (status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == signal))
                    << Describe(status) << "\n"
                    << errors;
            for (const char* sign : {"could not start", "AddressSanitizer", "LeakSanitizer", "runtime error"})
                EXPECT_EQ(errors.find(sign), std::string::npos) << errors;
        }
}

// A Ctrl-C in the terminal right after the launch, without a window, at
// moments spread over the start: whenever it comes after the program's
// first line it ends the game, exit status 0; none is lost, leaving the game
// running. Before the first line (at once) nothing of the program can catch
// it, and it ends the program as it ends any.
TEST(ProgramSignalsTest, ACtrlCRightAfterLaunchEndsTheGame)
{
    for (int afterMs : {0, 5, 10, 20, 30, 40, 50, 60, 80, 100, 150, 200, 300})
    {
        SCOPED_TRACE(std::to_string(afterMs) + " ms after launch");
        CLaunchedProgram program("headless");
        ASSERT_GT(program.Pid(), 0) << "the program must be built";
        std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
        const bool caught = program.Catches(SIGINT);
        ASSERT_EQ(::kill(program.Pid(), SIGINT), 0);
        const int status = program.Wait();
        const std::string errors = program.Errors();
        ASSERT_NE(status, -1) << "the Ctrl-C was lost: the game runs on\n" << errors;
        const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (caught)
            EXPECT_TRUE(clean) << Describe(status) << "\n" << errors;
        else
            EXPECT_TRUE(clean || (WIFSIGNALED(status) && WTERMSIG(status) == SIGINT)) << Describe(status) << "\n"
                                                                                      << errors;
    }
}
}
