#include "Games/Wobbleton/scripts/CScriptLimits.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <lua.hpp>

#include "platform/base/Windows/TickCount.h"

namespace
{
// What the scripts are called in a message when nothing names them.
const char* const UNNAMED = "the scripts";

// The watchdog knows only that the hook has not looked: not what the script
// is doing.
void ReportStretch(std::FILE* out, const char* script)
{
    std::fprintf(out, "%s: the script ran for %d s where the game cannot stop it; the game ends",
                 *script ? script : UNNAMED, CScriptLimits::HANG_LIMIT_MS / 1000);
}

void ReportClosing(std::FILE* out, const char* scripts)
{
    std::fprintf(out, "%s: a __gc finaliser ran for %d s while the scripts closed; the game ends",
                 *scripts ? scripts : UNNAMED, CScriptLimits::HANG_LIMIT_MS / 1000);
}
}

void stScriptName::Set(const char* script)
{
    const std::size_t length = strnlen(script, sizeof(text) - 1);
    std::memcpy(text, script, length);
    text[length] = '\0';
}

const char* CScriptLimits::GetMemoryMessage()
{
    static const std::string s_message =
        "not enough memory: the scripts may hold " + std::to_string(MEMORY_LIMIT / (1024 * 1024)) + " MB at most";
    return s_message.c_str();
}

CScriptLimits::CScriptLimits()
    : m_memoryUsed(0), m_memoryPeak(0), m_instructionsLeft(INSTRUCTION_BUDGET), m_running(false), m_closing(false),
      m_start(0), m_gameCallStart(0), m_spent(LIMIT_NONE), m_script{}, m_thread(nullptr), m_refusalPlace{},
      m_watchdog(std::chrono::milliseconds(HANG_LIMIT_MS), HANG_EXIT_STATUS)
{
}

CScriptLimits& CScriptLimits::Of(lua_State* thread)
{
    void* userData = nullptr;
    lua_getallocf(thread, &userData);
    return *static_cast<CScriptLimits*>(userData);
}

lua_State* CScriptLimits::NewState()
{
    lua_State* lua = lua_newstate(Allocate, this);
    if (!lua)
        return nullptr;
    if (lua_cpcall(lua, MakeLastFinaliser, nullptr) != 0)
    {
        lua_close(lua);
        return nullptr;
    }
    Watch(lua);
    return lua;
}

// A userdata the registry holds until the state closes, whose finaliser is
// the first made and so the last called.
int CScriptLimits::MakeLastFinaliser(lua_State* lua)
{
    lua_newuserdata(lua, 1);
    lua_newtable(lua);
    lua_pushcfunction(lua, OnLastFinaliser);
    lua_setfield(lua, -2, "__gc");
    lua_setmetatable(lua, -2);
    luaL_ref(lua, LUA_REGISTRYINDEX);
    return 0;
}

int CScriptLimits::OnLastFinaliser(lua_State* lua)
{
    CScriptLimits& limits = Of(lua);
    if (limits.m_closing)
        limits.m_watchdog.Disarm();
    return 0;
}

// Every return is looked at too: a C function that took the time is
// blamed on the line that called it, not on a later one the count reaches.
void CScriptLimits::Watch(lua_State* thread) const
{
    lua_sethook(thread, OnCount, LUA_MASKCOUNT | LUA_MASKRET, HOOK_INTERVAL);
}

void CScriptLimits::Begin(const char* script)
{
    m_instructionsLeft = INSTRUCTION_BUDGET;
    m_spent = LIMIT_NONE;
    m_start = GetRealTickCount();
    m_running = true;
    m_script.Set(script);
    m_thread = nullptr;
    m_refusalPlace[0] = '\0';
    m_watchdog.Arm(m_script.text, sizeof(m_script.text), ReportStretch);
}

void CScriptLimits::Name(const stScriptName& script)
{
    if (!*script.text || std::strcmp(script.text, m_script.text) == 0)
        return;
    m_script = script;
    if (m_running)
        m_watchdog.Rename(m_script.text, sizeof(m_script.text));
}

void CScriptLimits::End()
{
    m_running = false;
    m_closing = false;
    m_thread = nullptr;
    m_watchdog.Disarm();
}

void CScriptLimits::BeginGameCall(lua_State* thread)
{
    Look(thread, 1, GAME_CALL_COST);
    m_gameCallStart = GetRealTickCount();
    m_watchdog.Pause();
}

void CScriptLimits::EndGameCall()
{
    m_watchdog.Resume();
    m_start += GetRealTickCount() - m_gameCallStart;
}

void CScriptLimits::BeginClosing(const std::string& scripts)
{
    m_closing = true;
    m_watchdog.Arm(scripts.c_str(), scripts.size() + 1, ReportClosing);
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
    {
        limits->NoteRefusal();
        return nullptr;
    }
    void* grown = std::realloc(block, newSize);
    if (!grown)
    {
        limits->NoteRefusal();
        return nullptr;
    }
    limits->m_memoryUsed = limits->m_memoryUsed - oldSize + newSize;
    if (limits->m_memoryUsed > limits->m_memoryPeak)
        limits->m_memoryPeak = limits->m_memoryUsed;
    return grown;
}

// Inside Lua's allocator, on the game's thread: reading where a thread
// stands allocates nothing, and the place is written into room of its own.
void CScriptLimits::NoteRefusal()
{
    m_refusalPlace[0] = '\0';
    if (!m_thread)
        return;
    lua_Debug frame;
    for (int level = 0; lua_getstack(m_thread, level, &frame); ++level)
    {
        lua_getinfo(m_thread, "Sl", &frame);
        if (frame.currentline > 0)
        {
            std::snprintf(m_refusalPlace, sizeof(m_refusalPlace), "%s:%d: ", frame.short_src, frame.currentline);
            return;
        }
    }
}

void CScriptLimits::OnCount(lua_State* thread, lua_Debug* frame)
{
    CScriptLimits& limits = Of(thread);
    if (frame->event != LUA_HOOKCOUNT)
    {
        // A return: only the time is looked at, at the innermost line, which
        // for a C function is the line that called it.
        if (frame->event != LUA_HOOKRET || limits.IsSpent() || !limits.m_running ||
            GetRealTickCount() - limits.m_start < limits.m_timeLimitMs)
            return;
        int level = 0;
        lua_Debug caller;
        while (lua_getstack(thread, level, &caller) && lua_getinfo(thread, "l", &caller) && caller.currentline <= 0)
            ++level;
        limits.Look(thread, level, 0);
        return;
    }
    if (!limits.IsSpent() && lua_gethookcount(thread) != HOOK_INTERVAL)
    {
        // A thread still looking closely from an earlier stretch.
        limits.m_watchdog.Beat();
        limits.Watch(thread);
        return;
    }
    limits.Look(thread, 0, HOOK_INTERVAL);
}

void CScriptLimits::CountCoroutine(lua_State* thread) { Look(thread, 1, COROUTINE_START_COST); }

// Once a limit is reached the hook looks at every instruction, so a script
// that catches the error with pcall cannot loop on: the next instruction
// outside the pcall raises it again.
void CScriptLimits::Look(lua_State* thread, int level, long instructions)
{
    m_watchdog.Beat();
    if (!IsSpent())
    {
        m_instructionsLeft -= instructions;
        if (m_instructionsLeft <= 0)
            m_spent = LIMIT_INSTRUCTIONS;
        else if (m_running && GetRealTickCount() - m_start >= m_timeLimitMs)
            m_spent = LIMIT_TIME;
        else
            return;
    }
    lua_sethook(thread, OnCount, LUA_MASKCOUNT, 1);
    luaL_where(thread, level);
    if (m_spent == LIMIT_TIME)
        lua_pushfstring(thread, "%sthe script ran for %d s without handing the frame back to the game",
                        lua_tostring(thread, -1), static_cast<int>(m_timeLimitMs / 1000));
    else
        lua_pushfstring(thread, "%sthe script ran %d instructions without handing the frame back to the game",
                        lua_tostring(thread, -1), static_cast<int>(INSTRUCTION_BUDGET));
    lua_error(thread);
}

bool CScriptLimits::GuardLibraries(lua_State* lua)
{
    return lua_cpcall(lua, ReplaceXpcall, nullptr) == 0;
}

int CScriptLimits::ReplaceXpcall(lua_State* lua)
{
    lua_pushcfunction(lua, GuardedXpcall);
    lua_setfield(lua, LUA_GLOBALSINDEX, "xpcall");
    return 0;
}

// xpcall(f, handler) as Lua's own, but the handler is called through
// OnGuardedError.
int CScriptLimits::GuardedXpcall(lua_State* lua)
{
    luaL_checkany(lua, 2);
    lua_settop(lua, 2);
    lua_pushcclosure(lua, OnGuardedError, 1); // the handler as its upvalue
    lua_insert(lua, 1);
    const int status = lua_pcall(lua, 0, LUA_MULTRET, 1);
    lua_pushboolean(lua, status == 0);
    lua_replace(lua, 1);
    return lua_gettop(lua);
}

// A reached limit is raised from the hook, where Lua runs the handler with
// the hooks off: nothing could stop a handler that does not end. The error
// goes on as it is.
int CScriptLimits::OnGuardedError(lua_State* lua)
{
    if (Of(lua).IsSpent())
        return 1;
    lua_pushvalue(lua, lua_upvalueindex(1));
    lua_insert(lua, 1);
    lua_call(lua, lua_gettop(lua) - 1, 1);
    return 1;
}
