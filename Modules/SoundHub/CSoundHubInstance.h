#pragma once

#include "Modules/SoundHub/ISoundHub.h"

class CSoundHubInstance : public ISoundHub
{
public:
    CSoundHubInstance();
    ~CSoundHubInstance() override;

    void Shutdown() override;
    bool Initialise(HWND window) override;
    bool Play(const wchar_t* name) override;
    bool Stop(const wchar_t* name) override;
    bool Pause(const wchar_t* name) override;
    bool Resume(const wchar_t* name) override;
    bool IsPlaying(const wchar_t* name) override;
    void SetMasterMute(bool mute) override;
    void SetMute(bool mute) override;
    void SetApplicationActive(bool active) override;
};
