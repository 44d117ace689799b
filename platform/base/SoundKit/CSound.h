#pragma once

#include <memory>

#include "platform/base/SoundKit/ISound.h"

#pragma GCC visibility push(default)

namespace SoundKit
{
class CMixer;
class CSoundSource;

// One instance of a decoded source, mixed by its engine's mixer. Its state is
// guarded by the mixer's lock: the interface operations take it, the
// operations named ...Locked expect the caller to hold it.
class CSound : public ISound
{
public:
    CSound(std::shared_ptr<CMixer> mixer, CSoundSource* source, bool loop, bool paused, float volume);

    void SetVolume(float volume) override;
    float GetVolume() const override;
    void SetIsPaused(bool paused) override;
    bool GetIsPaused() const override;
    void Stop() override;
    bool IsFinished() const override;

    // Adds the next frames of the instance, at its volume times master, to
    // out; false once the instance has finished.
    bool MixLocked(float* out, int frames, float master);
    void StopLocked() { m_finished = true; }
    bool IsFinishedLocked() const { return m_finished; }
    const CSoundSource* GetSourceLocked() const { return m_source; }

private:
    ~CSound() override;

    std::shared_ptr<CMixer> m_mixer; // keeps the lock alive while callers hold the instance
    CSoundSource* m_source;          // one reference of its own
    int m_position;                  // next frame to mix
    float m_volume;
    bool m_loop;
    bool m_paused;
    bool m_finished;
};
}
#pragma GCC visibility pop
