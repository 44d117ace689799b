// Any bytes as a game script: the script system loads it, runs its
// initialise handler, tells it every game event the game tells scripts, and
// runs its coroutines and timers through frames of a clock of the run's own.
// A script that loops or allocates without end is stopped by the script
// system's limits; everything else a script does ends as a script error at
// worst.

#include <memory>
#include <vector>

#include "foundation/CPackages.h"
#include "fuzz/support/FuzzSupport.h"
#include "Games/Wobbleton/core/CGame.h"
#include "Games/Wobbleton/core/CGameAccessor.h"
#include "Games/Wobbleton/core/CGameStateFactory.h"
#include "Games/Wobbleton/core/CGameStateImpl.h"
#include "Games/Wobbleton/core/CGameTimerManager.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/scripts/CGameScriptSystem.h"
#include "platform/base/Windows/TickCount.h"

namespace
{
const int FRAMES = 40;
const int FRAME_MS = 250;

// Plain states: the scripts ask the factory for the current level, which
// no state of this run is.
std::vector<stGameStateClass> PlainStates()
{
    std::vector<stGameStateClass> classes(GetGameStateClasses(), GetGameStateClasses() + GetGameStateClassCount());
    for (stGameStateClass& stateClass : classes)
    {
        stateClass.create = CreateGameState<CGameStateImpl>;
        stateClass.levelPart = nullptr;
    }
    return classes;
}
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::EnterRunFolder(argc, argv);
    FuzzSupport::WriteFile(FuzzSupport::RunFolder() + "/strings.xml", "<Strings><Text id_1='Play'/></Strings>");
    FuzzSupport::WriteFile(FuzzSupport::RunFolder() + "/settings.xml",
                           "<Settings BasePath='" + FuzzSupport::RunFolder() +
                               "'>\n<General StringsFile='strings.xml'/>\n<Scripts script1='script.lua'/>\n</Settings>\n");
    if (!CPackages().GetInterface())
        FuzzSupport::Fail("no settings module in the run tree", WOBBLETON_RUN_DIR);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::WriteFile(FuzzSupport::RunFolder() + "/script.lua", FuzzSupport::Text(data, size));
    CPackages packages;
    packages.GetInterface()->Load(FuzzSupport::Wide(FuzzSupport::RunFolder() + "/settings.xml").c_str(), true,
                                  nullptr);

    CTestClock clock;
    static const std::vector<stGameStateClass> s_classes = PlainStates();
    auto game = std::make_unique<CGame>(s_classes.data(), static_cast<int>(s_classes.size()));
    CGameAccessor::GetInstance(game.get());
    {
        CGameScriptSystem scripts;
        if (scripts.Initialise())
        {
            scripts.OnLevelStarted(7);
            scripts.OnBlockHighlightSelected(nullptr);
            scripts.OnSelectedBlockCannotMove(nullptr);
            scripts.OnCollectCollected(1, 10, 0);
            scripts.OnCollectCollected(3, 0, 2);
            scripts.OnScriptTimerProgress(L"hint", 500);
            scripts.OnScriptTimerComplete(L"hint");
            for (int frame = 0; frame < FRAMES; ++frame)
            {
                clock.Advance(FRAME_MS);
                CGameTimerManager::GetInstance()->Update(0);
                scripts.Update(0);
                if (frame == FRAMES / 2)
                    scripts.OnLevelStarted(8);
            }
        }
        scripts.Shutdown();
    }
    CGameTimerManager::DestroyInstance();
    game->GetStateFactory()->Shutdown();
    CGameAccessor::DestroyInstance();
    game.reset();
    return 0;
}
