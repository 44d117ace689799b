/*
 * Fake game library for the host's tests: each load makes a new FakeGame, kill deletes it, and
 * every call is logged to the shared probe. Initialise fails when the probe lists
 * "Game.Initialise", and the load gives null when it lists "Game.Null".
 */
#include "foundation/IGame.h"
#include "tests/host/fakes/FakeModule.h"

namespace
{
const char* const g_name = "Game";

class FakeGame final : public IGame
{
public:
    bool Initialise() override
    {
        RecordCall(g_name, "Initialise");
        return !HostProbe().Fails("Game.Initialise");
    }
    void Shutdown() override { RecordCall(g_name, "Shutdown"); }
    void SetActive(bool active) override { RecordCall(g_name, "SetActive(" + std::to_string(active) + ")"); }
    void Update(int phase, float) override { RecordCall(g_name, "Update(" + std::to_string(phase) + ")"); }
};
}

LIBRARY_EXPORT void* LoadGameLibrary()
{
    if (HostProbe().Fails("Game.Null"))
        return nullptr;
    RecordCall(g_name, "Create");
    return static_cast<IGame*>(new FakeGame);
}

LIBRARY_EXPORT void KillGameLibrary(void* game)
{
    RecordCall(g_name, game ? "Kill" : "Kill(null)");
    // Casts back through IGame* because that is the pointer the load handed out, so the FakeGame
    // is recovered from the same address; a null game deletes nothing.
    delete static_cast<FakeGame*>(static_cast<IGame*>(game));
}
