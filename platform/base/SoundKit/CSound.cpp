#include "platform/base/SoundKit/CSound.h"

#include <algorithm>

#include "platform/base/SoundKit/CMixer.h"
#include "platform/base/SoundKit/CSoundSource.h"

namespace SoundKit
{
CSound::CSound(std::shared_ptr<CMixer> mixer, CSoundSource* source, bool loop, bool paused, float volume)
    : m_mixer(std::move(mixer)), m_source(source), m_position(0), m_volume(ClampVolume(volume)), m_loop(loop),
      m_paused(paused), m_finished(false)
{
    m_source->Grab();
}

CSound::~CSound()
{
    m_source->Drop();
}

void CSound::SetVolume(float volume)
{
    auto lock = m_mixer->Lock();
    m_volume = ClampVolume(volume);
}

float CSound::GetVolume() const
{
    auto lock = m_mixer->Lock();
    return m_volume;
}

void CSound::SetIsPaused(bool paused)
{
    auto lock = m_mixer->Lock();
    m_paused = paused;
}

bool CSound::GetIsPaused() const
{
    auto lock = m_mixer->Lock();
    return m_paused;
}

void CSound::Stop()
{
    {
        auto lock = m_mixer->Lock();
        if (m_finished)
            return;
        m_finished = true;
    }
    // The mixer lets go at once rather than at its next buffer.
    m_mixer->Remove(this);
}

bool CSound::IsFinished() const
{
    auto lock = m_mixer->Lock();
    return m_finished;
}

bool CSound::MixLocked(float* out, int frames, float master)
{
    if (m_finished)
        return false;
    if (m_paused)
        return true;
    // An instance of a source still being decoded waits at its start.
    if (!m_source->IsDecoded())
    {
        m_finished = m_source->IsDecodeFailed();
        return !m_finished;
    }
    const float* samples = m_source->GetSamples();
    const int total = m_source->GetFrameCount();
    const float gain = m_volume * master;
    int done = 0;
    while (done < frames)
    {
        if (m_position >= total)
        {
            // An empty source would loop for ever without this test.
            if (!m_loop || total == 0)
            {
                m_finished = true;
                return false;
            }
            m_position = 0;
        }
        const int count = std::min(frames - done, total - m_position);
        const float* from = samples + static_cast<size_t>(m_position) * CMixer::CHANNELS;
        float* to = out + static_cast<size_t>(done) * CMixer::CHANNELS;
        for (int i = 0; i < count * CMixer::CHANNELS; ++i)
            to[i] += from[i] * gain;
        done += count;
        m_position += count;
    }
    // A one-shot that ends exactly with this buffer is finished now, not a
    // buffer later.
    if (m_position >= total && !m_loop)
    {
        m_finished = true;
        return false;
    }
    return true;
}
}
