#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/base/Windows/CForkGate.h"
#include "tests/support/CChildProcess.h"

namespace
{
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Forks a child that takes a gate of its own and ends; the child's status, or
// -1 when it did not end within the bound (it is then killed).
int ForkAChildTakingAGate(std::chrono::milliseconds bound)
{
    const pid_t child = ::fork();
    if (child == 0)
    {
        {
            CForkGate gate;
        }
        ::_exit(7);
    }
    if (child < 0)
        return -1;
    const Clock::time_point end = Clock::now() + bound;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0)
    {
        if (Clock::now() > end)
        {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(1ms);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A fork waits while a worker holds a gate, and goes on once it is let go;
// the child takes gates as the parent does.
TEST(CForkGateTest, AForkWaitsForAWorkersGateToBeLetGo)
{
    std::atomic<bool> holding(false);
    Clock::time_point letGo;
    std::thread worker(
        [&]
        {
            CForkGate gate;
            holding = true;
            std::this_thread::sleep_for(300ms);
            letGo = Clock::now();
        });
    while (!holding)
        std::this_thread::sleep_for(1ms);
    const int status = ForkAChildTakingAGate(5s);
    const Clock::time_point forked = Clock::now();
    worker.join();
    EXPECT_EQ(status, 7) << "the child's gates start open";
    EXPECT_GE(forked, letGo) << "the fork went on while the gate was held";
    EXPECT_EQ(ForkAChildTakingAGate(5s), 7) << "a fork with no gate held";
}

// Two workers' gates are held at once: workers do not wait for each other.
TEST(CForkGateTest, WorkersGatesDoNotWaitForEachOther)
{
    std::atomic<int> inside(0);
    std::atomic<int> most(0);
    const auto work = [&]
    {
        CForkGate gate;
        most = std::max(most.load(), ++inside);
        const Clock::time_point end = Clock::now() + 2s;
        while (most < 2 && Clock::now() < end)
            std::this_thread::sleep_for(1ms);
        --inside;
    };
    std::thread first(work);
    std::thread second(work);
    first.join();
    second.join();
    EXPECT_EQ(most, 2);
}

// Workers whose gates overlap without a gap cannot keep a fork waiting: a
// fork that waits lets no new gate through. In a child process of the test,
// so that a fork that never goes on ends with it.
TEST(CForkGateTest, WorkersBusyWithoutAGapCannotKeepAForkWaiting)
{
    CChildProcess child;
    ASSERT_TRUE(child.Start(
        []
        {
            std::atomic<bool> stopping(false);
            std::atomic<int> started(0);
            const auto work = [&]
            {
                ++started;
                while (!stopping)
                {
                    CForkGate gate;
                    std::this_thread::sleep_for(20ms);
                }
            };
            // Each worker takes its next gate while the other still holds
            // one: the gates are never all let go at once.
            std::thread first(work);
            std::this_thread::sleep_for(10ms);
            std::thread second(work);
            while (started < 2)
                std::this_thread::sleep_for(1ms);
            std::this_thread::sleep_for(50ms);
            const int status = ForkAChildTakingAGate(5s);
            stopping = true;
            first.join();
            second.join();
            if (status != 7)
                ::_exit(1);
        }));
    EXPECT_EQ(child.Wait(20s), 0) << child.Errors();
    EXPECT_LT(child.GetRunTime(), 5s) << "the fork waited for the workers to stop";
}
}
