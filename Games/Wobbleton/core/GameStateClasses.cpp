#include "Games/Wobbleton/core/GameStateClasses.h"

#include "Games/Wobbleton/core/CGameStateFactory.h"
#include "Games/Wobbleton/gameplay/CStage.h"
#include "Games/Wobbleton/screens/CAirBalloonFirst.h"
#include "Games/Wobbleton/screens/CAirBalloonSecond.h"
#include "Games/Wobbleton/screens/CAirBalloonThird.h"
#include "Games/Wobbleton/screens/CCrazyCollects.h"
#include "Games/Wobbleton/screens/CCutScene.h"
#include "Games/Wobbleton/screens/CFloodingShip.h"
#include "Games/Wobbleton/screens/CFreeplay.h"
#include "Games/Wobbleton/screens/CFreeplayLevelComplete.h"
#include "Games/Wobbleton/screens/CGameComplete.h"
#include "Games/Wobbleton/screens/CGameLogos.h"
#include "Games/Wobbleton/screens/CGameOver.h"
#include "Games/Wobbleton/screens/CInGameMenu.h"
#include "Games/Wobbleton/screens/CIntroScene.h"
#include "Games/Wobbleton/screens/CLevelComplete.h"
#include "Games/Wobbleton/screens/CLevelSolved.h"
#include "Games/Wobbleton/screens/CMainMenu.h"
#include "Games/Wobbleton/screens/CSinkingShip.h"
#include "Games/Wobbleton/screens/CWorldMap.h"

namespace
{
// The sinking ship is made with its section, which is also its interval.
CGameState* CreateSinkingShip(const wchar_t* stateName, int)
{
    return new (std::nothrow) CSinkingShip(stateName, L"SinkingShip");
}

// Every state of the game: its id, its state name (also its settings
// section), its creation rule, its class maker and level part, its widget
// layout file under "Games/Wobbleton/Media/settings/gui/", its title and what
// follows its failure: the screens made at the game's start are the ones the
// others lead back to, so without one of them the game ends. Each class joins
// its row as it is built, with CreateGameState<CClass> (and, for the stage
// and the mini-games, GetGameLevelPart<CClass>); until then its id is dropped
// when queued.
const stGameStateClass GAME_STATE_CLASSES[] = {
    {GAME_STATE_LOGOS, L"state_gamelogos", STATE_CREATE_SINGLE, CreateGameState<CGameLogos>, nullptr, nullptr,
     L"The logos screen", STATE_FAILURE_END},
    {GAME_STATE_MAIN_MENU, L"state_mainmenu", STATE_CREATE_SINGLE, CreateGameState<CMainMenu>, nullptr,
     L"mainmenu_widgets.xml", L"The main menu", STATE_FAILURE_END},
    {GAME_STATE_FREE_PLAY, L"state_freeplay", STATE_CREATE_SINGLE, CreateGameState<CFreeplay>, nullptr,
     L"freeplay_widgets.xml", L"The level list", STATE_FAILURE_END},
    {GAME_STATE_INTRO_SCENE, L"state_introscene", STATE_CREATE_REPLACE, CreateGameState<CIntroScene>, nullptr, nullptr,
     L"The level's intro", STATE_FAILURE_RETURN},
    // The stage takes its play mode as the queued argument.
    {GAME_STATE_STAGE, L"state_stage", STATE_CREATE_STAGE, CStage::Create, GetGameLevelPart<CStage>, L"hud_widgets.xml",
     L"The level", STATE_FAILURE_RETURN},
    {GAME_STATE_IN_GAME_MENU, L"state_ingamemenu", STATE_CREATE_SINGLE, CreateGameState<CInGameMenu>, nullptr,
     L"ingamemenu_widgets.xml", L"The in-game menu", STATE_FAILURE_RETURN},
    {GAME_STATE_LEVEL_SOLVED, L"state_levelsolved", STATE_CREATE_SINGLE, CreateGameState<CLevelSolved>, nullptr,
     nullptr, L"The level-solved screen", STATE_FAILURE_RETURN},
    {GAME_STATE_LEVEL_COMPLETE, L"state_levelcomplete", STATE_CREATE_SINGLE, CreateGameState<CLevelComplete>, nullptr,
     L"levelcomplete_widgets.xml", L"The level-complete screen", STATE_FAILURE_RETURN},
    {GAME_STATE_GAME_COMPLETE, L"state_gamecomplete", STATE_CREATE_SINGLE, CreateGameState<CGameComplete>, nullptr,
     L"gamecomplete_widgets.xml", L"The game-complete screen", STATE_FAILURE_RETURN},
    {GAME_STATE_GAME_OVER, L"state_gameover", STATE_CREATE_SINGLE, CreateGameState<CGameOver>, nullptr,
     L"gameover_widgets.xml", L"The game-over screen", STATE_FAILURE_RETURN},
    {GAME_STATE_FREE_PLAY_LEVEL_COMPLETE, L"state_freeplaylevelcomplete", STATE_CREATE_SINGLE,
     CreateGameState<CFreeplayLevelComplete>, nullptr, L"freeplaylevelcomplete_widgets.xml",
     L"The free-play result screen", STATE_FAILURE_END},
    {GAME_STATE_CRAZY_COLLECTS, L"state_crazycollects", STATE_CREATE_MINIGAME, CreateGameState<CCrazyCollects>,
     GetGameLevelPart<CCrazyCollects>, nullptr, L"The mini-game", STATE_FAILURE_RETURN},
    // The sinking ship's maker also hands it its section "SinkingShip".
    {GAME_STATE_SINKING_SHIP, L"state_sinkingship", STATE_CREATE_MINIGAME, CreateSinkingShip,
     GetGameLevelPart<CSinkingShip>, L"sinkingship_widgets.xml", L"The mini-game", STATE_FAILURE_RETURN},
    {GAME_STATE_FLOODING_SHIP, L"state_floodingship", STATE_CREATE_MINIGAME, CreateGameState<CFloodingShip>,
     GetGameLevelPart<CFloodingShip>, L"floodingship_widgets.xml", L"The mini-game", STATE_FAILURE_RETURN},
    {GAME_STATE_AIR_BALLOON_FIRST, L"state_airballoonfirst", STATE_CREATE_MINIGAME, CreateGameState<CAirBalloonFirst>,
     GetGameLevelPart<CAirBalloonFirst>, L"airballoonfirst_widgets.xml", L"The mini-game", STATE_FAILURE_RETURN},
    {GAME_STATE_AIR_BALLOON_SECOND, L"state_airballoonsecond", STATE_CREATE_MINIGAME,
     CreateGameState<CAirBalloonSecond>, GetGameLevelPart<CAirBalloonSecond>, L"airballoonsecond_widgets.xml",
     L"The mini-game", STATE_FAILURE_RETURN},
    {GAME_STATE_AIR_BALLOON_THIRD, L"state_airballoonthird", STATE_CREATE_MINIGAME, CreateGameState<CAirBalloonThird>,
     GetGameLevelPart<CAirBalloonThird>, L"airballoonthird_widgets.xml", L"The mini-game", STATE_FAILURE_RETURN},
    {GAME_STATE_WORLD_MAP, L"state_worldmap", STATE_CREATE_SINGLE, CreateGameState<CWorldMap>, nullptr,
     L"worldmap_widgets.xml", L"The world map", STATE_FAILURE_END},
    // Not a level.
    {GAME_STATE_CUT_SCENE, L"state_cutscene", STATE_CREATE_CUTSCENE, CreateGameState<CCutScene>, nullptr, nullptr,
     L"The cut scene", STATE_FAILURE_RETURN},
};
}

const stGameStateClass* GetGameStateClasses() { return GAME_STATE_CLASSES; }

int GetGameStateClassCount() { return static_cast<int>(sizeof(GAME_STATE_CLASSES) / sizeof(GAME_STATE_CLASSES[0])); }

const stGameStateClass* FindGameStateClass(int id)
{
    for (const stGameStateClass& stateClass : GAME_STATE_CLASSES)
        if (stateClass.id == id)
            return &stateClass;
    return nullptr;
}
