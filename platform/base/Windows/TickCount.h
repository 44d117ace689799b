#pragma once
#include <cstdint>

#pragma GCC visibility push(default)

// Milliseconds since an arbitrary start, like the system tick count: monotonic,
// 32 bits wide, and never 0 or 1 (callers use those values for "stopped" and
// "expired").
std::uint32_t GetTickCount();

// Real milliseconds since an arbitrary start, as GetTickCount counts them
// when no test clock stands in for it: for bounds on how long something may
// take, which must hold while the game's clock stands still (a fixed frame
// time, a test).
std::uint32_t GetRealTickCount();

// Replaces the tick source for tests: while one exists, GetTickCount answers
// the value the test sets, in every library of the process.
class CTestClock
{
public:
    explicit CTestClock(std::uint32_t start = 100000);
    ~CTestClock();
    CTestClock(const CTestClock&) = delete;
    CTestClock& operator=(const CTestClock&) = delete;

    void Set(std::uint32_t now);
    void Advance(std::uint32_t ms);
    std::uint32_t Now() const;
};
#pragma GCC visibility pop
