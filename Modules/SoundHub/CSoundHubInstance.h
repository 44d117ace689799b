/*
 * The sound module. Initialise creates the engine and loads the numbered sound list from the
 * settings into m_soundList. Play, Stop, Pause and Resume look a sound up by name and act on the
 * instances tracked in its entry. The mute and focus setters set the volume of every tracked
 * instance, and Play gives a new instance volume 0 while either is in force. Update forgets
 * finished instances during the sound phase only, and Shutdown releases every entry and then the
 * engine.
 */
#pragma once

#include "foundation/ISoundHub.h"
#include "Modules/SoundHub/CSoundList.h"
#include "platform/base/SoundKit/ISoundEngine.h"
#include "platform/base/Windows/Windows.h"

class CSoundHubInstance : public ISoundHub
{
public:
    CSoundHubInstance();
    ~CSoundHubInstance() override;

    void Shutdown() override;
    void Update(int phase, float frameTime) override;
    bool Initialise(HWND window) override;
    bool Play(const wchar_t* name) override;
    bool Stop(const wchar_t* name) override;
    bool Pause(const wchar_t* name) override;
    bool Resume(const wchar_t* name) override;
    bool IsPlaying(const wchar_t* name) override;
    void SetMasterMute(bool mute) override;
    void SetMute(bool mute) override;
    void SetApplicationActive(bool active) override;

    // Read-only views for tests and diagnostics.
    const CSoundList& GetSoundList() const { return m_soundList; }
    SoundKit::ISoundEngine* GetEngine() const { return m_engine; }
    bool IsMasterMuted() const { return m_masterMuted; }
    bool IsMuted() const { return m_muted; }
    bool IsActive() const { return m_active; }

private:
    CSoundList m_soundList;
    // Tick count of the last purge. Update tests the unsigned difference against its interval, so
    // a wrap of GetTickCount still gives the right elapsed time.
    DWORD m_lastPurge;
    bool m_masterMuted;
    // The game mute, kept apart from m_masterMuted so that regaining focus can restore the right
    // volume.
    bool m_muted;
    bool m_active;
    // Owned. Null before Initialise and after Shutdown, which gives the reference back with Drop.
    SoundKit::ISoundEngine* m_engine;
};
