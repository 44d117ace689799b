/*
 * Holds a source's path, default volume and decoded frames. Decode uses double-checked locking: an
 * acquire load of m_decoded skips the lock once the frames are in. The release store made after
 * m_frames is set lets any thread that sees m_decoded true also see the frames. The constructor
 * that takes frames starts out decoded.
 */
#include "platform/SoundKit/CSoundSource.h"

#include "platform/SoundKit/CMixer.h"
#include "platform/SoundKit/COggDecoder.h"

namespace SoundKit
{
CSoundSource::CSoundSource(const char* path)
    : m_path(path ? path : ""), m_defaultVolume(1.0f), m_decoded(false), m_decodeFailed(false)
{
}

CSoundSource::CSoundSource(const char* name, std::vector<float> frames)
    : m_path(name ? name : ""), m_defaultVolume(1.0f), m_decoded(true), m_decodeFailed(false),
      m_frames(std::move(frames))
{
    // Drops any trailing samples that do not fill a whole frame.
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
    if (!IsDecoded())
        return 0;
    // Multiplied in 64 bits so that long sounds do not overflow before the division, and the
    // result is truncated toward zero.
    return static_cast<unsigned int>(static_cast<unsigned long long>(GetFrameCount()) * 1000 / CMixer::RATE);
}

bool CSoundSource::Decode()
{
    if (IsDecoded())
        return true;
    std::lock_guard<std::mutex> lock(m_decodeLock);
    // Checked again under the lock, because another thread may have finished decoding while this
    // one waited.
    if (IsDecoded())
        return true;
    if (m_decodeFailed)
        return false;
    std::vector<float> frames;
    if (!COggDecoder::Decode(m_path.c_str(), frames))
    {
        // Remembered, so later calls fail at once instead of decoding again.
        m_decodeFailed = true;
        return false;
    }
    m_frames = std::move(frames);
    // The release store comes after the frames are moved in, so readers never see the flag without
    // the frames.
    m_decoded.store(true, std::memory_order_release);
    return true;
}

int CSoundSource::GetFrameCount() const
{
    return static_cast<int>(m_frames.size() / CMixer::CHANNELS);
}
}
