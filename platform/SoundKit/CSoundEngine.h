#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/SoundKit/ISoundEngine.h"

namespace SoundKit
{
class CMixer;
class CSoundSource;
class IAudioOutput;

// The engine behind the kit's interface: its sources, its mixer and the
// output the mixer plays into.
class CSoundEngine : public ISoundEngine
{
public:
    CSoundEngine(std::shared_ptr<CMixer> mixer, std::unique_ptr<IAudioOutput> output);

    ISoundSource* AddSoundSourceFromFile(const char* path, bool preload) override;
    ISound* Play2D(ISoundSource* source, bool loop, bool startPaused, bool track) override;
    bool IsCurrentlyPlaying(ISoundSource* source) override;
    void SetSoundVolume(float volume) override;
    float GetSoundVolume() const override;
    bool IsOutputSilent() const override;

private:
    ~CSoundEngine() override;
    CSoundSource* FindSource(const ISoundSource* source);

    std::shared_ptr<CMixer> m_mixer;
    std::unique_ptr<IAudioOutput> m_output;
    std::mutex m_sourcesLock;
    std::vector<CSoundSource*> m_sources; // one reference each; guarded by m_sourcesLock
};
}
