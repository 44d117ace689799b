#pragma once
#include <cstdint>

#pragma GCC visibility push(default)

// Milliseconds since an arbitrary start, like the system tick count: monotonic,
// 32 bits wide, and never 0 or 1 (callers use those values for "stopped" and
// "expired"). It is the game's time: stalls of the frame loop are left out
// (BeginTickFrame).
std::uint32_t GetTickCount();

// Real milliseconds since an arbitrary start, as GetTickCount counts them
// when no test clock stands in for it and no frame stalled: for bounds on how long something may
// take, which must hold while the game's clock stands still (a fixed frame
// time, a test).
std::uint32_t GetRealTickCount();

// The frame loop's bounds on the game's time, from the first frame on: time
// in which the game cannot be played is not play time. Within a frame the
// tick count runs at most normalMs past the frame's start; a frame that
// lasted longer than longestMs (a dialog's wait, a load, a stopped process
// resumed) gives the game normalMs in all. The count never goes back.
// Returns the ms the frame that ended gave the game, 0 for the first.
std::uint32_t BeginTickFrame(std::uint32_t normalMs, std::uint32_t longestMs);
// After the last frame: the tick count goes on from where it stands.
void EndTickFrames();

// Replaces the tick source for tests: while one exists, GetTickCount answers
// the value the test sets, in every library of the process. A new source
// starts the game's time afresh, without the frame loop's bounds.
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
