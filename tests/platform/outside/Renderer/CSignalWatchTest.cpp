#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "foundation/ICoreSink.h"
#include "platform/outside/Renderer/CRendererInstance.h"
#include "platform/outside/Renderer/CSignalWatch.h"

namespace
{
// A game whose first frame never ends. It says on the pipe when it started
// and when the first signal has been noted (the watch then gives the
// signals their default action back; any thread of the process may have
// run the handler).
class CStuckCore : public ICoreSink
{
public:
    explicit CStuckCore(int pipe) : m_pipe(pipe) {}
    void Update(int, float) override
    {
        Say('s');
        bool noted = false;
        for (;;)
        {
            usleep(1000);
            struct sigaction now = {};
            sigaction(SIGTERM, nullptr, &now);
            if (!noted && now.sa_handler == SIG_DFL)
            {
                Say('n');
                noted = true;
            }
        }
    }

    void Say(char what)
    {
        if (write(m_pipe, &what, 1) != 1)
            _exit(3);
    }

private:
    int m_pipe;
};

// The program's main loop stuck in a frame, in a child process; returns its
// id and the pipe it reports on.
pid_t StartStuckRun(int& reading)
{
    int ends[2];
    if (pipe(ends) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0)
    {
        close(ends[0]);
        CRendererInstance renderer;
        CRenderOptions options;
        options.frameTimeMs = 10;
        renderer.SetOptions(options);
        int position[2] = {0, 0};
        int size[2] = {800, 600};
        if (!renderer.Initialise(L"Stuck", position, size, true, false, 0))
            _exit(2);
        CStuckCore core(ends[1]);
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

// How the child ended; -1 when it still runs after the time (it is then
// killed).
int EndingSignal(pid_t child, int timeoutMs)
{
    for (int waited = 0; waited < timeoutMs; waited += 10)
    {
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
// frame that never comes, the second one ends the process.
TEST(CSignalWatchTest, ASecondSignalEndsAStuckFrame)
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
        const pid_t child = StartStuckRun(pipe);
        ASSERT_GT(child, 0);
        ASSERT_EQ(Read(pipe, 10000), 's') << "the frame started";
        ASSERT_EQ(kill(child, test.first), 0);
        EXPECT_EQ(Read(pipe, 10000), 'n') << "the first signal is only noted";
        ASSERT_EQ(kill(child, test.second), 0);
        EXPECT_EQ(EndingSignal(child, 10000), test.second);
        close(pipe);
    }
}

// Once the main loop has taken a signal, the next one is noted again.
TEST(CSignalWatchTest, ATakenSignalIsWatchedForAgain)
{
    CSignalWatch watch;
    watch.Start();
    for (int signal : {SIGINT, SIGTERM, SIGINT})
    {
        EXPECT_FALSE(watch.Take());
        std::raise(signal);
        EXPECT_TRUE(watch.Take()) << signal;
    }
    watch.Stop();
    struct sigaction now = {};
    sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << "the handler before the watch is back";
}
