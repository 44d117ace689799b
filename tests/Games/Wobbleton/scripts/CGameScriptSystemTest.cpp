/*
 * Tests how the game's script system reaches Lua: events from the stage, input and collect hubs
 * call script handlers, coroutines wait on game frames, shutdown leaves the hubs, tutorials are
 * stored in the player's store, the game's functions check their arguments, and runaway scripts
 * are stopped. Each test starts the fixture with Lua chunks, fires events through Events() or
 * ScriptSystem().DispatchEvent, and reads what the handlers logged with Trace(). Each Trace() call
 * takes only the lines logged since the last one, as the expectations rely on. Tests whose scripts
 * end the game run in child processes, and the fsync below can slow a single save.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

#include "Games/Wobbleton/core/CGame.h"
#include "Games/Wobbleton/core/CGameAccessor.h"
#include "Games/Wobbleton/core/CGameEvents.h"
#include "Games/Wobbleton/core/CGameStore.h"
#include "Games/Wobbleton/screens/CGameUI.h"
#include "platform/base/Windows/Fibers.h"
#include "tests/Games/Wobbleton/core/TempDataHome.h"
#include "tests/Games/Wobbleton/scripts/GameScriptFixture.h"
#include "tests/support/CChildProcess.h"

namespace
{
using Lines = std::vector<std::string>;

// Each handler logs its event and arguments, so Trace() shows which events reached a handler and
// with what values.
const char* const HANDLERS = R"(
function QS_OnInitialise() log('initialise') end
function QS_OnScriptTimerProgress(name, remaining) log('progress', name, remaining) end
function QS_OnScriptTimerComplete(name) log('complete', name) end
function QS_OnLevelStarted(level) log('level started', level) end
function QS_OnBlockHighlightSelected() log('highlight selected') end
function QS_OnSelectedBlockCannotMove() log('block cannot move') end
function QS_OnCollectCollected(kind) log('collected', kind) end
)";

using GameScriptSystemTest = CGameScriptFixture;

// A disk that takes its time: the next file synced waits this long.
std::atomic<int> g_slowSyncMs{0};
}

// Stands in for the C library's in this program: the store is saved through
// it.
extern "C" int fsync(int file)
{
    // exchange(0) makes a delay apply to one sync only: the next sync after a test sets it waits,
    // and later ones do not.
    if (const int ms = g_slowSyncMs.exchange(0))
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    // Calls the kernel directly, because the name fsync now belongs to this function.
    return static_cast<int>(syscall(SYS_fsync, file));
}

TEST_F(GameScriptSystemTest, TheHubsStageInputAndCollectEventsReachTheirHandlers)
{
    Start({HANDLERS});
    // Start calls QS_OnInitialise once, before any event is fired.
    EXPECT_EQ(Trace(), Lines({"initialise"}));
    // Only its address is passed as the selected object; no handler receives it.
    int node = 0;
    struct stCase
    {
        const char* event;
        std::function<void(CGameEvents&)> fire;
        Lines handled;
    };
    // Cases with an empty list fire events that HANDLERS defines no handler for, so nothing may be
    // logged. FireCollectCollected(3, 50, 2) hands only the kind, 3, to its handler.
    const stCase cases[] = {
        {"level started", [](CGameEvents& e) { e.FireLevelStarted(7); }, {"level started 7"}},
        {"highlight picked", [&](CGameEvents& e) { e.FireBlockHighlightSelected(&node); }, {"highlight selected"}},
        {"block cannot move", [&](CGameEvents& e) { e.FireSelectedBlockCannotMove(&node); }, {"block cannot move"}},
        {"collect collected", [](CGameEvents& e) { e.FireCollectCollected(3, 50, 2); }, {"collected 3"}},
        {"block selected", [&](CGameEvents& e) { e.FireBlockSelected(&node); }, {}},
        {"collect selected", [&](CGameEvents& e) { e.FireCollectSelected(&node); }, {}},
        {"selection cancelled", [](CGameEvents& e) { e.FireSelectionCancelled(); }, {}},
        {"collect dropped", [](CGameEvents& e) { e.FireCollectDropped(1, 4000); }, {}},
        {"shape solved", [](CGameEvents& e) { e.FireShapeSolved(7); }, {}},
        {"time purchased", [](CGameEvents& e) { e.FireTimePurchased(30000); }, {}},
    };
    for (const stCase& test : cases)
    {
        test.fire(Events());
        // A line left over from an earlier case would make this comparison fail for the next case
        // too.
        EXPECT_EQ(Trace(), test.handled) << test.event;
    }
}

TEST_F(GameScriptSystemTest, EventsWithoutTheirParametersCallNoHandler)
{
    Start({HANDLERS});
    // Drops the "initialise" line so that only the dispatches below can add lines.
    Trace();
    DataParamsArray none;
    DataParamsArray one;
    one.Add(stDataParams(L"hint"));
    // An empty list, a null list, a timer event with its name but no time remaining, and an event
    // number no handler has must all pass without calling any handler.
    ScriptSystem().DispatchEvent(SCRIPT_EVENT_LEVEL_STARTED, &none);
    ScriptSystem().DispatchEvent(SCRIPT_EVENT_COLLECT_COLLECTED, nullptr);
    ScriptSystem().DispatchEvent(SCRIPT_EVENT_TIMER_PROGRESS, &one);
    ScriptSystem().DispatchEvent(SCRIPT_EVENT_TIMER_COMPLETE, &none);
    ScriptSystem().DispatchEvent(4711, &one);
    EXPECT_TRUE(Trace().empty());
}

TEST_F(GameScriptSystemTest, CoroutinesAreResumedByTheGamesFrames)
{
    Start({HANDLERS, R"(
function QS_OnLevelStarted(level)
    QC_RunCoroutine(coroutine.create(function()
        QC_WaitForTimeout(1000)
        log('a second into level', level)
    end))
end)"});
    Trace();
    Events().FireLevelStarted(2);
    // The coroutine waits 1000 ms: after 500 ms it is still waiting, and the second 500 ms frame
    // makes 1000 and resumes it.
    GameFrame(500);
    EXPECT_TRUE(Trace().empty());
    GameFrame(500);
    EXPECT_EQ(Trace(), Lines({"a second into level 2"}));
}

TEST_F(GameScriptSystemTest, ShutdownLeavesTheHubAndTheGameStartsAgainInTheSameProcess)
{
    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE(run);
        // Each run leaves a 10000 ms timer and a coroutine waiting 60000 ms, so shutdown happens
        // with script work still pending.
        Start({HANDLERS, R"(
function QS_OnLevelStarted(level)
    QC_StartTimer('hint', 10000)
    QC_RunCoroutine(coroutine.create(function() QC_WaitForTimeout(60000) end))
end)"});
        EXPECT_EQ(Trace(), Lines({"initialise"}));
        Events().FireLevelStarted(1);
        // The one live fiber is the coroutine still waiting out its 60000 ms.
        EXPECT_EQ(ScriptSystem().GetFibers().GetLiveCount(), 1);
        GameFrame(16);

        CGameEvents& events = Events();
        CGameScriptSystem& scripts = ScriptSystem();
        EXPECT_NE(events.Find(static_cast<IStageEventsSink*>(&scripts), GAME_EVENTS_STAGE), -1);
        // After shutdown the script system must be off all three hubs, its single instance gone
        // and no fiber current; otherwise the second run would start beside leftovers of the
        // first.
        m_game->Shutdown();
        EXPECT_EQ(events.Find(static_cast<IStageEventsSink*>(&scripts), GAME_EVENTS_STAGE), -1);
        EXPECT_EQ(events.Find(static_cast<IGameInputEventsSink*>(&scripts), GAME_EVENTS_INPUT), -1);
        EXPECT_EQ(events.Find(static_cast<ICollectsEventsSink*>(&scripts), GAME_EVENTS_COLLECTS), -1);
        EXPECT_EQ(CScriptSystem::GetInstance(), nullptr);
        EXPECT_EQ(GetCurrentFiber(), nullptr);
        // The game is destroyed before the next run's Start builds a new one.
        m_game.reset();
    }
}

TEST_F(GameScriptSystemTest, TutorialsAreMarkedCompleteInThePlayersStore)
{
    CTempDataHome dataHome;
    // A store with one active profile, so that tutorials have a profile to be stored in.
    TestSupport::WriteFile(dataHome.StoreFile(), "<store><profile name='player' Active='1'/></store>");
    Start({HANDLERS, R"(
function QS_OnLevelStarted(level)
    log('before', QC_IsTutorialComplete(level))
    QC_SetTutorialComplete(level)
    QC_SetTutorialComplete(level)
    log('after', QC_IsTutorialComplete(level))
end)"});
    Trace();
    Events().FireLevelStarted(2);
    EXPECT_EQ(Trace(), Lines({"before false", "after true"}));
    CGameStore* store = m_game->GetGameData()->GetStore();
    EXPECT_TRUE(store->IsTutorialComplete(2));
    // The handler marks tutorial 2 twice, but the profile holds it once.
    EXPECT_EQ(store->GetProfile(store->GetActiveProfileIndex()).TutorialsCompleted.GetSize(), 1);
    EXPECT_THAT(TestSupport::ReadFile(dataHome.StoreFile()), testing::HasSubstr("TutorialsCompleted='2'"))
        << "saved at once";

    // TUTORIAL_LIMIT is the highest number accepted; the file then lists "2," and that number.
    Events().FireLevelStarted(CGameScriptSystem::TUTORIAL_LIMIT);
    EXPECT_EQ(Trace(), Lines({"before false", "after true"})) << "the last tutorial's number";
    EXPECT_THAT(TestSupport::ReadFile(dataHome.StoreFile()),
                testing::HasSubstr("TutorialsCompleted='2," + std::to_string(CGameScriptSystem::TUTORIAL_LIMIT) + "'"));
}

// A stretch that keeps calling into the game ends as a script error at its
// line, however few instructions each call takes: the game's work for it (a
// save) is left out of the stretch's time, so each call counts as
// instructions instead.
TEST_F(GameScriptSystemTest, AStretchThatKeepsCallingTheGameEndsAtItsLine)
{
    CTempDataHome dataHome;
    TestSupport::WriteFile(dataHome.StoreFile(), "<store><profile name='player' Active='1'/></store>");
    // The loop calls the game each time round, with tutorial numbers cycling from 1 to
    // TUTORIAL_LIMIT (calls % limit + 1).
    Start({HANDLERS, "calls = 0\n"
                     "function QS_OnLevelStarted()\n"
                     " while true do\n"
                     "  calls = calls + 1\n"
                     "  QC_SetTutorialComplete(calls % " +
                         std::to_string(CGameScriptSystem::TUTORIAL_LIMIT) +
                         " + 1)\n"
                         " end\n"
                         "end\n"
                         "function QS_OnSelectedBlockCannotMove() log(calls) end"});
    Trace();
    testing::internal::CaptureStderr();
    Events().FireLevelStarted(1);
    // The error must point at the QC_SetTutorialComplete line, the fifth of the second chunk.
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::MatchesRegex("Script error: [^\n]*" + At(1, 5) + "the script ran " +
                                      std::to_string(CScriptLimits::INSTRUCTION_BUDGET) +
                                      " instructions without handing the frame back to the game\n"));
    // The handler logs the global counter, which outlives the error that ended the loop.
    int node = 0;
    Events().FireSelectedBlockCannotMove(&node);
    const Lines logged = Trace();
    ASSERT_EQ(logged.size(), 1u);
    const long calls = std::stol(logged[0]);
    // Each game call is charged GAME_CALL_COST instructions, so the budget allows at most
    // INSTRUCTION_BUDGET / GAME_CALL_COST calls.
    EXPECT_LE(calls, CScriptLimits::INSTRUCTION_BUDGET / CScriptLimits::GAME_CALL_COST);
    // Every call saved a tutorial of its own, but the one refused.
    CGameStore* store = m_game->GetGameData()->GetStore();
    // The counter was raised before the call that was refused, hence one fewer stored tutorial
    // than calls.
    EXPECT_EQ(store->GetProfile(store->GetActiveProfileIndex()).TutorialsCompleted.GetSize(), calls - 1);
}

// A script stuck where the game cannot stop it, after it saved the player's
// progress: the game names it and ends within seconds (in a child process),
// and the store holds what was saved.
TEST_F(GameScriptSystemTest, AScriptTheGameCannotStopEndsTheGameWithTheStoreWhole)
{
    CTempDataHome dataHome;
    const std::string initial = "<store><profile name='player' Active='1'/></store>";
    const auto run = [&](const std::string& afterSaving, CChildProcess& child) {
        // Each child starts from the same store, so the stuck run can be compared with the saving
        // run's result.
        TestSupport::WriteFile(dataHome.StoreFile(), initial);
        ASSERT_TRUE(child.Start([&] {
            Start({HANDLERS, "function QS_OnLevelStarted(level)\n QC_SetTutorialComplete(level)\n" + afterSaving +
                                 "\nend"});
            Events().FireLevelStarted(2);
        }));
    };
    // What the store holds once the script has saved and ended well.
    CChildProcess saving;
    run("", saving);
    ASSERT_EQ(saving.Wait(CHILD_BOUND), 0) << saving.Errors();
    const std::string saved = TestSupport::ReadFile(dataHome.StoreFile());
    ASSERT_THAT(saved, testing::HasSubstr("TutorialsCompleted='2'"));

    CChildProcess stuck;
    // string.find backtracks over 5000 characters inside a single library call, where no
    // instruction count can stop it, so only the watchdog ends it.
    run(" string.find(string.rep('a', 5000), '.-.-.-.-.-.-.-b')", stuck);
    // The game exits with its hang status rather than being killed, and the stored file must equal
    // what the clean run saved.
    EXPECT_EQ(stuck.Wait(CHILD_BOUND), CScriptLimits::HANG_EXIT_STATUS) << stuck.Errors();
    EXPECT_THAT(stuck.Errors(), testing::MatchesRegex("Script error: [^\n]*" + In(1) + "[^\n]*the game ends\n"));
    EXPECT_EQ(TestSupport::ReadFile(dataHome.StoreFile()), saved);
}

// The game's own work for a script is not the script's time: a save that
// waits on a slow disk for longer than the watchdog's bound ends nothing, and
// the script has its whole time afterwards. A finaliser that calls the game
// without end, where the hooks are off, still ends as one script error at
// its line, as each call counts, and the game goes on (in child processes).
TEST_F(GameScriptSystemTest, TheGamesWorkForAScriptIsNotTheScriptsTime)
{
    CTempDataHome dataHome;
    TestSupport::WriteFile(dataHome.StoreFile(), "<store><profile name='player' Active='1'/></store>");
    // One second longer than the watchdog's limit, so the save alone would exceed it if it were
    // counted.
    const int slowSave = CScriptLimits::HANG_LIMIT_MS + 1000;
    CChildProcess saving;
    ASSERT_TRUE(saving.Start(
        [&]
        {
            Start({HANDLERS, "function QS_OnLevelStarted(level)\n QC_SetTutorialComplete(level)\n"
                             " for i = 1, 1000 do end\n log('saved', QC_IsTutorialComplete(level))\nend"});
            // Signals once this child has started its scripts, so the next child starts only
            // after.
            saving.Signal();
            Trace();
            // Set after Start, so no sync during Start is slowed; the delay falls on the save the
            // handler makes.
            g_slowSyncMs = slowSave;
            Events().FireLevelStarted(2);
            std::string logged;
            for (const std::string& line : Trace())
                logged += line + "\n";
            // The trace goes to a file because the parent cannot see the child's memory.
            TestSupport::WriteFile(m_dir.File("trace"), logged);
        }));
    // The next child's scripts are written once this one has read its own.
    ASSERT_TRUE(saving.WaitForSignal(CHILD_BOUND)) << saving.Errors();
    CChildProcess stuck;
    ASSERT_TRUE(stuck.Start(
        [&]
        {
            // This child keeps its own data home, away from the first child's store.
            const CTempDataHome own;
            // collectgarbage runs the finaliser, which calls the game without end; the error must
            // point at its third line, where the finaliser is set.
            Start({HANDLERS, "function QS_OnLevelStarted(level)\n local p = newproxy(true)\n"
                             " getmetatable(p).__gc = function() while true do QC_SetTutorialComplete(level) end end\n"
                             " p = nil\n collectgarbage()\nend"});
            Events().FireLevelStarted(2);
        }));

    EXPECT_EQ(saving.Wait(CHILD_BOUND), 0) << saving.Errors();
    EXPECT_GE(saving.GetRunTime(), std::chrono::milliseconds(slowSave)) << "the disk took its time";
    EXPECT_EQ(saving.Errors(), "");
    EXPECT_EQ(TestSupport::ReadFile(m_dir.File("trace")), "saved true\n");
    EXPECT_THAT(TestSupport::ReadFile(dataHome.StoreFile()), testing::HasSubstr("TutorialsCompleted='2'"));

    // Exit status 0: the game went on after the script error instead of ending.
    EXPECT_EQ(stuck.Wait(CHILD_BOUND), 0) << stuck.Errors();
    EXPECT_THAT(stuck.Errors(), testing::MatchesRegex("Script error: [^\n]*" + At(1, 3) + "the script ran " +
                                                      std::to_string(CScriptLimits::INSTRUCTION_BUDGET) +
                                                      " instructions without handing the frame back to the game\n"));
}

TEST_F(GameScriptSystemTest, WithoutAProfileNoTutorialIsComplete)
{
    CTempDataHome dataHome;
    // With no store file there is no profile, so the mark is not kept and nothing is written.
    Start({HANDLERS, R"(
function QS_OnLevelStarted(level)
    QC_SetTutorialComplete(level)
    log('complete', QC_IsTutorialComplete(level))
end)"});
    Trace();
    Events().FireLevelStarted(1);
    EXPECT_EQ(Trace(), Lines({"complete false"}));
    EXPECT_FALSE(TestSupport::FileExists(dataHome.StoreFile()));
}

TEST_F(GameScriptSystemTest, ThePlayModeIsTheStagesWhenAStageIsTheLevel)
{
    // QC_GetPlayMode ignores its arguments; with no level state it gives -1.
    Start({HANDLERS, "function QS_OnLevelStarted() log('play mode', QC_GetPlayMode(1, 2)) end"});
    Trace();
    Events().FireLevelStarted(1);
    EXPECT_EQ(Trace(), Lines({"play mode -1"})) << "no level; arguments are not read";

    const struct
    {
        int state;
        int argument;
        const char* expected;
    } cases[] = {
        {GAME_STATE_STAGE, PLAY_MODE_FREEPLAY, "play mode 1"},
        {GAME_STATE_STAGE, PLAY_MODE_STORY, "play mode 0"},
        {GAME_STATE_CRAZY_COLLECTS, PLAY_MODE_STORY, "play mode -1"},
        {GAME_STATE_STAGE, 7, "play mode -1"},
    };
    // A stage gives 1 for free play and 0 for story; any other state or an unknown argument such
    // as 7 gives -1.
    for (const auto& level : cases)
    {
        // The state is queued with its argument, switched to, and takes effect on the next frame.
        m_game->GetStateFactory()->QueueState(level.state, level.argument);
        m_game->GetStateFactory()->SwitchTo(level.state);
        GameFrame(16);
        ASSERT_NE(m_game->GetStateFactory()->GetCurrentLevelState(), nullptr);
        Events().FireLevelStarted(1);
        EXPECT_EQ(Trace(), Lines({level.expected})) << level.state << " made with " << level.argument;
    }

    // A story stage left for the menus stays the current level, but is not
    // played: a lesson waiting in a coroutine shows nothing over the menus.
    m_game->GetStateFactory()->QueueState(GAME_STATE_STAGE, PLAY_MODE_STORY);
    m_game->GetStateFactory()->SwitchTo(GAME_STATE_STAGE);
    GameFrame(16);
    CGameState* stage = m_game->GetStateFactory()->GetCurrentLevelState();
    ASSERT_NE(stage, nullptr);
    ASSERT_TRUE(stage->IsActive());
    // Exit leaves the stage as the current level state but no longer active, which must read as
    // -1.
    stage->Exit();
    Events().FireLevelStarted(1);
    EXPECT_EQ(Trace(), Lines({"play mode -1"}));
}

TEST_F(GameScriptSystemTest, AnImageClipSlidesInFromTheScripts)
{
    // Frame 2, clip equal to the level, held 3000 ms; the game counts frames and clips from 0.
    Start({HANDLERS, "function QS_OnLevelStarted(level) QC_ActivateImageClip(2, level, 3000) end"});
    CImageClips* clips = m_game->GetGameUI()->GetOverlay()->GetImageClips();
    Events().FireLevelStarted(3);
    // Level 3 means clip 3 in the script, stored as clip 2 in frame 1.
    EXPECT_EQ(clips->GetFrame(1).clip, 2) << "numbered from 1 in the scripts";
    EXPECT_EQ(clips->GetFrame(1).holdTime, 3000u);
    EXPECT_EQ(clips->GetFrame(1).state, 2) << "sliding in";

    Events().FireLevelStarted(9);
    EXPECT_EQ(clips->GetFrame(1).state, 2) << "no clip 9: everything hidden, nothing slides";
    EXPECT_EQ(clips->GetFrame(1).timerId, -1);
}

TEST_F(GameScriptSystemTest, TheGamesFunctionsCheckTheirArguments)
{
    struct stCase
    {
        std::string call;
        std::string message;
    };
    const std::string tutorials = "bad argument #1 to 'QC_SetTutorialComplete' (tutorials are numbered 1 to " +
                                  std::to_string(CGameScriptSystem::TUTORIAL_LIMIT) + ")";
    const stCase cases[] = {
        {"QC_ActivateImageClip(1, 1)", "QC_ActivateImageClip(frame, clip, hold ms) called with 2 argument(s)"},
        {"QC_ActivateImageClip(1, 'first', 0)",
         "bad argument #2 to 'QC_ActivateImageClip' (number expected, got string)"},
        {"QC_IsTutorialComplete()", "QC_IsTutorialComplete(tutorial) called with 0 argument(s)"},
        {"QC_IsTutorialComplete(nil)", "bad argument #1 to 'QC_IsTutorialComplete' (number expected, got nil)"},
        {"QC_SetTutorialComplete(1, 2)", "QC_SetTutorialComplete(tutorial) called with 2 argument(s)"},
        // A number no tutorial has is not stored.
        {"QC_SetTutorialComplete(0)", tutorials},
        {"QC_SetTutorialComplete(" + std::to_string(CGameScriptSystem::TUTORIAL_LIMIT + 1) + ")", tutorials},
        {"QC_SetTutorialComplete(1000 + 1)", tutorials},
        {"QC_SetTutorialComplete(-2^31)", tutorials},
    };
    // Every call goes into one chunk, each behind its own case number, so case i stands on chunk
    // line i + 2.
    std::string chunk = "function QS_OnLevelStarted(case)\n";
    for (size_t i = 0; i < std::size(cases); ++i)
        chunk += "if case == " + std::to_string(i) + " then " + cases[i].call + " end\n";
    chunk += "log('survived', case)\nend";
    Start({HANDLERS, chunk});
    Trace();
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        testing::internal::CaptureStderr();
        // The level number chooses the case to run.
        Events().FireLevelStarted(static_cast<unsigned short>(i));
        const std::string errors = testing::internal::GetCapturedStderr();
        // Each message must end with the call's line; no "survived" line shows that the error
        // ended the handler.
        EXPECT_THAT(errors, testing::EndsWith(At(1, static_cast<int>(i) + 2) + cases[i].message + "\n"))
            << cases[i].call;
        EXPECT_TRUE(Trace().empty()) << cases[i].call;
    }
}
