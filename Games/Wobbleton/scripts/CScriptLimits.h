#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Games/Wobbleton/scripts/CScriptWatchdog.h"

struct lua_State;
struct lua_Debug;

// A script as Lua names it in its messages (the short source of a function).
// Plain characters: it may lie on the stack of a fiber that is dropped
// without being unwound.
struct stScriptName
{
    char text[64];

    // As much of script as fits; a plain copy, as it is made every frame.
    void Set(const char* script);
};

// What the scripts may take of the game: memory, through the Lua state's own
// allocator, which refuses past a cap; and time, for each stretch the game
// hands to the scripts (a file run at load, an event dispatched, a waiting
// coroutine resumed), both as an instruction budget and as a budget of real
// time, looked at by a hook on every Lua thread the scripts run on and at
// every coroutine a script starts; the time is looked at on every return too,
// so a C function that took it is blamed on the line that called it. Either
// raises an ordinary script error, so a runaway script ends where it ran and
// the game goes on; once one is reached, every further instruction of the
// stretch raises it again, and xpcall no longer calls the script's handler
// (which Lua would run with the hooks off). Time the game spends working for a script (a save it asked
// for) is the game's, not the script's; each such call counts as
// instructions instead, so a stretch that keeps calling the game still ends.
//
// Lua runs some code where no hook can reach it: its finalisers (__gc) and
// the handler of an error raised from a hook run with the hooks off, and its
// own C functions run uncounted. A stretch that stays out of the hook's reach
// for the hang limit is ended by the watchdog: one script error, and the
// process ends with HANG_EXIT_STATUS.
class CScriptLimits
{
public:
    // Bytes every object of the Lua state together may hold.
    static constexpr std::size_t MEMORY_LIMIT = 64u * 1024u * 1024u;
    // Lua instructions one stretch may run; the game's handlers need a few
    // hundred, a loop that never ends reaches it in a fraction of a second.
    static constexpr long INSTRUCTION_BUDGET = 20000000;
    // Real milliseconds one stretch may take, whatever the game's clock does
    // (it stands still within a frame of a fixed frame time): for few
    // instructions that take long each (strings that Lua is slow to make).
    static constexpr std::uint32_t TIME_LIMIT_MS = 2000;
    // Instructions between two looks of the hook: few enough that slow
    // instructions are noticed soon after the time is up.
    static constexpr int HOOK_INTERVAL = 100;
    // Instructions each coroutine a script starts counts for: Lua counts on
    // each thread apart, so what a coroutine runs before its count comes
    // round would go uncounted, and its thread and fiber cost far more than
    // an instruction. A stretch may start a thousand.
    static constexpr long COROUTINE_START_COST = INSTRUCTION_BUDGET / 1000;
    // How deep coroutines may nest, each started by the one before with
    // QC_RunCoroutine and waiting for it on a fiber of its own: far deeper
    // than a script needs, far below what the fibers' stacks would take.
    static constexpr int COROUTINE_NESTING_LIMIT = 100;
    // Instructions each call into the game's own work (a save) counts for:
    // its time is the game's, so only the count bounds how many a stretch
    // makes. A stretch may make a hundred; the game's scripts make one.
    static constexpr long GAME_CALL_COST = INSTRUCTION_BUDGET / 100;
    // Real milliseconds a stretch may run where the hook cannot reach it
    // before the watchdog ends the process, and the exit status then. Well
    // past the time limit, which the hook enforces wherever it reaches.
    static constexpr int HANG_LIMIT_MS = 6000;
    static constexpr int HANG_EXIT_STATUS = 3;

    CScriptLimits();
    CScriptLimits(const CScriptLimits&) = delete;
    CScriptLimits& operator=(const CScriptLimits&) = delete;

    // A Lua state that allocates through these limits and counts on its main
    // thread (threads made from it inherit the hook); null when Lua cannot
    // make one. The limits must outlive it.
    lua_State* NewState();
    // After the standard libraries are open: xpcall that leaves a reached
    // limit to the game. False (and a message on the stack) when Lua had no
    // memory for it.
    static bool GuardLibraries(lua_State* lua);
    // Counts on a thread of the state (a handler's thread, a coroutine).
    void Watch(lua_State* thread) const;
    // A coroutine starts (QC_RunCoroutine, called by the script at level 1
    // of thread): it counts as COROUTINE_START_COST instructions, and the
    // time is looked at. Raises the limit's error at the script's line once
    // one is reached.
    void CountCoroutine(lua_State* thread);

    // A stretch begins: the whole budget again, the time starts and the
    // watchdog looks on. script names what runs, for the watchdog's message.
    void Begin(const char* script);
    // The stretch runs another script now (a handler, a coroutine); empty
    // keeps the name it has.
    void Name(const stScriptName& script);
    // The script the stretch runs, as named; empty before any is.
    stScriptName GetScript() const { return m_script; }
    // The stretch runs on thread now, which the game holds until it runs on
    // another (null: none of the scripts'): where refused memory was asked
    // for is read from it.
    void RunOn(lua_State* thread) { m_thread = thread; }
    lua_State* GetThread() const { return m_thread; }
    // The game works for the script that runs (a save it asked for, called
    // by the script at level 1 of thread): the call counts as GAME_CALL_COST
    // instructions, and raises the limit's error at the script's line once
    // one is reached; else the time limit and the watchdog leave the time
    // until EndGameCall out. Nothing the game does then may call the scripts.
    void BeginGameCall(lua_State* thread);
    void EndGameCall();
    // The stretch has handed the frame back to the game.
    void End();
    // The state closes: its finalisers run, with the hooks off; only the
    // watchdog bounds them, up to the last, which NewState made first (Lua
    // calls them newest first). Freeing the rest is Lua's own work and ends.
    // scripts names the scripts loaded.
    void BeginClosing(const std::string& scripts);
    // The real-time limit of a stretch is TIME_LIMIT_MS; a test that means
    // another limit widens it, so that a busy machine never meets it first.
    void SetTimeLimit(std::uint32_t ms) { m_timeLimitMs = ms; }
    // A limit was reached in this stretch.
    bool IsSpent() const { return m_spent != LIMIT_NONE; }

    std::size_t GetMemoryUsed() const { return m_memoryUsed; }
    std::size_t GetMemoryPeak() const { return m_memoryPeak; }

    // What a script error says when memory was refused: Lua's own words do
    // not name the cap.
    static const char* GetMemoryMessage();
    // Where the script ran when this stretch was last refused memory, as
    // Lua's messages begin ("file:line: "); empty when no script line was
    // running.
    const char* GetRefusalPlace() const { return m_refusalPlace; }
    // The limits of the state a thread belongs to.
    static CScriptLimits& Of(lua_State* thread);

private:
    enum eLimit
    {
        LIMIT_NONE,
        LIMIT_INSTRUCTIONS,
        LIMIT_TIME,
    };

    static void* Allocate(void* limits, void* block, std::size_t oldSize, std::size_t newSize);
    // Notes where the thread the stretch runs on stands.
    void NoteRefusal();
    static void OnCount(lua_State* thread, lua_Debug* frame);
    // A look at the stretch, of the script at level of thread, after so
    // many instructions: raises the limit's error once one is reached.
    void Look(lua_State* thread, int level, long instructions);
    static int GuardedXpcall(lua_State* lua);
    static int OnGuardedError(lua_State* lua);
    static int ReplaceXpcall(lua_State* lua);
    static int MakeLastFinaliser(lua_State* lua);
    static int OnLastFinaliser(lua_State* lua);

    std::size_t m_memoryUsed;
    std::size_t m_memoryPeak;
    long m_instructionsLeft;
    bool m_running; // inside a stretch
    bool m_closing;
    // When the stretch began, by the real clock, moved on by the game's calls.
    std::uint32_t m_start;
    std::uint32_t m_timeLimitMs = TIME_LIMIT_MS;
    std::uint32_t m_gameCallStart;
    eLimit m_spent;
    stScriptName m_script;
    lua_State* m_thread;
    char m_refusalPlace[sizeof(stScriptName::text) + 16];
    CScriptWatchdog m_watchdog;
};
