// The real program from its run tree, with the real modules, the game and
// its media: it starts the game with its UI and closes cleanly, by itself
// after a number of frames and when it is interrupted; without a sound card
// it says so in one line.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "tests/support/TestSupport.h"

extern char** environ;

namespace
{
using Clock = std::chrono::steady_clock;

// Generous: the test build runs under the sanitizers.
const auto DEADLINE = std::chrono::seconds(120);

class CRunTreeTest : public testing::Test
{
protected:
    void TearDown() override
    {
        if (m_pid > 0)
        {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_output >= 0)
            ::close(m_output);
    }

    // Starts the program with these settings of its run on top of the
    // test's environment; its standard output comes back through a pipe,
    // its errors go to a file.
    void Start(const std::vector<std::string>& settings)
    {
        std::vector<std::string> ours = {"XDG_DATA_HOME=" + m_dataHome.Path(), "WOBBLETON_FRAME_TIME_MS=20"};
        ours.insert(ours.end(), settings.begin(), settings.end());
        // The test's own variables without those the run sets.
        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry)
        {
            const std::string variable(*entry);
            bool replaced = false;
            for (const std::string& setting : ours)
                replaced =
                    replaced || variable.compare(0, setting.find('=') + 1, setting, 0, setting.find('=') + 1) == 0;
            if (!replaced)
                environment.push_back(variable);
        }
        environment.insert(environment.end(), ours.begin(), ours.end());
        std::vector<char*> envp;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);

        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipe[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, m_errors.File("stderr").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::string program = TestSupport::RunDir() + "/Wobbleton";
        char* argv[] = {program.data(), nullptr};
        const int spawned = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        m_output = pipe[0];
        ASSERT_EQ(spawned, 0) << "the program must be built: " << program;
    }

    // Reads the program's output until a line holds text; false when the
    // output ends or the deadline passes first.
    bool WaitForOutput(const std::string& text)
    {
        const Clock::time_point end = Clock::now() + DEADLINE;
        while (m_seen.find(text) == std::string::npos)
        {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0)
                return false;
            pollfd ready = {m_output, POLLIN, 0};
            if (::poll(&ready, 1, static_cast<int>(left)) <= 0)
                continue;
            char buffer[4096];
            const ssize_t got = ::read(m_output, buffer, sizeof(buffer));
            if (got <= 0)
                return false;
            m_seen.append(buffer, static_cast<size_t>(got));
        }
        return true;
    }

    // The program's exit status, once it has ended; -1 when it did not end
    // in time or did not end by itself.
    int WaitForExit()
    {
        const Clock::time_point end = Clock::now() + DEADLINE;
        while (Clock::now() < end)
        {
            int status = 0;
            const pid_t ended = ::waitpid(m_pid, &status, WNOHANG);
            if (ended == m_pid)
            {
                m_pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            ::usleep(20000);
        }
        return -1;
    }

    std::string Errors() const { return TestSupport::ReadFile(m_errors.File("stderr")); }

    // Nothing that tells of a failed start or of a fault found on the way.
    void ExpectCleanErrors() const
    {
        const std::string errors = Errors();
        for (const char* sign : {"could not start", "AddressSanitizer", "LeakSanitizer", "runtime error"})
            EXPECT_EQ(errors.find(sign), std::string::npos) << errors;
    }

    TestSupport::CTempDir m_dataHome;
    TestSupport::CTempDir m_errors;
    pid_t m_pid = -1;
    int m_output = -1;
    std::string m_seen;
};

TEST_F(CRunTreeTest, StartsTheGameWithItsUIAndStopsAfterItsFrames)
{
    Start({"WOBBLETON_FRAME_LIMIT=20"});
    EXPECT_EQ(WaitForExit(), 0);
    ExpectCleanErrors();
    EXPECT_EQ(::access(m_dataHome.File("Wobbleton").c_str(), F_OK), 0) << "the data-store folder of this run";
}

TEST_F(CRunTreeTest, ClosesCleanlyWhenInterrupted)
{
    TestSupport::WriteFile(m_errors.File("input.txt"), "wait 3 frames\nmove 400 300\n");
    Start({"WOBBLETON_TRACE=1", "WOBBLETON_INPUT_SCRIPT=" + m_errors.File("input.txt")});
    // The script's move is traced once the game runs its frames.
    ASSERT_TRUE(WaitForOutput("input: move 400 300")) << m_seen << Errors();
    ASSERT_EQ(::kill(m_pid, SIGINT), 0);
    EXPECT_EQ(WaitForExit(), 0) << Errors();
    ExpectCleanErrors();
}

// The audio library sent to a card that is not there fails as on a machine
// without sound, where it would fill the terminal with its own complaints.
TEST_F(CRunTreeTest, WithoutAnAudioDeviceOneLineSaysSo)
{
    Start({"WOBBLETON_FRAME_LIMIT=20", "WOBBLETON_DISPLAY=headless", "SDL_AUDIODRIVER=alsa", "AUDIODEV=hw:99,0"});
    EXPECT_EQ(WaitForExit(), 0);
    EXPECT_EQ(Errors(), "Sound: no audio device; the game plays silently\n");
}
}
