/*
 * Implements the sound engine over a list of sources, a shared mixer that plays sound instances,
 * and an output that pulls from the mixer. AddSoundSourceFromFile makes a source or reuses one for
 * the same path. Play2D decodes the source on demand and hands a new CSound to the mixer.
 * FindSource accepts only pointers the engine made itself. m_sourcesLock guards the list; the
 * mixer and the output are used without it.
 */
#include "platform/SoundKit/CSoundEngine.h"

#include <algorithm>
#include <cstring>

#include "platform/SoundKit/CMixer.h"
#include "platform/SoundKit/COggDecoder.h"
#include "platform/SoundKit/CSound.h"
#include "platform/SoundKit/CSoundSource.h"
#include "platform/SoundKit/IAudioOutput.h"
#include "platform/Unicode/Utf8.h"
#include "platform/Windows/HeadlessTrace.h"

namespace SoundKit
{
namespace
{
// Tells a run without a display which sound it would hear: the file's name
// without its folder and extension.
void TraceStart(const char* path)
{
    // "sounds/door.ogg" becomes "door"; a name such as ".ogg" keeps its dot, because the dot must
    // come after the first character.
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

CSoundEngine::CSoundEngine(std::shared_ptr<CMixer> mixer, std::unique_ptr<IAudioOutput> output)
    : m_mixer(std::move(mixer)), m_output(std::move(output))
{
}

CSoundEngine::~CSoundEngine()
{
    // The output stops pulling first; then instances still held by callers
    // are ended and the sources let go.
    m_output.reset();
    // Runs only after the output is gone, so nothing pulls from the mixer while instances are
    // ended.
    m_mixer->StopAll();
    std::lock_guard<std::mutex> lock(m_sourcesLock);
    // Drop gives up the one reference the engine holds for each source.
    for (CSoundSource* source : m_sources)
        source->Drop();
    m_sources.clear();
}

ISoundSource* CSoundEngine::AddSoundSourceFromFile(const char* path, bool preload)
{
    if (!path || !*path)
        return nullptr;
    std::lock_guard<std::mutex> lock(m_sourcesLock);
    // Matching is by exact path string, so two different spellings of one file make two sources.
    auto known = std::find_if(m_sources.begin(), m_sources.end(), [path](const CSoundSource* source) {
        return std::strcmp(source->GetFileName(), path) == 0;
    });
    if (known != m_sources.end())
        return !preload || (*known)->Decode() ? *known : nullptr;

    auto* source = new CSoundSource(path);
    // Without preload, only the opening of the file is checked; decoding waits until Play2D.
    const bool usable = preload ? source->Decode() : COggDecoder::CanOpen(path);
    if (!usable)
    {
        // An unusable source is not kept, so a later call with the same path tries again.
        source->Drop();
        return nullptr;
    }
    m_sources.push_back(source);
    return source;
}

ISound* CSoundEngine::Play2D(ISoundSource* source, bool loop, bool startPaused, bool track)
{
    // Pointers the engine did not make are rejected here, before any cast or use.
    CSoundSource* own = FindSource(source);
    // A source without frames would be finished before it started.
    if (!own || !own->Decode() || own->GetFrameCount() == 0)
        return nullptr;
    // A new instance starts at the source's default volume.
    auto* sound = new CSound(m_mixer, own, loop, startPaused, own->GetDefaultVolume());
    m_mixer->Add(sound);
    TraceStart(own->GetFileName());
    if (track)
        return sound;
    // Untracked: the caller gets null, and the reference from new is dropped after the mixer has
    // been given the sound.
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
    return m_output->IsSilent();
}

CSoundSource* CSoundEngine::FindSource(const ISoundSource* source)
{
    if (!source)
        return nullptr;
    // The lock is held only during the search, not while the caller uses the source.
    std::lock_guard<std::mutex> lock(m_sourcesLock);
    // Compared by pointer only, against the sources this engine made.
    auto known = std::find(m_sources.begin(), m_sources.end(), source);
    return known != m_sources.end() ? *known : nullptr;
}
}
