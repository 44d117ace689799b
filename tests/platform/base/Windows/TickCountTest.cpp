#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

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

// A process counts real time from its start: before its first frame and
// without a test clock (its start-up, its loads) the game's count is the real
// one. Run in a process of its own, which has not framed yet.
TEST(TickCountTest, BeforeTheFirstFrameTheCountIsTheRealOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::uint32_t before = GetRealTickCount();
            const std::uint32_t game = GetTickCount();
            const std::uint32_t after = GetRealTickCount();
            std::fprintf(stderr, "real %u to %u, game %u\n", before, after, game);
            std::exit(before <= game && game <= after ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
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
    // Between two real readings, however long a busy machine takes between
    // them.
    const std::uint32_t real = GetRealTickCount();
    const std::uint32_t game = GetTickCount();
    const std::uint32_t realAfter = GetRealTickCount();
    EXPECT_LE(real, game);
    EXPECT_LE(game, realAfter);
}

// The frame loop's bounds on the tick count: a frame that lasts longer than
// the longest gives the game one normal frame; within a frame the count runs
// at most one normal frame; it never goes back; and after the last frame it
// goes on from where it stood.
TEST(TickCountTest, AStalledFrameGivesTheGameOneNormalFrame)
{
    const std::uint32_t NORMAL = 17;
    const std::uint32_t LONGEST = 250;
    const struct
    {
        const char* name;
        std::uint32_t lasted;
        std::uint32_t given;
    } cases[] = {
        {"a normal frame", 16, 16},
        {"a frame as long as a normal one", 17, 17},
        {"no time at all", 0, 0},
        {"a slow frame", 40, 40},
        {"the longest frame", 250, 250},
        {"one ms past the longest", 251, 17},
        {"a dialog's wait of 90 s", 90000, 17},
        {"a process stopped for a day", 86400000, 17},
        {"the whole count", 0xffffffffu, 17},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestClock clock(0xfffff000u); // the count wraps on the way
        EXPECT_EQ(BeginTickFrame(NORMAL, LONGEST), 0u) << "the first frame";
        clock.Advance(10);
        EXPECT_EQ(BeginTickFrame(NORMAL, LONGEST), 10u);
        const std::uint32_t start = GetTickCount();
        std::uint32_t last = start;
        std::uint32_t elapsed = 0;
        for (std::uint32_t step : {c.lasted / 3, c.lasted / 3, c.lasted - 2 * (c.lasted / 3)})
        {
            clock.Advance(step);
            elapsed += step;
            const std::uint32_t now = GetTickCount();
            EXPECT_EQ(now - start, std::min(elapsed, NORMAL)) << "within the frame it runs up to a normal frame";
            EXPECT_GE(now - start, last - start) << "the count never goes back";
            last = now;
        }
        EXPECT_EQ(BeginTickFrame(NORMAL, LONGEST), c.given);
        EXPECT_EQ(GetTickCount() - start, c.given);
        clock.Advance(16);
        EXPECT_EQ(BeginTickFrame(NORMAL, LONGEST), 16u) << "the next frame is whole again";
        EXPECT_EQ(GetTickCount() - start, c.given + 16);
        clock.Advance(5);
        EndTickFrames();
        EXPECT_EQ(GetTickCount() - start, c.given + 21) << "after the last frame";
        clock.Advance(1000);
        EXPECT_EQ(GetTickCount() - start, c.given + 1021) << "unbounded after the last frame";
    }
    CTestClock fresh(500);
    EXPECT_EQ(GetTickCount(), 500u) << "a new source starts afresh";
}

// Each of several stalls gives the game one normal frame: what the earlier
// ones left out stays out, so the count never jumps forward by it later,
// within the frames or after the last.
TEST(TickCountTest, SeveralStalledFramesEachGiveTheGameOneNormalFrame)
{
    const std::uint32_t NORMAL = 17;
    const std::uint32_t LONGEST = 250;
    struct stFrame
    {
        std::uint32_t lasted;
        std::uint32_t given;
    };
    const struct
    {
        const char* name;
        std::vector<stFrame> frames;
    } cases[] = {
        {"a dialog's wait, then a load", {{16, 16}, {90000, 17}, {16, 16}, {16, 16}, {5000, 17}, {16, 16}}},
        {"two stalls one after the other", {{3000, 17}, {4000, 17}, {16, 16}}},
        {"three stalls among slow frames", {{40, 40}, {300, 17}, {250, 250}, {251, 17}, {60, 60}, {86400000, 17}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestClock clock(0xfff00000u); // the count wraps on the way
        BeginTickFrame(NORMAL, LONGEST);
        const std::uint32_t start = GetTickCount();
        std::uint32_t given = 0;
        for (const stFrame& frame : c.frames)
        {
            clock.Advance(frame.lasted);
            EXPECT_EQ(GetTickCount() - start, given + std::min(frame.lasted, NORMAL)) << "within the frame";
            EXPECT_EQ(BeginTickFrame(NORMAL, LONGEST), frame.given);
            given += frame.given;
            EXPECT_EQ(GetTickCount() - start, given) << "after a frame of " << frame.lasted << " ms";
        }
        EndTickFrames();
        clock.Advance(1000);
        EXPECT_EQ(GetTickCount() - start, given + 1000) << "after the last frame";
    }
}

// Within frames the count wraps like any other, but never takes the two
// values the tick count reserves.
TEST(TickCountTest, AFramedCountThatWrapsNeverTakesAReservedValue)
{
    const struct
    {
        std::uint32_t at; // the source's count, a frame having begun 3 ms before 0
        std::uint32_t count;
    } cases[] = {{0xffffffffu, 0xffffffffu}, {0u, 2u}, {1u, 3u}, {2u, 2u}, {3u, 3u}};
    for (const auto& c : cases)
    {
        CTestClock clock(0xfffffffdu);
        BeginTickFrame(17, 250);
        clock.Set(c.at);
        EXPECT_EQ(GetTickCount(), c.count) << c.at;
        EndTickFrames();
    }
}
}
