/*
 * Keeps the playing instances in one list with one reference each: Add takes it, and Remove, Mix
 * and StopAll give it back only after releasing the lock, since the last reference deletes the
 * instance. Mix zeroes the buffer, lets each instance add itself, lets go of those that report
 * they are done and clips the sum.
 */
#include "platform/base/SoundKit/CMixer.h"

#include <algorithm>
#include <cstring>

#include "platform/base/SoundKit/CSound.h"

namespace SoundKit
{
float ClampVolume(float volume)
{
    // Written as a negated comparison so NaN, which fails every comparison, falls to 0. Example:
    // 1.5 gives 1 and -0.2 gives 0.
    if (!(volume > 0.0f))
        return 0.0f;
    return volume > 1.0f ? 1.0f : volume;
}

CMixer::CMixer() : m_masterVolume(1.0f) {}

CMixer::~CMixer()
{
    StopAll();
}

void CMixer::Add(CSound* sound)
{
    sound->Grab();
    auto lock = Lock();
    m_sounds.push_back(sound);
}

void CMixer::Remove(CSound* sound)
{
    {
        auto lock = Lock();
        auto found = std::find(m_sounds.begin(), m_sounds.end(), sound);
        if (found == m_sounds.end())
            return;
        m_sounds.erase(found);
    }
    sound->Drop();
}

void CMixer::Mix(float* out, int frames)
{
    if (frames <= 0)
        return;
    std::memset(out, 0, sizeof(float) * static_cast<size_t>(frames) * CHANNELS);
    std::vector<CSound*> ended;
    {
        auto lock = Lock();
        for (size_t i = 0; i < m_sounds.size();)
        {
            if (m_sounds[i]->MixLocked(out, frames, m_masterVolume))
            {
                ++i;
                continue;
            }
            ended.push_back(m_sounds[i]);
            // i stays put because erasing shifts the next instance into it.
            m_sounds.erase(m_sounds.begin() + static_cast<long>(i));
        }
    }
    // Example: two instances at 0.8 sum to 1.6, which is written as 1.0.
    for (float* sample = out; sample < out + static_cast<size_t>(frames) * CHANNELS; ++sample)
        *sample = std::clamp(*sample, -1.0f, 1.0f);
    // Released outside the lock: the last reference deletes the instance.
    for (CSound* sound : ended)
        sound->Drop();
}

bool CMixer::IsPlaying(const CSoundSource* source) const
{
    auto lock = Lock();
    return std::any_of(m_sounds.begin(), m_sounds.end(), [source](const CSound* sound) {
        // A finished instance still waiting for Mix to remove it does not count.
        return sound->GetSourceLocked() == source && !sound->IsFinishedLocked();
    });
}

void CMixer::SetMasterVolume(float volume)
{
    auto lock = Lock();
    m_masterVolume = ClampVolume(volume);
}

float CMixer::GetMasterVolume() const
{
    auto lock = Lock();
    return m_masterVolume;
}

void CMixer::StopAll()
{
    std::vector<CSound*> sounds;
    {
        auto lock = Lock();
        sounds.swap(m_sounds);
        for (CSound* sound : sounds)
            sound->StopLocked();
    }
    for (CSound* sound : sounds)
        sound->Drop();
}

int CMixer::GetSoundCount() const
{
    auto lock = Lock();
    return static_cast<int>(m_sounds.size());
}
}
