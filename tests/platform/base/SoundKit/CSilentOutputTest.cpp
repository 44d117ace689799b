#include <gtest/gtest.h>

#include <thread>

#include "platform/base/SoundKit/CMixer.h"
#include "platform/base/SoundKit/CSilentOutput.h"
#include "tests/platform/base/SoundKit/CForkOnAThread.h"

using SoundKit::CMixer;
using SoundKit::CSilentOutput;

namespace
{
// The window's dialog forks, and a child forked while another thread
// allocates may hang: a fork waits while the silent output mixes, here held
// up on the mixer's lock, and goes on after.
TEST(CSilentOutputTest, AForkWaitsWhileTheOutputMixes)
{
    using namespace std::chrono_literals;
    CMixer mixer;
    std::unique_ptr<CSilentOutput> output;
    {
        auto lock = mixer.Lock();
        output = CSilentOutput::Start(mixer);
        ASSERT_NE(output, nullptr);
        // Time passes, and the output comes to mix what is due.
        std::this_thread::sleep_for(100ms);
        CForkOnAThread fork;
        std::this_thread::sleep_for(100ms);
        EXPECT_FALSE(fork.Forked()) << "forked while the output mixed";
        lock.unlock();
        EXPECT_TRUE(fork.WaitForFork(5s));
    }
    output.reset();
}
}
