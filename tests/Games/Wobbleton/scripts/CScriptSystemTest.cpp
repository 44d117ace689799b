#include <gmock/gmock.h>

#include <algorithm>

#include "Games/Wobbleton/scripts/CScriptSystem.h"
#include "Games/Wobbleton/scripts/CScriptTimers.h"
#include "platform/base/Windows/Fibers.h"
#include "tests/Games/Wobbleton/scripts/ScriptFixture.h"

namespace
{
using Lines = std::vector<std::string>;
using testing::HasSubstr;

class ScriptSystemTest : public CScriptFixture
{
protected:
    void TearDown() override
    {
        m_scripts.Shutdown();
        CGameTimerManager::DestroyInstance();
        CScriptFixture::TearDown();
    }

    // The scripts start; the game timers have had their first update.
    void Start(const std::vector<std::string>& chunks)
    {
        Scripts(chunks);
        ASSERT_TRUE(m_scripts.Initialise());
        PrimeTimers();
        m_scripts.Update(0); // the initialise handler's fiber goes
    }

    void Frame(int ms) { CScriptFixture::Frame(m_scripts, ms); }
    Lines Trace() { return CScriptFixture::Trace(m_scripts); }

    // Every script fiber has gone.
    void ExpectNoFibers()
    {
        EXPECT_EQ(m_scripts.GetFibers().GetLiveCount(), 0);
        EXPECT_EQ(m_scripts.GetFibers().GetHandlerCount(), 0);
        EXPECT_EQ(m_scripts.GetFibers().GetFinishedCount(), 0);
    }

    CTestScriptSystem m_scripts;
};

const char* const ALL_HANDLERS = R"(
function QS_OnInitialise() log('initialise') end
function QS_OnScriptTimerProgress(name, remaining) log('progress', name, remaining) end
function QS_OnScriptTimerComplete(name) log('complete', name) end
)";
}

TEST_F(ScriptSystemTest, InitialiseRunsTheScriptsThenTheirInitialiseHandler)
{
    testing::internal::CaptureStderr();
    Start({"log('first file')", "log('second file')", ALL_HANDLERS});
    EXPECT_EQ(Trace(), Lines({"first file", "second file", "initialise"}));
    EXPECT_EQ(CScriptSystem::GetInstance(), &m_scripts);
    EXPECT_EQ(GetCurrentFiber(), m_scripts.GetFibers().GetMain()) << "the game runs on the main fiber";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    m_scripts.Update(0);
    ExpectNoFibers();
}

TEST_F(ScriptSystemTest, WithoutScriptsTheGameStartsAndSaysNothing)
{
    testing::internal::CaptureStderr();
    ASSERT_TRUE(m_scripts.Initialise()) << "no \"Scripts\" list";
    m_scripts.OnScriptTimerComplete(L"nobody listens");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// The first file that does not load stops the loading; the files before it
// stay, and the game still starts.
TEST_F(ScriptSystemTest, AScriptThatFailsToLoadStopsTheLoading)
{
    testing::internal::CaptureStderr();
    Start({"log('loaded')", "function broken(", "log('never loaded')"});
    EXPECT_EQ(Trace(), Lines({"loaded"}));
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr(At(1, 1)));

    Scripts({"log('loaded')", "error('stops here')", "log('never run')"});
    testing::internal::CaptureStderr();
    EXPECT_FALSE(m_scripts.LoadScripts());
    EXPECT_EQ(Trace(), Lines({"loaded"}));
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr(At(1, 1) + "stops here\n"));

    Settings("", "<Scripts script1='" + Entry(m_dir.File("missing.lua")) + "'/>");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(m_scripts.LoadScripts());
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("missing.lua: No such file or directory"));
}

TEST_F(ScriptSystemTest, ACoroutineWaitsTwoSecondsOfGameTimeWhileItsHandlerWaitsForIt)
{
    Start({R"(
function QS_OnTest()
    log('handler starts')
    QC_RunCoroutine(coroutine.create(function(self)
        log('coroutine starts', self == coroutine.running())
        QC_WaitForTimeout(2000)
        log('coroutine ends')
    end))
    log('handler goes on')
end)"});
    Trace();
    m_scripts.Test();
    EXPECT_EQ(Trace(), Lines({"handler starts", "coroutine starts true"}));
    EXPECT_EQ(m_scripts.GetFibers().GetLiveCount(), 1);

    for (int ms = 500; ms < 2000; ms += 500)
    {
        Frame(500);
        EXPECT_TRUE(Trace().empty()) << "at " << ms << " ms";
    }
    Frame(500);
    EXPECT_EQ(Trace(), Lines({"coroutine ends", "handler goes on"})) << "in the same frame";
    ExpectNoFibers();
}

// The wait is on the game's clock: while the game is held (the in-game menu
// is open) the coroutine's two seconds stand still.
TEST_F(ScriptSystemTest, AWaitStandsStillWhileTheGameIsHeld)
{
    Start({R"(
function QS_OnTest()
    QC_RunCoroutine(coroutine.create(function()
        QC_WaitForTimeout(2000)
        log('coroutine ends')
    end))
end)"});
    Trace();
    m_scripts.Test();
    Frame(1000);
    CGameTimerManager::GetInstance()->Hold(true);
    Frame(5000);
    EXPECT_TRUE(Trace().empty()) << "held";
    CGameTimerManager::GetInstance()->Hold(false);
    Frame(999);
    EXPECT_TRUE(Trace().empty()) << "a second of game time is still to come";
    Frame(1);
    EXPECT_EQ(Trace(), Lines({"coroutine ends"}));
    ExpectNoFibers();
}

TEST_F(ScriptSystemTest, EveryHandlerHasAThreadOfItsOwn)
{
    Start({R"(
count = 0
function QS_OnTest()
    count = count + 1
    local me = count
    QC_RunCoroutine(coroutine.create(function()
        QC_WaitForTimeout(1000 * me)
        log('coroutine', me, 'ends')
    end))
    log('handler', me, 'ends')
end)"});
    Trace();
    m_scripts.Test();
    m_scripts.Test();
    EXPECT_EQ(m_scripts.GetFibers().GetLiveCount(), 2);
    EXPECT_EQ(m_scripts.GetFibers().GetHandlerCount(), 2);
    Frame(1000);
    EXPECT_EQ(Trace(), Lines({"coroutine 1 ends", "handler 1 ends"}));
    Frame(1000);
    EXPECT_EQ(Trace(), Lines({"coroutine 2 ends", "handler 2 ends"}));
    ExpectNoFibers();
}

// A coroutine that starts another waits for it to end; the resume pass
// leaves it alone meanwhile.
TEST_F(ScriptSystemTest, NestedCoroutinesEndInsideOut)
{
    Start({R"(
function QS_OnTest()
    QC_RunCoroutine(coroutine.create(function()
        log('outer starts')
        QC_RunCoroutine(coroutine.create(function()
            log('inner starts')
            QC_WaitForTimeout(1000)
            log('inner ends')
        end))
        log('outer after inner')
        QC_WaitForTimeout(500)
        log('outer ends')
    end))
    log('handler ends')
end)"});
    Trace();
    m_scripts.Test();
    EXPECT_EQ(Trace(), Lines({"outer starts", "inner starts"}));
    EXPECT_EQ(m_scripts.GetFibers().GetLiveCount(), 2);

    for (int frame = 0; frame < 4; ++frame)
    {
        Frame(200);
        EXPECT_TRUE(Trace().empty()) << "the outer coroutine still waits for the inner one";
    }
    Frame(200);
    EXPECT_EQ(Trace(), Lines({"inner ends", "outer after inner"}));
    EXPECT_EQ(m_scripts.GetFibers().GetLiveCount(), 1) << "the inner fiber is gone";
    Frame(500);
    EXPECT_EQ(Trace(), Lines({"outer ends", "handler ends"}));
    ExpectNoFibers();
}

TEST_F(ScriptSystemTest, ACoroutineThatYieldsEndsThere)
{
    Start({R"(
function QS_OnTest()
    local body = coroutine.create(function()
        log('before yield')
        coroutine.yield()
        log('after yield')
    end)
    QC_RunCoroutine(body)
    log('handler goes on', coroutine.status(body))
end)"});
    Trace();
    m_scripts.Test();
    EXPECT_EQ(Trace(), Lines({"before yield", "handler goes on suspended"}));
    Frame(100);
    Frame(100);
    EXPECT_TRUE(Trace().empty());
    ExpectNoFibers();
}

// __gc finalisers run wherever Lua collects: in the scripts, and in the
// game's own work on the Lua state's main thread, such as making a handler's
// thread, where coroutine.running() is nil. Each finaliser that runs there
// starts a coroutine that waits a frame, while timers call their handler
// every frame, in a game of its own (a child process): every coroutine runs
// to its end, and the game to its shutdown.
TEST_F(ScriptSystemTest, FinalisersThatStartWaitingCoroutinesLeaveTheGameRunning)
{
    const int finalisers = 500;
    Scripts({"finalisers = " + std::to_string(finalisers) + R"(
finalised, onMain, started, ended = 0, 0, 0, 0
function QS_OnTest()
    for i = 1, finalisers do
        getmetatable(newproxy(true)).__gc = function()
            finalised = finalised + 1
            if coroutine.running() then return end
            onMain = onMain + 1
            QC_RunCoroutine(coroutine.create(function()
                started = started + 1
                QC_WaitForTimeout(1)
                ended = ended + 1
            end))
        end
    end
    for i = 1, 10 do QC_StartTimer('every frame ' .. i, 0, 16) end
end
-- Lua looks whether to collect where it makes an object, not where it grows
-- a table: the next look is the game's, as it makes the next handler's
-- thread.
function QS_OnScriptTimerProgress()
    local t = {}
    for i = 1, 3000 do t[i] = i end
end
)"});
    const std::string trace = m_dir.File("trace");
    CChildProcess child;
    ASSERT_TRUE(child.Start(
        [&]
        {
            CTestScriptSystem system;
            if (!system.Initialise())
                _exit(124);
            PrimeTimers();
            system.Update(0);
            system.Test();
            lua_State* lua = system.GetLuaState();
            for (int frame = 0; frame < 100; ++frame)
                CScriptFixture::Frame(system, 16);
            // The finalisers Lua has not come to yet run now, on the game's
            // main fiber; the coroutines put off start at the next frame and
            // wait one more.
            luaL_dostring(lua, "collectgarbage()");
            for (int frame = 0; frame < 3; ++frame)
                CScriptFixture::Frame(system, 16);
            luaL_dostring(lua, "log(finalised > 0, onMain > 1, started == onMain, ended == onMain)");
            std::string lines;
            for (const std::string& line : CScriptFixture::Trace(system))
                lines += line + "\n";
            TestSupport::WriteFile(trace, lines);
            system.Shutdown();
        }));
    EXPECT_EQ(child.Wait(CHILD_BOUND), 0) << child.Errors();
    EXPECT_EQ(child.Errors(), "");
    ASSERT_TRUE(TestSupport::FileExists(trace)) << "the game reached its shutdown";
    EXPECT_EQ(TestSupport::ReadFile(trace), "true true true true\n")
        << "several ran on the main thread, and each started its coroutine, which ended";
}

// A finaliser Lua runs while the game makes a handler's thread: its wait
// returns at once with a script error at its line, and the coroutines it
// starts are put off to the next resume pass, where one that has already
// ended is reported instead of run. The collector is held while the
// finaliser's object becomes garbage, then let go so that its next look,
// the game's, runs a whole cycle.
TEST_F(ScriptSystemTest, AFinaliserInTheGamesOwnWorkNeitherWaitsNorStartsACoroutineThere)
{
    Start({R"(
function LeaveFinaliser()
    getmetatable(newproxy(true)).__gc = function()
        log('finaliser')
        QC_WaitForTimeout(1000)
        QC_RunCoroutine(coroutine.create(function()
            log('put off')
            QC_WaitForTimeout(16)
            log('put off ended')
        end))
        ended = coroutine.create(function() log('ended early') end)
        QC_RunCoroutine(ended)
        log('finaliser ended')
    end
end
function QS_OnTest()
    log('handler')
    coroutine.resume(ended)
end)"});
    Trace();
    ASSERT_TRUE(RunBeforeAWholeCycle(m_scripts.GetLuaState(), "LeaveFinaliser()"));
    testing::internal::CaptureStderr();
    m_scripts.Test();
    EXPECT_EQ(Trace(), Lines({"finaliser", "finaliser ended", "handler", "ended early"}));
    Frame(16);
    Frame(16);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Trace(), Lines({"put off", "put off ended"}));
    EXPECT_THAT(errors, HasSubstr(At(0, 5) + "QC_WaitForTimeout does not wait in a __gc finaliser"));
    EXPECT_THAT(errors, HasSubstr("QC_RunCoroutine: a coroutine put off from a __gc finaliser was running or dead "
                                  "by its start"));
    ExpectNoFibers();
}

// A wait outside a coroutine would never be resumed: it is refused.
TEST_F(ScriptSystemTest, AHandlerThatWaitsOutsideACoroutineGoesOnAtOnce)
{
    Start({R"(
function QS_OnTest()
    log('before')
    QC_WaitForTimeout(1000)
    log('after')
end)"});
    Trace();
    testing::internal::CaptureStderr();
    m_scripts.Test();
    m_scripts.Test();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Trace(), Lines({"before", "after", "before", "after"}));
    EXPECT_THAT(errors, HasSubstr(At(0, 4) + "QC_WaitForTimeout waits only inside a coroutine"));
    EXPECT_EQ(errors.find("Script error"), errors.rfind("Script error")) << "said once";
    m_scripts.Update(0);
    ExpectNoFibers();
}

TEST_F(ScriptSystemTest, WaitingForAnEventIdThatNobodyUsesReturnsAtOnce)
{
    Start({R"(
function QS_OnTest()
    QC_RunCoroutine(coroutine.create(function()
        QC_WaitForEvent(7)
        log('event 7')
    end))
end)"});
    Trace();
    m_scripts.Test();
    EXPECT_EQ(Trace(), Lines({"event 7"}));
}

// The per-frame pass lets a coroutine waiting on an id in use test it again
// every frame, until the id is released.
TEST_F(ScriptSystemTest, AWaitForAnEventLastsWhileItsIdIsInUse)
{
    Start({R"(
function QS_OnTest()
    QC_RunCoroutine(coroutine.create(function()
        QC_WaitForEvent(0)
        log('event 0')
    end))
end)"});
    const int id = m_scripts.GetWaitIds().Allocate();
    ASSERT_EQ(id, 0);
    Trace();
    m_scripts.Test();
    Frame(16);
    Frame(16);
    EXPECT_TRUE(Trace().empty());
    m_scripts.GetWaitIds().Release(id);
    Frame(16);
    EXPECT_EQ(Trace(), Lines({"event 0"}));
}

// Calls with the wrong arguments are script errors with a message: the
// handler stops there, the error is reported with the script's line, and the
// game goes on.
TEST_F(ScriptSystemTest, WrongArgumentsAreScriptErrors)
{
    struct stCase
    {
        const char* call;
        const char* message; // null: no error
    };
    const stCase cases[] = {
        {"QC_WaitForTimeout()", "QC_WaitForTimeout(ms) called with 0 argument(s)"},
        {"QC_WaitForTimeout(1, 2)", "QC_WaitForTimeout(ms) called with 2 argument(s)"},
        {"QC_WaitForTimeout('soon')", "bad argument #1 to 'QC_WaitForTimeout' (number expected, got string)"},
        {"QC_WaitForTimeout(0)", nullptr},
        {"QC_WaitForEvent()", "QC_WaitForEvent(wait id) called with 0 argument(s)"},
        {"QC_WaitForEvent(3)", nullptr},
        {"QC_StartTimer('hint')", "QC_StartTimer(name, ms [, progress interval ms]) called with 1 argument(s)"},
        {"QC_StartTimer(nil, 100)", "bad argument #1 to 'QC_StartTimer' (string expected, got nil)"},
        {"QC_StartTimer({}, 100)", "bad argument #1 to 'QC_StartTimer' (string expected, got table)"},
        {"QC_StartTimer('hint', 'long')", "bad argument #2 to 'QC_StartTimer' (number expected, got string)"},
        {"QC_StartTimer('hint', 100, {})", "bad argument #3 to 'QC_StartTimer' (number expected, got table)"},
        {"QC_StopTimer()", "QC_StopTimer(timer id) called with 0 argument(s)"},
        {"QC_StopTimer(12)", nullptr},
        {"QC_RunCoroutine()", "QC_RunCoroutine(coroutine) called with 0 argument(s)"},
        {"QC_RunCoroutine(5)", "bad argument #1 to 'QC_RunCoroutine' (coroutine expected, got number)"},
        {"QC_RunCoroutine(function() end)", "bad argument #1 to 'QC_RunCoroutine' (coroutine expected, got function)"},
        {"local c = coroutine.create(function() end); coroutine.resume(c); QC_RunCoroutine(c)",
         "bad argument #1 to 'QC_RunCoroutine' (the coroutine is running or dead)"},
    };
    for (const stCase& test : cases)
    {
        SCOPED_TRACE(test.call);
        m_scripts.Shutdown();
        Start({std::string("function QS_OnTest()\nlog('before'); ") + test.call + "; log('after')\nend"});
        Trace();
        testing::internal::CaptureStderr();
        m_scripts.Test();
        const std::string errors = testing::internal::GetCapturedStderr();
        if (test.message)
        {
            EXPECT_EQ(Trace(), Lines({"before"}));
            EXPECT_THAT(errors, testing::StartsWith("Script error: "));
            EXPECT_THAT(errors, testing::EndsWith(At(0, 2) + test.message + "\n"));
            EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1);
        }
        else
        {
            EXPECT_EQ(Trace(), Lines({"before", "after"}));
            EXPECT_EQ(errors, "");
        }
        Frame(16);
        ExpectNoFibers();
    }
}

TEST_F(ScriptSystemTest, TheScriptFunctionsActOnlyOnceTheInitialiseHandlerHasRun)
{
    Start({R"(
function QS_OnInitialise()
    log('timer', QC_StartTimer('early', 1000)) -- no result, not even nil
    QC_RunCoroutine(coroutine.create(function() log('never runs') end))
    QC_WaitForTimeout(1000)
    log('initialised')
end)"});
    EXPECT_EQ(Trace(), Lines({"timer", "initialised"}));
    EXPECT_EQ(m_scripts.GetTimers().GetTimerCount(), 0);
}

TEST_F(ScriptSystemTest, AScriptErrorIsReportedOnceAndTheGameGoesOn)
{
    Start({R"(
function QS_OnTest()
    log('handler')
    error('the tutorial broke')
end
function QS_OnScriptTimerComplete(name)
    log('complete', name)
    local missing = nil
    missing.field = 1
end)"});
    Trace();
    testing::internal::CaptureStderr();
    m_scripts.Test();
    m_scripts.Test();
    m_scripts.OnScriptTimerComplete(L"hint");
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_THAT(errors, testing::MatchesRegex("Script error: [^\n]*" + At(0, 4) +
                                              "the tutorial broke\n"
                                              "Script error: [^\n]*" +
                                              At(0, 9) + "attempt to index local 'missing' \\(a nil value\\)\n"));
    EXPECT_EQ(Trace(), Lines({"handler", "handler", "complete hint"}));
    m_scripts.Update(0);
    ExpectNoFibers();
}

TEST_F(ScriptSystemTest, AMissingHandlerIsNamedOnceAndSkipped)
{
    Start({"function QS_OnTest() log('test') end"});
    Trace();
    testing::internal::CaptureStderr();
    m_scripts.OnScriptTimerProgress(L"hint", 500);
    m_scripts.OnScriptTimerProgress(L"hint", 400);
    m_scripts.Test();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Script error: the scripts have no handler QS_OnScriptTimerProgress\n");
    EXPECT_EQ(Trace(), Lines({"test"}));
}

// A runaway script inside a coroutine ends the coroutine with its error; the
// handler that started it goes on.
TEST_F(ScriptSystemTest, ARunawayCoroutineEndsWithItsError)
{
    Start({R"(
local function deep() return deep() + 1 end
local function nested() string.gsub('x', 'x', nested) end
function QS_OnTest()
    QC_RunCoroutine(coroutine.create(function() deep() end))
    log('after the Lua stack ran out')
    QC_RunCoroutine(coroutine.create(function() nested() end))
    log('after the C stack ran out')
end)"});
    Trace();
    testing::internal::CaptureStderr();
    m_scripts.Test();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_THAT(errors, HasSubstr(At(0, 2) + "stack overflow"));
    EXPECT_THAT(errors, HasSubstr("C stack overflow"));
    EXPECT_EQ(Trace(), Lines({"after the Lua stack ran out", "after the C stack ran out"}));
    m_scripts.Update(0);
    ExpectNoFibers();
}

TEST_F(ScriptSystemTest, ScriptTimersReportProgressAboutEverySecondThenCompleteOnce)
{
    Start({ALL_HANDLERS, R"(
function QS_OnTest()
    log('id', QC_StartTimer('hint', 5000, 1000))
    log('again', QC_StartTimer('hint', 100))
end)"});
    Trace();
    m_scripts.Test();
    const Lines started = Trace();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_NE(started[0], "id nil");
    EXPECT_EQ(started[1], "again") << "the name is running: no id";

    Lines calls;
    for (int ms = 0; ms < 6000; ms += 250)
    {
        Frame(250);
        for (const std::string& line : Trace())
            calls.push_back(line);
    }
    EXPECT_EQ(calls, Lines({"progress hint 3750", "progress hint 2750", "progress hint 1750", "progress hint 750",
                            "complete hint"}));
    EXPECT_EQ(m_scripts.GetTimers().GetTimerCount(), 0);
}

TEST_F(ScriptSystemTest, TheProgressIntervalIsASecondUnlessGivenAndAFourthArgumentIsIgnored)
{
    Start({ALL_HANDLERS, R"(
function QS_OnTest()
    QC_StartTimer('two', 2500)
    QC_StartTimer('four', 2500, 500, 'ignored')
end)"});
    m_scripts.Test();
    Trace();
    Lines calls;
    for (int ms = 0; ms < 3000; ms += 250)
    {
        Frame(250);
        for (const std::string& line : Trace())
            calls.push_back(line);
    }
    EXPECT_EQ(calls, Lines({"progress four 1750", "progress two 1250", "progress four 1250", "progress four 750",
                            "progress two 250", "progress four 250", "complete two", "complete four"}));
}

// The third argument alone sets the interval, as with a fourth beside it;
// nil there is the default.
TEST_F(ScriptSystemTest, AProgressIntervalGivenAsTheThirdArgumentTakesEffect)
{
    const Lines everySecond = {"progress t 1250", "progress t 250", "complete t"};
    const Lines everyHalfSecond = {"progress t 1750", "progress t 1250", "progress t 750", "progress t 250",
                                   "complete t"};
    struct stCase
    {
        const char* call;
        Lines calls;
    };
    const stCase cases[] = {
        {"QC_StartTimer('t', 2500, 500)", everyHalfSecond},
        {"QC_StartTimer('t', 2500, 500, 'ignored')", everyHalfSecond},
        {"QC_StartTimer('t', 2500, nil)", everySecond},
        {"QC_StartTimer('t', 2500)", everySecond},
    };
    for (const stCase& test : cases)
    {
        SCOPED_TRACE(test.call);
        m_scripts.Shutdown();
        CGameTimerManager::DestroyInstance();
        Start({ALL_HANDLERS, std::string("function QS_OnTest() ") + test.call + " end"});
        m_scripts.Test();
        Trace();
        Lines calls;
        for (int ms = 0; ms < 3000; ms += 250)
        {
            Frame(250);
            for (const std::string& line : Trace())
                calls.push_back(line);
        }
        EXPECT_EQ(calls, test.calls);
    }
}

TEST_F(ScriptSystemTest, AnEndlessScriptTimerRunsUntilItIsStopped)
{
    Start({ALL_HANDLERS, R"(
function QS_OnTest() endless = QC_StartTimer('tick', 0, 500) end
function QS_OnScriptTimerProgress(name, remaining)
    log('progress', name, remaining)
    calls = (calls or 0) + 1
    if calls == 3 then QC_StopTimer(endless) end
end)"});
    m_scripts.Test();
    Trace();
    Lines calls;
    for (int ms = 0; ms < 5000; ms += 250)
    {
        Frame(250);
        for (const std::string& line : Trace())
            calls.push_back(line);
    }
    EXPECT_EQ(calls, Lines(3, "progress tick 0")) << "stopped from its own progress call: no completion";
    EXPECT_EQ(m_scripts.GetTimers().GetTimerCount(), 0);
}

TEST_F(ScriptSystemTest, AScriptTimerCanStartAgainUnderItsNameOnceComplete)
{
    Start({ALL_HANDLERS, R"(
rounds = 0
function QS_OnTest() QC_StartTimer('round', 1000, 5000) end
function QS_OnScriptTimerComplete(name)
    rounds = rounds + 1
    log('complete', name, rounds, QC_StartTimer(name, 1000, 5000) ~= nil)
end)"});
    m_scripts.Test();
    Trace();
    Frame(1000);
    Frame(1000);
    EXPECT_EQ(Trace(), Lines({"complete round 1 true", "complete round 2 true"}));
    EXPECT_EQ(m_scripts.GetTimers().GetTimerCount(), 1);
}

TEST_F(ScriptSystemTest, ShutdownStopsTheTimersDropsWaitingScriptsAndGivesTheThreadBack)
{
    Start({ALL_HANDLERS, R"(
function QS_OnTest()
    QC_StartTimer('hint', 1000, 100)
    QC_RunCoroutine(coroutine.create(function()
        QC_RunCoroutine(coroutine.create(function() QC_WaitForTimeout(100000) end))
    end))
end)"});
    m_scripts.Test();
    EXPECT_EQ(m_scripts.GetFibers().GetLiveCount(), 2);
    EXPECT_EQ(m_scripts.GetFibers().GetHandlerCount(), 1);

    m_scripts.Shutdown();
    EXPECT_EQ(CScriptSystem::GetInstance(), nullptr);
    EXPECT_EQ(m_scripts.GetLuaState(), nullptr);
    EXPECT_EQ(GetCurrentFiber(), nullptr) << "the thread is given back";
    EXPECT_EQ(m_scripts.GetTimers().GetTimerCount(), 0);
    ExpectNoFibers();
    Frame(2000);
    m_scripts.Test();
    m_scripts.OnScriptTimerComplete(L"hint");

    // And it starts again in the same process.
    Start({ALL_HANDLERS});
    EXPECT_EQ(Trace(), Lines({"initialise"}));
    EXPECT_EQ(CScriptSystem::GetInstance(), &m_scripts);
}

TEST_F(ScriptSystemTest, OneThreadHoldsOneRunningScriptSystem)
{
    Start({ALL_HANDLERS});
    CScriptSystem second;
    EXPECT_FALSE(second.Initialise()) << "the thread is a fiber already";
    second.Shutdown();
    EXPECT_NE(GetCurrentFiber(), nullptr) << "the first one keeps the thread";
    EXPECT_EQ(CScriptSystem::GetInstance(), &m_scripts);
}

// Lua adds no place to an error whose value is not a text: the report names
// where it was raised, as far as the stack still shows it, and the game goes
// on.
TEST_F(ScriptSystemTest, AnErrorThatIsNotATextNamesWhereItWasRaised)
{
    struct stCase
    {
        const char* name;
        std::string chunk;
        std::string error; // stderr after "Script error: " and the script's path
        Lines trace;
    };
    const stCase cases[] = {
        {"at load", "log('loading')\nerror({})\nlog('never')",
         At(0, 2) + "the error value is a table, not a text\nScript error: the scripts have no handler QS_OnTest",
         {"loading"}},
        {"in a handler", "function QS_OnTest()\n log('handler')\n error({})\nend",
         At(0, 3) + "the error value is a table, not a text", {"handler"}},
        {"in a coroutine",
         "function QS_OnTest()\n QC_RunCoroutine(coroutine.create(function()\n error(true)\n end))\n"
         " log('the handler goes on')\nend",
         At(0, 3) + "the error value is a boolean, not a text", {"the handler goes on"}},
        {"in a coroutine resumed by a frame",
         "function QS_OnTest()\n QC_RunCoroutine(coroutine.create(function()\n QC_WaitForTimeout(10)\n"
         " error(nil)\n end))\nend",
         At(0, 4) + "the error value is a nil, not a text", {}},
        // The wrapped coroutine is gone; its caller is the last place Lua
        // still knows.
        {"passed on by coroutine.wrap",
         "function QS_OnTest()\n local c = coroutine.wrap(function() error({}) end)\n c()\nend",
         At(0, 3) + "the error value is a table, not a text", {}},
        {"through a handler's own pcall, raised again",
         "function QS_OnTest()\n local ok, e = pcall(error, {})\n log(ok)\n error(e)\nend",
         At(0, 4) + "the error value is a table, not a text", {"false"}},
    };
    for (const stCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        CTestScriptSystem scripts;
        const std::string errors =
            RunAlone(scripts, test.chunk + "\nfunction QS_OnScriptTimerComplete(name) log('goes on', name) end");
        EXPECT_THAT(errors, testing::MatchesRegex("Script error: [^\n]*" + test.error + "\n"));
        EXPECT_EQ(CScriptFixture::Trace(scripts), test.trace);
        if (std::string(test.name) != "at load")
        {
            scripts.OnScriptTimerComplete(L"afterwards");
            EXPECT_EQ(CScriptFixture::Trace(scripts), Lines({"goes on afterwards"}));
        }
        scripts.Shutdown();
        CGameTimerManager::DestroyInstance();
    }
}

// error(text, level) names the line of the level it is given; a level that
// names no line of the scripts (past the end of the stack, or the game's own
// call) falls back to the line that raised it. Level 0 asks for no place.
TEST_F(ScriptSystemTest, AnErrorRaisedAtALevelWithoutALineIsPlacedWhereItWasRaised)
{
    const struct
    {
        const char* level;
        std::string place; // after the script's path
    } cases[] = {
        {"1e9", At(0, 3)},
        {"2^31", At(0, 3)},
        {"2^53", At(0, 3)},
        // The game's own call into the handler.
        {"3", At(0, 3)},
        {"1", At(0, 3)},
        {"1.5", At(0, 3)},
        {"2", At(0, 5)},
        {"2.5", At(0, 5)},
        {"0", ""},
        {"-1", ""},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.level);
        // A system of its own: each reports a text once.
        CTestScriptSystem scripts;
        Scripts({std::string("local function raise()\n log('raise')\n error('z', ") + test.level +
                 ")\nend\nfunction QS_OnTest() raise() end"});
        ASSERT_TRUE(scripts.Initialise());
        testing::internal::CaptureStderr();
        scripts.Test();
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(CScriptFixture::Trace(scripts), Lines({"raise"}));
        scripts.Shutdown();
        if (test.place.empty())
            EXPECT_EQ(errors, "Script error: z\n");
        else
            EXPECT_THAT(errors, testing::MatchesRegex("Script error: [^\n]*" + test.place + "z\n"));
    }
}

// error(text, 2) raised right in what the game called (a file it loads, a
// handler, a coroutine's body) names the game's own call, which has no line:
// it is placed at the line that raised it.
TEST_F(ScriptSystemTest, AnErrorRaisedAtTheGamesOwnCallIsPlacedWhereItWasRaised)
{
    const struct
    {
        const char* name;
        std::string chunk;
        int line;
    } cases[] = {
        {"at load", "function QS_OnTest() end\nlog('raise')\nerror('z', 2)", 3},
        {"in a handler", "function QS_OnTest()\n log('raise')\n error('z', 2)\nend", 3},
        {"in a coroutine", "function QS_OnTest()\n QC_RunCoroutine(coroutine.create(function()\n log('raise')\n"
                           " error('z', 2)\n end))\nend",
         4},
        {"in a coroutine resumed by a frame",
         "function QS_OnTest()\n QC_RunCoroutine(coroutine.create(function()\n QC_WaitForTimeout(10)\n"
         " log('raise')\n error('z', 2)\n end))\nend",
         5},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        CTestScriptSystem scripts;
        const std::string errors = RunAlone(scripts, test.chunk);
        EXPECT_EQ(CScriptFixture::Trace(scripts), Lines({"raise"}));
        EXPECT_THAT(errors, testing::MatchesRegex("Script error: [^\n]*" + At(0, test.line) + "z\n"));
        scripts.Shutdown();
        CGameTimerManager::DestroyInstance();
    }
}

// An error's text may hold any byte: those that would steer the terminal are
// written as Lua writes them in a script ("\27"), line breaks and tabs as
// they are.
TEST_F(ScriptSystemTest, AnErrorsControlCharactersAreWrittenEscaped)
{
    Start({"function QS_OnTest() error('\\27[2Jb\\rc\\0d\\8e\\127f\\ng\\th\\255\\1', 0) end"});
    testing::internal::CaptureStderr();
    m_scripts.Test();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Script error: \\027[2Jb\\013c\\000d\\008e\\127f\ng\th\xff\\001\n");
}

// A timer's name may have up to the limit's bytes; a longer one is a script
// error at the line, and no timer starts.
TEST_F(ScriptSystemTest, ATimerNameLongerThanTheLimitIsRefusedAtItsLine)
{
    const std::string limit = std::to_string(CScriptTimers::NAME_LIMIT);
    Start({"function QS_OnTest()\n log(QC_StartTimer(string.rep('n', " + limit + "), 0))\n"
           " log(QC_StartTimer(string.rep('n', " + limit + " + 1), 0))\n log('never')\nend"});
    Trace();
    testing::internal::CaptureStderr();
    m_scripts.Test();
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::MatchesRegex("Script error: [^\n]*" + At(0, 3) +
                                      "bad argument #1 to 'QC_StartTimer' \\(name longer than " + limit +
                                      " bytes\\)\n"));
    ASSERT_EQ(m_scripts.GetTimers().GetTimerCount(), 1);
    EXPECT_EQ(m_scripts.GetTimers().GetTimer(0).name.GetLength(), CScriptTimers::NAME_LIMIT);
    EXPECT_EQ(Trace().size(), 1u);
}

// A script that keeps raising texts of its own has each reported once while
// it is among the last ones the game remembers, and again once as many
// others came after it.
TEST_F(ScriptSystemTest, AnErrorIsReportedAgainOnlyOnceTheGameNoLongerRemembersIt)
{
    Start({"function QS_OnTest() error('first', 0) end\n"
           "function QS_OnScriptTimerProgress(name, count) error('other ' .. count, 0) end"});
    const auto firstReports = [](const std::string& errors)
    {
        int count = 0;
        for (std::size_t at = errors.find("Script error: first\n"); at != std::string::npos;
             at = errors.find("Script error: first\n", at + 1))
            ++count;
        return count;
    };
    testing::internal::CaptureStderr();
    m_scripts.Test();
    int others = 0;
    for (; others + 1 < static_cast<int>(CScriptSystem::REPORTS_KEPT); ++others)
        m_scripts.OnScriptTimerProgress(L"other", others);
    m_scripts.Test();
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(firstReports(errors), 1) << "remembered with the last ones";
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), CScriptSystem::REPORTS_KEPT);

    testing::internal::CaptureStderr();
    m_scripts.OnScriptTimerProgress(L"other", others);
    m_scripts.Test();
    m_scripts.Test();
    errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors, "Script error: other " + std::to_string(others) + "\nScript error: first\n");
}
