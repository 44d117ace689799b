/*
 * Puts C++ objects into Lua as full userdata. Each class name has one metatable, which carries the
 * methods table as __index and a __gc that calls the object's destroy function. ExposeScriptObject
 * runs Expose under lua_cpcall, so a Lua error during set-up returns as a code and does not unwind
 * through C++. Ownership passes to Lua only once the userdata has its metatable; if anything fails
 * before that, the object is deleted on the C++ side. Method C functions then read the receiver
 * with CheckScriptObject and their arguments with the Check helpers, which raise Lua errors, and
 * PushText returns wide strings to scripts as UTF-8.
 */
#include "Games/Wobbleton/scripts/ScriptBindings.h"

#include <cfloat>

#include <lua.hpp>

using QuorrelGames::tagPOINT3D;

namespace
{
// The userdata of a binding object.
struct stScriptObject
{
    // Null until Expose stores the object, and again after __gc has destroyed it;
    // CheckScriptObject raises an error on null.
    void* object;
    void (*destroy)(void*);
};

// The class's __gc, with the class's metatable as its upvalue: a script may
// call it with any value, which is left alone unless it is an object of the
// class.
int DeleteScriptObject(lua_State* lua)
{
    auto* held = static_cast<stScriptObject*>(lua_touserdata(lua, 1));
    // Comparing with the upvalue rejects any other value, including a userdata of another class
    // whose memory is not an stScriptObject.
    if (!held || !lua_getmetatable(lua, 1) || !lua_rawequal(lua, -1, lua_upvalueindex(1)))
        return 0;
    if (held->object)
    {
        held->destroy(held->object);
        // Cleared so that a repeated call on the same userdata does not destroy the object twice.
        held->object = nullptr;
    }
    return 0;
}

struct stExposure
{
    const char* global;
    void* object;
    void (*destroy)(void*);
    const char* className;
    const luaL_Reg* methods;
    bool owned; // Lua holds the object: its collection deletes it
};

// Runs in protected mode. The userdata takes the object only once it has its
// metatable, so that whatever fails before leaves the object to the caller.
int Expose(lua_State* lua)
{
    auto* exposure = static_cast<stExposure*>(lua_touserdata(lua, 1));
    auto* held = static_cast<stScriptObject*>(lua_newuserdata(lua, sizeof(stScriptObject)));
    held->object = nullptr;
    held->destroy = exposure->destroy;
    // The metatable is built only on the class's first exposure. Later calls with the same
    // className reuse the registry's table and do not read methods.
    if (luaL_newmetatable(lua, exposure->className))
    {
        lua_newtable(lua);
        luaL_register(lua, nullptr, exposure->methods);
        lua_setfield(lua, -2, "__index");
        // The metatable itself becomes the __gc closure's upvalue, which DeleteScriptObject
        // compares against.
        lua_pushvalue(lua, -1);
        lua_pushcclosure(lua, DeleteScriptObject, 1);
        lua_setfield(lua, -2, "__gc");
    }
    lua_setmetatable(lua, -2);
    held->object = exposure->object;
    // From here on the userdata owns the object. If lua_setfield then raises, the collector's __gc
    // deletes the object, so ExposeScriptObject must not.
    exposure->owned = true;
    lua_setfield(lua, LUA_GLOBALSINDEX, exposure->global);
    return 0;
}
}

bool ExposeScriptObject(lua_State* lua, const char* global, void* object, void (*destroy)(void*), const char* className,
                        const luaL_Reg* methods)
{
    if (!object)
        return false;
    stExposure exposure{global, object, destroy, className, methods, false};
    // On error lua_cpcall returns nonzero and leaves the error message on the stack; the pop below
    // removes it.
    if (!lua || !global || lua_cpcall(lua, Expose, &exposure) != 0)
    {
        if (lua)
            lua_pop(lua, 1);
        // Once Expose has handed the object over, the userdata's __gc deletes it; deleting it here
        // as well would free it twice.
        if (!exposure.owned)
            destroy(object);
        return false;
    }
    return true;
}

void* CheckScriptObject(lua_State* lua, const char* className)
{
    // Raises a Lua error unless argument 1 is a userdata whose metatable is this class's registry
    // metatable.
    auto* held = static_cast<stScriptObject*>(luaL_checkudata(lua, 1, className));
    if (!held->object)
        luaL_error(lua, "the %s is gone", className);
    return held->object;
}

// Argument 1 is the receiver, so entity:Show(true) has a stack of 2 and gives 1.
int GetMethodArgumentCount(lua_State* lua) { return lua_gettop(lua) - 1; }

void CheckMethodArgumentCount(lua_State* lua, bool allowed, const char* usage)
{
    if (!allowed)
        luaL_error(lua, "%s called with %d argument(s)", usage, GetMethodArgumentCount(lua));
}

float CheckFloat(lua_State* lua, int index)
{
    const lua_Number number = luaL_checknumber(lua, index);
    // A NaN is the only value unequal to itself, and it reads as 0.
    if (number != number)
        return 0.0f;
    // Clamping keeps the double-to-float conversion in range: 1e39 gives FLT_MAX.
    if (number > FLT_MAX)
        return FLT_MAX;
    if (number < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(number);
}

tagPOINT3D CheckPoint(lua_State* lua, int index)
{
    tagPOINT3D point;
    point.x = CheckFloat(lua, index);
    point.y = CheckFloat(lua, index + 1);
    point.z = CheckFloat(lua, index + 2);
    return point;
}

bool CheckFlag(lua_State* lua, int index)
{
    // Any non-boolean raises an error, so 0, 1 and nil are refused.
    luaL_checktype(lua, index, LUA_TBOOLEAN);
    return lua_toboolean(lua, index) != 0;
}

void PushText(lua_State* lua, const wchar_t* text)
{
    luaL_Buffer buffer;
    luaL_buffinit(lua, &buffer);
    // A null text ends the loop at once, so the result is an empty string.
    for (; text && *text; ++text)
    {
        char32_t c = static_cast<char32_t>(*text);
        // Values past U+10FFFF have no UTF-8 form and become U+FFFD.
        if (c > 0x10FFFF)
            c = 0xFFFD;
        // The sequence length is chosen by range. For example, U+00E9 gives C3 A9 and U+20AC gives
        // E2 82 AC.
        if (c < 0x80)
            luaL_addchar(&buffer, static_cast<char>(c));
        else if (c < 0x800)
        {
            luaL_addchar(&buffer, static_cast<char>(0xC0 | (c >> 6)));
            luaL_addchar(&buffer, static_cast<char>(0x80 | (c & 0x3F)));
        }
        else if (c < 0x10000)
        {
            luaL_addchar(&buffer, static_cast<char>(0xE0 | (c >> 12)));
            luaL_addchar(&buffer, static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            luaL_addchar(&buffer, static_cast<char>(0x80 | (c & 0x3F)));
        }
        else
        {
            luaL_addchar(&buffer, static_cast<char>(0xF0 | (c >> 18)));
            luaL_addchar(&buffer, static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            luaL_addchar(&buffer, static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            luaL_addchar(&buffer, static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    luaL_pushresult(&buffer);
}
