#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/base/Windows/TickCount.h"

namespace
{
TEST(TickCountTest, SystemCountIsMonotonicAndNeverReserved)
{
    std::uint32_t last = GetTickCount();
    for (int i = 0; i < 1000; ++i)
    {
        const std::uint32_t now = GetTickCount();
        EXPECT_GT(now, 1u);
        EXPECT_GE(now, last);
        last = now;
    }
}

TEST(TickCountTest, TestClockReplacesTheSourceWhileItLives)
{
    {
        CTestClock clock(500);
        EXPECT_EQ(GetTickCount(), 500u);
        clock.Advance(20);
        EXPECT_EQ(GetTickCount(), 520u);
        clock.Set(9000);
        EXPECT_EQ(clock.Now(), 9000u);
    }
    EXPECT_NE(GetTickCount(), 9000u);
}

// The real count goes on while a test clock holds the game's still, and
// follows the same source as the game's count without one.
TEST(TickCountTest, TheRealCountGoesOnWhileATestClockStandsStill)
{
    const std::uint32_t before = GetRealTickCount();
    {
        CTestClock clock(500);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(GetTickCount(), 500u);
        EXPECT_GE(GetRealTickCount() - before, 50u);
    }
    const std::uint32_t real = GetRealTickCount();
    const std::uint32_t game = GetTickCount();
    EXPECT_LE(real, game);
    EXPECT_LE(game - real, 5u);
}
}
