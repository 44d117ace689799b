/*
 * Checks the game's timer manager against a test clock: when each timer reports progress, when it
 * completes, how holding the clock freezes it, and what callbacks may do to the timer list while
 * it is walked. A timer calls its sink with OnTimerProgress(id, remaining, since) at its interval
 * and OnTimerComplete(id) once at its end. The recording sink writes those as short strings, so a
 * whole sequence is compared at once. The fixture primes the manager with one update so later
 * timers count from their own start, and destroys it after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Games/Wobbleton/core/CGameTimerManager.h"
#include "Games/Wobbleton/core/IGameTimerSink.h"
#include "platform/base/Windows/TickCount.h"

namespace
{
// Writes every call as "P<id>:<remaining>:<since>" or "C<id>" and runs the
// test's reactions.
class CRecordingSink : public IGameTimerSink
{
public:
    void OnTimerProgress(int id, int remaining, int since) override
    {
        calls.push_back("P" + std::to_string(id) + ":" + std::to_string(remaining) + ":" + std::to_string(since));
        // Reactions run after the call is written, so anything a callback starts or stops shows up
        // after the call that caused it.
        if (onProgress)
            onProgress(id);
    }
    void OnTimerComplete(int id) override
    {
        calls.push_back("C" + std::to_string(id));
        if (onComplete)
            onComplete(id);
    }

    std::vector<std::string> calls;
    std::function<void(int)> onProgress;
    std::function<void(int)> onComplete;
};

using Calls = std::vector<std::string>;

// The same text the sink writes, to build expected lists.
std::string P(int id, int remaining, int since)
{
    return "P" + std::to_string(id) + ":" + std::to_string(remaining) + ":" + std::to_string(since);
}

std::string C(int id)
{
    return "C" + std::to_string(id);
}

class CGameTimerManagerTest : public testing::Test
{
protected:
    // The manager has seen one update, so timers count from their start.
    void SetUp() override
    {
        CRecordingSink primer;
        int id = -1;
        // A primer takes the manager's first update, which counts the whole tick count (see the
        // life test below).
        ASSERT_TRUE(Timers()->StartTimer(&id, &primer, 1000, 1000, true));
        Timers()->Update(0);
        // The update after the stop removes the primer, so each test starts with no timers.
        CGameTimerManager::StopTimer(id);
        Timers()->Update(0);
        ASSERT_EQ(Timers()->GetTimerCount(), 0);
    }

    void TearDown() override { CGameTimerManager::DestroyInstance(); }

    static CGameTimerManager* Timers() { return CGameTimerManager::GetInstance(); }

    int Start(CRecordingSink& sink, int duration, int interval, bool endless = false)
    {
        int id = -1;
        // EXPECT rather than ASSERT, which cannot be used in a function returning a value; on a
        // refusal the id stays -1.
        EXPECT_TRUE(Timers()->StartTimer(&id, &sink, duration, interval, endless));
        return id;
    }

    void UpdateAt(std::uint32_t elapsedFromStart)
    {
        // Moves the clock to an offset from the start tick, then runs one update.
        m_clock.Set(m_start + elapsedFromStart);
        Timers()->Update(0.016f);
    }

    CTestClock m_clock{100000};
    std::uint32_t m_start = 100000;
};
}

TEST_F(CGameTimerManagerTest, ProgressEveryIntervalThenOneCompletionThenGone)
{
    CRecordingSink sink;
    const int id = Start(sink, 1000, 300);

    UpdateAt(100);
    UpdateAt(300);
    EXPECT_TRUE(sink.calls.empty()) << "300 ms have not yet been counted at the update that reaches them";
    UpdateAt(400);
    // The progress count is checked before this update's time is added: at 300 it becomes 300, at
    // 400 it is due, reported as 300 counted and 1000 - 400 = 600 left.
    EXPECT_EQ(sink.calls, Calls({P(id, 600, 300)}));
    UpdateAt(1000);
    // At 1000 nothing is left: completion, with no progress call although 600 ms had been counted.
    EXPECT_EQ(sink.calls, Calls({P(id, 600, 300), C(id)}));
    EXPECT_EQ(Timers()->GetTimerCount(), 0) << "removed in the update that completed it";
    UpdateAt(5000);
    EXPECT_EQ(sink.calls.size(), 2u);
}

// While the game is held its clock stands still: no timer moves on, none
// completes, and a timer started meanwhile counts from the moment the clock
// goes on; let go, each timer goes on from where it stood, and one started
// later counts on the game's clock too.
TEST_F(CGameTimerManagerTest, HeldTheTimersStandStillAndGoOnFromWhereTheyStood)
{
    CRecordingSink sink;
    const int id = Start(sink, 1000, 5000);
    UpdateAt(100);
    UpdateAt(400);

    Timers()->Hold(true);
    EXPECT_TRUE(CGameTimerManager::IsHeld());
    // Held at the update of 400: the game's clock keeps that time through the held updates.
    const std::uint32_t held = CGameTimerManager::GetTime();
    CRecordingSink later;
    const int laterId = Start(later, 100, 5000);
    UpdateAt(500);
    UpdateAt(5000);
    EXPECT_EQ(CGameTimerManager::GetTime(), held);
    EXPECT_TRUE(sink.calls.empty()) << "nothing completes while held";
    EXPECT_TRUE(later.calls.empty());

    Timers()->Hold(false);
    EXPECT_FALSE(CGameTimerManager::IsHeld());
    // The held updates ran to 5000, so 4600 ms go uncounted: the later timer, started at game time
    // 400 with 100 ms, ends at 5100, and the first, 600 ms short at 400, ends at 5600.
    UpdateAt(5099);
    EXPECT_TRUE(later.calls.empty());
    UpdateAt(5100);
    EXPECT_EQ(later.calls, Calls({C(laterId)})) << "100 ms after the clock went on";
    UpdateAt(5599);
    EXPECT_TRUE(sink.calls.empty());
    UpdateAt(5600);
    EXPECT_EQ(sink.calls, Calls({C(id)})) << "its full second on the game's clock";

    // The game's clock is now 4.6 s behind the tick count.
    CRecordingSink after;
    const int afterId = Start(after, 100, 5000);
    UpdateAt(5699);
    EXPECT_TRUE(after.calls.empty());
    UpdateAt(5700);
    EXPECT_EQ(after.calls, Calls({C(afterId)})) << "a timer started after the hold fires on time";
}

TEST_F(CGameTimerManagerTest, IntervalZeroReportsAtEveryUpdateUntilDone)
{
    CRecordingSink sink;
    const int id = Start(sink, 500, 0);
    UpdateAt(100);
    UpdateAt(250);
    UpdateAt(499);
    UpdateAt(500);
    // Each report carries what was counted before that update: 0 at 100, then the 100 and 150 ms
    // of the updates before, with 400, 250 and 1 left.
    EXPECT_EQ(sink.calls, Calls({P(id, 400, 0), P(id, 250, 100), P(id, 1, 150), C(id)}));
}

TEST_F(CGameTimerManagerTest, DurationZeroCompletesAtTheFirstUpdate)
{
    CRecordingSink sink;
    // The interval of 1000 does not matter: the timer completes at its first update with no
    // progress call.
    const int id = Start(sink, 0, 1000);
    UpdateAt(0);
    EXPECT_EQ(sink.calls, Calls({C(id)}));
    EXPECT_EQ(Timers()->GetTimerCount(), 0);
}

TEST_F(CGameTimerManagerTest, EndlessTimerKeepsItsDurationAndEndsOnlyWhenStopped)
{
    CRecordingSink sink;
    const int id = Start(sink, 700, 100, true);
    UpdateAt(100);
    UpdateAt(200);
    UpdateAt(5000);
    // Remaining stays 700. The count reaches 100 at the update of 100, is reported and reset at
    // 200, grows by 100, and is reported again at 5000.
    EXPECT_EQ(sink.calls, Calls({P(id, 700, 100), P(id, 700, 100)}));
    EXPECT_EQ(Timers()->GetTimerCount(), 1);

    EXPECT_TRUE(CGameTimerManager::StopTimer(id));
    UpdateAt(6000);
    EXPECT_EQ(sink.calls.size(), 2u) << "a stopped timer is removed without a call";
    EXPECT_EQ(Timers()->GetTimerCount(), 0);
    EXPECT_FALSE(CGameTimerManager::StopTimer(id));
}

TEST_F(CGameTimerManagerTest, StopInsideItsOwnProgressCallEndsItWithoutCompletion)
{
    CRecordingSink sink;
    const int id = Start(sink, 1000, 0);
    // StopTimer answers true from inside the callback; the timer is gone by the end of that update
    // and never completes.
    sink.onProgress = [](int timer) { EXPECT_TRUE(CGameTimerManager::StopTimer(timer)); };
    UpdateAt(100);
    EXPECT_EQ(Timers()->GetTimerCount(), 0);
    UpdateAt(2000);
    EXPECT_EQ(sink.calls, Calls({P(id, 900, 0)}));
}

TEST_F(CGameTimerManagerTest, TimerStoppedByAnEarlierCallbackIsNotCalled)
{
    CRecordingSink first;
    CRecordingSink second;
    const int firstId = Start(first, 1000, 0);
    const int secondId = Start(second, 1000, 0);
    // The first timer's callback stops the second before its turn in the same pass.
    first.onProgress = [&](int) { CGameTimerManager::StopTimer(secondId); };
    UpdateAt(100);
    EXPECT_EQ(first.calls, Calls({P(firstId, 900, 0)}));
    EXPECT_TRUE(second.calls.empty());
    EXPECT_EQ(Timers()->GetTimerCount(), 1);
}

TEST_F(CGameTimerManagerTest, TimerStartedInsideACallbackRunsInTheSamePass)
{
    CRecordingSink sink;
    CRecordingSink started;
    int startedId = -1;
    const int id = Start(sink, 1000, 0);
    sink.onProgress = [&](int) {
        if (startedId == -1)
            Timers()->StartTimer(&startedId, &started, 50, 0, false);
    };
    UpdateAt(100);
    ASSERT_NE(startedId, -1);
    // Started at 100 with 50 ms, it is reached later in the same pass and reports 50 left and
    // nothing counted; at 150 it completes.
    EXPECT_EQ(started.calls, Calls({P(startedId, 50, 0)}));
    UpdateAt(150);
    EXPECT_EQ(started.calls, Calls({P(startedId, 50, 0), C(startedId)}));
    EXPECT_EQ(sink.calls, Calls({P(id, 900, 0), P(id, 850, 100)}));
}

TEST_F(CGameTimerManagerTest, CallbackThatGrowsTheArrayLeavesTheCallingTimerRight)
{
    // Starting many timers from a callback moves the array; the timer being
    // called must still get its progress count reset afterwards.
    CRecordingSink sink;
    CRecordingSink others;
    const int id = Start(sink, 10000, 300);
    sink.onProgress = [&](int) {
        int ignored = -1;
        for (int i = 0; i < 200; ++i)
            Timers()->StartTimer(&ignored, &others, 60000, 60000, false);
    };
    // 300 is counted at 300; at 600 it is due and reported with 9400 left, and its callback starts
    // the 200 timers.
    UpdateAt(300);
    UpdateAt(600);
    ASSERT_EQ(sink.calls, Calls({P(id, 9400, 300)}));
    // The calling timer and the 200 started from its callback.
    EXPECT_EQ(Timers()->GetTimerCount(), 201);
    // Reset at the call, then grown by this update's 300 ms: due again next update.
    UpdateAt(700);
    EXPECT_EQ(sink.calls.back(), P(id, 9300, 300));
    UpdateAt(750);
    EXPECT_EQ(sink.calls.size(), 2u) << "100 ms since the reset: no progress yet";
    EXPECT_TRUE(others.calls.empty());
}

TEST_F(CGameTimerManagerTest, TimersDueTogetherAreCalledInStartOrder)
{
    std::vector<int> order;
    CRecordingSink a;
    CRecordingSink b;
    CRecordingSink c;
    const int idA = Start(a, 200, 1000);
    const int idB = Start(b, 100, 1000);
    const int idC = Start(c, 300, 1000);
    for (CRecordingSink* sink : {&a, &b, &c})
        sink->onComplete = [&](int timer) { order.push_back(timer); };
    UpdateAt(500);
    // All three are due at 500; B, the shortest, still comes second: the order is that of
    // starting.
    EXPECT_EQ(order, std::vector<int>({idA, idB, idC}));
    EXPECT_EQ(Timers()->GetTimerCount(), 0);
}

TEST_F(CGameTimerManagerTest, AllIdsInUseRefusesANewTimerAndKeepsTheCallersId)
{
    CRecordingSink sink;
    int id = -1;
    // 1000 timers take every id; with duration 0, all complete at the next update.
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(Timers()->StartTimer(&id, &sink, 0, 0, false));
    int untouched = 42;
    EXPECT_FALSE(Timers()->StartTimer(&untouched, &sink, 100, 100, false));
    EXPECT_EQ(untouched, 42);

    // Completed timers give their ids back.
    UpdateAt(0);
    EXPECT_EQ(Timers()->GetTimerCount(), 0);
    EXPECT_TRUE(Timers()->StartTimer(&untouched, &sink, 100, 100, false));
}

TEST_F(CGameTimerManagerTest, StopOfAnUnknownIdChangesNothing)
{
    CRecordingSink sink;
    const int id = Start(sink, 1000, 0);
    // id + 1 was never given out here and -1 is no id; neither stop touches the running timer.
    EXPECT_FALSE(CGameTimerManager::StopTimer(id + 1));
    EXPECT_FALSE(CGameTimerManager::StopTimer(-1));
    UpdateAt(100);
    EXPECT_EQ(sink.calls, Calls({P(id, 900, 0)}));
}

TEST(CGameTimerManagerLifeTest, TimersAtTheVeryFirstUpdateCountTheWholeTickCountOnce)
{
    CTestClock clock(100000);
    CRecordingSink sink;
    int id = -1;
    // No primed manager here: the first update makes the progress count the whole tick count,
    // 100000, while the remaining time counts only from the start. 10 ms later, 500000 - 10 are
    // left and 100000 are counted.
    ASSERT_TRUE(CGameTimerManager::GetInstance()->StartTimer(&id, &sink, 500000, 1000, false));
    CGameTimerManager::GetInstance()->Update(0);
    EXPECT_TRUE(sink.calls.empty());
    clock.Advance(10);
    CGameTimerManager::GetInstance()->Update(0);
    EXPECT_EQ(sink.calls, Calls({P(id, 499990, 100000)}));
    CGameTimerManager::DestroyInstance();
}

TEST(CGameTimerManagerLifeTest, StopAfterTheManagerIsGoneCreatesNoNewOne)
{
    CTestClock clock;
    CRecordingSink sink;
    int id = -1;
    ASSERT_TRUE(CGameTimerManager::GetInstance()->StartTimer(&id, &sink, 1000, 100, true));
    CGameTimerManager::DestroyInstance();
    ASSERT_FALSE(CGameTimerManager::HasInstance());

    // StopTimer uses the instance only if one exists: it answers false and makes none.
    EXPECT_FALSE(CGameTimerManager::StopTimer(id));
    EXPECT_FALSE(CGameTimerManager::HasInstance());
    EXPECT_TRUE(sink.calls.empty());
}
