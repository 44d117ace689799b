/*
 * Gives Lua scripts a "ScriptCamera" object whose four setters pass their value to the camera
 * system of whichever level is current at the moment of the call. Each Lua function takes the
 * object from slot 1, checks the argument count, reads the arguments from slot 2 on and calls the
 * matching C++ method. Expose creates the object and registers it with the method table and its
 * deleter.
 */
#include "Games/Wobbleton/scripts/CScriptCamera.h"

#include <lua.hpp>

#include "Games/Wobbleton/core/CGame.h"
#include "Games/Wobbleton/core/CGameLevel.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/scripts/ScriptBindings.h"

using QuorrelGames::tagPOINT3D;

const char* const CScriptCamera::CLASS_NAME = "ScriptCamera";

// The camera system is looked up on every call rather than stored, so a level change between calls
// is picked up. It is null when no level is current, and each setter then does nothing.
CCameraSystem* CScriptCamera::GetCameraSystem()
{
    CGameLevel* level = GameServices::GetCurrentLevel();
    return level ? level->GetCameraSystem() : nullptr;
}

void CScriptCamera::TrackAttachedEntity(bool tracking)
{
    if (CCameraSystem* camera = GetCameraSystem())
        camera->SetTracking(tracking);
}

void CScriptCamera::SetTargetNodeOffset(const tagPOINT3D* offset)
{
    if (CCameraSystem* camera = GetCameraSystem())
        camera->SetTargetNodeOffset(offset);
}

void CScriptCamera::SetFollowNodeOffset(const tagPOINT3D* offset)
{
    if (CCameraSystem* camera = GetCameraSystem())
        camera->SetFollowNodeOffset(offset);
}

void CScriptCamera::SetTightness(float tightness)
{
    if (CCameraSystem* camera = GetCameraSystem())
        camera->SetTightness(tightness);
}

namespace
{
CScriptCamera* Self(lua_State* lua)
{
    return static_cast<CScriptCamera*>(CheckScriptObject(lua, CScriptCamera::CLASS_NAME));
}

int TrackAttachedEntity(lua_State* lua)
{
    CScriptCamera* self = Self(lua);
    // The count leaves out the object itself, so TrackAttachedEntity(true) counts 1 and its flag
    // sits in slot 2.
    CheckMethodArgumentCount(lua, GetMethodArgumentCount(lua) == 1, "ScriptCamera:TrackAttachedEntity(tracking)");
    self->TrackAttachedEntity(CheckFlag(lua, 2));
    return 0;
}

int SetTargetNodeOffset(lua_State* lua)
{
    CScriptCamera* self = Self(lua);
    CheckMethodArgumentCount(lua, GetMethodArgumentCount(lua) == 3, "ScriptCamera:SetTargetNodeOffset(x, y, z)");
    // CheckPoint reads three numbers from slot 2 on. For SetTargetNodeOffset(1, 2, 3) the stack
    // holds the object in slot 1 and x, y, z in slots 2, 3 and 4.
    const tagPOINT3D offset = CheckPoint(lua, 2);
    self->SetTargetNodeOffset(&offset);
    return 0;
}

int SetFollowNodeOffset(lua_State* lua)
{
    CScriptCamera* self = Self(lua);
    CheckMethodArgumentCount(lua, GetMethodArgumentCount(lua) == 3, "ScriptCamera:SetFollowNodeOffset(x, y, z)");
    const tagPOINT3D offset = CheckPoint(lua, 2);
    self->SetFollowNodeOffset(&offset);
    return 0;
}

int SetTightness(lua_State* lua)
{
    CScriptCamera* self = Self(lua);
    CheckMethodArgumentCount(lua, GetMethodArgumentCount(lua) == 1, "ScriptCamera:SetTightness(tightness)");
    self->SetTightness(CheckFloat(lua, 2));
    return 0;
}

const luaL_Reg METHODS[] = {
    {"TrackAttachedEntity", TrackAttachedEntity},
    {"SetTargetNodeOffset", SetTargetNodeOffset},
    {"SetFollowNodeOffset", SetFollowNodeOffset},
    {"SetTightness", SetTightness},
    {nullptr, nullptr},
};

// This is the deleter given to ExposeScriptObject along with the object; the cast restores the
// type that Expose created with new.
void DeleteCameraObject(void* object) { delete static_cast<CScriptCamera*>(object); }
}

const luaL_Reg* CScriptCamera::GetMethods() { return METHODS; }

bool CScriptCamera::Expose(lua_State* lua, const char* global)
{
    return ExposeScriptObject(lua, global, new CScriptCamera, DeleteCameraObject, CLASS_NAME, METHODS);
}
