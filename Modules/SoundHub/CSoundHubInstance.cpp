#include "Modules/SoundHub/CSoundHubInstance.h"

#include "foundation/CPackages.h"
#include "platform/base/SoundKit/SoundKit.h"
#include "platform/base/Utils/LoadFailure.h"

using QuorrelGames::qeArray;
using QuorrelGames::qeString;

namespace
{
// The phase of the frame on which the module does its work.
// Finished instances are forgotten at most this often, not every frame.
constexpr DWORD PURGE_INTERVAL = 5000;
// The sound list: numbered keys sound1, sound2, ... of this section.
const wchar_t* const SOUNDS_SECTION = L"Sounds";
const wchar_t* const SOUND_KEY_PREFIX = L"sound";

// Names the file and the entry that the sound list cannot use, so that the
// failed start-up can say what to mend.
void ReportMalformedSound(CPackages& packages, int number, const wchar_t* value)
{
    qeString file;
    packages.GetString(SOUNDS_SECTION, L"filename", file);
    QuorrelGames::ReportLoadFailure(L"%s: \"%s%d\" of section \"%s\" is \"%s\": a sound is written as "
                                    L"name,kind or name,kind,volume",
                                    static_cast<const wchar_t*>(file), SOUND_KEY_PREFIX, number, SOUNDS_SECTION,
                                    value);
}

// The list starts at sound1: without it the list is empty.
void ReportNoSounds(CPackages& packages)
{
    qeString file;
    if (!packages.GetString(SOUNDS_SECTION, L"filename", file))
    {
        QuorrelGames::ReportMissingSetting(L"the settings have no \"%s1\" in section \"%s\"", SOUND_KEY_PREFIX,
                                           SOUNDS_SECTION);
        return;
    }
    QuorrelGames::ReportLoadFailure(
        L"%s: \"%s1\" of section \"%s\" is missing or empty: the list of sounds starts there",
        static_cast<const wchar_t*>(file), SOUND_KEY_PREFIX, SOUNDS_SECTION);
}
}

CSoundHubInstance::CSoundHubInstance()
    : m_lastPurge(0), m_masterMuted(false), m_muted(false), m_active(true), m_engine(nullptr)
{
}

CSoundHubInstance::~CSoundHubInstance()
{
    // Normally Shutdown has done this; an engine left running would go on
    // mixing from a library that is being unloaded.
    Shutdown();
}

void CSoundHubInstance::Shutdown()
{
    m_soundList.ReleaseAll();
    if (m_engine)
    {
        m_engine->Drop();
        m_engine = nullptr;
    }
}

void CSoundHubInstance::Update(int phase, float)
{
    if (phase != FRAME_PHASE_SOUND)
        return;
    const DWORD now = GetTickCount();
    if (now - m_lastPurge < PURGE_INTERVAL)
        return;
    m_soundList.PurgeFinished();
    m_lastPurge = now;
}

bool CSoundHubInstance::Initialise(HWND)
{
    m_engine = SoundKit::CreateSoundEngine();
    if (!m_engine)
        return false;
    CPackages packages;
    if (!packages.GetInterface())
        return false;
    qeArray<qeString, const qeString&> values;
    if (!packages.GetNumberedStringList(SOUNDS_SECTION, SOUND_KEY_PREFIX, values))
    {
        ReportNoSounds(packages);
        return false;
    }
    // The first malformed value ends the loading; the sounds before it stay.
    for (int i = 0; i < values.GetSize(); ++i)
    {
        if (!m_soundList.LoadSound(values[i], m_engine))
        {
            ReportMalformedSound(packages, i + 1, values[i]);
            return false;
        }
    }
    m_lastPurge = GetTickCount();
    return true;
}

bool CSoundHubInstance::Play(const wchar_t* name)
{
    stSoundEntry* entry = nullptr;
    SoundKit::ISoundSource* source = nullptr;
    if (!m_engine || !m_soundList.Find(name, entry, source))
        return false;
    // Started paused so that a silenced instance is never heard at full volume.
    SoundKit::ISound* sound = m_engine->Play2D(source, entry->loop, true, true);
    if (!sound)
        return false;
    if (m_muted || !m_active)
        sound->SetVolume(0.0f);
    sound->SetIsPaused(false);
    entry->handles.Add(sound);
    return true;
}

bool CSoundHubInstance::Stop(const wchar_t* name)
{
    stSoundEntry* entry = nullptr;
    SoundKit::ISoundSource* source = nullptr;
    if (!m_soundList.Find(name, entry, source))
        return false;
    for (int i = 0; i < entry->handles.GetSize(); ++i)
    {
        entry->handles[i]->Stop();
        entry->handles[i]->Drop();
    }
    entry->handles.RemoveAll();
    return true;
}

bool CSoundHubInstance::Pause(const wchar_t* name)
{
    stSoundEntry* entry = nullptr;
    SoundKit::ISoundSource* source = nullptr;
    if (!m_engine || !m_soundList.Find(name, entry, source))
        return false;
    for (int i = 0; i < entry->handles.GetSize(); ++i)
        entry->handles[i]->SetIsPaused(true);
    return true;
}

bool CSoundHubInstance::Resume(const wchar_t* name)
{
    stSoundEntry* entry = nullptr;
    SoundKit::ISoundSource* source = nullptr;
    if (!m_engine || !m_soundList.Find(name, entry, source))
        return false;
    for (int i = 0; i < entry->handles.GetSize(); ++i)
        entry->handles[i]->SetIsPaused(false);
    return true;
}

bool CSoundHubInstance::IsPlaying(const wchar_t* name)
{
    stSoundEntry* entry = nullptr;
    SoundKit::ISoundSource* source = nullptr;
    if (!m_engine || !m_soundList.Find(name, entry, source))
        return false;
    return m_engine->IsCurrentlyPlaying(source);
}

void CSoundHubInstance::SetMasterMute(bool mute)
{
    if (m_engine)
        m_engine->SetSoundVolume(mute ? 0.0f : CSoundList::DEFAULT_VOLUME);
    m_masterMuted = mute;
}

void CSoundHubInstance::SetMute(bool mute)
{
    m_soundList.SetVolumeAll(mute);
    m_muted = mute;
}

void CSoundHubInstance::SetApplicationActive(bool active)
{
    // Back in focus the sounds stay silent while the game is muted.
    m_soundList.SetVolumeAll(active ? m_muted : true);
    m_active = active;
}
