#include "Games/Wobbleton/scripts/CScriptSystem.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <lua.hpp>

#include "foundation/CPackages.h"
#include "Games/Wobbleton/core/CGameTimerManager.h"
#include "Games/Wobbleton/scripts/CScriptLibraries.h"
#include "platform/base/Utils/CAsciiBuffer.h"
#include "platform/base/Utils/CWideBuffer.h"
#include "platform/base/Windows/Fibers.h"

using QuorrelGames::qeArray;
using QuorrelGames::qeString;

// Lua raises errors with longjmp. Inside the QC_ functions every check that
// can raise one comes before the first object with a destructor, and the C++
// work that follows calls nothing of Lua that could raise; everything else
// runs inside lua_cpcall, lua_pcall or lua_resume, so no error crosses a C++
// frame or a fiber switch.

namespace
{
const int WAIT_ID_COUNT = 1000;
const int DEFAULT_PROGRESS_INTERVAL = 1000;

// A handler's thread, made in protected mode and held in the registry.
struct stHandlerThread
{
    lua_State* thread;
    int reference;
};

int NewHandlerThread(lua_State* lua)
{
    auto* handler = static_cast<stHandlerThread*>(lua_touserdata(lua, 1));
    handler->thread = lua_newthread(lua);
    handler->reference = luaL_ref(lua, LUA_REGISTRYINDEX);
    return 0;
}

stScriptName NameOf(const lua_Debug& frame)
{
    stScriptName name;
    name.Set(frame.short_src);
    return name;
}

// The script a function on top of the stack was loaded from; pops the
// function.
stScriptName ScriptOfFunction(lua_State* lua)
{
    lua_Debug frame;
    lua_getinfo(lua, ">S", &frame);
    return NameOf(frame);
}

// The script of the innermost Lua function on the thread's stack from level
// on, or empty.
stScriptName ScriptAt(lua_State* lua, int level)
{
    lua_Debug frame;
    for (; lua_getstack(lua, level, &frame); ++level)
    {
        lua_getinfo(lua, "S", &frame);
        if (std::strcmp(frame.what, "C") != 0)
            return NameOf(frame);
    }
    return stScriptName{};
}

// The script a coroutine about to start runs, for its stretch's name: one
// that has not started yet holds its function first. lua is the thread it is
// started from.
stScriptName ScriptOfCoroutine(lua_State* lua, lua_State* coroutine)
{
    if (lua_status(coroutine) == 0 && lua_isfunction(coroutine, 1))
    {
        lua_pushvalue(coroutine, 1);
        lua_xmove(coroutine, lua, 1);
        return ScriptOfFunction(lua);
    }
    return ScriptAt(coroutine, 0);
}

// Where the innermost Lua code on the thread's stack from level on runs, as
// Lua's own messages begin ("file:line: "), or empty.
std::string PlaceAt(lua_State* lua, int level)
{
    lua_Debug frame;
    for (; lua_getstack(lua, level, &frame); ++level)
    {
        lua_getinfo(lua, "Sl", &frame);
        if (frame.currentline > 0)
            return std::string(frame.short_src) + ":" + std::to_string(frame.currentline) + ": ";
    }
    return "";
}

struct stHandlerCall
{
    const char* name;
    const stHandlerArgument* arguments;
    int count;
    bool missing;
    CScriptSystem* system;
};

// A registry reference to let go of, in protected mode: with the scripts at
// their memory cap even that may need memory Lua is refused.
struct stReference
{
    int reference;
    bool collectFirst; // a full collection first makes room
};

int Unreference(lua_State* lua)
{
    const auto* held = static_cast<const stReference*>(lua_touserdata(lua, 1));
    if (held->collectFirst)
        lua_gc(lua, LUA_GCCOLLECT, 0);
    luaL_unref(lua, LUA_REGISTRYINDEX, held->reference);
    return 0;
}

struct stScriptFile
{
    const char* path;
    bool loaded;
    CScriptSystem* system;
};

// Lua's own words for a refused allocation; an error passed on by a
// coroutine or rethrown by a script keeps them but not its status.
const char* const LUA_MEMORY_ERROR = "not enough memory";
// Lua's words for C calls nested past its bound; raised where a C function
// calls Lua (tostring of a value whose __tostring calls tostring), they name
// no place either.
const char* const LUA_C_STACK_ERROR = "C stack overflow";

// An error value that names no place of its own.
bool IsWithoutPlace(lua_State* lua, int index)
{
    return lua_type(lua, index) != LUA_TSTRING || std::strcmp(lua_tostring(lua, index), LUA_C_STACK_ERROR) == 0;
}

// The error value on top of the stack, read without converting it.
const char* ErrorText(lua_State* lua)
{
    return lua_type(lua, -1) == LUA_TSTRING ? lua_tostring(lua, -1) : "(the error value is not a text)";
}

// Every call into Lua is protected; should one not be, say why Lua ends the
// process.
int OnPanic(lua_State* lua)
{
    std::fprintf(stderr, "Script error: unprotected error in a script call: %s\n", ErrorText(lua));
    return 0;
}
}

CScriptSystem* CScriptSystem::s_instance = nullptr;

CScriptSystem::CScriptSystem() : m_lua(nullptr), m_scriptCount(0) { m_waitIds.Reset(WAIT_ID_COUNT); }

CScriptSystem::~CScriptSystem() { Release(); }

bool CScriptSystem::Initialise()
{
    m_lua = m_limits.NewState();
    if (!m_lua)
        return false;
    lua_atpanic(m_lua, OnPanic);
    luaL_openlibs(m_lua);
    // No script runs on libraries that are not mended.
    if (!CScriptLimits::GuardLibraries(m_lua) || !CScriptLibraries::Guard(m_lua))
    {
        ReportError(m_lua, LUA_ERRMEM);
        Release();
        return false;
    }
    RegisterFunctions();
    PrepareScripts();
    LoadScripts();

    void* main = ConvertThreadToFiber(nullptr);
    if (!main)
        return false;
    m_fibers.SetMain(main);
    m_timers.SetOwner(this);
    DispatchEvent(SCRIPT_EVENT_INITIALISE, nullptr);
    s_instance = this;
    return true;
}

void CScriptSystem::Shutdown()
{
    m_timers.StopAll();
    Release();
}

// Fibers still waiting are dropped before the state their scripts run in.
void CScriptSystem::Release()
{
    if (s_instance == this)
        s_instance = nullptr;
    m_fibers.DeleteAll();
    m_putOff.clear();
    if (m_lua)
    {
        m_limits.BeginClosing(m_loaded);
        lua_close(m_lua);
        m_limits.End();
        m_lua = nullptr;
        m_loaded.clear();
    }
    if (m_fibers.GetMain())
    {
        ConvertFiberToThread();
        m_fibers.SetMain(nullptr);
    }
}

void CScriptSystem::Update(float)
{
    StartPutOff();
    // Coroutines started during the pass join it; a coroutine that waits for
    // one it started is left alone until that one ends.
    for (int i = 0; i < m_fibers.GetLiveCount();)
    {
        void* fiber = m_fibers.GetLive(i);
        if (m_fibers.IsFinished(fiber))
        {
            m_fibers.RemoveLiveAt(i);
            continue;
        }
        if (!m_fibers.IsBlocked(fiber))
        {
            // The coroutine names its script once it runs (Wait).
            m_limits.Begin("");
            SwitchToFiber(fiber);
            m_limits.End();
        }
        ++i;
    }
    m_fibers.DeleteFinished();
}

void CScriptSystem::DispatchEvent(int eventId, const DataParamsArray* params)
{
    if (!m_lua || !m_fibers.GetMain())
        return;
    stScriptEvent event{eventId, params, GetCurrentFiber(), m_lua, this};
    void* fiber = CreateFiber(0, EventFiber, &event);
    if (!fiber)
    {
        Report("a script event was dropped: no fiber could be made for it");
        return;
    }
    m_fibers.AddHandler(fiber);
    // The game hands the scripts a stretch of its own; an event a script
    // causes runs within the script's stretch. The handler names its script.
    const bool stretch = event.dispatcher == m_fibers.GetMain();
    if (stretch)
        m_limits.Begin("");
    SwitchToFiber(fiber);
    if (stretch)
        m_limits.End();
}

void CScriptSystem::EventFiber(void* parameter)
{
    const stScriptEvent event = *static_cast<const stScriptEvent*>(parameter);
    event.system->HandleEvent(event);
    event.system->m_fibers.AddFinished(GetCurrentFiber());
    SwitchToFiber(event.dispatcher);
}

void CScriptSystem::RegisterFunctions()
{
    if (!m_lua)
        return;
    RegisterFunction("QC_RunCoroutine", QC_RunCoroutine);
    RegisterFunction("QC_WaitForTimeout", QC_WaitForTimeout);
    RegisterFunction("QC_WaitForEvent", QC_WaitForEvent);
    RegisterFunction("QC_StartTimer", QC_StartTimer);
    RegisterFunction("QC_StopTimer", QC_StopTimer);
}

void CScriptSystem::RegisterFunction(const char* name, int (*function)(lua_State*))
{
    lua_pushcclosure(m_lua, function, 0);
    lua_setfield(m_lua, LUA_GLOBALSINDEX, name);
}

void CScriptSystem::PrepareScripts() {}

bool CScriptSystem::LoadScripts()
{
    if (!m_lua)
        return true;
    CPackages packages;
    IPackages* settings = packages.GetInterface();
    qeArray<qeString, const qeString&> entries;
    if (!settings || !settings->GetNumberedStringList(L"Scripts", L"script", entries))
        return true;
    const qeString base = settings->GetBasePath();
    std::vector<std::string> files;
    for (int i = 0; i < entries.GetSize(); ++i)
    {
        // Below the media folder, as every path of the settings.
        qeString path = entries[i];
        if (!base.IsEmpty())
            path.Format(L"%s/%s", static_cast<const wchar_t*>(base), static_cast<const wchar_t*>(entries[i]));
        files.emplace_back(QuorrelGames::CAsciiBuffer(path));
    }
    // require finds the game's own scripts: a module's file in the folder of
    // one of the files listed.
    std::string modules;
    for (const std::string& file : files)
    {
        const std::size_t slash = file.rfind('/');
        const std::string pattern = (slash == std::string::npos ? "" : file.substr(0, slash + 1)) + "?.lua";
        if ((";" + modules + ";").find(";" + pattern + ";") == std::string::npos)
            modules += (modules.empty() ? "" : ";") + pattern;
    }
    if (!CScriptLibraries::SetModulePath(m_lua, modules))
    {
        ReportError(m_lua, LUA_ERRMEM);
        return false;
    }
    for (const std::string& path : files)
    {
        const char* file = path.c_str();
        stScriptFile run{file, false, this};
        // Named before it loads: reading it takes memory the scripts may
        // have used up.
        const std::string source = std::string("@").append(file);
        m_limits.Begin(CScriptLibraries::ChunkName(source.c_str()).text);
        const int status = lua_cpcall(m_lua, RunFile, &run);
        // A file that ran at all may have left finalisers for the close.
        const stScriptName script = m_limits.GetScript();
        if (run.loaded && *script.text)
            m_loaded += (m_loaded.empty() ? "" : ", ") + std::string(script.text);
        m_limits.End();
        if (status != 0)
        {
            ReportError(m_lua, status);
            lua_settop(m_lua, 0);
            return false;
        }
        lua_settop(m_lua, 0);
        ++m_scriptCount;
    }
    return true;
}

void CScriptSystem::HandleEvent(const stScriptEvent& event)
{
    const int count = event.params ? event.params->GetSize() : 0;
    switch (event.id)
    {
    case SCRIPT_EVENT_INITIALISE:
        CallHandler("QS_OnInitialise", nullptr, 0);
        break;
    case SCRIPT_EVENT_TIMER_PROGRESS:
        if (count == 2)
        {
            const QuorrelGames::CAsciiBuffer name((*event.params)[0].text);
            const stHandlerArgument arguments[] = {{name, 0}, {nullptr, (*event.params)[1].value}};
            CallHandler("QS_OnScriptTimerProgress", arguments, 2);
        }
        break;
    case SCRIPT_EVENT_TIMER_COMPLETE:
        if (count == 1)
        {
            const QuorrelGames::CAsciiBuffer name((*event.params)[0].text);
            const stHandlerArgument arguments[] = {{name, 0}};
            CallHandler("QS_OnScriptTimerComplete", arguments, 1);
        }
        break;
    default:
        break;
    }
}

void CScriptSystem::OnScriptTimerProgress(const wchar_t* name, int remainingMs)
{
    if (!name || !*name)
        return;
    DataParamsArray params;
    params.Add(stDataParams(name));
    params.Add(stDataParams(remainingMs));
    DispatchEvent(SCRIPT_EVENT_TIMER_PROGRESS, &params);
}

void CScriptSystem::OnScriptTimerComplete(const wchar_t* name)
{
    if (!name || !*name)
        return;
    DataParamsArray params;
    params.Add(stDataParams(name));
    DispatchEvent(SCRIPT_EVENT_TIMER_COMPLETE, &params);
}

void CScriptSystem::CallHandler(const char* name, const stHandlerArgument* arguments, int count)
{
    if (!m_lua)
        return;
    // Each handler on a thread of its own: one that waits in a coroutine
    // does not stand in the way of later events.
    stHandlerThread handler{nullptr, LUA_NOREF};
    ++m_mainThreadWork;
    const int made = lua_cpcall(m_lua, NewHandlerThread, &handler);
    --m_mainThreadWork;
    if (made != 0)
    {
        // Only Lua's memory fails it, before any script runs: the message
        // names the handler.
        lua_pop(m_lua, 1);
        Report((std::string(name) + " was not called: " + CScriptLimits::GetMemoryMessage()).c_str());
        return;
    }
    m_limits.Watch(handler.thread);
    // An event a script causes runs inside the script's call, which goes on
    // after it.
    const stScriptName caller = m_limits.GetScript();
    lua_State* callerThread = m_limits.GetThread();
    m_limits.RunOn(handler.thread);
    stHandlerCall call{name, arguments, count, false, this};
    const int status = lua_cpcall(handler.thread, CallGlobal, &call);
    if (status != 0)
        ReportError(handler.thread, status);
    else if (call.missing && m_scriptCount > 0)
    {
        const std::string message = std::string("the scripts have no handler ") + name;
        Report(message.c_str());
    }
    // Once let go of, the thread may be collected: the allocator reads it no
    // more.
    m_limits.RunOn(callerThread);
    ReleaseReference(handler.reference);
    m_limits.Name(caller);
}

void CScriptSystem::Report(std::string_view message)
{
    const std::size_t digest = std::hash<std::string_view>()(message);
    if (!m_reported.insert(digest).second)
        return;
    m_reportOrder.push_back(digest);
    if (m_reportOrder.size() > REPORTS_KEPT)
    {
        m_reported.erase(m_reportOrder.front());
        m_reportOrder.pop_front();
    }
    // A script's text may hold what would steer the terminal. Written at
    // once: it may be megabytes long.
    std::string line = "Script error: ";
    line.reserve(line.size() + message.size() + 1);
    std::size_t plain = 0;
    for (std::size_t i = 0; i < message.size(); ++i)
    {
        const auto code = static_cast<unsigned char>(message[i]);
        if ((code >= 0x20 && code != 0x7f) || code == '\n' || code == '\t')
            continue;
        char escaped[8];
        std::snprintf(escaped, sizeof(escaped), "\\%03d", code);
        line.append(message.substr(plain, i - plain)).append(escaped);
        plain = i + 1;
    }
    line.append(message.substr(plain)).push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void CScriptSystem::ReportError(lua_State* lua, int status)
{
    if (IsWithoutPlace(lua, -1))
    {
        // Lua adds no place to an error that is not a text: the handler
        // noted it before the stack unwound; a coroutine's stays as it was.
        std::string place = m_errorPlace.empty() ? PlaceAt(lua, 0) : m_errorPlace;
        if (place.empty() && *m_limits.GetScript().text)
            place = std::string(m_limits.GetScript().text) + ": ";
        const std::string message =
            place + (lua_type(lua, -1) == LUA_TSTRING
                         ? std::string(lua_tostring(lua, -1))
                         : std::string("the error value is a ") + lua_typename(lua, lua_type(lua, -1)) + ", not a text");
        m_errorPlace.clear();
        Report(message.c_str());
        lua_pop(lua, 1);
        return;
    }
    m_errorPlace.clear();
    std::size_t length = 0;
    const char* text = lua_tolstring(lua, -1, &length);
    if (status == LUA_ERRMEM || std::strcmp(text, LUA_MEMORY_ERROR) == 0)
    {
        // Lua's words name no place; the allocator noted where it refused.
        std::string place = m_limits.GetRefusalPlace();
        if (place.empty() && *m_limits.GetScript().text)
            place = std::string(m_limits.GetScript().text) + ": ";
        Report((place + CScriptLimits::GetMemoryMessage()).c_str());
    }
    else
        Report(std::string_view(text, length));
    lua_pop(lua, 1);
}

// Runs in protected mode on the handler's thread.
int CScriptSystem::CallGlobal(lua_State* thread)
{
    auto* call = static_cast<stHandlerCall*>(lua_touserdata(thread, 1));
    lua_getfield(thread, LUA_GLOBALSINDEX, call->name);
    if (!lua_isfunction(thread, -1))
    {
        call->missing = true;
        return 0;
    }
    lua_pushvalue(thread, -1);
    CScriptLimits::Of(thread).Name(ScriptOfFunction(thread));
    for (int i = 0; i < call->count; ++i)
    {
        if (call->arguments[i].text)
            lua_pushstring(thread, call->arguments[i].text);
        else
            lua_pushinteger(thread, call->arguments[i].value);
    }
    call->system->Call(thread, call->count);
    return 0;
}

// Reads a script file and runs it, in protected mode: even reading one needs
// memory the scripts may have used up.
int CScriptSystem::RunFile(lua_State* lua)
{
    auto* file = static_cast<stScriptFile*>(lua_touserdata(lua, 1));
    CScriptLimits::Of(lua).RunOn(lua);
    if (CScriptLibraries::LoadFile(lua, file->path) != 0)
        lua_error(lua);
    file->loaded = true;
    file->system->Call(lua, 0);
    return 0;
}

void CScriptSystem::Call(lua_State* lua, int arguments)
{
    const int function = lua_gettop(lua) - arguments;
    lua_pushlightuserdata(lua, this);
    lua_pushcclosure(lua, OnError, 1);
    lua_insert(lua, function);
    if (lua_pcall(lua, arguments, 0, function) != 0)
        lua_error(lua);
    lua_pop(lua, 1);
}

// The message handler of the game's calls into the scripts: an error value
// that is not a text, or Lua's words for a C stack overflow, carries no
// place, so note it while the stack still holds it (from the function that
// raised it out). It takes no memory of
// Lua's, so the scripts' cap cannot fail it.
int CScriptSystem::OnError(lua_State* lua)
{
    if (IsWithoutPlace(lua, 1))
    {
        auto* system = static_cast<CScriptSystem*>(lua_touserdata(lua, lua_upvalueindex(1)));
        system->m_errorPlace = PlaceAt(lua, 1);
    }
    return 1;
}

// Outside a protected call an error would end the program; a reference that
// cannot be let go of even after a collection keeps its object until the
// state closes.
void CScriptSystem::ReleaseReference(int reference)
{
    for (bool collectFirst : {false, true})
    {
        stReference held{reference, collectFirst};
        ++m_mainThreadWork;
        const int status = lua_cpcall(m_lua, Unreference, &held);
        --m_mainThreadWork;
        if (status == 0)
            return;
        lua_pop(m_lua, 1);
    }
}

void CScriptSystem::CheckArgumentCount(lua_State* lua, bool allowed, const char* usage)
{
    if (!allowed)
        luaL_error(lua, "%s called with %d argument(s)", usage, lua_gettop(lua));
}

int CScriptSystem::CheckInteger(lua_State* lua, int index)
{
    const lua_Number number = luaL_checknumber(lua, index);
    if (!(number > INT_MIN))
        return number < 0 ? INT_MIN : 0; // NaN reads as 0
    if (number >= INT_MAX)
        return INT_MAX;
    return static_cast<int>(lua_tointeger(lua, index));
}

void CScriptSystem::StartCoroutine(lua_State* caller, lua_State* coroutine, int reference, const stScriptName& script,
                                   int depth)
{
    stCoroutine record{reference, coroutine, GetCurrentFiber(), depth, this};
    void* fiber = CreateFiber(0, CoroutineFiber, &record);
    if (!fiber)
    {
        ReleaseReference(reference);
        Report("QC_RunCoroutine: no fiber could be made for the coroutine");
        return;
    }
    // A coroutine that starts another waits for it outside the resume pass.
    const bool blocks = m_fibers.IsLive(record.caller);
    if (blocks)
        m_fibers.Block(record.caller);
    const stScriptName callerScript = m_limits.GetScript();
    m_limits.Name(script);
    SwitchToFiber(fiber);
    m_limits.RunOn(caller);
    m_limits.Name(callerScript);
    if (blocks)
        m_fibers.Unblock(record.caller);
}

void CScriptSystem::StartPutOff()
{
    if (m_putOff.empty())
        return;
    std::vector<int> putOff;
    putOff.swap(m_putOff);
    for (int reference : putOff)
    {
        lua_rawgeti(m_lua, LUA_REGISTRYINDEX, reference);
        lua_State* coroutine = lua_tothread(m_lua, -1);
        if (!CScriptLibraries::IsResumable(coroutine))
        {
            lua_pop(m_lua, 1);
            ReleaseReference(reference);
            Report("QC_RunCoroutine: a coroutine put off from a __gc finaliser was running or dead by its start");
            continue;
        }
        lua_pushvalue(m_lua, -1);
        lua_xmove(m_lua, coroutine, 1);
        const stScriptName script = ScriptOfCoroutine(m_lua, coroutine);
        lua_pop(m_lua, 1);
        m_limits.Begin("");
        StartCoroutine(nullptr, coroutine, reference, script, 1);
        m_limits.End();
    }
}

void CScriptSystem::CoroutineFiber(void* parameter)
{
    const stCoroutine coroutine = *static_cast<const stCoroutine*>(parameter);
    coroutine.system->ResumeCoroutine(coroutine);
    SwitchToFiber(coroutine.caller);
}

void CScriptSystem::ResumeCoroutine(const stCoroutine& coroutine)
{
    void* self = GetCurrentFiber();
    m_fibers.AddLive(self, coroutine.depth);
    // The coroutine's function gets the coroutine itself as its argument; a
    // body that yields is not resumed again.
    lua_State* thread = coroutine.coroutine;
    m_limits.Watch(thread);
    m_limits.RunOn(thread);
    const int status = lua_resume(thread, lua_gettop(thread) - 1);
    if (status == 0)
        lua_settop(thread, 0); // ended: nothing is left to run
    else if (status != LUA_YIELD)
        ReportError(thread, status);
    // Once let go of, the thread may be collected: the allocator reads it no
    // more.
    m_limits.RunOn(nullptr);
    ReleaseReference(coroutine.reference);
    m_fibers.AddFinished(self);
}

bool CScriptSystem::Wait(lua_State* lua, const char* function, const stScriptName& script)
{
    if (m_mainThreadWork > 0)
        return RefuseWait(lua, function, "does not wait in a __gc finaliser that the game's own work ran");
    if (!m_fibers.IsLive(GetCurrentFiber()))
        return RefuseWait(lua, function, "waits only inside a coroutine (QC_RunCoroutine)");
    SwitchToFiber(m_fibers.GetMain());
    m_limits.RunOn(lua);
    m_limits.Name(script);
    return true;
}

bool CScriptSystem::RefuseWait(lua_State* lua, const char* function, const char* why)
{
    luaL_where(lua, 1);
    lua_pushfstring(lua, "%s%s %s; here it returns at once", lua_tostring(lua, -1), function, why);
    Report(lua_tostring(lua, -1));
    lua_pop(lua, 2);
    return false;
}

bool CScriptSystem::StartTimer(const char* name, int durationMs, int intervalMs, int* id)
{
    stScriptTimer timer;
    timer.name = QuorrelGames::CWideBuffer(name);
    timer.duration = durationMs;
    timer.interval = intervalMs;
    return m_timers.Start(timer, id);
}

int CScriptSystem::QC_RunCoroutine(lua_State* lua)
{
    CheckArgumentCount(lua, lua_gettop(lua) == 1, "QC_RunCoroutine(coroutine)");
    lua_State* coroutine = lua_tothread(lua, 1);
    if (!coroutine)
        return luaL_typerror(lua, 1, "coroutine");
    if (!CScriptLibraries::IsResumable(coroutine))
        return luaL_argerror(lua, 1, "the coroutine is running or dead");
    CScriptSystem* system = s_instance;
    if (!system)
        return 0;
    CScriptLimits::Of(lua).CountCoroutine(lua);
    const int depth = system->m_fibers.GetDepth(GetCurrentFiber()) + 1;
    if (depth > CScriptLimits::COROUTINE_NESTING_LIMIT)
        return luaL_error(lua, "QC_RunCoroutine: coroutines may nest %d deep at most",
                          CScriptLimits::COROUTINE_NESTING_LIMIT);
    lua_pushvalue(lua, 1);
    const int reference = luaL_ref(lua, LUA_REGISTRYINDEX);
    if (system->m_mainThreadWork > 0)
    {
        system->m_putOff.push_back(reference);
        return 0;
    }
    lua_pushvalue(lua, 1);
    lua_xmove(lua, coroutine, 1);
    const stScriptName script = ScriptOfCoroutine(lua, coroutine);
    system->StartCoroutine(lua, coroutine, reference, script, depth);
    return 0;
}

int CScriptSystem::QC_WaitForTimeout(lua_State* lua)
{
    CheckArgumentCount(lua, lua_gettop(lua) == 1, "QC_WaitForTimeout(ms)");
    const int ms = CheckInteger(lua, 1);
    CScriptSystem* system = s_instance;
    if (!system)
        return 0;
    // On the game's clock: a wait stands still while the game is held.
    const std::uint32_t start = CGameTimerManager::GetTime();
    const stScriptName script = ScriptAt(lua, 1);
    while (static_cast<std::int64_t>(CGameTimerManager::GetTime() - start) < ms)
        if (!system->Wait(lua, "QC_WaitForTimeout", script))
            break;
    return 0;
}

int CScriptSystem::QC_WaitForEvent(lua_State* lua)
{
    CheckArgumentCount(lua, lua_gettop(lua) == 1, "QC_WaitForEvent(wait id)");
    const int id = CheckInteger(lua, 1);
    CScriptSystem* system = s_instance;
    if (!system)
        return 0;
    const stScriptName script = ScriptAt(lua, 1);
    while (system->m_waitIds.IsUsed(id))
        if (!system->Wait(lua, "QC_WaitForEvent", script))
            break;
    return 0;
}

int CScriptSystem::QC_StartTimer(lua_State* lua)
{
    const int count = lua_gettop(lua);
    CheckArgumentCount(lua, count >= 2, "QC_StartTimer(name, ms [, progress interval ms])");
    std::size_t length = 0;
    const char* name = luaL_checklstring(lua, 1, &length);
    if (length > CScriptTimers::NAME_LIMIT)
        luaL_argerror(lua, 1, lua_pushfstring(lua, "name longer than %d bytes", CScriptTimers::NAME_LIMIT));
    const int duration = CheckInteger(lua, 2);
    const int interval = count >= 3 && !lua_isnil(lua, 3) ? CheckInteger(lua, 3) : DEFAULT_PROGRESS_INTERVAL;
    CScriptSystem* system = s_instance;
    int id = -1;
    if (!system || !system->StartTimer(name, duration, interval, &id))
        return 0;
    lua_pushinteger(lua, id);
    return 1;
}

int CScriptSystem::QC_StopTimer(lua_State* lua)
{
    CheckArgumentCount(lua, lua_gettop(lua) == 1, "QC_StopTimer(timer id)");
    const int id = CheckInteger(lua, 1);
    if (CScriptSystem* system = s_instance)
        system->m_timers.Stop(id);
    return 0;
}
