#pragma once

#include "platform/base/Utils/tagPOINT3D.h"

class CEffect;
struct lua_State;
struct luaL_Reg;

// A script's effect object, of the Lua class "ScriptEffect": an effect of the
// effect registry, by its id (-1 for none). Nothing happens while no live
// effect has the id.
class CScriptEffect
{
public:
    explicit CScriptEffect(int effectId);

    void Start(bool flag);
    void Stop(bool flag);
    void Move(const QuorrelGames::tagPOINT3D* position);
    void Rotate(const QuorrelGames::tagPOINT3D* angles);
    int GetID() const { return m_id; }

    static const char* const CLASS_NAME;
    static const luaL_Reg* GetMethods();
    // Makes a new object of the effect id the script global name, owned by
    // Lua; false when Lua has no memory for it.
    static bool Expose(lua_State* lua, const char* global, int effectId);

private:
    CEffect* Find() const;

    int m_id;
};
