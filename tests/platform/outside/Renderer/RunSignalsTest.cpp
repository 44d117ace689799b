#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <vector>

#include "foundation/ICoreSink.h"
#include "platform/base/Windows/CSignalWatch.h"
#include "platform/outside/Renderer/CRendererInstance.h"

namespace
{
// Says on a pipe what the run did.
class CReportingCore : public ICoreSink
{
public:
    explicit CReportingCore(int pipe) : m_pipe(pipe) {}

    void Say(char what)
    {
        if (write(m_pipe, &what, 1) != 1)
            _exit(3);
    }

private:
    int m_pipe;
};

// A game whose first frame never ends. It raises the first signal itself, so
// that the signal has been noted when it says 'n' (raise runs the handler
// before it returns), and then waits for ever.
class CStuckCore : public CReportingCore
{
public:
    CStuckCore(int pipe, int first) : CReportingCore(pipe), m_first(first) {}
    void Update(int, float) override
    {
        Say('s');
        std::raise(m_first);
        Say('n');
        for (;;)
            usleep(1000);
    }

private:
    int m_first;
};

// A game whose first frame gets a burst of signals, gapMs apart, the way one
// Ctrl-C under "timeout" brings two before the main loop looks; every frame
// is said.
class CBurstCore : public CReportingCore
{
public:
    CBurstCore(int pipe, std::vector<int> burst, int gapMs)
        : CReportingCore(pipe), m_burst(std::move(burst)), m_gapMs(gapMs)
    {
    }
    void Update(int, float) override
    {
        Say('f');
        for (size_t i = 0; i < m_burst.size(); ++i)
        {
            if (i > 0)
                usleep(static_cast<useconds_t>(m_gapMs) * 1000);
            std::raise(m_burst[i]);
        }
        m_burst.clear();
    }

private:
    std::vector<int> m_burst;
    int m_gapMs;
};

// The program's main loop with the game makeCore makes from the pipe's
// writing end, in a child process; returns its id and the pipe the game
// reports on. A signalBefore other than 0 comes while the program starts,
// watched as the program watches from its first line.
template <typename MakeCore>
pid_t StartRun(int& reading, MakeCore makeCore, int signalBefore = 0)
{
    int ends[2];
    if (pipe(ends) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0)
    {
        close(ends[0]);
        CSignalWatch program;
        if (signalBefore != 0)
        {
            program.Start();
            std::raise(signalBefore);
        }
        CRendererInstance renderer;
        CRenderOptions options;
        options.frameTimeMs = 10;
        renderer.SetOptions(options);
        int position[2] = {0, 0};
        int size[2] = {800, 600};
        if (!renderer.Initialise(L"Signals", position, size, true, false, 0))
            _exit(2);
        auto core = makeCore(ends[1]);
        renderer.SetCoreSink(&core);
        renderer.Run();
        _exit(0);
    }
    close(ends[1]);
    reading = ends[0];
    return child;
}

// The next byte from the pipe, or 0 when none comes within the time.
char Read(int pipe, int timeoutMs)
{
    pollfd ready{pipe, POLLIN, 0};
    char byte = 0;
    if (poll(&ready, 1, timeoutMs) == 1 && read(pipe, &byte, 1) == 1)
        return byte;
    return 0;
}

// How the child ended: the signal, or 1000 and its exit status; -1 when it
// still runs after the time (it is then killed). Every 50 ms while it runs,
// signal (when not 0) is sent to it again.
int Ending(pid_t child, int timeoutMs, int signal = 0)
{
    for (int waited = 0; waited < timeoutMs; waited += 10)
    {
        if (signal != 0 && waited % 50 == 0)
            kill(child, signal);
        int status = 0;
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child)
            return WIFSIGNALED(status) ? WTERMSIG(status) : 1000 + WEXITSTATUS(status);
        usleep(10000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return -1;
}
}

// The first signal asks the game to close; while that request waits for a
// frame that never comes, a signal after the wait the watch allows ends the
// process.
TEST(RunSignalsTest, ASecondSignalEndsAStuckFrame)
{
    struct stCase
    {
        int first;
        int second;
    };
    const stCase cases[] = {{SIGINT, SIGINT}, {SIGTERM, SIGTERM}, {SIGINT, SIGTERM}, {SIGTERM, SIGINT}};
    for (const stCase& test : cases)
    {
        SCOPED_TRACE(std::string(strsignal(test.first)) + ", then " + strsignal(test.second));
        int pipe = -1;
        const pid_t child = StartRun(pipe, [&](int out) { return CStuckCore(out, test.first); });
        ASSERT_GT(child, 0);
        ASSERT_EQ(Read(pipe, 10000), 's') << "the frame started";
        EXPECT_EQ(Read(pipe, 10000), 'n') << "the first signal is only noted";
        EXPECT_EQ(Ending(child, 10000, test.second), test.second);
        close(pipe);
    }
}

// Signals that come before the main loop has taken the first are one close
// request: the game shuts down as for one, and the program ends normally.
TEST(RunSignalsTest, SignalsTogetherAreOneCloseRequest)
{
    const struct
    {
        const char* name;
        std::vector<int> burst;
        int gapMs;
    } cases[] = {
        {"two interrupts", {SIGINT, SIGINT}, 0},
        {"two terminations", {SIGTERM, SIGTERM}, 0},
        {"an interrupt and a termination", {SIGINT, SIGTERM}, 0},
        {"three interrupts", {SIGINT, SIGINT, SIGINT}, 0},
        // Well within the wait the watch allows, on its monotonic clock.
        {"two interrupts 100 ms apart", {SIGINT, SIGINT}, 100},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        int pipe = -1;
        const pid_t child = StartRun(pipe, [&](int out) { return CBurstCore(out, c.burst, c.gapMs); });
        ASSERT_GT(child, 0);
        ASSERT_EQ(Read(pipe, 10000), 'f') << "the first frame ran";
        EXPECT_EQ(Ending(child, 10000), 1000) << "a clean end";
        close(pipe);
    }
}

// A signal that came while the program started is the close request the
// first frame takes: the run ends before the game's first update.
TEST(RunSignalsTest, ASignalDuringTheStartClosesAtTheFirstFrame)
{
    for (int signal : {SIGINT, SIGTERM})
    {
        SCOPED_TRACE(strsignal(signal));
        int pipe = -1;
        const pid_t child = StartRun(
            pipe, [&](int out) { return CBurstCore(out, {}, 0); }, signal);
        ASSERT_GT(child, 0);
        EXPECT_EQ(Ending(child, 5000), 1000) << "a clean end";
        EXPECT_EQ(Read(pipe, 0), 0) << "no frame of the game ran";
        close(pipe);
    }
}
