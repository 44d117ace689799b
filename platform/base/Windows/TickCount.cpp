#include "platform/base/Windows/TickCount.h"

#include <atomic>
#include <chrono>

namespace
{
std::atomic<bool> g_testClockActive{false};
std::atomic<std::uint32_t> g_testNow{0};

// Skips the two reserved values after a wrap-around.
std::uint32_t AvoidReserved(std::uint32_t ticks)
{
    return ticks <= 1 ? ticks + 2 : ticks;
}
}

std::uint32_t GetTickCount()
{
    if (g_testClockActive.load())
        return g_testNow.load();
    return GetRealTickCount();
}

std::uint32_t GetRealTickCount()
{
    static const auto start = std::chrono::steady_clock::now();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start).count();
    // Start well clear of 0 so a fresh run never reports a reserved value.
    return AvoidReserved(static_cast<std::uint32_t>(elapsed + 10000));
}

CTestClock::CTestClock(std::uint32_t start)
{
    g_testNow = start;
    g_testClockActive = true;
}

CTestClock::~CTestClock()
{
    g_testClockActive = false;
}

void CTestClock::Set(std::uint32_t now)
{
    g_testNow = now;
}

void CTestClock::Advance(std::uint32_t ms)
{
    g_testNow += ms;
}

std::uint32_t CTestClock::Now() const
{
    return g_testNow.load();
}
