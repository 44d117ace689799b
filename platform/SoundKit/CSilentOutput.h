#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/SoundKit/IAudioOutput.h"

namespace SoundKit
{
class CMixer;

// The output of a machine without an audio device: a thread that mixes and
// discards as many frames as a device would have played by now, so sounds
// last and finish exactly as they would be heard.
class CSilentOutput : public IAudioOutput
{
public:
    // The running output; null when its thread cannot start.
    static std::unique_ptr<CSilentOutput> Start(CMixer& mixer);
    ~CSilentOutput() override;

    bool IsSilent() const override { return true; }

private:
    explicit CSilentOutput(CMixer& mixer);
    void Run();

    CMixer& m_mixer;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stopping; // guarded by m_lock
    std::thread m_thread;
};
}
