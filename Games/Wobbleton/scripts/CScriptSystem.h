#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "Games/Wobbleton/core/CIdPool.h"
#include "Games/Wobbleton/core/stDataParams.h"
#include "Games/Wobbleton/scripts/CScriptFibers.h"
#include "Games/Wobbleton/scripts/CScriptLimits.h"
#include "Games/Wobbleton/scripts/CScriptTimers.h"

struct lua_State;
class CScriptSystem;

// The script events every script system knows; the game adds its own.
enum
{
    SCRIPT_EVENT_INITIALISE = 1,
    SCRIPT_EVENT_TIMER_PROGRESS = 2,
    SCRIPT_EVENT_TIMER_COMPLETE = 3,
};

// What the fiber of one script event is handed.
struct stScriptEvent
{
    int id;
    const DataParamsArray* params; // read at the start of the handling; may be null
    void* dispatcher;              // the fiber that dispatched the event
    lua_State* lua;
    CScriptSystem* system;
};

// One argument of a script handler: a text when text is set, else the value.
struct stHandlerArgument
{
    const char* text;
    int value;
};

// The game's Lua scripts: one Lua state, the script files named in the
// settings, handlers (QS_ functions) called when something happens in the
// game, and global QC_ functions for the scripts. Each script event runs on
// a fiber of its own, and so does each coroutine a script starts with
// QC_RunCoroutine; a coroutine that waits hands the thread back to the game
// until the next frame resumes it. Lua errors never leave the protected
// calls at the fiber boundaries: a failing handler or coroutine is reported
// on stderr and the game goes on. So is a script that runs too long or asks
// for too much memory (CScriptLimits).
class CScriptSystem
{
public:
    // How many different script errors the game remembers as reported.
    static constexpr std::size_t REPORTS_KEPT = 1000;

    CScriptSystem();
    virtual ~CScriptSystem();
    CScriptSystem(const CScriptSystem&) = delete;
    CScriptSystem& operator=(const CScriptSystem&) = delete;

    // Makes the Lua state, registers the functions, loads the scripts, turns
    // the thread into the main fiber and runs QS_OnInitialise; false when the
    // state or the main fiber cannot be had.
    virtual bool Initialise();
    // Stops the script timers, drops every script fiber, closes the Lua state
    // and gives the thread back.
    virtual void Shutdown();
    // Resumes every waiting coroutine once, then deletes the fibers that
    // have ended. Runs on the main fiber; dt is not used.
    virtual void Update(float dt);
    // Handles the event on a fiber of its own; returns when the handler has
    // ended or waits for a coroutine that waits. Nothing happens outside
    // Initialise and Shutdown.
    virtual void DispatchEvent(int eventId, const DataParamsArray* params);
    virtual void RegisterFunctions();
    // Called after RegisterFunctions, before the scripts load.
    virtual void PrepareScripts();
    // Calls the handler of the event (1 to 3 here).
    virtual void HandleEvent(const stScriptEvent& event);
    virtual void OnScriptTimerProgress(const wchar_t* name, int remainingMs);
    virtual void OnScriptTimerComplete(const wchar_t* name);

    // Runs the files of the list "Scripts"/"script" in order, up to the
    // first that fails; false when one failed.
    bool LoadScripts();

    // The script system the QC_ functions act on: from the end of Initialise
    // to Shutdown, else null.
    static CScriptSystem* GetInstance() { return s_instance; }
    lua_State* GetLuaState() const { return m_lua; }
    CScriptFibers& GetFibers() { return m_fibers; }
    CScriptTimers& GetTimers() { return m_timers; }
    // The ids QC_WaitForEvent waits on while they are in use.
    CIdPool& GetWaitIds() { return m_waitIds; }
    const CScriptLimits& GetLimits() const { return m_limits; }
    CScriptLimits& GetLimits() { return m_limits; }

    // For the script functions and objects; each raises a script error with
    // a message, so they come before any object that needs destroying.
    // Unless allowed: the wrong number of arguments for usage.
    static void CheckArgumentCount(lua_State* lua, bool allowed, const char* usage);
    // The number at index as an int (clamped to the int range).
    static int CheckInteger(lua_State* lua, int index);

protected:
    // Calls the global function name with the arguments on a Lua thread of
    // its own, protected; an error or a missing handler is reported.
    void CallHandler(const char* name, const stHandlerArgument* arguments, int count);
    void RegisterFunction(const char* name, int (*function)(lua_State*));
    // Writes a script error on stderr, its control characters escaped but
    // for line breaks and tabs; a message written among the last
    // REPORTS_KEPT different ones is not written again.
    void Report(std::string_view message);
    // Reports the error a protected call into Lua ended with (status not 0)
    // and pops it.
    void ReportError(lua_State* lua, int status);
    // Lets go of a reference in the Lua registry.
    void ReleaseReference(int reference);

private:
    struct stCoroutine
    {
        int reference; // holds the coroutine in the registry while it runs
        lua_State* coroutine;
        void* caller;
        int depth; // how deep it nests (CScriptFibers::AddLive)
        CScriptSystem* system;
    };

    static void EventFiber(void* parameter);
    static void CoroutineFiber(void* parameter);
    // Started by the script running on caller; script: the script the
    // coroutine's function comes from.
    void StartCoroutine(lua_State* caller, lua_State* coroutine, int reference, const stScriptName& script,
                        int depth);
    // Starts the coroutines put off while the game worked on the main state,
    // as the game's own; runs on the main fiber.
    void StartPutOff();
    void ResumeCoroutine(const stCoroutine& coroutine);
    // One step of a wait: back to the main fiber until the next frame, and
    // on as script (where the wait was called). Only a coroutine can wait;
    // anywhere else the wait is refused with a message (false).
    bool Wait(lua_State* lua, const char* function, const stScriptName& script);
    // Tells at the script's line why function does not wait; false.
    bool RefuseWait(lua_State* lua, const char* function, const char* why);
    bool StartTimer(const char* name, int durationMs, int intervalMs, int* id);
    void Release();

    static int RunFile(lua_State* lua);
    static int CallGlobal(lua_State* thread);
    // Calls the function under the arguments on top of the stack, with
    // OnError as its message handler; an error goes on as it was raised.
    void Call(lua_State* lua, int arguments);
    static int OnError(lua_State* lua);

    static int QC_RunCoroutine(lua_State* lua);
    static int QC_WaitForTimeout(lua_State* lua);
    static int QC_WaitForEvent(lua_State* lua);
    static int QC_StartTimer(lua_State* lua);
    static int QC_StopTimer(lua_State* lua);

    // The game's own work on the Lua state's main thread (making a handler's
    // thread, letting go of a reference) runs whatever __gc finalisers Lua
    // collects there. A fiber that waited inside would leave its frames on
    // that thread while other fibers go on using it: while the count is not
    // 0, a wait returns at once and a coroutine started is put off, by its
    // registry reference, to the next resume pass.
    int m_mainThreadWork = 0;
    std::vector<int> m_putOff;
    CScriptFibers m_fibers;
    CIdPool m_waitIds;
    // Before the Lua state, which allocates through it until it is closed.
    CScriptLimits m_limits;
    CScriptTimers m_timers;
    lua_State* m_lua;
    // Script files loaded; a missing handler is worth a word only when there
    // are scripts.
    int m_scriptCount;
    // The scripts of the files that ran, for a message while the state
    // closes.
    std::string m_loaded;
    // Where the error a call into the scripts ended with was raised, when
    // Lua's message does not say (OnError).
    std::string m_errorPlace;
    // What was reported, each message by a digest only: a script may raise
    // a text of megabytes each frame, each of its own.
    std::unordered_set<std::size_t> m_reported;
    std::deque<std::size_t> m_reportOrder;

    static CScriptSystem* s_instance;
};
