/*
 * Each getter fetches the game accessor singleton and walks one step down from a parent getter,
 * passing null on as soon as a link is missing. Chains such as GetGameHUD through GetGameUI, or
 * GetStateManager through GetStateFactory and GetGame, therefore all share the same null rule. The
 * timer helpers keep a caller-owned id in step with the timer manager, where -1 means no timer.
 */
#include "Games/Wobbleton/core/GameServices.h"

#include "Games/Wobbleton/core/CGame.h"
#include "Games/Wobbleton/core/CGameAccessor.h"
#include "Games/Wobbleton/core/CGameContext.h"
#include "Games/Wobbleton/core/CGameData.h"
#include "Games/Wobbleton/core/CGameState.h"
#include "Games/Wobbleton/core/CGameStateFactory.h"
#include "Games/Wobbleton/core/CGameTimerManager.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/core/IStageControls.h"
#include "Games/Wobbleton/screens/CGameUI.h"

namespace GameServices
{
namespace
{
// The context stays inside this file, so outside code reaches its parts only through the getters
// below.
CGameContext* GetGameContext()
{
    return CGameAccessor::GetInstance(nullptr)->GetGameContext();
}
}

CGame* GetGame()
{
    return CGameAccessor::GetInstance(nullptr)->GetGame();
}

CGameEvents* GetEvents()
{
    CGameContext* context = GetGameContext();
    return context ? context->GetEvents() : nullptr;
}

CEntityList* GetEntityList()
{
    CGameContext* context = GetGameContext();
    return context ? context->GetEntityList() : nullptr;
}

CLevelManager* GetLevelManager()
{
    CGameContext* context = GetGameContext();
    return context ? context->GetLevelManager() : nullptr;
}

unsigned short GetCurrentLevelNumber()
{
    CLevelManager* levels = GetLevelManager();
    return levels ? levels->GetCurrentLevel() : 0;
}

CGameStateFactory* GetStateFactory()
{
    CGame* game = GetGame();
    return game ? game->GetStateFactory() : nullptr;
}

CGameStateManager* GetStateManager()
{
    CGameStateFactory* factory = GetStateFactory();
    // The factory holds its state manager by reference, so its address is taken here and only a
    // missing factory gives null.
    return factory ? &factory->GetStateManager() : nullptr;
}

CGameLevel* GetCurrentLevel()
{
    CGameStateFactory* factory = GetStateFactory();
    return factory ? factory->GetCurrentLevel() : nullptr;
}

IStageControls* GetLiveStage()
{
    CGameStateFactory* factory = GetStateFactory();
    CGameState* state = factory ? factory->GetCurrentLevelState() : nullptr;
    // A mini-game is a level too, without a play mode.
    if (!state || state->GetID() != GAME_STATE_STAGE)
        return nullptr;
    // A state that carries the stage id but does not derive from IStageControls still gives null
    // here.
    return dynamic_cast<IStageControls*>(state);
}

CGameData* GetGameData()
{
    return CGameAccessor::GetInstance(nullptr)->GetGameData();
}

CGameStore* GetStore()
{
    CGameData* data = GetGameData();
    return data ? data->GetStore() : nullptr;
}

CGameUI* GetGameUI()
{
    return CGameAccessor::GetInstance(nullptr)->GetGameUI();
}

CHUD* GetGameHUD()
{
    CGameUI* ui = GetGameUI();
    return ui ? ui->GetHUD() : nullptr;
}

void StartTimer(int& id, IGameTimerSink* sink, int durationMs)
{
    // Stopping first means a timer still held under id can no longer complete; id is then handed
    // by address to the manager with the one-second progress interval.
    StopTimer(id);
    CGameTimerManager::GetInstance()->StartTimer(&id, sink, durationMs, PROGRESS_INTERVAL_MS, false);
}

void StopTimer(int& id)
{
    // Since -1 marks an empty id, a second StopTimer, or one on a fresh id of -1, only sets it
    // again.
    if (id != -1)
        CGameTimerManager::StopTimer(id);
    id = -1;
}
}
