#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/base/SoundKit/IAudioOutput.h"

#pragma GCC visibility push(default)

namespace SoundKit
{
class CSoundSource;

// The thread of an engine that does the slow work its callers should not
// wait for: it opens the engine's output first, then decodes the sources
// asked for, in the order asked, a source wanted for playing before the rest.
// Everything it does with the audio library happens on this one thread, as
// the library's audio part must not stop while a decode resamples.
class CLoader
{
public:
    using OutputOpener = std::function<std::unique_ptr<IAudioOutput>()>;

    // The running thread, opening its output with opener; null when the
    // thread cannot start.
    static std::unique_ptr<CLoader> Start(OutputOpener opener);
    // Gives up the decodes still waiting, waits for the one under way and
    // closes the output.
    ~CLoader();
    CLoader(const CLoader&) = delete;
    CLoader& operator=(const CLoader&) = delete;

    // The output once it is open, waiting for the opening; null when not
    // even the silent output could start.
    IAudioOutput* GetOutput();
    // Queues the source's decode: after the others, or before them when
    // first. A source that waits already only moves up when first; one that
    // is being decoded or is done is left as it is.
    void Decode(CSoundSource* source, bool first);

private:
    explicit CLoader(OutputOpener opener);
    void Run();

    OutputOpener m_opener;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::unique_ptr<IAudioOutput> m_output; // set by the thread before m_opened
    bool m_opened;                          // guarded by m_lock
    bool m_stopping;                        // guarded by m_lock
    std::deque<CSoundSource*> m_waiting;    // one reference each; guarded by m_lock
    std::thread m_thread;
};
}
#pragma GCC visibility pop
