/*
 * Forwards to the sound module, naming each sound by string. The bool results come straight from
 * the module.
 */
#pragma once

#include "foundation/CModuleWrapper.h"
#include "foundation/ISoundHub.h"

// The sound module.
class CSoundHub : public CTypedModuleWrapper<ISoundHub>
{
public:
    CSoundHub() : CTypedModuleWrapper(L"SoundHub") {}

    bool Play(const wchar_t* name) { return m_typed->Play(name); }
    bool Stop(const wchar_t* name) { return m_typed->Stop(name); }
    bool Pause(const wchar_t* name) { return m_typed->Pause(name); }
    bool Resume(const wchar_t* name) { return m_typed->Resume(name); }
    bool IsPlaying(const wchar_t* name) { return m_typed->IsPlaying(name); }
    // Master mute and mute are separate module calls, each with its own flag.
    void SetMasterMute(bool mute) { m_typed->SetMasterMute(mute); }
    void SetMute(bool mute) { m_typed->SetMute(mute); }
    void SetApplicationActive(bool active) { m_typed->SetApplicationActive(active); }
};
