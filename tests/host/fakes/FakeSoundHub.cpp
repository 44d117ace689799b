/*
 * Fake sound hub for the host's tests: Initialise is logged without its window and fails when the
 * probe lists "SoundHub.Initialise". The playback calls answer false, and the mute and activity
 * setters do nothing.
 */
#include "tests/host/fakes/FakeModule.h"
#include "Modules/SoundHub/ISoundHub.h"

namespace
{
const char* const g_name = "SoundHub";

class Fake : public ISoundHub
{
public:
    FAKE_MODULE_BODY(g_name)

    bool Initialise(HWND) override
    {
        RecordCall(g_name, "Initialise");
        return !HostProbe().Fails("SoundHub.Initialise");
    }
    bool Play(const wchar_t*) override { return false; }
    bool Stop(const wchar_t*) override { return false; }
    bool Pause(const wchar_t*) override { return false; }
    bool Resume(const wchar_t*) override { return false; }
    bool IsPlaying(const wchar_t*) override { return false; }
    void SetMasterMute(bool) override {}
    void SetMute(bool) override {}
    void SetApplicationActive(bool) override {}
};
}

FAKE_MODULE_EXPORTS(g_name, ISoundHub)
