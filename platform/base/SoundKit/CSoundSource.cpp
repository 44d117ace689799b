/*
 * Tracks one sound file's decode as an atomic state that goes from not asked to waiting and then
 * to done or failed. A mutex lets one decode run at a time, and a condition variable wakes threads
 * waiting in GetPlayLength. AskDecode and WithdrawDecode only switch between not asked and
 * waiting. Decode stores the frames before it publishes done, so readers that see done can read
 * the frames without a lock.
 */
#include "platform/base/SoundKit/CSoundSource.h"

#include "platform/base/SoundKit/CMixer.h"
#include "platform/base/SoundKit/COggDecoder.h"

namespace SoundKit
{
CSoundSource::CSoundSource(const char* path)
    : m_path(path ? path : ""), m_defaultVolume(1.0f), m_state(DECODE_NOT_ASKED)
{
}

CSoundSource::CSoundSource(const char* name, std::vector<float> frames)
    : m_path(name ? name : ""), m_defaultVolume(1.0f), m_state(DECODE_DONE), m_frames(std::move(frames))
{
    // Drops a trailing partial frame: with two channels, 5 floats become 4.
    m_frames.resize(m_frames.size() / CMixer::CHANNELS * CMixer::CHANNELS);
}

void CSoundSource::SetDefaultVolume(float volume)
{
    m_defaultVolume = ClampVolume(volume);
}

float CSoundSource::GetDefaultVolume() const
{
    return m_defaultVolume;
}

const char* CSoundSource::GetFileName() const
{
    return m_path.c_str();
}

unsigned int CSoundSource::GetPlayLength() const
{
    {
        std::unique_lock<std::mutex> lock(m_waitLock);
        // Returns at once unless a decode is waiting; Decode or WithdrawDecode wakes it.
        m_stateChanged.wait(lock, [this] { return m_state.load(std::memory_order_acquire) != DECODE_WAITING; });
    }
    if (!IsDecoded())
        return 0;
    // Computed in 64 bits and truncated: at a rate of 44100, 66150 frames give 1500 ms.
    return static_cast<unsigned int>(static_cast<unsigned long long>(GetFrameCount()) * 1000 / CMixer::RATE);
}

bool CSoundSource::AskDecode()
{
    int notAsked = DECODE_NOT_ASKED;
    return m_state.compare_exchange_strong(notAsked, DECODE_WAITING, std::memory_order_acq_rel);
}

bool CSoundSource::Decode()
{
    if (IsDecoded())
        return true;
    std::lock_guard<std::mutex> lock(m_decodeLock);
    // Checked again under the lock, since another thread may have finished the decode while this
    // one waited.
    if (IsDecoded())
        return true;
    if (IsDecodeFailed())
        return false;
    std::vector<float> frames;
    const bool decoded = COggDecoder::Decode(m_path.c_str(), frames);
    if (decoded)
        m_frames = std::move(frames);
    // Release order makes the frames visible to any reader that sees DECODE_DONE. Nothing here
    // moves the state out of DECODE_FAILED, so a failure is final.
    m_state.store(decoded ? DECODE_DONE : DECODE_FAILED, std::memory_order_release);
    LetWaitersGo();
    return decoded;
}

void CSoundSource::WithdrawDecode()
{
    int waiting = DECODE_WAITING;
    // Only a waiting source goes back; a done or failed one keeps its state.
    if (m_state.compare_exchange_strong(waiting, DECODE_NOT_ASKED, std::memory_order_acq_rel))
        LetWaitersGo();
}

void CSoundSource::LetWaitersGo()
{
    // Taking the lock keeps the wake-up from falling between a waiter's look
    // at the state and its wait.
    std::lock_guard<std::mutex> lock(m_waitLock);
    m_stateChanged.notify_all();
}

int CSoundSource::GetFrameCount() const
{
    return static_cast<int>(m_frames.size() / CMixer::CHANNELS);
}
}
