#pragma once

#include <cstddef>

struct lua_State;
struct lua_Debug;

// What the scripts may take of the game: memory, through the Lua state's own
// allocator, which refuses past a cap; and time, as an instruction budget
// for each stretch the game hands to the scripts (a file run at load, an
// event dispatched, a waiting coroutine resumed), counted by a hook on every
// Lua thread the scripts run on. Either raises an ordinary script error, so
// a runaway script ends where it ran and the game goes on.
class CScriptLimits
{
public:
    // Bytes every object of the Lua state together may hold.
    static constexpr std::size_t MEMORY_LIMIT = 64u * 1024u * 1024u;
    // Lua instructions one stretch may run; the game's handlers need a few
    // hundred, a loop that never ends reaches it in a fraction of a second.
    static constexpr long INSTRUCTION_BUDGET = 20000000;
    // Instructions between two looks of the hook.
    static constexpr int HOOK_INTERVAL = 1000;

    CScriptLimits();
    CScriptLimits(const CScriptLimits&) = delete;
    CScriptLimits& operator=(const CScriptLimits&) = delete;

    // A Lua state that allocates through these limits and counts on its main
    // thread (threads made from it inherit the hook); null when Lua cannot
    // make one. The limits must outlive it.
    lua_State* NewState();
    // Counts on a thread of the state (a handler's thread, a coroutine).
    void Watch(lua_State* thread) const;
    // A new stretch: the whole budget again.
    void Renew() { m_instructionsLeft = INSTRUCTION_BUDGET; }

    std::size_t GetMemoryUsed() const { return m_memoryUsed; }
    std::size_t GetMemoryPeak() const { return m_memoryPeak; }

    // What a script error says when memory was refused: Lua's own words do
    // not name the cap.
    static const char* GetMemoryMessage();

private:
    static void* Allocate(void* limits, void* block, std::size_t oldSize, std::size_t newSize);
    static void OnCount(lua_State* thread, lua_Debug* frame);

    std::size_t m_memoryUsed;
    std::size_t m_memoryPeak;
    long m_instructionsLeft;
};
