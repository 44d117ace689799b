#pragma once

#include "foundation/CModuleWrapper.h"
#include "Modules/SoundHub/ISoundHub.h"

// The sound module.
class CSoundHub : public CTypedModuleWrapper<ISoundHub>
{
public:
    CSoundHub() : CTypedModuleWrapper(L"SoundHub") {}

    bool Play(const wchar_t* name) { return m_pTyped->Play(name); }
    bool Stop(const wchar_t* name) { return m_pTyped->Stop(name); }
    bool Pause(const wchar_t* name) { return m_pTyped->Pause(name); }
    bool Resume(const wchar_t* name) { return m_pTyped->Resume(name); }
    bool IsPlaying(const wchar_t* name) { return m_pTyped->IsPlaying(name); }
    void SetMasterMute(bool mute) { m_pTyped->SetMasterMute(mute); }
    void SetMute(bool mute) { m_pTyped->SetMute(mute); }
    void SetApplicationActive(bool active) { m_pTyped->SetApplicationActive(active); }
};
