#include "Modules/SoundHub/CSoundHubInstance.h"

// The frame of the sound module; the sound list and the kit come with its own work.
CSoundHubInstance::CSoundHubInstance() = default;
CSoundHubInstance::~CSoundHubInstance() = default;
void CSoundHubInstance::Shutdown() {}
bool CSoundHubInstance::Initialise(HWND) { return true; }
bool CSoundHubInstance::Play(const wchar_t*) { return false; }
bool CSoundHubInstance::Stop(const wchar_t*) { return false; }
bool CSoundHubInstance::Pause(const wchar_t*) { return false; }
bool CSoundHubInstance::Resume(const wchar_t*) { return false; }
bool CSoundHubInstance::IsPlaying(const wchar_t*) { return false; }
void CSoundHubInstance::SetMasterMute(bool) {}
void CSoundHubInstance::SetMute(bool) {}
void CSoundHubInstance::SetApplicationActive(bool) {}
