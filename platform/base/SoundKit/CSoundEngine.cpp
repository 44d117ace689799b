#include "platform/base/SoundKit/CSoundEngine.h"

#include <algorithm>
#include <cstring>

#include "platform/base/SoundKit/CLoader.h"
#include "platform/base/SoundKit/CMixer.h"
#include "platform/base/SoundKit/COggDecoder.h"
#include "platform/base/SoundKit/CSound.h"
#include "platform/base/SoundKit/CSoundSource.h"
#include "platform/base/SoundKit/IAudioOutput.h"
#include "platform/base/Unicode/Utf8.h"
#include "platform/base/Windows/HeadlessTrace.h"

namespace SoundKit
{
namespace
{
// Tells a run without a display which sound it would hear: the file's name
// without its folder and extension.
void TraceStart(const char* path)
{
    std::string name(path);
    const size_t slash = name.rfind('/');
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    HeadlessTrace((L"sound started \"" + Unicode::FromUtf8(name.c_str()) + L"\"").c_str());
}
}

CSoundEngine::CSoundEngine(std::shared_ptr<CMixer> mixer, std::unique_ptr<CLoader> loader)
    : m_mixer(std::move(mixer)), m_loader(std::move(loader))
{
}

CSoundEngine::~CSoundEngine()
{
    // The decodes and the output stop first; then instances still held by
    // callers are ended and the sources let go.
    m_loader.reset();
    m_mixer->StopAll();
    std::lock_guard<std::mutex> lock(m_sourcesLock);
    for (CSoundSource* source : m_sources)
        source->Drop();
    m_sources.clear();
}

ISoundSource* CSoundEngine::AddSoundSourceFromFile(const char* path, bool preload)
{
    if (!path || !*path)
        return nullptr;
    std::lock_guard<std::mutex> lock(m_sourcesLock);
    auto known = std::find_if(m_sources.begin(), m_sources.end(), [path](const CSoundSource* source) {
        return std::strcmp(source->GetFileName(), path) == 0;
    });
    if (known != m_sources.end())
    {
        if (!preload)
            return *known;
        if ((*known)->IsDecodeFailed())
            return nullptr;
        m_loader->Decode(*known, false);
        return *known;
    }

    // Preloading decodes on the loader's thread; the file is only opened here.
    if (!COggDecoder::CanOpen(path))
        return nullptr;
    auto* source = new CSoundSource(path);
    m_sources.push_back(source);
    if (preload)
        m_loader->Decode(source, false);
    return source;
}

ISound* CSoundEngine::Play2D(ISoundSource* source, bool loop, bool startPaused, bool track)
{
    CSoundSource* own = FindSource(source);
    // A source known to hold no frames would be finished before it started.
    if (!own || own->IsDecodeFailed() || (own->IsDecoded() && own->GetFrameCount() == 0))
        return nullptr;
    // One still to be decoded is decoded before the rest; its instance waits
    // at its start until then.
    if (!own->IsDecoded())
        m_loader->Decode(own, true);
    auto* sound = new CSound(m_mixer, own, loop, startPaused, own->GetDefaultVolume());
    m_mixer->Add(sound);
    TraceStart(own->GetFileName());
    if (track)
        return sound;
    sound->Drop();
    return nullptr;
}

bool CSoundEngine::IsCurrentlyPlaying(ISoundSource* source)
{
    CSoundSource* own = FindSource(source);
    return own && m_mixer->IsPlaying(own);
}

void CSoundEngine::SetSoundVolume(float volume)
{
    m_mixer->SetMasterVolume(volume);
}

float CSoundEngine::GetSoundVolume() const
{
    return m_mixer->GetMasterVolume();
}

bool CSoundEngine::IsOutputSilent() const
{
    const IAudioOutput* output = m_loader->GetOutput();
    return !output || output->IsSilent();
}

CSoundSource* CSoundEngine::FindSource(const ISoundSource* source)
{
    if (!source)
        return nullptr;
    std::lock_guard<std::mutex> lock(m_sourcesLock);
    auto known = std::find(m_sources.begin(), m_sources.end(), source);
    return known != m_sources.end() ? *known : nullptr;
}
}
