#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <malloc.h>
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count of the heap, which its runtime exports.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "Games/Wobbleton/scripts/CScriptLimits.h"
#include "Games/Wobbleton/scripts/CScriptSystem.h"
#include "Games/Wobbleton/scripts/CScriptTimers.h"
#include "tests/Games/Wobbleton/scripts/ScriptFixture.h"

namespace
{
using Lines = std::vector<std::string>;
using testing::HasSubstr;

class ScriptLimitsTest : public CScriptFixture
{
protected:
    void TearDown() override
    {
        m_system.reset();
        CGameTimerManager::DestroyInstance();
        CScriptFixture::TearDown();
    }

    // A script system of its own for each start: each reports an error once
    // in its life. A test of another limit than the stretch's real time
    // gives that one WIDE_TIME_LIMIT_MS.
    void Start(const std::vector<std::string>& chunks, std::uint32_t timeLimitMs = CScriptLimits::TIME_LIMIT_MS)
    {
        m_system.reset();
        CGameTimerManager::DestroyInstance();
        m_system = std::make_unique<CTestScriptSystem>();
        System().GetLimits().SetTimeLimit(timeLimitMs);
        Scripts(chunks);
        ASSERT_TRUE(System().Initialise());
        PrimeTimers();
        System().Update(0);
    }

    CTestScriptSystem& System() { return *m_system; }
    void Frame(int ms) { CScriptFixture::Frame(System(), ms); }
    Lines Trace() { return CScriptFixture::Trace(System()); }

    // Every script fiber has gone.
    void ExpectNoFibers()
    {
        EXPECT_EQ(System().GetFibers().GetLiveCount(), 0);
        EXPECT_EQ(System().GetFibers().GetHandlerCount(), 0);
        EXPECT_EQ(System().GetFibers().GetFinishedCount(), 0);
    }

    std::unique_ptr<CTestScriptSystem> m_system;
};

// The process's largest resident size since the last reset, in bytes.
long PeakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6)) * 1024;
    return -1;
}

// From now on the peak counts from the present size.
bool ResetPeakResident()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return static_cast<bool>(clear.flush());
}

// Bytes the process's heap holds now, as the allocator counts them (the
// sanitizers' quarantine, which holds what was let go of, aside).
std::size_t HeapBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
#endif
}

// Bytes the heap holds beyond the scripts' own memory, signed: between two
// readings the heap may shrink as well as grow.
long long HeapBytesBeyond(const CScriptLimits& limits)
{
    return static_cast<long long>(HeapBytes()) - static_cast<long long>(limits.GetMemoryUsed());
}

// A handler the game goes on calling after a script went wrong.
const char* const GOES_ON = "function QS_OnScriptTimerComplete(name) log('goes on', name) end\n";

// takes(): a C function that takes real time past the stretch's limit and
// far from the watchdog's bound.
int TakeTheStretchsTime(lua_State* lua)
{
    const std::uint32_t start = GetRealTickCount();
    while (GetRealTickCount() - start < CScriptLimits::TIME_LIMIT_MS + 250)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    lua_pushliteral(lua, "");
    return 1;
}

std::string Budget(int numerator, int denominator)
{
    return std::to_string(CScriptLimits::INSTRUCTION_BUDGET / denominator * numerator);
}
}

// A loop that never ends, wherever it runs, is stopped after the budget of
// its stretch: one script error that names its line, and the game goes on
// calling the scripts.
TEST_F(ScriptLimitsTest, AnEndlessLoopBecomesOneScriptError)
{
    struct stCase
    {
        const char* name;
        std::vector<std::string> chunks;
        int events;    // QS_OnTest dispatched this often
        int frames;    // then frames of 100 ms
        Lines trace;   // what the scripts logged
        int file;      // where the error points: the script file (from 0) and line
        int line;
    };
    const std::string budget = std::to_string(CScriptLimits::INSTRUCTION_BUDGET);
    const stCase cases[] = {
        {"at load", {GOES_ON, "log('loading')\nwhile true do end", "log('never loaded')"}, 0, 0, {"loading"}, 1, 2},
        {"in a handler",
         {GOES_ON, "function QS_OnTest()\n log('handler')\n while true do end\nend"},
         2,
         0,
         {"handler", "handler"},
         1,
         3},
        {"in a coroutine",
         {GOES_ON, "function QS_OnTest()\n QC_RunCoroutine(coroutine.create(function()\n while true do end\n end))\n"
                   " log('the handler goes on')\nend"},
         1,
         0,
         {"the handler goes on"},
         1,
         3},
        {"in a coroutine resumed by a frame",
         {GOES_ON, "function QS_OnTest()\n QC_RunCoroutine(coroutine.create(function()\n QC_WaitForTimeout(100)\n"
                   " log('resumed')\n while true do end\n end))\n log('the handler goes on')\nend"},
         1,
         1,
         {"resumed", "the handler goes on"},
         1,
         5},
        {"in a coroutine of Lua's own",
         {GOES_ON, "function QS_OnTest()\n local c = coroutine.wrap(function()\n while true do end\n end)\n"
                   " c()\n log('never')\nend"},
         1,
         0,
         {},
         1,
         3},
        // Caught, the error comes again at the catcher's next instruction.
        {"caught by pcall",
         {GOES_ON, "function QS_OnTest()\n while true do pcall(function() while true do end end) end\nend"},
         1,
         0,
         {},
         1,
         2},
    };
    for (const stCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        testing::internal::CaptureStderr();
        Start(test.chunks);
        for (int i = 0; i < test.events; ++i)
            System().Test();
        for (int i = 0; i < test.frames; ++i)
            Frame(100);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Trace(), test.trace);
        EXPECT_THAT(errors, testing::StartsWith("Script error: "));
        EXPECT_THAT(errors, testing::EndsWith(At(test.file, test.line) + "the script ran " + budget +
                                              " instructions without handing the frame back to the game\n"));
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;

        System().OnScriptTimerComplete(L"afterwards");
        EXPECT_EQ(Trace(), Lines({"goes on afterwards"}));
        System().Update(0);
        ExpectNoFibers();
    }
}

// The budget is for one stretch: every event, every file and every frame
// that resumes a coroutine has all of it again.
TEST_F(ScriptLimitsTest, EachStretchHasTheWholeBudget)
{
    const std::string most = Budget(3, 5);
    Start({"for i = 1, " + most + " do end\nlog('first file')", "for i = 1, " + most + " do end\nlog('second file')",
           "function QS_OnTest()\n"
           " for i = 1, " + most + " do end\n"
           " log('handler')\n"
           " QC_RunCoroutine(coroutine.create(function()\n"
           "  for frame = 1, 3 do\n"
           "   QC_WaitForTimeout(16)\n"
           "   for i = 1, " + most + " do end\n"
           "   log('frame', frame)\n"
           "  end\n"
           " end))\n"
           "end"});
    testing::internal::CaptureStderr();
    EXPECT_EQ(Trace(), Lines({"first file", "second file"}));
    System().Test();
    System().Test();
    EXPECT_EQ(Trace(), Lines({"handler", "handler"}));
    for (int frame = 0; frame < 3; ++frame)
        Frame(16);
    EXPECT_EQ(Trace(), Lines({"frame 1", "frame 1", "frame 2", "frame 2", "frame 3", "frame 3"}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Within the limits the game's xpcall answers as Lua's own: true and every
// result of the function, or false and what the handler made of the error.
TEST_F(ScriptLimitsTest, XpcallGivesTheStatusAndTheResultsAsLuasOwn)
{
    Start({"function QS_OnTest()\n"
           " log(xpcall(function() return 'one', 2, nil end, function() return 'handled' end))\n"
           " log(select('#', xpcall(function() return 'one', 2, nil end, print)))\n"
           " log(xpcall(function() error('broken', 0) end, function(m) return 'handled ' .. m end))\n"
           " log(xpcall(function() error({}) end, function(m) return type(m), 'dropped' end))\n"
           "end"});
    testing::internal::CaptureStderr();
    System().Test();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(Trace(), Lines({"true one 2 nil", "4", "false handled broken", "false table"}));
}

// A script that allocates without end is refused at the cap: one script
// error that names the line, the memory it held comes back, and the process
// never grows far past the cap.
TEST_F(ScriptLimitsTest, ARunawayAllocationStopsAtTheCap)
{
    // Four times the cap in strings of about 64 kB, all held, each made by
    // one copy (Lua's string.rep adds a byte at a time) and of a length of
    // its own (Lua hashes a long string by a few of its bytes and its length,
    // and compares it whole with each it confuses it with): few instructions
    // and little time, far from the stretch's limits even on a busy machine.
    const std::string count = std::to_string(4 * CScriptLimits::MEMORY_LIMIT / 65536);
    const std::string hoard = "local t = {} local x = 'x' for i = 1, 16 do x = x .. x end\n"
                              " for i = 1, " + count + " do t[i] = x:sub(i) end\n";
    struct stCase
    {
        const char* name;
        std::vector<std::string> chunks;
        Lines trace;
        std::string errors; // as a regular expression
    };
    // The cap less some 64 kB, held while the handler runs.
    const std::string held = " local held = {} local x = 'x' for i = 1, 16 do x = x .. x end\n"
                             " pcall(function() for i = 1, " + count + " do held[i] = x:sub(i) end end)\n";
    const std::string memory = "not enough memory: the scripts may hold " +
                               std::to_string(CScriptLimits::MEMORY_LIMIT / (1024 * 1024)) + " MB at most\n";
    const auto refusedAt = [&](int line) { return "Script error: [^\n]*" + At(1, line) + memory; };
    const stCase cases[] = {
        {"at load",
         {GOES_ON + std::string("function QS_OnTest() end"), "log('loading')\n" + hoard + "log('never')"},
         {"loading"},
         refusedAt(3)},
        {"in a handler", {GOES_ON, "function QS_OnTest()\n" + hoard + " log('never')\nend"}, {}, refusedAt(3)},
        // The first handler ever leaves the scripts a few bytes short of the
        // cap when the system lets go of its thread: the next has none.
        {"in the initialise handler, in small steps",
         {GOES_ON + std::string("function QS_OnTest() end"),
          "function QS_OnInitialise()\n" + held + " local chain = nil\n while true do chain = {chain} end\nend"},
         {},
         refusedAt(5) + "Script error: QS_OnTest was not called: " + memory},
        {"in a coroutine",
         {GOES_ON, "function QS_OnTest()\n QC_RunCoroutine(coroutine.create(function()\n" + hoard +
                       " end))\n log('the handler goes on')\nend"},
         {"the handler goes on"},
         refusedAt(4)},
        {"in a coroutine resumed by a frame",
         {GOES_ON, "function QS_OnTest()\n QC_RunCoroutine(coroutine.create(function()\n QC_WaitForTimeout(50)\n" +
                       hoard + " end))\nend"},
         {},
         refusedAt(5)},
        {"in a handler, after a coroutine it started",
         {GOES_ON,
          "function QS_OnTest()\n QC_RunCoroutine(coroutine.create(function() end))\n" + hoard + " log('never')\nend"},
         {},
         refusedAt(4)},
    };
    for (const stCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        ASSERT_TRUE(ResetPeakResident());
        const long before = PeakResidentBytes();
        testing::internal::CaptureStderr();
        Start(test.chunks, WIDE_TIME_LIMIT_MS);
        System().Test();
        Frame(100);
        const std::string errors = testing::internal::GetCapturedStderr();
        const long grown = PeakResidentBytes() - before;
        EXPECT_EQ(Trace(), test.trace);
        EXPECT_THAT(errors, testing::MatchesRegex(test.errors));
        EXPECT_LE(System().GetLimits().GetMemoryPeak(), CScriptLimits::MEMORY_LIMIT);
        // The margin holds what the allocator keeps beside the blocks Lua
        // asked for (the sanitizers' red zones and quarantine among them).
        EXPECT_LT(grown, static_cast<long>(CScriptLimits::MEMORY_LIMIT) * 3) << grown / (1024 * 1024) << " MB";

        lua_gc(System().GetLuaState(), LUA_GCCOLLECT, 0);
        EXPECT_LT(System().GetLimits().GetMemoryUsed(), CScriptLimits::MEMORY_LIMIT / 16);
        System().OnScriptTimerComplete(L"afterwards");
        EXPECT_EQ(Trace(), Lines({"goes on afterwards"}));
    }
}

// Lua grows a block in place (a table's array part, a string buffer) through
// the allocator: the growth counts as a new block would, a growth past the
// cap is refused and leaves the block as it was, and the count stays the sum
// of the blocks held.
TEST(ScriptMemoryCapTest, AResizedBlockCountsItsGrowthAgainstTheCap)
{
    CScriptLimits limits;
    lua_State* lua = limits.NewState();
    ASSERT_NE(lua, nullptr);
    void* userData = nullptr;
    const lua_Alloc allocate = lua_getallocf(lua, &userData);
    const std::size_t own = limits.GetMemoryUsed();
    // Ballast that leaves 4 kB of room, 1 kB of it taken by the block.
    const std::size_t ballastSize = CScriptLimits::MEMORY_LIMIT - own - 4096;
    void* ballast = allocate(userData, nullptr, 0, ballastSize);
    ASSERT_NE(ballast, nullptr);
    std::size_t size = 1024;
    void* block = allocate(userData, nullptr, 0, size);
    ASSERT_NE(block, nullptr);
    std::memset(block, 'x', size);

    const struct
    {
        const char* what;
        std::size_t newSize;
        bool granted;
    } steps[] = {
        {"grown one byte past the cap", 4097, false},
        {"grown far past the cap", CScriptLimits::MEMORY_LIMIT, false},
        {"grown up to the cap", 4096, true},
        {"grown at the cap", 4097, false},
        {"shrunk", 512, true},
        {"grown again within the cap", 2048, true},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        void* resized = allocate(userData, block, size, step.newSize);
        EXPECT_EQ(resized != nullptr, step.granted);
        if (resized)
        {
            EXPECT_EQ(static_cast<char*>(resized)[std::min(size, step.newSize) - 1], 'x') << "the content moves along";
            block = resized;
            size = step.newSize;
            std::memset(block, 'x', size);
        }
        EXPECT_EQ(limits.GetMemoryUsed(), own + ballastSize + size);
        EXPECT_LE(limits.GetMemoryPeak(), CScriptLimits::MEMORY_LIMIT);
    }
    allocate(userData, block, size, 0);
    allocate(userData, ballast, ballastSize, 0);
    EXPECT_EQ(limits.GetMemoryUsed(), own);
    lua_close(lua);
    EXPECT_EQ(limits.GetMemoryUsed(), 0u) << "every block given back";
}

// The same seen from a script: near the cap, a table's array part and the
// Lua stack of a deep recursion, which Lua grows by resizing, are refused at
// the cap.
TEST(ScriptMemoryCapTest, AScriptGrowingATableOrItsStackNearTheCapIsRefused)
{
    const struct
    {
        const char* what;
        const char* script;
        std::size_t room;
    } cases[] = {
        {"a table", "local t = {}\nfor i = 1, 4000000 do t[i] = i end", 2 * 1024 * 1024},
        // 64 kB of stack are reached long before Lua's own bound on nested calls.
        {"a recursion", "local function deeper(n) return deeper(n + 1) + 1 end\ndeeper(1)", 64 * 1024},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CScriptLimits limits;
        lua_State* lua = limits.NewState();
        ASSERT_NE(lua, nullptr);
        luaL_openlibs(lua);
        void* userData = nullptr;
        const lua_Alloc allocate = lua_getallocf(lua, &userData);
        const std::size_t ballastSize = CScriptLimits::MEMORY_LIMIT - limits.GetMemoryUsed() - c.room;
        void* ballast = allocate(userData, nullptr, 0, ballastSize);
        ASSERT_NE(ballast, nullptr);

        ASSERT_EQ(luaL_loadstring(lua, c.script), 0);
        EXPECT_EQ(lua_pcall(lua, 0, 0, 0), LUA_ERRMEM);
        EXPECT_LE(limits.GetMemoryPeak(), CScriptLimits::MEMORY_LIMIT);

        allocate(userData, ballast, ballastSize, 0);
        lua_close(lua);
        EXPECT_EQ(limits.GetMemoryUsed(), 0u) << "the count is the sum of the blocks held";
    }
}

// A script file may keep all the memory the scripts may hold and end well;
// the next file then cannot even be read, which is one script error, and
// the game starts.
TEST_F(ScriptLimitsTest, AScriptThatKeepsAllTheMemoryLeavesTheGameRunning)
{
    testing::internal::CaptureStderr();
    // Most of the memory in large steps, the rest in small ones.
    const std::string count = std::to_string(4 * CScriptLimits::MEMORY_LIMIT / 65536);
    Start({"held = {} local x = 'x' for i = 1, 16 do x = x .. x end\n"
           "pcall(function() for i = 1, " + count + " do held[i] = x:sub(i) end end)\n"
           "chain = nil\npcall(function() while true do chain = {chain} end end)",
           "log('second file')"},
          WIDE_TIME_LIMIT_MS);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_THAT(errors,
                testing::MatchesRegex(
                    std::string("Script error: [^\n]*") + In(1) + CScriptLimits::GetMemoryMessage() +
                    "\nScript error: QS_OnInitialise was not called: " + CScriptLimits::GetMemoryMessage() + "\n"));
    EXPECT_GE(System().GetLimits().GetMemoryUsed(), CScriptLimits::MEMORY_LIMIT - 1024);
    EXPECT_EQ(CScriptSystem::GetInstance(), &System());
}

// A memory error a script raises itself, with Lua's words, in a later
// stretch than the last refusal is not placed at that refusal's line.
TEST_F(ScriptLimitsTest, AMemoryErrorIsNotPlacedAtTheLineOfAnEarlierRefusal)
{
    // Refused in large steps, far from the stretch's time limit.
    const std::string count = std::to_string(4 * CScriptLimits::MEMORY_LIMIT / 65536);
    Start({GOES_ON + std::string("function QS_OnTest()\n"
                                 " pcall(function() local t, x = {}, 'x' for i = 1, 16 do x = x .. x end"
                                 " for i = 1, ") +
           count +
           " do t[i] = x:sub(i) end end)\nend\n"
           "function QS_OnScriptTimerProgress() error('not enough memory', 0) end"},
          WIDE_TIME_LIMIT_MS);
    testing::internal::CaptureStderr();
    System().Test();
    lua_gc(System().GetLuaState(), LUA_GCCOLLECT, 0);
    System().OnScriptTimerProgress(L"later", 0);
    EXPECT_THAT(
        testing::internal::GetCapturedStderr(),
        testing::MatchesRegex(std::string("Script error: [^\n]*") + In(0) + CScriptLimits::GetMemoryMessage() + "\n"));
}

// Scripts that run where the hook cannot stop them in time, each in a child
// process with the game's clock standing still, as in a frame of a fixed
// frame time. What Lua can be brought back from ends as one script error
// within seconds, and the game goes on to its shutdown; what it cannot ends
// the process with the hang status and one script error that names the
// script.
TEST_F(ScriptLimitsTest, ScriptsBeyondTheHooksReachEndWithinSeconds)
{
    const std::string budget = std::to_string(CScriptLimits::INSTRUCTION_BUDGET);
    const std::string instructions =
        "the script ran " + budget + " instructions without handing the frame back to the game\n";
    const std::string seconds = "the script ran for " + std::to_string(CScriptLimits::TIME_LIMIT_MS / 1000) +
                                " s without handing the frame back to the game\n";
    const std::string eitherLimit = "the script ran (" + budget + " instructions|for " +

                                    std::to_string(CScriptLimits::TIME_LIMIT_MS / 1000) +
                                    " s) without handing the frame back to the game\n";
    const std::string nested = "QC_RunCoroutine: coroutines may nest " +
                               std::to_string(CScriptLimits::COROUTINE_NESTING_LIMIT) + " deep at most\n";
    const int hang = CScriptLimits::HANG_EXIT_STATUS;
    const std::string stuck = "the script ran for " + std::to_string(CScriptLimits::HANG_LIMIT_MS / 1000) +
                              " s where the game cannot stop it; the game ends\n";
    const Lines goesOn = {"goes on afterwards"};
    ExpectChildRuns({
        // Raised from the hook, the error would run the handler with the
        // hooks off.
        {"an xpcall handler that loops, for a limit's error",
         {GOES_ON, "function QS_OnTest()\n log('handler')\n xpcall(function() while true do end end,"
                   " function() while true do end end)\n log('never')\nend"},
         0,
         "Script error: [^\n]*" + At(1, 4) + instructions,
         {"handler", "goes on afterwards"}},
        {"an xpcall handler that loops, for an error of the script's own",
         {GOES_ON, "function QS_OnTest()\n xpcall(function() error('first') end,"
                   " function() while true do end end)\n log('never')\nend"},
         0,
         "Script error: [^\n]*" + At(1, 3) + instructions,
         goesOn},
        // Few instructions, each slower than the last: Lua hashes a part of
        // a long string only, and compares the whole of each it confuses.
        // The game's clock does not move meanwhile.
        {"strings that Lua is slow to make",
         {GOES_ON, "function QS_OnTest()\n local prefix = string.rep('x', 1000)\n local t = {}\n"
                   " for i = 1, 1e9 do t[i] = prefix .. i end\nend"},
         0,
         "Script error: [^\n]*" + At(1, 4) + seconds,
         goesOn},
        // Each coroutine starts the next before Lua's count on its thread
        // comes round.
        {"coroutines nested without end",
         {GOES_ON, "function QS_OnTest()\n local function nest()\n  QC_RunCoroutine(coroutine.create(nest))\n"
                   " end\n nest()\n log('handler')\nend"},
         0,
         "Script error: [^\n]*" + At(1, 3) + nested,
         {"handler", "goes on afterwards"}},
        // Two to the nesting limit of them, none of which runs a hundred
        // instructions.
        {"coroutines that each start two",
         {GOES_ON, "function QS_OnTest()\n local function split()\n  QC_RunCoroutine(coroutine.create(split))"
                   " QC_RunCoroutine(coroutine.create(split))\n end\n split()\nend"},
         0,
         "Script error: [^\n]*" + At(1, 3) + nested + "Script error: [^\n]*" + At(1, 3) + eitherLimit,
         goesOn},
        {"a __gc finaliser that loops during play",
         {GOES_ON, "function QS_OnTest()\n log('handler')\n local p = newproxy(true)\n"
                   " getmetatable(p).__gc = function() while true do end end\n p = nil\n collectgarbage()\nend"},
         hang,
         "Script error: [^\n]*" + In(1) + stuck,
         {}},
        // The hook has looked at the stretch before: the watchdog counts
        // from its last look.
        {"a __gc finaliser that loops after the hook has looked",
         {GOES_ON, "function QS_OnTest()\n log('handler')\n for i = 1, 1000 do end\n local p = newproxy(true)\n"
                   " getmetatable(p).__gc = function() while true do end end\n p = nil\n collectgarbage()\nend"},
         hang,
         "Script error: [^\n]*" + In(1) + stuck,
         {}},
        // Raised in a finaliser, the error runs the handler with the hooks
        // off too.
        {"an xpcall handler that loops, for an error of a finaliser",
         {GOES_ON, "function QS_OnTest()\n xpcall(function()\n local p = newproxy(true)\n"
                   " getmetatable(p).__gc = function() error('finalised') end\n p = nil\n collectgarbage()\n"
                   " end, function() while true do end end)\nend"},
         hang,
         "Script error: [^\n]*" + In(1) + stuck,
         {}},
        // The message names the scripts that loaded, not the one that did
        // not.
        {"a __gc finaliser that loops as the scripts close",
         {GOES_ON,
          "keep = newproxy(true)\ngetmetatable(keep).__gc = function() while true do end end\n"
          "function QS_OnTest() log('handler') end",
          "function broken("},
         hang,
         "Script error: [^\n]*" + At(2, 1) + "[^\n]*\nScript error: [^\n]*" + In(1) +
             "a __gc finaliser [^\n]*the game ends\n",
         {"handler", "goes on afterwards"}},
        {"a pattern match that takes for ever",
         {GOES_ON, "function QS_OnTest()\n log('handler')\n"
                   " string.find(string.rep('a', 5000), '.-.-.-.-.-.-.-b')\nend"},
         hang,
         "Script error: [^\n]*" + In(1) + stuck,
         {}},
        // The handler's script is named again once a coroutine of another
        // has ended.
        {"a pattern match that takes for ever, after a coroutine of another script",
         {GOES_ON,
          "function QS_OnTest()\n QC_RunCoroutine(coroutine.create(elsewhere))\n"
          " string.find(string.rep('a', 5000), '.-.-.-.-.-.-.-b')\nend",
          "function elsewhere() end"},
         hang,
         "Script error: [^\n]*" + In(1) + stuck,
         {}},
        // A coroutine is named by its own script from its start.
        {"a pattern match that takes for ever, in a coroutine of another script from its start",
         {GOES_ON, "function QS_OnTest()\n QC_RunCoroutine(coroutine.create(elsewhere))\nend",
          "function elsewhere()\n string.find(string.rep('a', 5000), '.-.-.-.-.-.-.-b')\nend"},
         hang,
         "Script error: [^\n]*" + In(2) + stuck,
         {}},
        // A coroutine that waited is named again when it resumes.
        {"a pattern match that takes for ever, in a coroutine of another script once its wait ends",
         {GOES_ON, "function QS_OnTest()\n QC_RunCoroutine(coroutine.create(elsewhere))\nend",
          "function elsewhere()\n QC_WaitForTimeout(10)\n string.find(string.rep('a', 5000), '.-.-.-.-.-.-.-b')\nend"},
         hang,
         "Script error: [^\n]*" + In(2) + stuck,
         {},
         CScriptLimits::TIME_LIMIT_MS,
         true},
    });
}

// Coroutines, each started by the one before, nest as deep as the limit
// without an error; one more is refused at its line, and those before it go
// on.
TEST_F(ScriptLimitsTest, CoroutinesNestExactlyAsDeepAsTheLimit)
{
    const std::string limit = std::to_string(CScriptLimits::COROUTINE_NESTING_LIMIT);
    Start({"function nest(depth, deepest)\n"
           " if depth < deepest then QC_RunCoroutine(coroutine.create(function() nest(depth + 1, deepest) end)) end\n"
           " ran[#ran + 1] = depth\n"
           "end\n"
           "function run(deepest)\n ran = {}\n nest(0, deepest)\n log(#ran, ran[1], ran[#ran])\nend\n"
           "function QS_OnTest() run(" + limit + ") end\n"
           "function QS_OnScriptTimerComplete() run(" + limit + " + 1) end"});
    Trace();
    testing::internal::CaptureStderr();
    System().Test();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(Trace(), Lines({std::to_string(CScriptLimits::COROUTINE_NESTING_LIMIT + 1) + " " + limit + " 0"}))
        << "every coroutine and the handler ran to their end, the deepest first";

    testing::internal::CaptureStderr();
    System().OnScriptTimerComplete(L"deeper");
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::MatchesRegex("Script error: [^\n]*" + At(0, 2) + "QC_RunCoroutine: coroutines may nest " +
                                      limit + " deep at most\n"));
    EXPECT_EQ(Trace(), Lines({limit + " " + std::to_string(CScriptLimits::COROUTINE_NESTING_LIMIT - 1) + " 0"}))
        << "the deepest was refused; the others ran to their end";
    System().Update(0);
    ExpectNoFibers();
}

// What the game keeps on the scripts' behalf outside their memory stays
// within a few MB, however much the scripts hand it: errors of a megabyte,
// each of its own, raised every frame, are each reported once and not kept;
// timers with names of a megabyte are refused at their line.
TEST_F(ScriptLimitsTest, WhatTheGameKeepsForTheScriptsStaysWithinAFewMegabytes)
{
    const long long fewMegabytes = 8 << 20;
    const struct
    {
        const char* name;
        std::string chunk;
        int frames;         // of 16 ms after QS_OnTest
        std::string errors; // as a regular expression, or as it is
        bool pattern;
    } cases[] = {
        {"an error of its own each frame",
         "function QS_OnTest() QC_StartTimer('tick', 0, 16) end\n"
         "frame = 0\n"
         "function QS_OnScriptTimerProgress()\n frame = frame + 1\n error(string.rep('x', 2^20) .. frame, 0)\nend",
         30, "", false},
        {"timers with long names",
         "function QS_OnTest()\n for i = 1, 20 do\n  pcall(QC_StartTimer, string.rep('n', 2^20) .. i, 0)\n end\n"
         " log(QC_StartTimer(string.rep('n', 2^20), 0))\nend",
         1,
         "Script error: [^\n]*" + At(0, 5) + "bad argument #1 to 'QC_StartTimer' \\(name longer than " +
             std::to_string(CScriptTimers::NAME_LIMIT) + " bytes\\)\n",
         true},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        Start({test.chunk}, WIDE_TIME_LIMIT_MS);
        const long long before = HeapBytesBeyond(System().GetLimits());
        testing::internal::CaptureStderr();
        System().Test();
        for (int i = 0; i < test.frames; ++i)
            Frame(16);
        // Before the captured text comes into the heap.
        const long long kept = HeapBytesBeyond(System().GetLimits()) - before;
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_LT(kept, fewMegabytes) << kept / (1 << 20) << " MB";
        if (test.pattern)
            EXPECT_THAT(errors, testing::MatchesRegex(test.errors));
        else
        {
            // Each frame's error once, as it was raised.
            lua_getglobal(System().GetLuaState(), "frame");
            const int frames = static_cast<int>(lua_tointeger(System().GetLuaState(), -1));
            lua_pop(System().GetLuaState(), 1);
            EXPECT_GE(frames, test.frames - 2);
            std::string eachOnce;
            for (int frame = 1; frame <= frames; ++frame)
                eachOnce += "Script error: " + std::string(1 << 20, 'x') + std::to_string(frame) + "\n";
            EXPECT_TRUE(errors == eachOnce) << errors.size() << " bytes: " << errors.substr(0, 100);
        }
        EXPECT_EQ(System().GetTimers().GetTimerCount(), test.pattern ? 0 : 1);
    }
}

// A C function that takes the stretch's time is blamed on the line that
// called it, not on a later line the count of instructions reaches, wherever
// the script runs.
TEST_F(ScriptLimitsTest, ACallThatTakesTheTimeIsBlamedOnItsLine)
{
    const std::string seconds = "the script ran for " + std::to_string(CScriptLimits::TIME_LIMIT_MS / 1000) +
                                " s without handing the frame back to the game\n";
    const struct
    {
        const char* name;
        std::string chunk;
        int line;
    } cases[] = {
        {"in a handler", "function QS_OnTest()\n takes()\n for i = 1, 1000 do end\n log('never')\nend", 2},
        {"in a function the handler calls",
         "local function inner()\n takes()\n for i = 1, 1000 do end\nend\n"
         "function QS_OnTest()\n inner()\n for i = 1, 1000 do end\nend",
         2},
        {"in a coroutine resumed by a frame",
         "function QS_OnTest()\n QC_RunCoroutine(coroutine.create(function()\n QC_WaitForTimeout(10)\n takes()\n"
         " for i = 1, 1000 do end\n end))\nend",
         4},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        Start({test.chunk});
        // Real time, past the limit and far from the watchdog's bound.
        lua_register(System().GetLuaState(), "takes", TakeTheStretchsTime);
        testing::internal::CaptureStderr();
        System().Test();
        Frame(16);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_THAT(errors, testing::MatchesRegex("Script error: [^\n]*" + At(0, test.line) + seconds));
        EXPECT_EQ(Trace(), Lines());
    }
}

// A coroutine that a __gc finaliser starts in the game's own work (here, as
// the game makes a handler's thread) is put off to the next frame, where it
// runs in a stretch of its own: with the whole budget, whatever the stretch
// it was made in spent, and within the time limit. The collector is held
// while the finaliser's object becomes garbage, then let go so that its next
// look, the game's, runs a whole cycle.
TEST_F(ScriptLimitsTest, ACoroutinePutOffFromAFinaliserRunsInAStretchOfItsOwn)
{
    const std::string most = Budget(3, 5);
    const std::string seconds = "the script ran for " + std::to_string(CScriptLimits::TIME_LIMIT_MS / 1000) +
                                " s without handing the frame back to the game\n";
    const struct
    {
        const char* name;
        std::string handler;   // QS_OnTest's body
        std::string coroutine; // the put-off coroutine's body, from line 4
        std::uint32_t timeLimitMs;
        Lines trace;        // after the frame
        std::string errors; // as a regular expression
    } cases[] = {
        {"with the whole budget", " for i = 1, " + most + " do end\n", " for i = 1, " + most + " do end\n log('ran')\n",
         WIDE_TIME_LIMIT_MS, {"ran"}, ""},
        {"within the time limit", "", " takes()\n log('never')\n", CScriptLimits::TIME_LIMIT_MS, {},
         "Script error: [^\n]*" + At(0, 4) + seconds},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        Start({"function LeaveFinaliser()\n getmetatable(newproxy(true)).__gc = function()\n"
               "  QC_RunCoroutine(coroutine.create(function()\n" +
                   test.coroutine + "  end))\n end\nend\nfunction QS_OnTest()\n" + test.handler +
                   " log('handler')\nend"},
              test.timeLimitMs);
        lua_register(System().GetLuaState(), "takes", TakeTheStretchsTime);
        ASSERT_TRUE(RunBeforeAWholeCycle(System().GetLuaState(), "LeaveFinaliser()"));
        testing::internal::CaptureStderr();
        System().Test();
        EXPECT_EQ(Trace(), Lines({"handler"})) << "the coroutine is put off";
        Frame(16);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Trace(), test.trace);
        EXPECT_THAT(errors, testing::MatchesRegex(test.errors));
        System().Update(0);
        ExpectNoFibers();
    }
}
