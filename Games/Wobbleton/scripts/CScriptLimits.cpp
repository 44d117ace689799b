#include "Games/Wobbleton/scripts/CScriptLimits.h"

#include <cstdlib>
#include <string>

#include <lua.hpp>

const char* CScriptLimits::GetMemoryMessage()
{
    static const std::string s_message =
        "not enough memory: the scripts may hold " + std::to_string(MEMORY_LIMIT / (1024 * 1024)) + " MB at most";
    return s_message.c_str();
}

CScriptLimits::CScriptLimits() : m_memoryUsed(0), m_memoryPeak(0), m_instructionsLeft(INSTRUCTION_BUDGET) {}

lua_State* CScriptLimits::NewState()
{
    lua_State* lua = lua_newstate(Allocate, this);
    if (lua)
        Watch(lua);
    return lua;
}

void CScriptLimits::Watch(lua_State* thread) const
{
    lua_sethook(thread, OnCount, LUA_MASKCOUNT, HOOK_INTERVAL);
}

// Lua's contract: a size of 0 frees, anything else (re)allocates; a refused
// (re)allocation returns null and leaves the block as it was. Shrinking never
// fails, so Lua can always give memory back.
void* CScriptLimits::Allocate(void* userData, void* block, std::size_t oldSize, std::size_t newSize)
{
    auto* limits = static_cast<CScriptLimits*>(userData);
    if (!block)
        oldSize = 0;
    if (newSize == 0)
    {
        std::free(block);
        limits->m_memoryUsed -= oldSize;
        return nullptr;
    }
    if (newSize > oldSize && newSize - oldSize > MEMORY_LIMIT - limits->m_memoryUsed)
        return nullptr;
    void* grown = std::realloc(block, newSize);
    if (!grown)
        return nullptr;
    limits->m_memoryUsed = limits->m_memoryUsed - oldSize + newSize;
    if (limits->m_memoryUsed > limits->m_memoryPeak)
        limits->m_memoryPeak = limits->m_memoryUsed;
    return grown;
}

// Once the budget is spent the hook looks at every instruction, so a script
// that catches the error with pcall cannot loop on: the next instruction
// outside the pcall raises it again.
void CScriptLimits::OnCount(lua_State* thread, lua_Debug*)
{
    void* userData = nullptr;
    lua_getallocf(thread, &userData);
    auto* limits = static_cast<CScriptLimits*>(userData);
    if (limits->m_instructionsLeft > 0)
    {
        if (lua_gethookcount(thread) != HOOK_INTERVAL)
        {
            // A thread still looking closely from an earlier stretch.
            limits->Watch(thread);
            return;
        }
        limits->m_instructionsLeft -= HOOK_INTERVAL;
        if (limits->m_instructionsLeft > 0)
            return;
    }
    lua_sethook(thread, OnCount, LUA_MASKCOUNT, 1);
    luaL_where(thread, 0);
    lua_pushfstring(thread, "%sthe script ran %d instructions without handing the frame back to the game",
                    lua_tostring(thread, -1), static_cast<int>(INSTRUCTION_BUDGET));
    lua_error(thread);
}
