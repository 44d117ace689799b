/*
 * Fake sound module. It logs play, stop, pause and resume by name and keeps the names being played
 * in the probe's set. IsPlaying therefore answers true from Play until Stop. Pause and Resume
 * leave that set alone.
 */
#include "tests/Games/Wobbleton/fakes/FakeModule.h"
#include "Modules/SoundHub/ISoundHub.h"

namespace
{
const char* const g_name = "SoundHub";

// Play makes a sound report playing until it is stopped.
class Fake : public ISoundHub
{
public:
    void Shutdown() override {}
    bool Initialise(HWND) override { return true; }
    bool Play(const wchar_t* name) override
    {
        RecordCall(g_name, "Play(" + Text(name) + ")");
        // The set holds each name once, so a sound played twice is ended by one Stop.
        GameProbe().playing.insert(name);
        return true;
    }
    bool Stop(const wchar_t* name) override
    {
        RecordCall(g_name, "Stop(" + Text(name) + ")");
        // Stopping a name that is not playing changes nothing and still reports success.
        GameProbe().playing.erase(name);
        return true;
    }
    bool Pause(const wchar_t* name) override
    {
        RecordCall(g_name, "Pause(" + Text(name) + ")");
        return true;
    }
    bool Resume(const wchar_t* name) override
    {
        RecordCall(g_name, "Resume(" + Text(name) + ")");
        return true;
    }
    // Looks in the probe's set, so a test can also make a sound read as playing by inserting its
    // name there.
    bool IsPlaying(const wchar_t* name) override { return GameProbe().playing.count(name) != 0; }
    void SetMasterMute(bool) override {}
    void SetMute(bool) override {}
    void SetApplicationActive(bool) override {}
};
}

GAME_FAKE_MODULE_EXPORTS(ISoundHub)
