// The fake game library: a new game for every load, each writing down what
// the host asks of it.

#include "foundation/IGame.h"
#include "platform/base/Utils/LoadFailure.h"
#include "tests/support/fakes/FakeModule.h"

namespace
{
const char* const NAME = "Game";

class CFakeGame final : public IGame
{
public:
    bool Initialise() override
    {
        RecordCall(NAME, "Initialise");
        if (!CallLog().Fails("Game.Initialise"))
            return true;
        // As the game's readers do when they refuse a file.
        QuorrelGames::ReportLoadFailure(L"levels.xml: the game was told to fail");
        return false;
    }
    void Shutdown() override { RecordCall(NAME, "Shutdown"); }
    void SetActive(bool active) override { RecordCall(NAME, "SetActive(" + std::to_string(active) + ")"); }
    void Update(int phase, float) override { RecordLifetime(NAME, "Update(" + std::to_string(phase) + ")"); }
};
}

LIBRARY_EXPORT void* LoadGameLibrary()
{
    if (CallLog().Fails("Game.Null"))
        return nullptr;
    RecordLifetime(NAME, "Create");
    return static_cast<IGame*>(new CFakeGame);
}

LIBRARY_EXPORT void KillGameLibrary(void* game)
{
    RecordLifetime(NAME, game ? "Kill" : "Kill(null)");
    delete static_cast<CFakeGame*>(static_cast<IGame*>(game));
}
