/*
 * Gives Lua scripts a "ScriptEffect" object that holds only an effect id and looks the effect up
 * in the registry each time it acts, so the calls do nothing once no effect has the id. The Lua
 * functions check the object and argument count, read arguments from slot 2 on and call the C++
 * methods. Start and Stop take an optional flag, and GetID returns the id as an integer.
 */
#include "Games/Wobbleton/scripts/CScriptEffect.h"

#include <lua.hpp>

#include "Games/Wobbleton/core/CEffect.h"
#include "Games/Wobbleton/core/CEffectRegistry.h"
#include "Games/Wobbleton/scripts/ScriptBindings.h"

using QuorrelGames::tagPOINT3D;

const char* const CScriptEffect::CLASS_NAME = "ScriptEffect";

CScriptEffect::CScriptEffect(int effectId) : m_id(effectId) {}

// An id of -1 gives null without querying the registry; any other id is looked up anew on every
// call.
CEffect* CScriptEffect::Find() const { return m_id == -1 ? nullptr : CEffectRegistry::GetInstance()->FindEffect(m_id); }

void CScriptEffect::Start(bool flag)
{
    // The lookup only gates the call: the registry is then asked to start the effect by its id,
    // not through the pointer that was found.
    if (Find())
        CEffectRegistry::GetInstance()->StartEffect(m_id, flag);
}

void CScriptEffect::Stop(bool flag)
{
    if (Find())
        CEffectRegistry::GetInstance()->StopEffect(m_id, flag);
}

void CScriptEffect::Move(const tagPOINT3D* position)
{
    if (CEffect* effect = Find())
        effect->Move(position);
}

void CScriptEffect::Rotate(const tagPOINT3D* angles)
{
    if (CEffect* effect = Find())
        effect->SetRotation(angles);
}

namespace
{
CScriptEffect* Self(lua_State* lua)
{
    return static_cast<CScriptEffect*>(CheckScriptObject(lua, CScriptEffect::CLASS_NAME));
}

// An optional flag, false when absent.
bool OptionalFlag(lua_State* lua, const char* usage)
{
    const int count = GetMethodArgumentCount(lua);
    CheckMethodArgumentCount(lua, count <= 1, usage);
    // The && keeps CheckFlag from reading slot 2 when no argument was given, so Start() passes
    // false and Start(true) passes the flag.
    return count == 1 && CheckFlag(lua, 2);
}

int Start(lua_State* lua)
{
    CScriptEffect* self = Self(lua);
    self->Start(OptionalFlag(lua, "ScriptEffect:Start([flag])"));
    return 0;
}

int Stop(lua_State* lua)
{
    CScriptEffect* self = Self(lua);
    self->Stop(OptionalFlag(lua, "ScriptEffect:Stop([flag])"));
    return 0;
}

int Move(lua_State* lua)
{
    CScriptEffect* self = Self(lua);
    CheckMethodArgumentCount(lua, GetMethodArgumentCount(lua) == 3, "ScriptEffect:Move(x, y, z)");
    const tagPOINT3D position = CheckPoint(lua, 2);
    self->Move(&position);
    return 0;
}

int Rotate(lua_State* lua)
{
    CScriptEffect* self = Self(lua);
    CheckMethodArgumentCount(lua, GetMethodArgumentCount(lua) == 3, "ScriptEffect:Rotate(x, y, z)");
    const tagPOINT3D angles = CheckPoint(lua, 2);
    self->Rotate(&angles);
    return 0;
}

int GetID(lua_State* lua)
{
    CScriptEffect* self = Self(lua);
    CheckMethodArgumentCount(lua, GetMethodArgumentCount(lua) == 0, "ScriptEffect:GetID()");
    // The id is pushed even when it is -1 or no live effect has it.
    lua_pushinteger(lua, self->GetID());
    return 1;
}

const luaL_Reg METHODS[] = {
    {"Start", Start}, {"Stop", Stop}, {"Move", Move}, {"Rotate", Rotate}, {"GetID", GetID}, {nullptr, nullptr},
};

void DeleteEffectObject(void* object) { delete static_cast<CScriptEffect*>(object); }
}

const luaL_Reg* CScriptEffect::GetMethods() { return METHODS; }

bool CScriptEffect::Expose(lua_State* lua, const char* global, int effectId)
{
    return ExposeScriptObject(lua, global, new CScriptEffect(effectId), DeleteEffectObject, CLASS_NAME, METHODS);
}
