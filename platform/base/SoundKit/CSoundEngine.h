#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/base/SoundKit/ISoundEngine.h"

#pragma GCC visibility push(default)

namespace SoundKit
{
class CLoader;
class CMixer;
class CSoundSource;

// The engine behind the kit's interface: its sources, its mixer, and the
// loader that opens the output the mixer plays into and decodes the sources.
class CSoundEngine : public ISoundEngine
{
public:
    CSoundEngine(std::shared_ptr<CMixer> mixer, std::unique_ptr<CLoader> loader);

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
    std::unique_ptr<CLoader> m_loader;
    std::mutex m_sourcesLock;
    std::vector<CSoundSource*> m_sources; // one reference each; guarded by m_sourcesLock
};
}
#pragma GCC visibility pop
