#pragma once
// An output opening that the test holds up until it lets it go, so that what
// an engine does before its output is open can be watched. The output it
// gives pulls nothing: the test mixes by hand.

#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/base/SoundKit/CLoader.h"
#include "platform/base/SoundKit/IAudioOutput.h"

class CHeldOpening
{
public:
    CHeldOpening() : m_state(std::make_shared<stState>()) {}
    // Lets a loader still opening go on, so that it can be joined.
    ~CHeldOpening() { Release(); }
    CHeldOpening(const CHeldOpening&) = delete;
    CHeldOpening& operator=(const CHeldOpening&) = delete;

    // The opener to start a loader with; it gives no output at all when
    // withOutput is false.
    SoundKit::CLoader::OutputOpener Opener(bool withOutput = true)
    {
        std::shared_ptr<stState> state = m_state;
        return [state, withOutput]() -> std::unique_ptr<SoundKit::IAudioOutput>
        {
            {
                std::lock_guard<std::mutex> lock(state->lock);
                state->thread = std::this_thread::get_id();
            }
            state->released.wait();
            if (!withOutput)
                return nullptr;
            return std::make_unique<CQuietOutput>();
        };
    }

    void Release()
    {
        std::call_once(m_state->once, [this] { m_state->release.set_value(); });
    }

    // The thread the opening ran on; none before it began.
    std::thread::id GetOpeningThread() const
    {
        std::lock_guard<std::mutex> lock(m_state->lock);
        return m_state->thread;
    }

private:
    class CQuietOutput : public SoundKit::IAudioOutput
    {
    public:
        bool IsSilent() const override { return false; }
    };

    struct stState
    {
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        std::once_flag once;
        std::mutex lock;
        std::thread::id thread; // guarded by lock
    };

    std::shared_ptr<stState> m_state;
};
