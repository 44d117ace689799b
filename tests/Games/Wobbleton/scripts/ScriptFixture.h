#pragma once
// Real Lua on the real fibers: the test writes script files, names them in
// the settings' "Scripts" list and reads back what the scripts noted with
// log(...) in their global table "trace". Time is the test clock's; a frame
// runs the game timers, then the script system's resume pass.

#include <gmock/gmock.h>

#include <lua.hpp>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/CPackages.h"
#include "Games/Wobbleton/core/CGameTimerManager.h"
#include "Games/Wobbleton/core/IGameTimerSink.h"
#include "Games/Wobbleton/scripts/CScriptSystem.h"
#include "platform/base/Windows/TickCount.h"
#include "tests/Games/Wobbleton/GameModulesFixture.h"
#include "tests/support/CChildProcess.h"

const int TEST_EVENT = 100;

// A script system with one event of the test's own: it calls QS_OnTest.
class CTestScriptSystem : public CScriptSystem
{
public:
    void HandleEvent(const stScriptEvent& event) override
    {
        if (event.id == TEST_EVENT)
            CallHandler("QS_OnTest", nullptr, 0);
        CScriptSystem::HandleEvent(event);
    }

    void Test() { DispatchEvent(TEST_EVENT, nullptr); }

    ~CTestScriptSystem() override { GiveRoomBack(); }

    // holdRoom([bytes]) takes every byte the scripts have left under their
    // cap but those, so that an allocation of more (of anything by default)
    // meets it; giveRoom() gives them back.
    void RegisterFunctions() override
    {
        CScriptSystem::RegisterFunctions();
        RegisterFunction("holdRoom", HoldRoom);
        RegisterFunction("giveRoom", GiveRoom);
    }

private:
    static int HoldRoom(lua_State* lua)
    {
        auto* system = static_cast<CTestScriptSystem*>(GetInstance());
        system->GiveRoomBack();
        system->m_allocate = lua_getallocf(lua, &system->m_allocator);
        const std::size_t left = static_cast<std::size_t>(luaL_optinteger(lua, 1, 0));
        const std::size_t room = CScriptLimits::MEMORY_LIMIT - system->GetLimits().GetMemoryUsed();
        system->m_roomSize = room > left ? room - left : 0;
        if (system->m_roomSize > 0)
            system->m_room = system->m_allocate(system->m_allocator, nullptr, 0, system->m_roomSize);
        return 0;
    }

    static int GiveRoom(lua_State*)
    {
        static_cast<CTestScriptSystem*>(GetInstance())->GiveRoomBack();
        return 0;
    }

    void GiveRoomBack()
    {
        if (m_room)
            m_allocate(m_allocator, m_room, m_roomSize, 0);
        m_room = nullptr;
    }

    lua_Alloc m_allocate = nullptr;
    void* m_allocator = nullptr;
    void* m_room = nullptr;
    std::size_t m_roomSize = 0;
};

class CScriptFixture : public CGameModulesFixture
{
protected:
    // Script files, each a chunk of Lua, named in the list in order; log()
    // comes first. sections are further settings sections.
    void Scripts(const std::vector<std::string>& chunks, const std::string& sections = "")
    {
        std::string list = "<Scripts script1='" + WriteScript("log.lua", LOG) + "'";
        for (size_t i = 0; i < chunks.size(); ++i)
            list += " script" + std::to_string(i + 2) + "='" + WriteScript(ScriptName(i), chunks[i]) + "'";
        Settings("", list + "/>" + sections);
    }

    // Where in the i-th script file (from 0) an error message points: Lua
    // shortens long paths from the front.
    static std::string At(size_t index, int line)
    {
        return "/" + ScriptName(index) + ":" + std::to_string(line) + ": ";
    }

    // How a message that names the i-th script file (from 0) without a line
    // names it.
    static std::string In(size_t index) { return "/" + ScriptName(index) + ": "; }

    // The entry for the "Scripts" list (or an include) that names file:
    // paths in the settings are relative to their base path, which an
    // earlier test of the process may have set.
    static std::string Entry(const std::string& file)
    {
        return std::filesystem::relative(file, std::filesystem::current_path() / BasePath()).string();
    }

    // The game's own UI from the run tree's media, as GameUiSettings, with
    // paths that hold whatever base path the settings store keeps.
    static std::string GameUi()
    {
        const std::string settings = TestSupport::RunDir() + "/Games/Wobbleton/Media/settings/";
        std::string includes;
        for (const char* file : {"ui.xml", "gui/overlay_widgets.xml", "gui/hud_widgets.xml"})
            includes += "<include file='" + Entry(settings + file) + "'/>";
        return includes;
    }

    // Writes the file and returns its entry for the "Scripts" list.
    std::string WriteScript(const std::string& name, const std::string& chunk)
    {
        TestSupport::WriteFile(m_dir.File(name), chunk);
        return Entry(m_dir.File(name));
    }

    // What the scripts logged since the last look.
    static std::vector<std::string> Trace(CScriptSystem& scripts)
    {
        std::vector<std::string> lines;
        lua_State* lua = scripts.GetLuaState();
        if (!lua)
            return lines;
        lua_getglobal(lua, "trace");
        if (lua_istable(lua, -1))
        {
            const int count = static_cast<int>(lua_objlen(lua, -1));
            for (int i = 1; i <= count; ++i)
            {
                lua_rawgeti(lua, -1, i);
                lines.push_back(lua_tostring(lua, -1));
                lua_pop(lua, 1);
            }
        }
        lua_pop(lua, 1);
        luaL_dostring(lua, "trace = {}");
        return lines;
    }

    // The timer manager measures from its last update that found a timer;
    // one timer that ends at once sets it, so later timers count from their
    // start.
    static void PrimeTimers()
    {
        struct CIgnore : IGameTimerSink
        {
            void OnTimerProgress(int, int, int) override {}
            void OnTimerComplete(int) override {}
        } ignore;
        int id = -1;
        CGameTimerManager::GetInstance()->StartTimer(&id, &ignore, 0, 0, false);
        CGameTimerManager::GetInstance()->Update(0);
    }

    // Time passes by ms, then one frame of the game.
    void Frame(CScriptSystem& scripts, int ms)
    {
        m_clock.Advance(ms);
        CGameTimerManager::GetInstance()->Update(0);
        scripts.Update(0);
    }

    // Runs chunk with the collector held, so that what it lets go of is left
    // as garbage, then lets the collector go with every step a whole cycle:
    // the next look, where Lua next makes an object, collects it all.
    static bool RunBeforeAWholeCycle(lua_State* lua, const char* chunk)
    {
        lua_gc(lua, LUA_GCCOLLECT, 0); // no cycle is under way
        lua_gc(lua, LUA_GCSTOP, 0);
        const bool ran = luaL_dostring(lua, chunk) == 0;
        lua_gc(lua, LUA_GCSETSTEPMUL, 0);
        lua_gc(lua, LUA_GCRESTART, 0);
        return ran;
    }

    // The scripts in a system of their own, so that each error is reported
    // as if first: loaded, QS_OnTest called, then a frame of 100 ms. What
    // they wrote on stderr meanwhile.
    std::string RunAlone(CTestScriptSystem& scripts, const std::string& chunk)
    {
        Scripts({chunk});
        testing::internal::CaptureStderr();
        const bool started = scripts.Initialise();
        PrimeTimers();
        scripts.Update(0);
        scripts.Test();
        Frame(scripts, 100);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(started) << errors;
        return errors;
    }

    // The stretch's real-time limit for a test of another limit: a minute,
    // far past what a busy machine takes.
    static constexpr std::uint32_t WIDE_TIME_LIMIT_MS = 60000;

    // How long a child process that runs hostile scripts may take before it
    // is taken to hang: what the game cannot stop ends it within seconds,
    // and the bound leaves a busy machine room for many times that.
    static constexpr std::chrono::seconds CHILD_BOUND{60};

    // Scripts run by a game in a child process, and how it ended.
    struct stChildRun
    {
        const char* name;
        std::vector<std::string> chunks;
        int status;                     // the exit status: 0 when the game went on to its shutdown
        std::string error;              // stderr, as a regular expression
        std::vector<std::string> trace; // what the scripts logged, when the game reached its shutdown
        // The stretch's real-time limit: a run that means another limit
        // widens it, so a busy machine meets that one first.
        std::uint32_t timeLimitMs = CScriptLimits::TIME_LIMIT_MS;
        // After QS_OnTest, the game's clock moves a second on and a frame
        // resumes the coroutines that wait.
        bool frameAfterTest = false;
    };

    // Each run in a child process of its own, side by side, with the game's
    // clock standing still (as with a fixed frame time): the scripts load,
    // QS_OnTest is called once (and a frame may follow), then
    // QS_OnScriptTimerComplete("afterwards"), and the scripts shut down. Each
    // child must end within CHILD_BOUND.
    void ExpectChildRuns(const std::vector<stChildRun>& runs)
    {
        std::vector<std::unique_ptr<CChildProcess>> children;
        for (size_t i = 0; i < runs.size(); ++i)
        {
            SCOPED_TRACE(runs[i].name);
            // Each child reads its scripts before the next one's are written.
            Scripts(runs[i].chunks);
            children.push_back(std::make_unique<CChildProcess>());
            CChildProcess& child = *children.back();
            const std::string trace = m_dir.File("trace" + std::to_string(i));
            ASSERT_TRUE(child.Start(
                [&]
                {
                    CTestScriptSystem system;
                    system.GetLimits().SetTimeLimit(runs[i].timeLimitMs);
                    if (!system.Initialise())
                        _exit(124);
                    child.Signal();
                    PrimeTimers();
                    system.Update(0);
                    Trace(system);
                    system.Test();
                    if (runs[i].frameAfterTest)
                    {
                        m_clock.Advance(1000);
                        system.Update(0);
                    }
                    system.OnScriptTimerComplete(L"afterwards");
                    std::string lines;
                    for (const std::string& line : Trace(system))
                        lines += line + "\n";
                    TestSupport::WriteFile(trace, lines);
                    system.Shutdown();
                }));
            ASSERT_TRUE(child.WaitForSignal(CHILD_BOUND)) << child.Errors();
        }
        for (size_t i = 0; i < runs.size(); ++i)
        {
            SCOPED_TRACE(runs[i].name);
            CChildProcess& child = *children[i];
            EXPECT_EQ(child.Wait(CHILD_BOUND), runs[i].status) << child.Errors();
            EXPECT_LT(child.GetRunTime(), CHILD_BOUND);
            EXPECT_THAT(child.Errors(), testing::MatchesRegex(runs[i].error));
            const std::string trace = m_dir.File("trace" + std::to_string(i));
            std::vector<std::string> lines;
            std::istringstream logged(TestSupport::FileExists(trace) ? TestSupport::ReadFile(trace) : "");
            for (std::string line; std::getline(logged, line);)
                lines.push_back(line);
            EXPECT_EQ(lines, runs[i].trace);
        }
    }

    CTestClock m_clock;

private:
    static std::string BasePath()
    {
        CPackages packages;
        return TestSupport::Narrow(packages.GetBasePath());
    }

    static std::string ScriptName(size_t index) { return "script" + std::to_string(index + 2) + ".lua"; }

    static constexpr const char* LOG = R"(
trace = {}
function log(...)
    local parts = {}
    for i = 1, select('#', ...) do parts[i] = tostring((select(i, ...))) end
    trace[#trace + 1] = table.concat(parts, ' ')
end
function QS_OnInitialise() end
)";
};
