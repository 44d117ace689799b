// The fake sound module: Play makes a sound report playing until it is
// stopped; every call is written down.

#include "foundation/ISoundHub.h"
#include "platform/base/Utils/LoadFailure.h"
#include "tests/support/fakes/FakeModule.h"

namespace
{
const char* const NAME = "SoundHub";

class Fake : public ISoundHub
{
public:
    FAKE_MODULE_LIFETIME(NAME)

    bool Initialise(HWND) override
    {
        RecordCall(NAME, "Initialise");
        // As the module does when its sound list holds an entry it cannot use.
        if (CallLog().Fails("SoundHub.MalformedSound"))
        {
            QuorrelGames::ReportLoadFailure(L"settings/sounds.xml: \"sound2\" of section \"Sounds\" is \"Click\"");
            return false;
        }
        return !CallLog().Fails("SoundHub.Initialise");
    }
    bool Play(const wchar_t* name) override
    {
        RecordCall(NAME, "Play(" + Text(name) + ")");
        if (name)
            CallLog().playing.insert(name);
        return true;
    }
    bool Stop(const wchar_t* name) override
    {
        RecordCall(NAME, "Stop(" + Text(name) + ")");
        if (name)
            CallLog().playing.erase(name);
        return true;
    }
    bool Pause(const wchar_t* name) override
    {
        RecordCall(NAME, "Pause(" + Text(name) + ")");
        return true;
    }
    bool Resume(const wchar_t* name) override
    {
        RecordCall(NAME, "Resume(" + Text(name) + ")");
        return true;
    }
    bool IsPlaying(const wchar_t* name) override { return name && CallLog().playing.count(name) != 0; }
    void SetMasterMute(bool mute) override { RecordCall(NAME, "SetMasterMute(" + std::to_string(mute) + ")"); }
    void SetMute(bool mute) override { RecordCall(NAME, "SetMute(" + std::to_string(mute) + ")"); }
    void SetApplicationActive(bool) override {}
};
}

FAKE_MODULE_EXPORTS(NAME, ISoundHub)
