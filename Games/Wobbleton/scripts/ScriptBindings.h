#pragma once

#include "platform/base/Utils/tagPOINT3D.h"

struct lua_State;
struct luaL_Reg;

// What the script object bindings share. A binding object lives in Lua as a
// full userdata that holds it; the userdata's metatable, named after the
// binding's class ("ScriptEntity", "ScriptEffect", "ScriptCamera"), carries
// the class's methods and deletes the object with the userdata. Scripts call
// the methods with a colon: entity:Show(true).

// Makes object a Lua object of the class with the methods, under the script
// global name, in protected mode; Lua owns it from then on and deletes it
// with destroy. False (the object deleted) when Lua has no memory for it.
bool ExposeScriptObject(lua_State* lua, const char* global, void* object, void (*destroy)(void*), const char* className,
                        const luaL_Reg* methods);

// For the methods' C functions; the checks raise a script error with a
// message, so they come before any object that needs destroying.
// The object the method is called on (argument 1); never null.
void* CheckScriptObject(lua_State* lua, const char* className);
// The arguments after the object.
int GetMethodArgumentCount(lua_State* lua);
// Unless allowed: the wrong number of arguments for usage.
void CheckMethodArgumentCount(lua_State* lua, bool allowed, const char* usage);
float CheckFloat(lua_State* lua, int index);
// Three numbers from index on.
QuorrelGames::tagPOINT3D CheckPoint(lua_State* lua, int index);
// A boolean, strictly.
bool CheckFlag(lua_State* lua, int index);
// Pushes the text as UTF-8, built in Lua's own buffer (null pushes "").
void PushText(lua_State* lua, const wchar_t* text);
