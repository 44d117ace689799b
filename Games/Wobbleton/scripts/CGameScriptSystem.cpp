/*
 * Connects the game's events and Lua in both directions. The object joins the event hub as a
 * stage, input and collects sink, and turns four of those events into script events 5001 to 5004
 * carrying at most one integer. HandleEvent later calls the matching QS_ handler with that value.
 * Scripts call back through the QC_ functions for image clips, the play mode and tutorial flags in
 * the store. Initialise joins the hub before the base system starts, and Shutdown leaves it before
 * the base system stops.
 */
#include "Games/Wobbleton/scripts/CGameScriptSystem.h"

#include <lua.hpp>

#include "Games/Wobbleton/core/CGame.h"
#include "Games/Wobbleton/core/CGameEvents.h"
#include "Games/Wobbleton/core/CGameState.h"
#include "Games/Wobbleton/core/CGameStateFactory.h"
#include "Games/Wobbleton/core/CGameStore.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/core/IStageControls.h"
#include "Games/Wobbleton/screens/CGameUI.h"

namespace
{
// 0 in a story level, 1 in a free-play level, -1 when no stage is the
// current level (no level yet, or a mini-game) or the stage was left for the
// menus: a lesson that waited past the level then shows nothing over them.
int GetPlayMode()
{
    IStageControls* stage = GameServices::GetLiveStage();
    CGameStateFactory* factory = GameServices::GetStateFactory();
    CGameState* level = factory ? factory->GetCurrentLevelState() : nullptr;
    // A stage counts only while the factory's current level state is active; otherwise it is
    // treated as absent.
    if (stage && level && !level->IsActive())
        stage = nullptr;
    switch (stage ? stage->GetPlayMode() : 0)
    {
    case PLAY_MODE_STORY:
        return 0;
    case PLAY_MODE_FREEPLAY:
        return 1;
    default:
        return -1;
    }
}
}

CGameScriptSystem::~CGameScriptSystem() = default;

bool CGameScriptSystem::Initialise()
{
    if (CGameEvents* events = GameServices::GetEvents())
    {
        // Each sink interface is registered with its own cast, so the hub holds the matching base
        // pointer.
        events->Register(GAME_EVENTS_STAGE, static_cast<IStageEventsSink*>(this));
        events->Register(GAME_EVENTS_INPUT, static_cast<IGameInputEventsSink*>(this));
        events->Register(GAME_EVENTS_COLLECTS, static_cast<ICollectsEventsSink*>(this));
    }
    return CScriptSystem::Initialise();
}

void CGameScriptSystem::Shutdown()
{
    if (CGameEvents* events = GameServices::GetEvents())
    {
        // Uses the same casts as Initialise, so the same pointers are removed.
        events->Unregister(GAME_EVENTS_STAGE, static_cast<IStageEventsSink*>(this));
        events->Unregister(GAME_EVENTS_INPUT, static_cast<IGameInputEventsSink*>(this));
        events->Unregister(GAME_EVENTS_COLLECTS, static_cast<ICollectsEventsSink*>(this));
    }
    CScriptSystem::Shutdown();
}

void CGameScriptSystem::RegisterFunctions()
{
    CScriptSystem::RegisterFunctions();
    // Base functions go in first; the game's are added only when a Lua state exists.
    if (!GetLuaState())
        return;
    RegisterFunction("QC_ActivateImageClip", QC_ActivateImageClip);
    RegisterFunction("QC_GetPlayMode", QC_GetPlayMode);
    RegisterFunction("QC_IsTutorialComplete", QC_IsTutorialComplete);
    RegisterFunction("QC_SetTutorialComplete", QC_SetTutorialComplete);
}

void CGameScriptSystem::HandleEvent(const stScriptEvent& event)
{
    // The parameters live only until the dispatch returns, which may be
    // before the handler ends: nothing reads them once the handler runs.
    const int count = event.params ? event.params->GetSize() : 0;
    switch (event.id)
    {
    case SCRIPT_EVENT_LEVEL_STARTED:
        // Level events with other than exactly one parameter are dropped, while collect events
        // need at least one.
        if (count == 1)
        {
            const stHandlerArgument level{nullptr, (*event.params)[0].value};
            CallHandler("QS_OnLevelStarted", &level, 1);
        }
        break;
    case SCRIPT_EVENT_BLOCK_HIGHLIGHT_SELECTED:
        CallHandler("QS_OnBlockHighlightSelected", nullptr, 0);
        break;
    case SCRIPT_EVENT_SELECTED_BLOCK_CANNOT_MOVE:
        CallHandler("QS_OnSelectedBlockCannotMove", nullptr, 0);
        break;
    case SCRIPT_EVENT_COLLECT_COLLECTED:
        if (count >= 1)
        {
            const stHandlerArgument type{nullptr, (*event.params)[0].value};
            CallHandler("QS_OnCollectCollected", &type, 1);
        }
        break;
    default:
        CScriptSystem::HandleEvent(event);
        break;
    }
}

void CGameScriptSystem::Dispatch(int eventId, const int* value)
{
    DataParamsArray params;
    // A null value sends an empty parameter array.
    if (value)
        params.Add(stDataParams(*value));
    DispatchEvent(eventId, &params);
}

void CGameScriptSystem::OnLevelStarted(unsigned short level)
{
    // The unsigned short is widened to int for the parameter.
    const int value = level;
    Dispatch(SCRIPT_EVENT_LEVEL_STARTED, &value);
}

void CGameScriptSystem::OnBlockHighlightSelected(void*) { Dispatch(SCRIPT_EVENT_BLOCK_HIGHLIGHT_SELECTED, nullptr); }

void CGameScriptSystem::OnSelectedBlockCannotMove(void*) { Dispatch(SCRIPT_EVENT_SELECTED_BLOCK_CANNOT_MOVE, nullptr); }

void CGameScriptSystem::OnCollectCollected(int type, int, int) { Dispatch(SCRIPT_EVENT_COLLECT_COLLECTED, &type); }

int CGameScriptSystem::QC_ActivateImageClip(lua_State* lua)
{
    // Any count but three is an argument error.
    CheckArgumentCount(lua, lua_gettop(lua) == 3, "QC_ActivateImageClip(frame, clip, hold ms)");
    const int frame = CheckInteger(lua, 1);
    const int clip = CheckInteger(lua, 2);
    // Example: (3, 1, 1500) passes frame 2, clip 0 and hold 1500; a frame or clip of 0 or less
    // passes -1, and a hold of 0 or less passes 0.
    const int hold = CheckInteger(lua, 3);
    CGameUI* ui = GameServices::GetGameUI();
    if (!ui)
        return 0;
    // Numbered from 1 in the scripts; a hold below 0 holds until clicked.
    ui->GetOverlay()->GetImageClips()->ActivateClip(frame > 0 ? frame - 1 : -1, clip > 0 ? clip - 1 : -1,
                                                    hold > 0 ? static_cast<unsigned int>(hold) : 0);
    return 0;
}

int CGameScriptSystem::QC_GetPlayMode(lua_State* lua)
{
    // Pushes 0, 1 or -1 from GetPlayMode and returns one result.
    lua_pushinteger(lua, GetPlayMode());
    return 1;
}

int CGameScriptSystem::QC_IsTutorialComplete(lua_State* lua)
{
    CheckArgumentCount(lua, lua_gettop(lua) == 1, "QC_IsTutorialComplete(tutorial)");
    const int index = CheckInteger(lua, 1);
    CGameStore* store = GameServices::GetStore();
    // False when there is no store.
    lua_pushboolean(lua, store && store->IsTutorialComplete(index));
    return 1;
}

int CGameScriptSystem::QC_SetTutorialComplete(lua_State* lua)
{
    CheckArgumentCount(lua, lua_gettop(lua) == 1, "QC_SetTutorialComplete(tutorial)");
    const int index = CheckInteger(lua, 1);
    if (index < 1 || index > TUTORIAL_LIMIT)
        return luaL_argerror(lua, 1, lua_pushfstring(lua, "tutorials are numbered 1 to %d", TUTORIAL_LIMIT));
    if (CGameStore* store = GameServices::GetStore())
    {
        // The save waits on the disk: the game's time, not the script's.
        CScriptLimits& limits = CScriptLimits::Of(lua);
        // The store call is bracketed by BeginGameCall and EndGameCall on the same limits object.
        limits.BeginGameCall(lua);
        store->AddTutorialComplete(index, true);
        limits.EndGameCall();
    }
    return 0;
}
