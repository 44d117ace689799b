#include <gtest/gtest.h>

#include <csignal>

#include "platform/base/Windows/CSignalWatch.h"

namespace
{
void (*Handler(int signal))(int)
{
    struct sigaction now = {};
    sigaction(signal, nullptr, &now);
    return now.sa_handler;
}

// Once the main loop has taken a signal, the next one is noted again: a
// Ctrl-C, a termination and a hang-up of the terminal alike.
TEST(CSignalWatchTest, ATakenSignalIsWatchedForAgain)
{
    CSignalWatch watch;
    watch.Start();
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGINT})
    {
        EXPECT_FALSE(watch.Take());
        std::raise(signal);
        EXPECT_TRUE(watch.Take()) << signal;
    }
    watch.Stop();
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        EXPECT_EQ(Handler(signal), SIG_DFL) << "the handler before the watch is back: " << signal;
}

// The program watches from its first line and the renderer while it runs: a
// signal noted before the renderer's watch starts is still there for its
// main loop, and the signals stay watched until the program's watch stops.
TEST(CSignalWatchTest, AWatchStartedUnderAnotherKeepsWhatItNoted)
{
    CSignalWatch program;
    program.Start();
    std::raise(SIGINT);
    {
        CSignalWatch renderer;
        renderer.Start();
        EXPECT_TRUE(renderer.Take()) << "the signal of the start";
        renderer.Stop();
    }
    EXPECT_NE(Handler(SIGINT), SIG_DFL) << "still watched after the renderer's watch";
    std::raise(SIGTERM);
    EXPECT_TRUE(program.Take()) << "noted, not the default action";
    program.Stop();
    EXPECT_EQ(Handler(SIGINT), SIG_DFL);
    EXPECT_EQ(Handler(SIGTERM), SIG_DFL);
}

// What handled the signals before the first watch handles them again once
// the last stops: an ignored interrupt or hang-up stays ignored, a handler of
// the process's own is called again.
TEST(CSignalWatchTest, TheHandlersBeforeTheWatchComeBack)
{
    static int s_terminations = 0;
    s_terminations = 0;
    // The test's own handlers are put back however it ends.
    struct stKept
    {
        struct sigaction interrupt = {};
        struct sigaction terminate = {};
        struct sigaction hangUp = {};
        ~stKept()
        {
            sigaction(SIGINT, &interrupt, nullptr);
            sigaction(SIGTERM, &terminate, nullptr);
            sigaction(SIGHUP, &hangUp, nullptr);
        }
    } kept;
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction own = {};
    own.sa_handler = [](int) { ++s_terminations; };
    sigemptyset(&own.sa_mask);
    ASSERT_EQ(sigaction(SIGINT, &ignore, &kept.interrupt), 0);
    ASSERT_EQ(sigaction(SIGTERM, &own, &kept.terminate), 0);
    ASSERT_EQ(sigaction(SIGHUP, &ignore, &kept.hangUp), 0);

    CSignalWatch program;
    program.Start();
    CSignalWatch renderer;
    renderer.Start();
    renderer.Stop();
    program.Stop();
    EXPECT_EQ(Handler(SIGINT), SIG_IGN);
    EXPECT_EQ(Handler(SIGHUP), SIG_IGN);
    ASSERT_EQ(Handler(SIGTERM), own.sa_handler);
    std::raise(SIGTERM);
    EXPECT_EQ(s_terminations, 1);
}
}
