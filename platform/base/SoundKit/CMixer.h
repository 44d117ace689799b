#pragma once

#include <mutex>
#include <vector>

#pragma GCC visibility push(default)

namespace SoundKit
{
class CSound;
class CSoundSource;

// The playing instances of one engine and their mix. One lock serialises the
// output thread's mixing with every caller's change to an instance.
class CMixer
{
public:
    static constexpr int RATE = 44100;
    static constexpr int CHANNELS = 2;

    CMixer();
    ~CMixer();
    CMixer(const CMixer&) = delete;
    CMixer& operator=(const CMixer&) = delete;

    std::unique_lock<std::mutex> Lock() const { return std::unique_lock<std::mutex>(m_lock); }

    // The mixer keeps its own reference to the sound until it has finished.
    void Add(CSound* sound);
    // Takes the instance out and gives the mixer's reference back; nothing
    // when the mixer has let go of it already.
    void Remove(CSound* sound);
    // Fills frames * CHANNELS samples with the sum of the playing instances
    // and lets go of those that have finished. Called by the output.
    void Mix(float* out, int frames);
    bool IsPlaying(const CSoundSource* source) const;
    void SetMasterVolume(float volume);
    float GetMasterVolume() const;
    // Ends every instance; used when the engine goes.
    void StopAll();
    int GetSoundCount() const;

private:
    mutable std::mutex m_lock;
    std::vector<CSound*> m_sounds; // guarded by m_lock
    float m_masterVolume;          // guarded by m_lock
};

// Holds a volume to the range 0 to 1; anything that is not a number is 0.
float ClampVolume(float volume);
}
#pragma GCC visibility pop
