#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/base/Windows/Fibers.h"

namespace
{
// The thread is a fiber for each test and is given back after it.
class FibersTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_main = ConvertThreadToFiber(&m_mainData);
        ASSERT_NE(m_main, nullptr);
    }

    void TearDown() override { EXPECT_TRUE(ConvertFiberToThread()); }

    int m_mainData = 0;
    LPVOID m_main = nullptr;
};

// Each visit notes where it is and goes back to the fiber that set it off.
struct stVisits
{
    LPVOID back = nullptr;
    std::vector<std::string> seen;
};

void Visit(LPVOID parameter)
{
    auto* visits = static_cast<stVisits*>(parameter);
    // Lives on the fiber's own stack across the switches.
    int count = 0;
    for (;;)
    {
        ++count;
        visits->seen.push_back("visit " + std::to_string(count));
        EXPECT_EQ(GetFiberData(), parameter);
        SwitchToFiber(visits->back);
    }
}

void ReturnAtOnce(LPVOID parameter) { ++*static_cast<int*>(parameter); }

// Seen from outside, so every frame keeps its guarded buffer.
char* volatile g_lastFrame = nullptr;

// Goes deep, then waits there for good.
void WaitDeep(LPVOID parameter, int depth)
{
    char frame[512] = {};
    g_lastFrame = frame;
    if (depth > 0)
        WaitDeep(parameter, depth - 1);
    else
        SwitchToFiber(*static_cast<LPVOID*>(parameter));
    g_lastFrame = frame;
}

void WaitDeepFiber(LPVOID parameter) { WaitDeep(parameter, 100); }

// Code built without the sanitizer's marks (as the libraries the game calls
// are) that hands a stack buffer to a checked function.
__attribute__((no_sanitize_address, noinline)) void FillUnmarked(LPVOID parameter)
{
    char buffer[96 * 1024];
    std::memset(buffer, 1, sizeof(buffer));
    g_lastFrame = buffer;
    *static_cast<int*>(parameter) = g_lastFrame[sizeof(buffer) - 1];
}

int Recurse(int depth)
{
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    if (depth == 1 << 30)
        return 0;
    return Recurse(depth + 1) + frame[0];
}

void Overflow(LPVOID) { Recurse(0); }
}

TEST_F(FibersTest, TheThreadBecomesAFiberOnceAndCanBeGivenBack)
{
    EXPECT_EQ(GetCurrentFiber(), m_main);
    EXPECT_EQ(GetFiberData(), &m_mainData);
    EXPECT_EQ(ConvertThreadToFiber(nullptr), nullptr) << "already a fiber";

    EXPECT_TRUE(ConvertFiberToThread());
    EXPECT_EQ(GetCurrentFiber(), nullptr);
    EXPECT_EQ(GetFiberData(), nullptr);
    EXPECT_FALSE(ConvertFiberToThread()) << "nothing left to give back";
    m_main = ConvertThreadToFiber(nullptr);
    EXPECT_NE(m_main, nullptr) << "and converted again";
}

TEST_F(FibersTest, AFiberRunsAtItsFirstSwitchAndGoesOnWhereItLeftOff)
{
    stVisits visits{m_main, {}};
    LPVOID fiber = CreateFiber(0, Visit, &visits);
    ASSERT_NE(fiber, nullptr);
    EXPECT_TRUE(visits.seen.empty()) << "nothing runs before the first switch";

    for (int i = 0; i < 3; ++i)
    {
        SwitchToFiber(fiber);
        EXPECT_EQ(GetCurrentFiber(), m_main);
    }
    EXPECT_EQ(visits.seen, std::vector<std::string>({"visit 1", "visit 2", "visit 3"}));
    DeleteFiber(fiber);
}

TEST_F(FibersTest, FibersSwitchAmongThemselves)
{
    struct stRing
    {
        std::vector<LPVOID> fibers;
        std::string trace;
        LPVOID main;
    } ring;
    ring.main = m_main;
    auto step = [](LPVOID parameter)
    {
        auto* state = static_cast<stRing*>(parameter);
        for (int lap = 0;; ++lap)
        {
            for (size_t i = 0; i < state->fibers.size(); ++i)
                if (state->fibers[i] == GetCurrentFiber())
                {
                    state->trace += std::to_string(i);
                    const bool last = i + 1 == state->fibers.size();
                    SwitchToFiber(last ? state->main : state->fibers[i + 1]);
                }
        }
    };
    for (int i = 0; i < 3; ++i)
        ring.fibers.push_back(CreateFiber(64 * 1024, step, &ring));

    SwitchToFiber(ring.fibers[0]);
    SwitchToFiber(ring.fibers[1]);
    EXPECT_EQ(ring.trace, "01212") << "each one goes on from where it was";
    for (LPVOID fiber : ring.fibers)
        DeleteFiber(fiber);
}

TEST_F(FibersTest, AFiberWhoseProcedureReturnsEndsAndTheThreadGoesOn)
{
    int runs = 0;
    LPVOID fiber = CreateFiber(0, ReturnAtOnce, &runs);
    SwitchToFiber(fiber);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(GetCurrentFiber(), m_main);
    SwitchToFiber(fiber);
    EXPECT_EQ(runs, 1) << "an ended fiber does not run again";
    DeleteFiber(fiber);
}

TEST_F(FibersTest, WhatCannotBeDoneIsRefused)
{
    EXPECT_EQ(CreateFiber(0, nullptr, nullptr), nullptr);
    SwitchToFiber(nullptr);
    SwitchToFiber(m_main);
    DeleteFiber(nullptr);
    DeleteFiber(m_main);
    EXPECT_EQ(GetCurrentFiber(), m_main) << "the thread's own fiber is kept";

    struct stInside
    {
        LPVOID main;
        LPVOID self = nullptr;
        BOOL givenBack = TRUE;
    } inside{m_main};
    auto refuse = [](LPVOID parameter)
    {
        auto* state = static_cast<stInside*>(parameter);
        state->self = GetCurrentFiber();
        DeleteFiber(state->self);
        state->givenBack = ConvertFiberToThread();
        SwitchToFiber(state->main);
    };
    LPVOID fiber = CreateFiber(0, refuse, &inside);
    SwitchToFiber(fiber);
    EXPECT_EQ(inside.self, fiber);
    EXPECT_FALSE(inside.givenBack) << "only the thread's own fiber gives the thread back";
    DeleteFiber(fiber);
}

// Frames that never return leave the sanitizer's marks on their stack; the
// fibers made after them at the same addresses must run clean.
TEST_F(FibersTest, FibersDroppedDeepInsideLeaveNothingBehind)
{
    for (int i = 0; i < 20; ++i)
    {
        LPVOID fiber = CreateFiber(256 * 1024, WaitDeepFiber, &m_main);
        ASSERT_NE(fiber, nullptr);
        SwitchToFiber(fiber);
        DeleteFiber(fiber);

        int filled = 0;
        fiber = CreateFiber(256 * 1024, FillUnmarked, &filled);
        SwitchToFiber(fiber);
        EXPECT_EQ(filled, 1);
        DeleteFiber(fiber);
    }
}

TEST(FibersDeathTest, AFiberThatOverflowsItsStackStopsAtTheGuardPage)
{
    EXPECT_DEATH(
        {
            LPVOID main = ConvertThreadToFiber(nullptr);
            SwitchToFiber(CreateFiber(64 * 1024, Overflow, main));
        },
        "");
}

namespace
{
// The frame of the fiber's procedure: where its stack is.
void NoteFrame(LPVOID parameter) { *static_cast<void**>(parameter) = __builtin_frame_address(0); }

const std::uintptr_t PAGE = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));

bool IsMapped(void* address)
{
    unsigned char resident = 0;
    void* start = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(address) & ~(PAGE - 1));
    return ::mincore(start, PAGE, &resident) == 0;
}

// The access of the mapping holding the address ("rw-p", "---p"), as the
// process's map lists it; empty when none holds it.
std::string Access(std::uintptr_t address)
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
    {
        std::uintptr_t low = 0, high = 0;
        char access[5] = {};
        if (std::sscanf(line.c_str(), "%zx-%zx %4s", &low, &high, access) == 3 && address >= low && address < high)
            return access;
    }
    return "";
}

// The guard page of a stack of size bytes whose first frame is at frame:
// the stack ends at the page boundary above the frame.
std::uintptr_t GuardPage(void* frame, std::size_t size)
{
    const std::uintptr_t top = (reinterpret_cast<std::uintptr_t>(frame) + PAGE - 1) & ~(PAGE - 1);
    return top - size - PAGE;
}

// Runs body on a thread of its own, made a fiber: its pool of kept stacks
// starts empty, whatever the tests before left on the test's thread.
void OnFreshThread(const std::function<void()>& body)
{
    std::thread thread(
        [&body]
        {
            ASSERT_NE(ConvertThreadToFiber(nullptr), nullptr);
            body();
            EXPECT_TRUE(ConvertFiberToThread());
        });
    thread.join();
}

// A fiber that has run: where its stack is.
struct stRanFiber
{
    LPVOID fiber;
    void* frame;
};

stRanFiber RunFiber(std::size_t stackSize)
{
    stRanFiber ran{nullptr, nullptr};
    ran.fiber = CreateFiber(stackSize, NoteFrame, &ran.frame);
    SwitchToFiber(ran.fiber);
    return ran;
}
}

// Script handlers each run on a fiber of their own: a deleted fiber's stack
// stays mapped and serves the next fiber of its size, instead of being
// unmapped and mapped again.
TEST(FiberStackPoolTest, ADeletedFibersStackServesTheNextFiberOfItsSize)
{
    OnFreshThread(
        []
        {
            const stRanFiber first = RunFiber(256 * 1024);
            DeleteFiber(first.fiber);
            ASSERT_NE(first.frame, nullptr);
            EXPECT_TRUE(IsMapped(first.frame)) << "the stack is kept";

            const stRanFiber second = RunFiber(256 * 1024);
            EXPECT_EQ(second.frame, first.frame) << "on the same stack";
            EXPECT_EQ(Access(GuardPage(second.frame, 256 * 1024)), "---p") << "still guarded";
            EXPECT_EQ(Access(GuardPage(second.frame, 256 * 1024) + PAGE), "rw-p") << "the stack above it";

            const stRanFiber larger = RunFiber(512 * 1024);
            EXPECT_NE(larger.frame, first.frame) << "a stack of another size is not taken";
            DeleteFiber(second.fiber);
            DeleteFiber(larger.fiber);
        });
}

// The pool is bounded: a stack given to a full pool pushes out the one kept
// longest, which goes back to the system, guard page and all; the rest go
// with their thread.
TEST(FiberStackPoolTest, AStackPastThePoolsBoundIsUnmapped)
{
    std::vector<stRanFiber> ran;
    OnFreshThread(
        [&ran]
        {
            for (int i = 0; i <= KEPT_FIBER_STACKS; ++i)
                ran.push_back(RunFiber(256 * 1024));
            for (const stRanFiber& fiber : ran)
                ASSERT_NE(fiber.frame, nullptr);
            for (size_t i = 0; i + 1 < ran.size(); ++i)
                DeleteFiber(ran[i].fiber);
            for (size_t i = 0; i + 1 < ran.size(); ++i)
                EXPECT_TRUE(IsMapped(ran[i].frame)) << "stack " << i << " is kept";

            DeleteFiber(ran.back().fiber);
            EXPECT_FALSE(IsMapped(ran[0].frame)) << "the stack kept longest is unmapped";
            EXPECT_EQ(Access(GuardPage(ran[0].frame, 256 * 1024)), "") << "its guard page too";
            for (size_t i = 1; i < ran.size(); ++i)
                EXPECT_TRUE(IsMapped(ran[i].frame)) << "stack " << i << " is kept";
        });
    for (size_t i = 1; i < ran.size(); ++i)
        EXPECT_FALSE(IsMapped(ran[i].frame)) << "stack " << i << " went with its thread";
}
