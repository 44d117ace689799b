#include "Games/Wobbleton/screens/IntervalParts.h"

#include "foundation/CPanelKit.h"
#include "foundation/CSceneMarshal.h"
#include "foundation/CSoundHub.h"
#include "Games/Wobbleton/core/CGame.h"
#include "Games/Wobbleton/core/CGameAccessor.h"
#include "Games/Wobbleton/core/CGameTimerManager.h"
#include "Games/Wobbleton/screens/UIHelpers.h"

namespace IntervalParts
{
bool CreateObject(const wchar_t* name, IGameObject* object, int flags)
{
    CSceneMarshal sceneMarshal;
    return object && sceneMarshal.GetInterface() && sceneMarshal.CreateNamedObject(name, object, flags, true);
}

bool BindButton(const wchar_t* name, CPanelKit& button, IGUIEventSink* sink)
{
    if (!button.GetObject() || !BindWidget(name, button))
        return false;
    button.SetEventSink(sink);
    return true;
}

CGameStateFactory* GetStateFactory()
{
    CGame* game = CGameAccessor::GetInstance(nullptr)->GetGame();
    return game ? game->GetStateFactory() : nullptr;
}

CGameStore* GetStore()
{
    CGameData* data = CGameAccessor::GetInstance(nullptr)->GetGameData();
    return data ? data->GetStore() : nullptr;
}

CLevelManager* GetLevelManager()
{
    CGameContext* context = CGameAccessor::GetInstance(nullptr)->GetGameContext();
    return context ? context->GetLevelManager() : nullptr;
}

CGameEvents* GetEvents()
{
    CGameContext* context = CGameAccessor::GetInstance(nullptr)->GetGameContext();
    return context ? context->GetEvents() : nullptr;
}

CHUD* GetHUD() { return GetGameHUD(); }

void StartTimer(int& id, IGameTimerSink* sink, int durationMs)
{
    StopTimer(id);
    CGameTimerManager::GetInstance()->StartTimer(&id, sink, durationMs, PROGRESS_INTERVAL_MS, false);
}

void StopTimer(int& id)
{
    if (id != -1)
        CGameTimerManager::StopTimer(id);
    id = -1;
}

void PlaySound(const wchar_t* name)
{
    CSoundHub soundHub;
    if (soundHub.GetInterface() && name && *name)
        soundHub.Play(name);
}

void StopSound(const wchar_t* name)
{
    CSoundHub soundHub;
    if (soundHub.GetInterface() && name && *name)
        soundHub.Stop(name);
}

void SwitchTo(int stateId)
{
    if (CGameStateFactory* factory = GetStateFactory())
        factory->SwitchTo(stateId);
}

void PushState(int stateId)
{
    if (CGameStateFactory* factory = GetStateFactory())
        factory->GetStateManager().PushState(stateId);
}

void Advance()
{
    if (CLevelManager* levels = GetLevelManager())
        levels->Advance();
}
}
