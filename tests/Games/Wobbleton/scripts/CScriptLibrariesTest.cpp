#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "Games/Wobbleton/scripts/CScriptLibraries.h"
#include "Games/Wobbleton/scripts/CScriptSystem.h"
#include "tests/Games/Wobbleton/scripts/ScriptFixture.h"

namespace
{
using Lines = std::vector<std::string>;

// What the scripts log of a call that Lua refuses: the message without the
// place.
const char* const REFUSED = R"(
function refused(call)
    local ok, message = pcall(call)
    return ok and 'accepted' or (message:gsub('^.-:%d+: ', ''))
end
)";

class ScriptLibrariesTest : public CScriptFixture
{
protected:
    void TearDown() override
    {
        m_scripts.Shutdown();
        CGameTimerManager::DestroyInstance();
        CScriptFixture::TearDown();
    }

    // A call a script makes at load, and the line it logs of the results.
    struct stLoggedCall
    {
        std::string call;
        std::string logged;
    };

    // One script: refused(), the chunk, then a log of each call in turn. It
    // loads without a word on stderr, and each call logs its own line.
    void ExpectLogged(const std::string& chunk, const std::vector<stLoggedCall>& calls)
    {
        std::string source = REFUSED + chunk;
        for (const stLoggedCall& call : calls)
            source += "log(" + call.call + ")\n";
        testing::internal::CaptureStderr();
        Scripts({source});
        ASSERT_TRUE(m_scripts.Initialise());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        const Lines logged = Trace(m_scripts);
        ASSERT_EQ(logged.size(), calls.size()) << testing::PrintToString(logged);
        for (size_t i = 0; i < calls.size(); ++i)
            EXPECT_EQ(logged[i], calls[i].logged) << calls[i].call;
    }

    CTestScriptSystem m_scripts;
    // A folder of no script of the game's.
    TestSupport::CTempDir m_outside;
};

// Locals r1, ..., rN of a Lua function, each a register of its own.
std::string Registers(int count)
{
    std::string names = "r1";
    for (int i = 2; i <= count; ++i)
        names += ", r" + std::to_string(i);
    return names;
}

// A handler the game goes on calling after a script went wrong.
const char* const GOES_ON = "function QS_OnScriptTimerComplete(name) log('goes on', name) end\n";

// Lua's binary chunk of the source, as string.dump makes it.
std::string Dump(const char* source)
{
    lua_State* lua = luaL_newstate();
    std::string chunk;
    if (luaL_loadstring(lua, source) == 0)
        lua_dump(
            lua,
            [](lua_State*, const void* piece, size_t size, void* data)
            {
                static_cast<std::string*>(data)->append(static_cast<const char*>(piece), size);
                return 0;
            },
            &chunk);
    lua_close(lua);
    return chunk;
}

// The text as a regular expression that matches it alone.
std::string Quote(const std::string& text)
{
    std::string quoted;
    for (char c : text)
    {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos)
            quoted += '\\';
        quoted += c;
    }
    return quoted;
}
}

// Each of Lua's calls that would corrupt the game's memory or hold it where
// nothing can stop it, made by a script in a game of its own (a child
// process): the game goes on, and one script error names the script's line
// and what was refused. Any other word on stderr, a sanitizer's report among
// them, fails the case.
TEST_F(ScriptLibrariesTest, CallsThatWouldCorruptTheGameAreScriptErrorsAtTheirLine)
{
    const std::string binaryFile = m_dir.File("binary.luac");
    TestSupport::WriteFile(binaryFile, Dump("log('binary ran')"));
    const std::string shebangFile = m_dir.File("shebang.luac");
    TestSupport::WriteFile(shebangFile, "#!/usr/bin/lua\n" + Dump("log('binary ran')"));
    TestSupport::WriteFile(m_dir.File("binarymodule.lua"), Dump("log('binary ran')"));
    const std::string tooLong = "bad argument #2 to '%s' (pattern longer than " +
                                std::to_string(CScriptLibraries::PATTERN_LENGTH_LIMIT) + " bytes)";
    const auto refusedPattern = [&](const char* function)
    { return Quote(tooLong.substr(0, tooLong.find("%s")) + function + tooLong.substr(tooLong.find("%s") + 2)); };
    const std::string binary = Quote(": a binary chunk, which the game does not load: scripts are text");
    const auto removed = [](const char* function)
    { return Quote("attempt to call field '" + std::string(function) + "' (a nil value)"); };
    // The handler runs the lines; the error is expected at the last.
    const auto handler = [](const std::string& lines) { return "function QS_OnTest()\n" + lines + "\nend"; };
    const auto at = [&](int line, const std::string& error)
    { return "Script error: [^\n]*" + At(1, line) + error + "\n"; };
    const auto tooLongTable = [](const char* function)
    {
        return Quote("bad argument #1 to '" + std::string(function) + "' (table longer than " +
                     std::to_string(CScriptLibraries::TABLE_LENGTH_LIMIT) + " values)");
    };
    const std::string holes = " local s = 'return {1, 2' local j = 3 while j < 2^30 do s = s .. ', [' .. j .. ']"
                              " = 1' j = j * 2 end\n local t = loadstring(s .. '}')()\n";
    // Each item matches, and the matcher nests a C call for it.
    const std::string pattern = " local pattern = string.rep('a?', 150000)\n local aaa = string.rep('a', 150000)\n";
    const Lines goesOn = {"goes on afterwards"};
    std::vector<stChildRun> runs = {
        {"unpack of 2^31 values",
         {GOES_ON, handler(" unpack({}, 0, 2^31 - 1)")},
         0,
         at(2, "too many results to unpack"),
         goesOn},
        {"unpack of 2^31 + 1 values",
         {GOES_ON, handler(" unpack({}, -2, 2^31 - 2)")},
         0,
         at(2, "too many results to unpack"),
         goesOn},
        {"string.find of a pattern of 150,000 items",
         {GOES_ON, handler(pattern + " string.find(aaa, pattern)")},
         0,
         at(4, refusedPattern("find")),
         goesOn},
        // Whatever comes between the pattern and "plain".
        {"string.find of that pattern from a start",
         {GOES_ON, handler(pattern + " string.find(aaa, pattern, 1)")},
         0,
         at(4, refusedPattern("find")),
         goesOn},
        {"string.find of that pattern from a start, not plain",
         {GOES_ON, handler(pattern + " string.find(aaa, pattern, 1, false)")},
         0,
         at(4, refusedPattern("find")),
         goesOn},
        {"string.match",
         {GOES_ON, handler(pattern + " string.match(aaa, pattern)")},
         0,
         at(4, refusedPattern("match")),
         goesOn},
        {"a string's own match",
         {GOES_ON, handler(pattern + " local _ = aaa:match(pattern)")},
         0,
         at(4, Quote("bad argument #1 to 'match' (pattern longer than " +
                     std::to_string(CScriptLibraries::PATTERN_LENGTH_LIMIT) + " bytes)")),
         goesOn},
        {"string.gmatch",
         {GOES_ON, handler(pattern + " for item in string.gmatch(aaa, pattern) do end")},
         0,
         at(4, refusedPattern("gmatch")),
         goesOn},
        {"string.gfind",
         {GOES_ON, handler(pattern + " for item in string.gfind(aaa, pattern) do end")},
         0,
         at(4, refusedPattern("gfind")),
         goesOn},
        {"string.gsub",
         {GOES_ON, handler(pattern + " string.gsub(aaa, pattern, '')")},
         0,
         at(4, refusedPattern("gsub")),
         goesOn},
        {"string.rep of the empty string 2^31 - 1 times",
         {GOES_ON, handler(" string.rep('', 2^31 - 1)")},
         0,
         at(2, Quote("bad argument #2 to 'rep' (more than " + std::to_string(CScriptLibraries::REP_LIMIT) +
                     " copies or bytes)")),
         goesOn},
        // Lua's own moves every value from the position to the end, in C.
        {"table.insert at -2^31 + 2",
         {GOES_ON, handler(" table.insert({1}, -2^31 + 2, 1)")},
         0,
         at(2, Quote("bad argument #2 to 'insert' (position out of bounds)")),
         goesOn},
        {"table.insert at -2^31 + 2 in a coroutine",
         {GOES_ON, handler(" QC_RunCoroutine(coroutine.create(function()\n table.insert({1}, -2^31 + 2, 1)\n end))\n"
                           " log('the handler goes on')")},
         0,
         at(3, Quote("bad argument #2 to 'insert' (position out of bounds)")),
         {"the handler goes on", "goes on afterwards"}},
        {"table.remove at -2^31 + 2",
         {GOES_ON, handler(" table.remove({1}, -2^31 + 2)")},
         0,
         at(2, Quote("bad argument #2 to 'remove' (position out of bounds)")),
         goesOn},
        // A table of 30 values whose length Lua finds to be 805,306,368.
        {"table.insert at the start of a table with holes",
         {GOES_ON, handler(holes + " table.insert(t, 1, 0)")},
         0,
         at(4, tooLongTable("insert")),
         goesOn},
        {"table.remove at the start of a table with holes",
         {GOES_ON, handler(holes + " table.remove(t, 1)")},
         0,
         at(4, tooLongTable("remove")),
         goesOn},
        // A comparison of C never meets the hook.
        {"table.sort of a table with holes",
         {GOES_ON, handler(holes + " table.sort(t, rawequal)")},
         0,
         at(4, tooLongTable("sort")),
         goesOn},
        {"table.foreachi of a table with holes",
         {GOES_ON, handler(holes + " table.foreachi(t, rawequal)")},
         0,
         at(4, tooLongTable("foreachi")),
         goesOn},
        // Lua raises it where the C function calls Lua, which has no line.
        {"tostring through __tostring without end",
         {GOES_ON, handler(" local t = setmetatable({}, {__tostring = function(v) return tostring(v) end})\n"
                           " tostring(t)")},
         0,
         at(2, "C stack overflow"),
         goesOn},
        {"tostring through __tostring without end in a coroutine",
         {GOES_ON, handler(" local t = setmetatable({}, {__tostring = function(v) return tostring(v) end})\n"
                           " QC_RunCoroutine(coroutine.create(function() tostring(t) end))")},
         0,
         at(2, "C stack overflow"),
         goesOn},
        // A proxy with the metatable of a binding object's userdata would be
        // read as one.
        {"debug.setmetatable",
         {GOES_ON, handler(" local proxy = newproxy()\n debug.setmetatable(proxy, {})\n log('never')")},
         0,
         at(3, removed("setmetatable")),
         goesOn},
        {"debug.getregistry",
         {GOES_ON, handler(" local proxy = newproxy(true)\n debug.getregistry()._LOADED = getmetatable(proxy)\n"
                           " log('never')")},
         0,
         at(3, removed("getregistry")),
         goesOn},
        // A C function's environment is what it reads for its own.
        {"debug.getfenv",
         {GOES_ON, handler(" debug.getfenv(print)[2] = {}\n log('never')")},
         0,
         at(2, removed("getfenv")),
         goesOn},
        {"debug.setfenv",
         {GOES_ON, handler(" debug.setfenv(print, {})\n log('never')")},
         0,
         at(2, removed("setfenv")),
         goesOn},
        // Without the hook, no limit would stop the loop.
        {"debug.sethook",
         {GOES_ON, handler(" debug.sethook()\n while true do end")},
         0,
         at(2, removed("sethook")),
         goesOn},
        // Level 2 is the game's own call into the handler.
        {"the game's own function at a level",
         {GOES_ON, handler(" debug.getinfo(2, 'f').func('x')")},
         0,
         at(2, removed("func")),
         goesOn},
        {"a binary chunk from loadstring",
         {GOES_ON, handler(" assert(loadstring(string.dump(function() end)))")},
         0,
         at(2, Quote("[string \"?LuaQ\"]") + binary),
         goesOn},
        {"a binary chunk from load",
         {GOES_ON, handler(" local chunk = string.dump(function() end)\n"
                           " assert(load(function() local piece = chunk chunk = nil return piece end))")},
         0,
         at(3, "\\(load\\)" + binary),
         goesOn},
        {"a binary file from loadfile",
         {GOES_ON, handler(" assert(loadfile('" + binaryFile + "'))")},
         0,
         at(2, "[^\n]*binary" + Quote(".luac") + binary),
         goesOn},
        {"a binary file after a line for the shell",
         {GOES_ON, handler(" assert(loadfile('" + shebangFile + "'))")},
         0,
         at(2, "[^\n]*shebang" + Quote(".luac") + binary),
         goesOn},
        // Lua's dofile names the file, not the line that called it.
        {"a binary file from dofile",
         {GOES_ON, handler(" dofile('" + binaryFile + "')")},
         0,
         "Script error: [^\n]*binary" + Quote(".luac") + binary + "\n",
         goesOn},
        {"a binary module from require",
         {GOES_ON, handler(" require('binarymodule')")},
         0,
         "Script error: error loading module 'binarymodule' from file '[^\n]*binarymodule" + Quote(".lua':") +
             "\n\t[^\n]*" + binary + "\n",
         goesOn},
        // The files after it are not loaded.
        {"a binary file in the script list",
         {GOES_ON + std::string("function QS_OnTest() end"), Dump("log('binary ran')"), "log('never loaded')"},
         0,
         "Script error: [^\n]*" + In(1).substr(0, In(1).size() - 2) + binary + "\n",
         goesOn},
    };
    ExpectChildRuns(runs);
}

// The debug functions the scripts keep, with options, levels and threads
// that Lua's own would take on trust, each in a game of its own: a call Lua
// 5.2 refuses is a script error at the line, and the game goes on.
TEST_F(ScriptLibrariesTest, DebugCallsThatWouldCrashTheGameAreScriptErrorsAtTheirLine)
{
    const auto handler = [](const std::string& lines) { return "function QS_OnTest()\n" + lines + "\nend"; };
    const auto at = [&](size_t file, int line, const std::string& error)
    { return "Script error: [^\n]*" + At(file, line) + error + "\n"; };
    const std::string invalid = Quote("bad argument #2 to 'getinfo' (invalid option)");
    // The function on top of the stack, as Lua 5.1 reads a first '>'.
    const std::string onTop = "debug.getinfo(1, '>S')";
    // Memory up to the cap, which the collector no longer frees.
    const std::string full = " collectgarbage('stop')\n hoard = {}\n local n = 0\n"
                             " for _, size in ipairs({2^20, 2^12}) do pcall(function() while true do n = n + 1"
                             " hoard = {hoard, string.rep('x', size) .. n} end end) end\n"
                             " pcall(function() while true do hoard = {hoard} end end)\n";
    const Lines goesOn = {"goes on afterwards"};
    std::vector<stChildRun> runs = {
        {"'>' at load", {GOES_ON, "log('loading')\n" + onTop + "\nlog('never')"}, 0,
         at(1, 2, invalid) + "Script error: the scripts have no handler QS_OnTest\n", goesOn},
        {"'>' in a handler", {GOES_ON, handler(" " + onTop)}, 0, at(1, 2, invalid), goesOn},
        {"'>' at level 0", {GOES_ON, handler(" debug.getinfo(0, '>S')")}, 0, at(1, 2, invalid), goesOn},
        {"'>' at level 2", {GOES_ON, handler(" debug.getinfo(2, '>S')")}, 0, at(1, 2, invalid), goesOn},
        {"'>' in a coroutine",
         {GOES_ON, handler(" QC_RunCoroutine(coroutine.create(function()\n " + onTop + "\n end))")},
         0,
         at(1, 3, invalid),
         goesOn},
        {"'>' under pcall",
         {GOES_ON, handler(" log(pcall(debug.getinfo, 1, '>S'))")},
         0,
         "",
         {"false bad argument #2 to '?' (invalid option)", "goes on afterwards"}},
        {"'>' of another thread",
         {GOES_ON, handler(" local co = coroutine.create(function() coroutine.yield() end)\n"
                           " coroutine.resume(co)\n"
                           " debug.getinfo(co, 1, '>S')")},
         0,
         at(1, 4, Quote("bad argument #3 to 'getinfo' (invalid option)")),
         goesOn},
        // Lua 5.1 counts up from the level, a frame at a time, in C.
        {"a traceback from level -2^31",
         {GOES_ON, handler(" log((debug.traceback('from', -2^31):gsub('\\n', '|')))")},
         0,
         "",
         {"from|stack traceback:", "goes on afterwards"}},
        // Lua makes the lines' table on the thread it reads, where nothing
        // catches the refusal.
        {"the lines of a coroutine's level at the memory cap",
         {GOES_ON, handler(" local co = coroutine.create(function() coroutine.yield() end)\n coroutine.resume(co)\n" +
                           full + " local ok = pcall(debug.getinfo, co, 1, 'L')\n hoard = nil\n"
                                  " collectgarbage('restart')\n collectgarbage()\n log(ok)")},
         0,
         "",
         {"false", "goes on afterwards"},
         WIDE_TIME_LIMIT_MS},
    };
    ExpectChildRuns(runs);
}

// Calls that grow the stack of another thread than the one running (a
// coroutine that waits on a fiber of its own, a suspended one, a deep one,
// one the cap left with its stack full), each made at the scripts' memory cap
// in a game of its own: the room refused fails the call at the script's line,
// as any refusal does (resume gives false and the message), and the game goes
// on. Calls that take nothing of the other thread answer as below the cap.
TEST_F(ScriptLibrariesTest, CallsOnAnotherThreadAtTheMemoryCapFailAtTheirLine)
{
    // A coroutine's body whose registers reach the next but last slot of a
    // new thread's stack, where it calls g at the cap: the room g needs is
    // refused, and the thread is left with its stack full.
    const std::string helpers =
        "function g(x, y) return x end\n"
        "function full()\n holdRoom()\n local " + Registers(33) + "\n g(r1, r2)\nend\n";
    // QS_OnTest makes the coroutine co (one it starts waits there, on its
    // fiber, and holds the handler); the next handler makes the call, at
    // line 3, at the cap. This thread's stack has room for the values
    // beforehand, which the collector, standing still, leaves it. A refusal
    // raised is raised again once the room is back, and the game reports it
    // with the place of the refusal.
    const auto atCap = [&](const std::string& setup, const std::string& call)
    {
        return std::vector<std::string>{
            helpers,
            "function QS_OnTest() values = {} " + setup + " end\n"
            "function QS_OnScriptTimerComplete()\n local call = function() return " + call + " end\n"
            " collectgarbage('stop')\n select('#', unpack({}, 1, 7000))\n holdRoom()\n local ok, a, b = pcall(call)\n"
            " giveRoom()\n collectgarbage('restart')\n log('room back')\n if not ok then error(a, 0) end\n"
            " log(ok, a, b)\nend"};
    };
    const std::string waiting = "co = coroutine.create(function() QC_WaitForTimeout(1000) end) QC_RunCoroutine(co)";
    const std::string suspended = "co = coroutine.create(function() coroutine.yield() end) coroutine.resume(co)";
    const std::string deep = "local function deep(n) if n > 0 then deep(n - 1) else coroutine.yield() end end"
                             " co = coroutine.create(deep) coroutine.resume(co, 200)";
    const std::string stackFull = "collectgarbage('stop') co = coroutine.create(full) coroutine.resume(co) giveRoom()"
                                  " collectgarbage('restart')";
    const std::string fresh = "co = coroutine.create(function(...) end)";
    const std::string wrapped = "co = coroutine.wrap(function(...) end)";
    const std::string refused = "Script error: [^\n]*" + At(1, 3) + Quote(CScriptLimits::GetMemoryMessage()) + "\n";
    const Lines back = {"room back"};
    const Lines falseAndRefused = {"room back", "true false not enough memory"};
    std::vector<stChildRun> runs = {
        {"a resume with 60 values of a coroutine that waits",
         atCap(waiting, "coroutine.resume(co, unpack(values, 1, 60))"), 0, refused, back, WIDE_TIME_LIMIT_MS},
        {"the function at a level of a coroutine that waits", atCap(waiting, "debug.getinfo(co, 1, 'f')"), 0,
         refused, back, WIDE_TIME_LIMIT_MS},
        {"the lines at a level of a coroutine that waits", atCap(waiting, "debug.getinfo(co, 1, 'L')"), 0, refused,
         back, WIDE_TIME_LIMIT_MS},
        {"a resume with 60 values of a coroutine not started",
         atCap(fresh, "coroutine.resume(co, unpack(values, 1, 60))"), 0, "", falseAndRefused, WIDE_TIME_LIMIT_MS},
        {"a resume with 3000 values of a coroutine in a yield",
         atCap(suspended, "coroutine.resume(co, unpack(values, 1, 3000))"), 0, "", falseAndRefused,
         WIDE_TIME_LIMIT_MS},
        {"the function of coroutine.wrap with 60 values", atCap(wrapped, "co(unpack(values, 1, 60))"), 0, refused,
         back, WIDE_TIME_LIMIT_MS},
        {"the function at a level of a coroutine in a yield", atCap(suspended, "debug.getinfo(co, 1, 'f')"), 0,
         refused, back, WIDE_TIME_LIMIT_MS},
        {"the function and lines at a level of a deep coroutine", atCap(deep, "debug.getinfo(co, 150, 'fL')"), 0,
         refused, back, WIDE_TIME_LIMIT_MS},
        {"the function at a level of a coroutine the cap left with its stack full",
         atCap(stackFull, "debug.getinfo(co, 0, 'f')"), 0, refused, back, WIDE_TIME_LIMIT_MS},
        // The option that reads the function, which the lines need too, a
        // text the scripts hold: the call goes on to the other thread.
        {"the lines at a level of a coroutine the cap left with its stack full",
         atCap(stackFull + " option = 'f'", "debug.getinfo(co, 0, 'L')"), 0, refused, back, WIDE_TIME_LIMIT_MS},
        // Its name a text the scripts hold.
        {"a local of a coroutine that waits", atCap(waiting + " name = '(*temporary)'", "debug.getlocal(co, 0, 1)"),
         0, "", {"room back", "true (*temporary) 1000"}, WIDE_TIME_LIMIT_MS},
        {"a traceback of a coroutine that waits", atCap(waiting, "debug.traceback(co)"), 0, refused, back,
         WIDE_TIME_LIMIT_MS},
    };
    ExpectChildRuns(runs);
}

// What the debug functions the scripts keep make of options, levels and
// threads: Lua's own results, and a level below 0 names no frame.
TEST_F(ScriptLibrariesTest, TheDebugFunctionsReadAsLuasOwnAndNoFrameBelowLevelZero)
{
    const std::vector<stLoggedCall> cases = {
        {"refused(function() return debug.getinfo(1, 'Sx') end)", "bad argument #2 to 'getinfo' (invalid option)"},
        {"refused(function() return debug.getinfo(1, 'S>') end)", "bad argument #2 to 'getinfo' (invalid option)"},
        {"refused(function() return debug.getinfo(print, '>S') end)", "bad argument #2 to 'getinfo' (invalid option)"},
        {"refused(function() return debug.getinfo({}) end)", "bad argument #1 to 'getinfo' (function or level expected)"},
        {"debug.getinfo(-1)", "nil"},
        {"debug.getinfo(co, -1)", "nil"},
        {"debug.getinfo(2^32 - 1)", "nil"},
        {"debug.getinfo(100)", "nil"},
        // Level 0 is the debug function itself.
        {"debug.getinfo(0, 'n').name, debug.getlocal(0, 1), (debug.traceback('m', 0):gsub('\\n.*', ''))",
         "getinfo (*temporary) m"},
        {"select(2, debug.traceback('m', 0):gsub('\\n', '')) > 2", "true"},
        {"debug.getinfo(1, 'S').what, debug.getinfo(1, 'l').currentline > 0", "main true"},
        {"debug.getinfo(1, '').what, debug.getinfo(1, '').func", "nil nil"},
        {"debug.getinfo(1, 'S').func, debug.getinfo(1, 'f').source", "nil nil"},
        {"debug.getinfo(1, 'L').func, next(debug.getinfo(1, 'L').activelines) ~= nil", "nil true"},
        {"debug.getinfo(lines, 'L').activelines[at(lines)], debug.getinfo(lines, 'L').activelines[at(lines) + 1]",
         "nil true"},
        {"debug.getinfo(lines, 'fL').func == lines, debug.getinfo(lines).func == lines", "true true"},
        {"debug.getinfo(lines, 'SlnufL').what", "Lua"},
        {"debug.getinfo(co, 1, 'L').activelines[at(yielder)], debug.getinfo(co, 1, 'f').func == yielder", "true true"},
        {"debug.getinfo(co, 1, 'Sl').currentline == at(yielder), debug.getinfo(co, 1, 'L').func", "true nil"},
        {"debug.getinfo(co, lines, 'L').activelines[at(lines) + 1], debug.getinfo(co, 3)", "true nil"},
        {"debug.getinfo(print, 'L').activelines, debug.getinfo(print, 'S').what", "nil C"},
        {"refused(function() return debug.getlocal(-1, 1) end)", "bad argument #1 to 'getlocal' (level out of range)"},
        {"refused(function() return debug.getlocal(co, -1, 1) end)", "bad argument #2 to 'getlocal' (level out of range)"},
        {"refused(function() return debug.getlocal(2^32 - 1, 1) end)", "bad argument #1 to 'getlocal' (level out of range)"},
        {"debug.getlocal(co, 1, 1)", "nil"},
        {"debug.traceback('m', -1)", "m\nstack traceback:"},
        {"debug.traceback(co, 'm', -1)", "m\nstack traceback:"},
        {"debug.traceback(co, 7, -1)", "7\nstack traceback:"},
        {"debug.traceback(nil, -1), (debug.traceback({}, -1)) ~= nil", "nil true"},
        {"(debug.traceback('m', 1):gsub('\\n.*', ''))", "m"},
        {"(debug.traceback(co, 'm'):gsub('^m\\nstack traceback:\\n', ''):gsub(':.*', ''))", "\t[C]"},
        // Lua 5.1 would leave the function and the lines it refused on the
        // coroutine's stack, for its yield to return.
        {"refused(function() return debug.getinfo(co, 1, 'fLx') end), finish(co, 'only')",
         "bad argument #3 to 'getinfo' (invalid option) only"},
    };
    const std::string chunk = R"(
function lines(a)
    return a
end
function yielder() coroutine.yield() end
function at(f) return debug.getinfo(f, 'S').linedefined end
co = coroutine.create(function()
    yielder()
    return coroutine.yield()
end)
coroutine.resume(co)
function finish(co, value)
    coroutine.resume(co)
    return select(2, coroutine.resume(co, value))
end
)";
    ExpectLogged(chunk, cases);
}

// A script runs no program, opens no file but the game's own scripts and
// loads no C code, each in a game of its own: what is left out of the
// libraries is a script error at the line, and nothing outside the game has
// changed.
TEST_F(ScriptLibrariesTest, NothingLeadsAScriptOutOfTheGame)
{
    const std::string kept = m_outside.File("kept");
    TestSupport::WriteFile(kept, "the player's");
    const std::string ran = m_outside.File("ran");
    // Not a library: loading it fails, which is enough to show it was tried.
    TestSupport::WriteFile(m_outside.File("cmodule.so"), "not a library");
    const auto handler = [](const std::string& lines) { return "function QS_OnTest()\n" + lines + "\nend"; };
    const auto at = [&](int line, const std::string& error)
    { return "Script error: [^\n]*" + At(1, line) + error + "\n"; };
    const auto removed = [](const char* function)
    { return Quote("attempt to call field '" + std::string(function) + "' (a nil value)"); };
    const std::string noIo = Quote("attempt to index global 'io' (a nil value)");
    const Lines goesOn = {"goes on afterwards"};
    std::vector<stChildRun> runs = {
        {"os.execute", {GOES_ON, handler(" os.execute('touch " + ran + "')")}, 0, at(2, removed("execute")), goesOn},
        {"io.popen", {GOES_ON, handler(" io.popen('touch " + ran + "')")}, 0, at(2, noIo), goesOn},
        {"io.open to read", {GOES_ON, handler(" io.open('/etc/passwd'):read('*a')")}, 0, at(2, noIo), goesOn},
        {"io.open to write", {GOES_ON, handler(" io.open('" + ran + "', 'w'):write('x')")}, 0, at(2, noIo), goesOn},
        {"os.rename", {GOES_ON, handler(" os.rename('" + kept + "', '" + ran + "')")}, 0, at(2, removed("rename")),
         goesOn},
        {"os.remove", {GOES_ON, handler(" os.remove('" + kept + "')")}, 0, at(2, removed("remove")), goesOn},
        {"os.exit", {GOES_ON, handler(" os.exit(7)")}, 0, at(2, removed("exit")), goesOn},
        {"os.getenv", {GOES_ON, handler(" os.getenv('HOME')")}, 0, at(2, removed("getenv")), goesOn},
        {"package.loadlib", {GOES_ON, handler(" package.loadlib('libc.so.6', 'abort')()")}, 0,
         at(2, removed("loadlib")), goesOn},
        {"require of a C module",
         {GOES_ON, handler(" package.cpath = '" + m_outside.File("?.so") + "'\n require('cmodule')")},
         0,
         at(3, Quote("module 'cmodule' not found:\n\tno field package.preload['cmodule']\n\tno file '") +
                   "[^\n']*" + Quote(std::filesystem::path(m_dir.Path()).filename().string() + "/cmodule.lua'")),
         goesOn},
    };
    ExpectChildRuns(runs);
    EXPECT_FALSE(TestSupport::FileExists(ran));
    EXPECT_EQ(TestSupport::ReadFile(kept), "the player's");
}

// loadfile, dofile and require open only regular files in the folders of
// the game's scripts, each case in a game of its own: anything else is a
// script error at the line that asked, which names the path and carries
// nothing read from it, whether it exists or not; a FIFO or standard input
// does not hold the game.
TEST_F(ScriptLibrariesTest, AScriptOpensNoFileOutsideTheFoldersOfTheGamesScripts)
{
    namespace fs = std::filesystem;
    const std::string outsideLua = m_outside.File("outside.lua");
    TestSupport::WriteFile(outsideLua, "log('outside ran')\nreturn 'outside'");
    // Lines a Lua chunk would take for globals, and text whose first token
    // the parser would quote.
    const std::string release = m_outside.File("os-release");
    TestSupport::WriteFile(release, "NAME=\"Outside\"\nVERSION_ID=\"7\"\n");
    const std::string maps = m_outside.File("maps");
    TestSupport::WriteFile(maps, "7fff7000-7fff8000 r-xp 00000000 00:00 0\n");
    const std::string shadow = m_outside.File("shadow");
    TestSupport::WriteFile(shadow, "root:*:19000:0:99999:7:::\n");
    const std::string missing = m_outside.File("missing.lua");
    // Up from the scripts' folder and down into the other.
    const std::string climbed = m_dir.Path() + "/" + fs::relative(outsideLua, m_dir.Path()).string();
    ASSERT_EQ(climbed.find("/../"), m_dir.Path().size());
    const std::string link = m_dir.File("link.lua");
    fs::create_symlink(outsideLua, link);
    const std::string fifo = m_dir.File("fifo.lua");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = m_dir.File("folder.lua");
    fs::create_directory(folder);

    const auto handler = [](const std::string& lines) { return "function QS_OnTest()\n" + lines + "\nend"; };
    // Every line of stderr: the one script error.
    const auto refused = [&](int line, const std::string& path)
    {
        return "Script error: [^\n]*" + At(1, line) +
               Quote("cannot open " + path + ": the scripts open only regular files in the folders of the game's "
                     "scripts") +
               "\n";
    };
    const std::string stdinRefused =
        Quote("cannot read standard input: the scripts open only regular files in the folders of the game's scripts");
    const Lines goesOn = {"goes on afterwards"};
    const std::string loader = " package.loaders[#package.loaders + 1] = ";
    std::vector<stChildRun> runs = {
        {"loadfile of a Lua file outside", {GOES_ON, handler(" loadfile('" + outsideLua + "')()")}, 0,
         refused(2, outsideLua), goesOn},
        {"dofile of a Lua file outside", {GOES_ON, handler(" dofile('" + outsideLua + "')")}, 0,
         refused(2, outsideLua), goesOn},
        {"dofile of lines that would be globals",
         {GOES_ON, handler(" pcall(dofile, '" + release + "')\n log(NAME, VERSION_ID)")}, 0, "",
         {"nil nil", "goes on afterwards"}},
        {"dofile of them, unprotected", {GOES_ON, handler(" dofile('" + release + "')")}, 0, refused(2, release),
         goesOn},
        {"loadfile of text the parser would quote", {GOES_ON, handler(" assert(loadfile('" + maps + "'))")}, 0,
         refused(2, maps), goesOn},
        {"loadfile of other such text", {GOES_ON, handler(" assert(loadfile('" + shadow + "'))")}, 0,
         refused(2, shadow), goesOn},
        // The same words as for a file that is there.
        {"loadfile of a file that is not there", {GOES_ON, handler(" assert(loadfile('" + missing + "'))")}, 0,
         refused(2, missing), goesOn},
        {"loadfile through the scripts' folder", {GOES_ON, handler(" loadfile('" + climbed + "')()")}, 0,
         refused(2, climbed), goesOn},
        {"loadfile of a link in the scripts' folder to a file outside", {GOES_ON, handler(" loadfile('" + link + "')()")},
         0, refused(2, link), goesOn},
        {"loadfile of a FIFO in the scripts' folder", {GOES_ON, handler(" loadfile('" + fifo + "')")}, 0,
         refused(2, fifo), goesOn},
        {"loadfile of a folder in the scripts' folder", {GOES_ON, handler(" loadfile('" + folder + "')")}, 0,
         refused(2, folder), goesOn},
        // The path as require makes it of the module's name.
        {"require of a module that is a FIFO", {GOES_ON, handler(" require('fifo')")}, 0,
         "Script error: [^\n]*" + At(1, 2) + "cannot open [^\n]*/fifo" +
             Quote(".lua: the scripts open only regular files in the folders of the game's scripts") + "\n",
         goesOn},
        {"dofile of standard input", {GOES_ON, handler(" dofile()")}, 0, "Script error: [^\n]*" + At(1, 2) +
         stdinRefused + "\n", goesOn},
        {"loadfile of standard input", {GOES_ON, handler(" loadfile()")}, 0, "Script error: [^\n]*" + At(1, 2) +
         stdinRefused + "\n", goesOn},
        {"require through loadfile added to its searchers",
         {GOES_ON, handler(loader + "loadfile\n require('" + outsideLua + "')")}, 0, refused(3, outsideLua), goesOn},
        {"require through dofile added to its searchers",
         {GOES_ON, handler(loader + "dofile\n require('" + outsideLua + "')")}, 0, refused(3, outsideLua), goesOn},
        {"require through a searcher of the script's own",
         {GOES_ON, handler(loader + "function(name)\n local chunk = loadfile(name)\n return chunk\n end\n require('" +
                           outsideLua + "')")},
         0, refused(3, outsideLua), goesOn},
    };
    ExpectChildRuns(runs);
}

// Every file a script opens is closed again, whatever became of it: loaded,
// refused as not a regular file or as binary, run, or required.
TEST_F(ScriptLibrariesTest, AFileAScriptOpensIsClosedAgain)
{
    const std::string textFile = m_dir.File("text.lua");
    TestSupport::WriteFile(textFile, "return 'text'");
    TestSupport::WriteFile(m_dir.File("binary.lua"), Dump("return 1"));
    const std::string fifo = m_dir.File("fifo.lua");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(m_dir.File("folder.lua"));
    const auto openFiles = []
    {
        const auto entries = std::filesystem::directory_iterator("/proc/self/fd");
        return std::distance(std::filesystem::begin(entries), std::filesystem::end(entries));
    };
    Scripts({"function QS_OnTest()\n"
             " for i = 1, 50 do\n"
             "  assert(loadfile('" + textFile + "'))\n"
             "  dofile('" + textFile + "')\n"
             "  package.loaded.text = nil\n"
             "  require('text')\n"
             "  for _, name in ipairs({'binary', 'fifo', 'folder'}) do\n"
             "   pcall(loadfile, '" + m_dir.Path() + "/' .. name .. '.lua')\n"
             "  end\n"
             " end\n"
             " log('loaded')\n"
             "end"});
    ASSERT_TRUE(m_scripts.Initialise());
    Trace(m_scripts);
    const auto before = openFiles();
    m_scripts.Test();
    EXPECT_EQ(openFiles(), before);
    EXPECT_EQ(Trace(m_scripts), Lines({"loaded"}));
}

// Every call of those functions that the game can take stays as Lua makes
// it, up to the bounds.
TEST_F(ScriptLibrariesTest, TheLibrariesCallsWithinTheBoundsWorkAsLuasOwn)
{
    const std::string textFile = m_dir.File("text.lua");
    TestSupport::WriteFile(textFile, "return 'text', ...");
    TestSupport::WriteFile(m_dir.File("module.lua"), "return 'module loaded'");
    TestSupport::WriteFile(m_outside.File("outside.lua"), "return 'outside loaded'");
    const std::string shebangFile = m_dir.File("shebang.lua");
    TestSupport::WriteFile(shebangFile, "#!/usr/bin/lua\nreturn debug.getinfo(1, 'l').currentline");
    const std::string missingFile = m_dir.File("missing.lua");
    // Below the scripts' folder, and paths that stay in it.
    std::filesystem::create_directory(m_dir.File("sub"));
    TestSupport::WriteFile(m_dir.File("sub/inner.lua"), "return 'inner', ...");
    const std::string relativeFile = std::filesystem::relative(textFile).string();
    ASSERT_NE(relativeFile[0], '/');
    const std::string limit = std::to_string(CScriptLibraries::PATTERN_LENGTH_LIMIT);
    const std::string rep = std::to_string(CScriptLibraries::REP_LIMIT);
    const std::string half = std::to_string(CScriptLibraries::PATTERN_LENGTH_LIMIT / 2);
    const std::string length = std::to_string(CScriptLibraries::TABLE_LENGTH_LIMIT);
    int lengthBits = 0;
    while ((std::size_t{1} << lengthBits) < CScriptLibraries::TABLE_LENGTH_LIMIT)
        ++lengthBits;
    ASSERT_EQ(std::size_t{1} << lengthBits, CScriptLibraries::TABLE_LENGTH_LIMIT) << "a power of two";
    const std::vector<stLoggedCall> cases = {
        {"unpack({1, 2, 3})", "1 2 3"},
        {"unpack({1, 2, 3}, 2)", "2 3"},
        {"unpack({1, 2, 3}, 2, 4)", "2 3 nil"},
        {"unpack({1, 2, 3}, 2, 2)", "2"},
        {"unpack({1, 2, 3}, 3, 2)", ""},
        {"select('#', unpack({}, 1, 7000))", "7000"},
        {"select('#', unpack({}, 2^31 - 3, 2^31 - 1))", "3"},
        {"select('#', unpack({}, -2^31, -2^31 + 2))", "3"},
        {"refused(function() return unpack({}, 1, 9000) end)", "too many results to unpack"},
        // Lua's own resume, whatever the coroutine's state; a coroutine that
        // cannot run is refused whatever it is given.
        {"select('#', coroutine.resume(coroutine.create(function(...) return ... end), unpack({}, 1, 7997)))",
         "7998"},
        {"select('#', coroutine.wrap(function(...) return ... end)(unpack({}, 1, 7997)))", "7997"},
        {"coroutine.resume(coroutine.create(function(a, b) coroutine.yield(a + b) end), 1, 2)", "true 3"},
        {"coroutine.resume(yields, 5)", "true 5"},
        {"select('#', coroutine.resume(yields, unpack({}, 1, 60)))", "61"},
        {"coroutine.resume(yields, 6, 7)", "false cannot resume dead coroutine"},
        {"coroutine.wrap(function() return coroutine.resume(coroutine.running(), unpack({}, 1, 60)) end)()",
         "false cannot resume running coroutine"},
        {"coroutine.wrap(function() return coroutine.resume(coroutine.create(function(outer)"
         " return coroutine.resume(outer, unpack({}, 1, 60)) end), coroutine.running()) end)()",
         "true false cannot resume normal coroutine"},
        {"refused(function() return coroutine.resume({}) end)", "bad argument #1 to 'resume' (coroutine expected)"},
        {"refused(function() local f = coroutine.wrap(function() end) f() f(unpack({}, 1, 60)) end)",
         "cannot resume dead coroutine"},
        // An error of the coroutine is placed at the line that called it, as
        // Lua's own places it.
        {"select(2, pcall(function() return coroutine.wrap(function() error('inside', 0) end)() end))"
         ":match('^.+%.lua:%d+: inside$') ~= nil",
         "true"},
        {"string.find('hello world', 'o w')", "5 7"},
        {"string.find('hello', 'l+')", "3 4"},
        {"string.match('key=value', '(%w+)=(%w+)')", "key value"},
        {"string.gsub('hello', 'l', 'x')", "hexxo 2"},
        {"(function() local t = {} for w in string.gmatch('a b c', '%a') do t[#t + 1] = w end"
         " return table.concat(t, ',') end)()",
         "a,b,c"},
        {"string.find('a', string.rep('a?', " + half + "))", "1 1"},
        {"refused(function() return string.find('a', string.rep('a?', " + half + ") .. 'a') end)",
         "bad argument #2 to 'find' (pattern longer than " + limit + " bytes)"},
        {"refused(function() return string.gsub('a', string.rep('a?', " + half + ") .. 'a', '') end)",
         "bad argument #2 to 'gsub' (pattern longer than " + limit + " bytes)"},
        // A search for the text as it is does not go through the matcher.
        {"string.find(string.rep('x', 20000), string.rep('x', 20000), 1, true)", "1 20000"},
        {"string.find(string.rep('x', 20000) .. 'y', string.rep('x', 20000) .. 'y')", "1 20001"},
        {"string.rep('ab', 3)", "ababab"},
        {"string.rep('x', 0) .. string.rep('x', -5)", ""},
        // Lua reads the count as an int.
        {"string.rep('x', 2^32 + 3)", "xxx"},
        {"#string.rep('', " + rep + ")", "0"},
        {"refused(function() return string.rep('', " + rep + " + 1) end)",
         "bad argument #2 to 'rep' (more than " + rep + " copies or bytes)"},
        {"refused(function() return string.rep('ab', " + rep + " / 2 + 1) end)",
         "bad argument #2 to 'rep' (more than " + rep + " copies or bytes)"},
        {"(function() local t = {1, 2} table.insert(t, 1, 0) table.insert(t, 4, 3) table.insert(t, 4)"
         " return table.concat(t, ',') end)()",
         "0,1,2,3,4"},
        {"(function() local t = {1, 2, 3} return table.remove(t, 1), table.remove(t), table.concat(t, ',') end)()",
         "1 3 2"},
        {"select('#', table.remove({}))", "0"},
        // Just past the end: Lua's own removes nothing.
        {"(function() local t = {1, 2} return table.remove(t, 3), #t end)()", "nil 2"},
        {"refused(function() table.remove({1}, 3) end)", "bad argument #2 to 'remove' (position out of bounds)"},
        {"refused(function() table.remove({1}, 0) end)", "bad argument #2 to 'remove' (position out of bounds)"},
        {"refused(function() table.insert({1}, 3, 'x') end)", "bad argument #2 to 'insert' (position out of bounds)"},
        {"refused(function() table.insert({1}, 0, 'x') end)", "bad argument #2 to 'insert' (position out of bounds)"},
        {"(function() local t = {3, 1, 2} table.sort(t) return table.concat(t, ',') end)()", "1,2,3"},
        // Tables with holes, as long as the bound and longer: what is within
        // it is Lua's own to do.
        {"#holes(2^" + std::to_string(lengthBits) + ")", length},
        {"refused(function() table.sort(holes(2^" + std::to_string(lengthBits) + ")) end)",
         "attempt to compare number with nil"},
        {"refused(function() local t = holes(2^" + std::to_string(lengthBits + 1) + ") table.remove(t, #t - 1) end)",
         "accepted"},
        {"refused(function() local t = holes(2^" + std::to_string(lengthBits + 1) + ") table.insert(t, #t, 0) end)",
         "accepted"},
        {"(function() local t = {} table.foreachi({'a', 'b'}, function(i, v) t[i] = v end) return table.concat(t)"
         " end)()",
         "ab"},
        // Lua's own bound their work by what the string or the table holds.
        {"refused(function() return table.concat({}, '', 1, 2^31 - 1) end)",
         "invalid value (nil) at index 1 in table for 'concat'"},
        {"string.byte('xyz', -2^31, 2^31 - 1)", "120 121 122"},
        {"string.sub('xyz', -2^31, 2^31 - 1)", "xyz"},
        {"refused(function() return select(-2^31, 1) end)", "bad argument #1 to 'select' (index out of range)"},
        {"refused(function() return string.format('%0100d', 1) end)", "invalid format (width or precision too long)"},
        // The clock and the calendar, and nothing else of the system.
        {"type(os.clock()), type(os.time()), type(os.date()), os.difftime(5, 2)", "number number string 3"},
        {"(function() local names = {} for name in pairs(os) do names[#names + 1] = name end"
         " table.sort(names) return table.concat(names, ',') end)()",
         "clock,date,difftime,time"},
        {"io, package.loaded.io, package.loadlib, package.cpath, #package.loaders", "nil nil nil nil 2"},
        {"named(package.path)", "<scripts>/?.lua"},
        {"type(debug.traceback())", "string"},
        {"debug.getinfo(1, 'S').what", "main"},
        {"debug.getinfo(1, 'f').func ~= nil", "true"},
        {"debug.getinfo(print, 'f').func == print", "true"},
        {"(function(a) return debug.getlocal(1, 1) end)(5)", "a 5"},
        {"(function() local names = {} for name in pairs(debug) do names[#names + 1] = name end"
         " table.sort(names) return table.concat(names, ',') end)()",
         "gethook,getinfo,getlocal,getmetatable,getupvalue,traceback"},
        {"loadstring('return 1 + 1')()", "2"},
        {"loadstring('') ~= nil", "true"},
        {"loadstring('x =')", "nil [string \"x =\"]:1: unexpected symbol near '<eof>'"},
        {"select(2, pcall(loadstring('\\n error(\"here\")', '=mine')))", "mine:2: here"},
        {"(function() local pieces = {'return ', '4'} return load(function() return table.remove(pieces, 1) end)"
         " end)()()",
         "4"},
        {"loadfile('" + textFile + "')(1)", "text 1"},
        {"dofile('" + textFile + "')", "text"},
        {"dofile('" + shebangFile + "')", "2"},
        {"loadfile('" + missingFile + "')", "nil cannot open " + missingFile + ": No such file or directory"},
        {"loadfile('" + m_dir.File("sub/inner.lua") + "')(2)", "inner 2"},
        {"loadfile('" + m_dir.File("sub/../text.lua") + "')(3)", "text 3"},
        {"dofile('" + relativeFile + "')", "text"},
        {"require('sub.inner')", "inner"},
        // The game's own scripts are the modules.
        {"require('module')", "module loaded"},
        {"(function() package.path = '" + m_outside.File("?.lua") +
             "' local ok, message = pcall(require, 'outside') return ok, named(message) end)()",
         "false module 'outside' not found:\n\tno field package.preload['outside']\n\tno file "
         "'<scripts>/outside.lua'"},
    };
    // The folder of the scripts, as the game names it; a table of values
    // at 1 and each power of two up to last, which Lua takes to be last long.
    const std::string chunk = R"(
yields = coroutine.create(function(a) return coroutine.yield(a) end)
function holes(last)
    local source, at = 'return {1', 2
    while at <= last do source, at = source .. ', [' .. at .. '] = 1', at * 2 end
    return loadstring(source .. '}')()
end
local here = debug.getinfo(1, 'S').source:match('^@(.*/)')
function named(text)
    local first, last = text:find(here, 1, true)
    return first and text:sub(1, first - 1) .. '<scripts>/' .. text:sub(last + 1) or text
end
)";
    ExpectLogged(chunk, cases);
}

// A chunk is named in the game's messages as Lua names it.
TEST(ScriptChunkNameTest, AChunkIsNamedAsLuaNamesIt)
{
    const std::string sources[] = {
        "=name",
        "=" + std::string(70, 'n'),
        "@short.lua",
        "@" + std::string(40, 'd') + "/" + std::string(40, 'f') + ".lua",
        "return 1",
        "return 1\nreturn 2",
        "return '" + std::string(60, 's') + "'",
    };
    lua_State* lua = luaL_newstate();
    for (const std::string& source : sources)
    {
        SCOPED_TRACE(source);
        ASSERT_EQ(luaL_loadbuffer(lua, "return", 6, source.c_str()), 0);
        lua_Debug frame;
        lua_getinfo(lua, ">S", &frame);
        EXPECT_STREQ(CScriptLibraries::ChunkName(source.c_str()).text, frame.short_src);
    }
    lua_close(lua);
}
