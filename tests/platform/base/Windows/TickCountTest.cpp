#include <gtest/gtest.h>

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
}
