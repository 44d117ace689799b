/*
 * Interface of the sound module: Initialise takes a window handle, each sound is played, stopped,
 * paused, resumed or queried by its name, and the last three setters take a mute or activity flag.
 */
#pragma once

#include "foundation/CGameModule.h"
#include "platform/base/Windows/Windows.h"

// The sound module: sounds named in the settings, played by name.
struct ISoundHub : public CGameModule
{
    virtual bool Initialise(HWND window) = 0;
    virtual bool Play(const wchar_t* name) = 0;
    virtual bool Stop(const wchar_t* name) = 0;
    virtual bool Pause(const wchar_t* name) = 0;
    virtual bool Resume(const wchar_t* name) = 0;
    virtual bool IsPlaying(const wchar_t* name) = 0;
    virtual void SetMasterMute(bool mute) = 0;
    virtual void SetMute(bool mute) = 0;
    virtual void SetApplicationActive(bool active) = 0;
};
