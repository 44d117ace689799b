#include "platform/base/SoundKit/CSilentOutput.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <system_error>
#include <vector>

#include "platform/base/SoundKit/CMixer.h"
#include "platform/base/Windows/TickCount.h"

namespace SoundKit
{
namespace
{
// About what a device asks for at a time.
constexpr std::chrono::milliseconds Period(10);
constexpr int CHUNK_FRAMES = 1024;
// A device that was starved does not play the time it missed; neither does
// this output after its thread was held up.
constexpr std::uint64_t MOST_FRAMES_BEHIND = CMixer::RATE / 50;
}

std::unique_ptr<CSilentOutput> CSilentOutput::Start(CMixer& mixer)
{
    std::unique_ptr<CSilentOutput> output(new CSilentOutput(mixer));
    try
    {
        output->m_thread = std::thread(&CSilentOutput::Run, output.get());
    }
    catch (const std::system_error&)
    {
        return nullptr;
    }
    return output;
}

CSilentOutput::CSilentOutput(CMixer& mixer) : m_mixer(mixer), m_stopping(false), m_played(0), m_startTick(GetTickCount())
{
}

CSilentOutput::~CSilentOutput()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void CSilentOutput::Run()
{
    // Counted in ticks, which wrap after 49 days; a clock that a test sets
    // back plays nothing until it has caught up.
    std::uint32_t last = m_startTick;
    std::uint64_t ticks = 0;
    std::uint64_t played = 0;
    std::vector<float> buffer(static_cast<size_t>(CHUNK_FRAMES) * CMixer::CHANNELS);
    std::unique_lock<std::mutex> lock(m_lock);
    while (!m_wake.wait_for(lock, Period, [this] { return m_stopping; }))
    {
        lock.unlock();
        const std::uint32_t now = GetTickCount();
        const std::uint32_t elapsed = now - last;
        if (elapsed < 0x80000000u)
        {
            last = now;
            ticks += elapsed;
        }
        const std::uint64_t due = ticks * CMixer::RATE / 1000;
        if (due - played > MOST_FRAMES_BEHIND)
            played = due - MOST_FRAMES_BEHIND;
        while (played < due)
        {
            const int frames = static_cast<int>(std::min<std::uint64_t>(due - played, CHUNK_FRAMES));
            m_mixer.Mix(buffer.data(), frames);
            played += static_cast<std::uint64_t>(frames);
            m_played = played;
        }
        lock.lock();
    }
}
}
