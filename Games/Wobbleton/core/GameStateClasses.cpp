#include "Games/Wobbleton/core/GameStateClasses.h"

#include "Games/Wobbleton/core/CGameStateFactory.h"

namespace
{
// Every state id of the game with its state name (also its settings section)
// and its creation rule. Each class joins its row as it is built, with
// CreateGameState<CClass> (and, for the stage and the mini-games,
// GetGameLevelPart<CClass>); until then its id is dropped when queued. The
// sinking ship's maker also hands it its section "SinkingShip" and its id.
const stGameStateClass GAME_STATE_CLASSES[] = {
    {1001, L"state_gamelogos", STATE_CREATE_SINGLE, nullptr, nullptr},                // CGameLogos
    {1002, L"state_mainmenu", STATE_CREATE_SINGLE, nullptr, nullptr},                 // CMainMenu
    {1003, L"state_freeplay", STATE_CREATE_SINGLE, nullptr, nullptr},                 // CFreeplay
    {1004, L"state_introscene", STATE_CREATE_REPLACE, nullptr, nullptr},              // CIntroScene
    {1005, L"state_stage", STATE_CREATE_STAGE, nullptr, nullptr},                     // CStage, play mode = argument
    {1006, L"state_ingamemenu", STATE_CREATE_SINGLE, nullptr, nullptr},               // CInGameMenu
    {1007, L"state_levelsolved", STATE_CREATE_SINGLE, nullptr, nullptr},              // CLevelSolved
    {1008, L"state_levelcomplete", STATE_CREATE_SINGLE, nullptr, nullptr},            // CLevelComplete
    {1009, L"state_gamecomplete", STATE_CREATE_SINGLE, nullptr, nullptr},             // CGameComplete
    {1010, L"state_gameover", STATE_CREATE_SINGLE, nullptr, nullptr},                 // CGameOver
    {1011, L"state_freeplaylevelcomplete", STATE_CREATE_SINGLE, nullptr, nullptr},    // CFreeplayLevelComplete
    {2000, L"state_crazycollects", STATE_CREATE_MINIGAME, nullptr, nullptr},          // CCrazyCollects
    {2001, L"state_sinkingship", STATE_CREATE_MINIGAME, nullptr, nullptr},            // CSinkingShip
    {2002, L"state_floodingship", STATE_CREATE_MINIGAME, nullptr, nullptr},           // CFloodingShip
    {2003, L"state_airballoonfirst", STATE_CREATE_MINIGAME, nullptr, nullptr},        // CAirBalloonFirst
    {2004, L"state_airballoonsecond", STATE_CREATE_MINIGAME, nullptr, nullptr},       // CAirBalloonSecond
    {2005, L"state_airballoonthird", STATE_CREATE_MINIGAME, nullptr, nullptr},        // CAirBalloonThird
    {3000, L"state_worldmap", STATE_CREATE_SINGLE, nullptr, nullptr},                 // CWorldMap
    {3001, L"state_cutscene", STATE_CREATE_CUTSCENE, nullptr, nullptr},               // CCutScene, not a level
};
}

const stGameStateClass* GetGameStateClasses()
{
    return GAME_STATE_CLASSES;
}

int GetGameStateClassCount()
{
    return static_cast<int>(sizeof(GAME_STATE_CLASSES) / sizeof(GAME_STATE_CLASSES[0]));
}
