#include "platform/base/Windows/TickCount.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>

namespace
{
std::atomic<bool> g_testClockActive{false};
std::atomic<std::uint32_t> g_testNow{0};

// The frame loop's bounds on the game's time, in the source's ticks.
struct stFrames
{
    bool framed = false;
    std::uint32_t start = 0;   // the source's count when the frame began
    std::uint32_t normal = 0;  // ms the game's time may run within a frame
    std::uint32_t longest = 0; // ms a frame may last and give the game all
    std::uint32_t dropped = 0; // ms of stalls, which are not the game's
};
// Written by the frame loop once a frame, read on every tick count: the
// writers take the lock, and a reader takes a copy between two equal even
// sequence numbers, so a count costs no lock.
std::mutex g_framesLock;
stFrames g_frames;
std::atomic<std::uint32_t> g_framesSequence{0};
std::atomic<bool> g_framed{false};
std::atomic<std::uint32_t> g_start{0};
std::atomic<std::uint32_t> g_normal{0};
std::atomic<std::uint32_t> g_dropped{0};

// Publishes g_frames to the readers; the caller holds g_framesLock.
void Publish()
{
    g_framesSequence.fetch_add(1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    g_framed.store(g_frames.framed, std::memory_order_relaxed);
    g_start.store(g_frames.start, std::memory_order_relaxed);
    g_normal.store(g_frames.normal, std::memory_order_relaxed);
    g_dropped.store(g_frames.dropped, std::memory_order_relaxed);
    g_framesSequence.fetch_add(1, std::memory_order_release);
}

// Skips the two reserved values after a wrap-around.
std::uint32_t AvoidReserved(std::uint32_t ticks)
{
    return ticks <= 1 ? ticks + 2 : ticks;
}

std::uint32_t Source()
{
    return g_testClockActive.load() ? g_testNow.load() : GetRealTickCount();
}

// The readers' copy of what Publish wrote last, and the source's count now,
// read while that copy stood: never before the frame it names began.
stFrames Published(std::uint32_t& now)
{
    stFrames frames;
    for (;;)
    {
        const std::uint32_t before = g_framesSequence.load(std::memory_order_acquire);
        now = Source();
        frames.framed = g_framed.load(std::memory_order_relaxed);
        frames.start = g_start.load(std::memory_order_relaxed);
        frames.normal = g_normal.load(std::memory_order_relaxed);
        frames.dropped = g_dropped.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if ((before & 1) == 0 && g_framesSequence.load(std::memory_order_relaxed) == before)
            return frames;
    }
}

// Ends the frame begun last at the source's count now: the ms it gives the
// game, one normal frame when it lasted past the longest.
std::uint32_t EndFrame(std::uint32_t now)
{
    if (!g_frames.framed)
        return 0;
    const std::uint32_t lasted = now - g_frames.start;
    if (lasted <= g_frames.longest)
        return lasted;
    g_frames.dropped += lasted - g_frames.normal;
    return g_frames.normal;
}

// A new source starts the game's time afresh.
void ResetFrames()
{
    std::lock_guard<std::mutex> lock(g_framesLock);
    g_frames = stFrames();
    Publish();
}
}

std::uint32_t GetTickCount()
{
    std::uint32_t now = 0;
    const stFrames frames = Published(now);
    if (!frames.framed && frames.dropped == 0)
        return now;
    if (frames.framed)
        now = frames.start + std::min(now - frames.start, frames.normal);
    return AvoidReserved(now - frames.dropped);
}

std::uint32_t GetRealTickCount()
{
    static const auto start = std::chrono::steady_clock::now();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start).count();
    // Start well clear of 0 so a fresh run never reports a reserved value.
    return AvoidReserved(static_cast<std::uint32_t>(elapsed + 10000));
}

std::uint32_t BeginTickFrame(std::uint32_t normalMs, std::uint32_t longestMs)
{
    std::lock_guard<std::mutex> lock(g_framesLock);
    const std::uint32_t now = Source();
    const std::uint32_t given = EndFrame(now);
    g_frames.framed = true;
    g_frames.start = now;
    g_frames.normal = normalMs;
    g_frames.longest = longestMs;
    Publish();
    return given;
}

void EndTickFrames()
{
    std::lock_guard<std::mutex> lock(g_framesLock);
    EndFrame(Source());
    g_frames.framed = false;
    Publish();
}

CTestClock::CTestClock(std::uint32_t start)
{
    g_testNow = start;
    g_testClockActive = true;
    ResetFrames();
}

CTestClock::~CTestClock()
{
    g_testClockActive = false;
    ResetFrames();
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
