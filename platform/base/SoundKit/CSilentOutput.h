#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/base/SoundKit/IAudioOutput.h"

#pragma GCC visibility push(default)

namespace SoundKit
{
class CMixer;

// The output of a machine without an audio device: a thread that mixes and
// discards as many frames as a device would have played by now, so sounds
// last and finish exactly as they would be heard. Now is the tick count
// (GetTickCount), so a test that holds the clock holds the sounds.
class CSilentOutput : public IAudioOutput
{
public:
    // The running output; null when its thread cannot start.
    static std::unique_ptr<CSilentOutput> Start(CMixer& mixer);
    ~CSilentOutput() override;

    bool IsSilent() const override { return true; }
    // Frames the output has played since it started, or skipped after its
    // thread was held up.
    std::uint64_t GetPlayedFrames() const { return m_played.load(); }

private:
    explicit CSilentOutput(CMixer& mixer);
    void Run();

    CMixer& m_mixer;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stopping; // guarded by m_lock
    std::atomic<std::uint64_t> m_played;
    // The tick count when Start was called: the output plays from there.
    std::uint32_t m_startTick;
    std::thread m_thread;
};
}

#pragma GCC visibility pop
