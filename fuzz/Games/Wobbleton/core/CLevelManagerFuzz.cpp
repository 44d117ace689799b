// Any bytes as the story's layout (a settings file with the sections
// "Levels", "Intervals" and "CutScenes"): the layout is read or refused, and
// every level of a layout read has a sector and a number within it.

#include <memory>
#include <vector>

#include "foundation/CPackages.h"
#include "fuzz/support/FuzzSupport.h"
#include "Games/Wobbleton/core/CGame.h"
#include "Games/Wobbleton/core/CGameAccessor.h"
#include "Games/Wobbleton/core/CGameLevel.h"
#include "Games/Wobbleton/core/CGameStateFactory.h"
#include "Games/Wobbleton/core/CGameStateImpl.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/core/GameStateClasses.h"

namespace
{
// Every state a plain one, a level where the game's is: the factory switches
// as the story asks, without the screens, whose widgets and meshes need the
// modules this run has not got.
class CPlainState : public CGameStateImpl, public CGameLevel
{
public:
    using CGameStateImpl::CGameStateImpl;
};

std::vector<stGameStateClass> PlainStates()
{
    std::vector<stGameStateClass> classes(GetGameStateClasses(), GetGameStateClasses() + GetGameStateClassCount());
    for (stGameStateClass& stateClass : classes)
    {
        stateClass.create = CreateGameState<CPlainState>;
        if (stateClass.levelPart)
            stateClass.levelPart = GetGameLevelPart<CPlainState>;
    }
    return classes;
}
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::EnterRunFolder(argc, argv, FuzzSupport::XML_MAX_LENGTH);
    FuzzSupport::WriteFile(FuzzSupport::RunFolder() + "/strings.xml", "<Strings><Text id_1='Play'/></Strings>");
    if (!CPackages().GetInterface())
        FuzzSupport::Fail("no settings module in the run tree", WOBBLETON_RUN_DIR);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzSupport::RunFolder() + "/levels.xml";
    FuzzSupport::WriteFile(path, FuzzSupport::Text(data, size));
    CPackages packages;
    packages.GetInterface()->Load(FuzzSupport::Wide(path).c_str(), true, nullptr);

    static const std::vector<stGameStateClass> s_classes = PlainStates();
    auto game = std::make_unique<CGame>(s_classes.data(), static_cast<int>(s_classes.size()));
    CGameAccessor::GetInstance(game.get());
    CLevelManager& levels = *game->GetGameContext()->GetLevelManager();
    if (levels.LoadSettings())
    {
        const int total = levels.GetTotalLevels();
        int sum = 0;
        for (int sector = 0; sector < levels.GetSectorCount(); ++sector)
        {
            if (levels.GetLevelsInSector(sector) <= 0)
                FuzzSupport::Fail("a sector without levels was read", FuzzSupport::Text(data, size));
            sum += levels.GetLevelsInSector(sector);
        }
        if (sum != total)
            FuzzSupport::Fail("the total is not the sum of the sectors", FuzzSupport::Text(data, size));
        // The first levels and the last ones.
        for (int level = 1; level <= total; level = level < 64 || level >= total - 64 ? level + 1 : total - 63)
        {
            levels.SetStartLevel(level);
            levels.Advance();
            const int sector = levels.GetCurrentSector();
            const int inSector = levels.GetLevelInSector();
            if (levels.GetCurrentLevel() == level && (inSector < 1 || inSector > levels.GetLevelsInSector(sector) ||
                                                      levels.GetGlobalLevel(sector, inSector) != level))
                FuzzSupport::Fail("a level outside its sector", FuzzSupport::Text(data, size));
            levels.IsLastLevelOfSector(-1);
            levels.IsSectorComplete(sector, level % 2 == 0);
            levels.Restart();
            game->GetStateFactory()->Update(0.0f);
        }
        levels.Reset();
        for (int step = 0; step < 8; ++step)
            levels.Advance();
        levels.StartFreeplayLevel(static_cast<int>(size));
        QuorrelGames::qeString folder;
        levels.GetLevelPath(folder, 1);
        levels.GetLevelPath(folder, 2);
    }
    // The states the factory made go as the game's shutdown has them go.
    game->GetStateFactory()->Shutdown();
    CGameAccessor::DestroyInstance();
    game.reset();
    return 0;
}
