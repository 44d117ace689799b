/*
 * Tests the time limit of CTimedObject through CTimedLevel, which logs each remaining time given
 * to OnTimeChanged alongside the SoundHub calls for the two running-out cues. UpdateAt sets the
 * test clock to an offset from START, calls Update and drains the log, so each expectation lists
 * what that single update did, with cue calls before the Changed entry. The remaining time is the
 * limit plus any time added, less the clock time since Start that was not spent paused. It is held
 * within the int range and clamped at 0, at which point the object times out and stops both cues.
 */
#include <climits>

#include "Games/Wobbleton/core/CTimedObject.h"
#include "platform/base/Windows/TickCount.h"
#include "tests/Games/Wobbleton/GameModulesFixture.h"

namespace
{
using Calls = std::vector<std::string>;

const std::string PLAY_REMINDER = "SoundHub.Play(General_TimeRunningOutReminder)";
const std::string PLAY_CRITICAL = "SoundHub.Play(General_TimeRunningOutCritical)";
const std::string STOP_REMINDER = "SoundHub.Stop(General_TimeRunningOutReminder)";
const std::string STOP_CRITICAL = "SoundHub.Stop(General_TimeRunningOutCritical)";

// Writes every change of the remaining time into the shared log.
class CTimedLevel : public CTimedObject
{
public:
    // Logged only when the remaining time actually changed, as NoChangeNoCall shows.
    void OnTimeChanged(int remainingMs) override { CallLog().Record("Changed(" + std::to_string(remainingMs) + ")"); }
};

class CTimedObjectTest : public CGameModulesFixture
{
protected:
    // Moves the clock to ms after the start and updates the time limit.
    Calls UpdateAt(std::uint32_t ms)
    {
        // Set, not Advance: ms counts from START, so each call stands apart from the one before.
        m_clock.Set(START + ms);
        m_level.Update();
        return Taken();
    }

    // START is not 0, so the remaining times show that the clock is measured from Start and not
    // from zero.
    static constexpr std::uint32_t START = 100000;
    CTestClock m_clock{START};
    CTimedLevel m_level;
};
}

TEST_F(CTimedObjectTest, TimeLimitIsTheDurationOfTheSection)
{
    // Two sections: Stage with a limit, and Quick with a duration of 0.
    Settings("", "<Stage duration='45000'/><Quick duration='0'/>");
    EXPECT_FALSE(m_level.HasTimeLimit());
    EXPECT_TRUE(m_level.LoadTimeLimit(L"Stage"));
    EXPECT_TRUE(m_level.HasTimeLimit());
    EXPECT_EQ(m_level.GetRemainingTime(), 45000);

    // An empty or null section name succeeds and keeps the limit already loaded.
    EXPECT_TRUE(m_level.LoadTimeLimit(L""));
    EXPECT_TRUE(m_level.LoadTimeLimit(nullptr));
    EXPECT_EQ(m_level.GetRemainingTime(), 45000) << "no section name changes nothing";

    // A duration of 0 loads as no limit.
    EXPECT_TRUE(m_level.LoadTimeLimit(L"Quick"));
    EXPECT_FALSE(m_level.HasTimeLimit());
    m_level.SetTimeLimit(1000);
    // An unknown section still succeeds but clears the limit set just before it, so the remaining
    // time goes from 1000 to 0.
    EXPECT_TRUE(m_level.LoadTimeLimit(L"NoSuchSection"));
    EXPECT_FALSE(m_level.HasTimeLimit());
    EXPECT_EQ(m_level.GetRemainingTime(), 0);
}

TEST_F(CTimedObjectTest, EachCuePlaysOnceAtItsThresholdAndBothStopWhenTimeRunsOut)
{
    m_level.SetTimeLimit(45000);
    m_level.Start();
    // At 14000 of 45000, 31000 remain, which is just above the reminder threshold of 30000.
    EXPECT_EQ(UpdateAt(14000), Calls({"Changed(31000)"}));
    EXPECT_EQ(UpdateAt(15000), Calls({PLAY_REMINDER, "Changed(30000)"}));
    EXPECT_EQ(UpdateAt(20000), Calls({"Changed(25000)"}));
    // 10001 remain, one above the critical threshold of 10000.
    EXPECT_EQ(UpdateAt(34999), Calls({"Changed(10001)"}));
    EXPECT_EQ(UpdateAt(35000), Calls({PLAY_CRITICAL, "Changed(10000)"}));
    EXPECT_EQ(UpdateAt(40000), Calls({"Changed(5000)"}));
    EXPECT_FALSE(m_level.IsTimedOut());
    // At 46000 the limit was passed by 1000, yet the remaining time is reported as 0, after both
    // cues are stopped.
    EXPECT_EQ(UpdateAt(46000), Calls({STOP_REMINDER, STOP_CRITICAL, "Changed(0)"}));
    EXPECT_TRUE(m_level.IsTimedOut());
    EXPECT_EQ(UpdateAt(50000), Calls()) << "the clock stopped when the time ran out";
}

// The time runs out at the tick the limit is reached, not one later.
TEST_F(CTimedObjectTest, ReachingTheLimitExactlyTimesOut)
{
    m_level.SetTimeLimit(5000);
    m_level.Start();
    // 4999 into a 5000 limit leaves 1 ms, below both thresholds, so both cues start in one update,
    // the reminder first.
    EXPECT_EQ(UpdateAt(4999), Calls({PLAY_REMINDER, PLAY_CRITICAL, "Changed(1)"}));
    EXPECT_FALSE(m_level.IsTimedOut());
    EXPECT_EQ(UpdateAt(5000), Calls({STOP_REMINDER, STOP_CRITICAL, "Changed(0)"}));
    EXPECT_TRUE(m_level.IsTimedOut());
    EXPECT_EQ(m_level.GetRemainingTime(), 0);
    EXPECT_EQ(UpdateAt(6000), Calls()) << "the clock stopped";
}

TEST_F(CTimedObjectTest, BothCuesAtOnceWhenTheLimitStartsLow)
{
    m_level.SetTimeLimit(8000);
    m_level.Start();
    // 7000 is at or below both 30000 and 10000, so both cues start together.
    EXPECT_EQ(UpdateAt(1000), Calls({PLAY_REMINDER, PLAY_CRITICAL, "Changed(7000)"}));
    EXPECT_EQ(UpdateAt(2000), Calls({"Changed(6000)"}));
}

TEST_F(CTimedObjectTest, BoughtTimeStopsAPlayingCueButNeverPlaysItAgain)
{
    m_level.SetTimeLimit(31000);
    m_level.Start();
    // 29000 remain at 2000, already below the reminder threshold.
    EXPECT_EQ(UpdateAt(2000), Calls({PLAY_REMINDER, "Changed(29000)"}));
    // 31000 + 20000 - 3000 = 48000 at the next update, which is above 30000, so the sounding
    // reminder is stopped.
    m_level.AddTime(20000);
    EXPECT_EQ(UpdateAt(3000), Calls({STOP_REMINDER, "Changed(48000)"}));
    EXPECT_EQ(UpdateAt(20000), Calls({"Changed(31000)"}));
    EXPECT_EQ(UpdateAt(22000), Calls({"Changed(29000)"})) << "played once for the object's life";
}

TEST_F(CTimedObjectTest, PausedClockDoesNotCountAndTheCuesPauseWithIt)
{
    m_level.SetTimeLimit(60000);
    m_level.Start();
    UpdateAt(1000);
    // Pause pauses both cue sounds even though neither is playing, since 59000 is above both
    // thresholds.
    m_level.Pause();
    EXPECT_EQ(Taken(), Calls({"SoundHub.Pause(General_TimeRunningOutReminder)",
                              "SoundHub.Pause(General_TimeRunningOutCritical)"}));
    EXPECT_EQ(UpdateAt(9000), Calls());
    EXPECT_EQ(m_level.GetRemainingTime(), 59000);
    m_level.Resume();
    EXPECT_EQ(Taken(), Calls({"SoundHub.Resume(General_TimeRunningOutReminder)",
                              "SoundHub.Resume(General_TimeRunningOutCritical)"}));
    // The 8000 ms paused between 1000 and 9000 do not count: 60000 - (10000 - 8000) = 58000.
    EXPECT_EQ(UpdateAt(10000), Calls({"Changed(58000)"}));
}

// A menu opened over a level whose clock has not started yet, or has
// stopped, must not start it.
TEST_F(CTimedObjectTest, ResumingStartsNoClockThatWasNotRunning)
{
    m_level.SetTimeLimit(60000);
    // Pause and Resume before Start leave the clock stopped, so 60000 still remain at 5000.
    m_level.Pause();
    m_level.Resume();
    Taken();
    EXPECT_EQ(UpdateAt(5000), Calls());
    EXPECT_EQ(m_level.GetRemainingTime(), 60000);

    // Start comes at clock offset 5000, so 59000 remain at 6000.
    m_level.Start();
    UpdateAt(6000);
    m_level.Pause();
    m_level.Pause(); // a second overlay
    // One Resume ends both pauses, so pauses do not nest; both came at 6000, so no paused time is
    // taken off and 58000 remain at 7000.
    m_level.Resume();
    Taken();
    EXPECT_EQ(UpdateAt(7000), Calls({"Changed(58000)"})) << "the clock that ran goes on";

    m_level.Pause();
    // Stop while paused, followed by Resume, leaves the clock stopped and the level not timed out.
    m_level.Stop();
    Taken();
    m_level.Resume();
    Taken();
    EXPECT_EQ(UpdateAt(9000), Calls());
    EXPECT_FALSE(m_level.IsTimedOut());
}

TEST_F(CTimedObjectTest, WithoutALimitTheClockNeverRunsButTheCuesStillPauseAndResume)
{
    // With no limit set, Start runs no clock, so no update reports a change.
    m_level.Start();
    EXPECT_EQ(UpdateAt(5000), Calls());
    EXPECT_FALSE(m_level.IsTimedOut());
    // The cue sounds are paused and resumed even with no limit.
    m_level.Pause();
    m_level.Resume();
    EXPECT_EQ(Taken(), Calls({"SoundHub.Pause(General_TimeRunningOutReminder)",
                              "SoundHub.Pause(General_TimeRunningOutCritical)",
                              "SoundHub.Resume(General_TimeRunningOutReminder)",
                              "SoundHub.Resume(General_TimeRunningOutCritical)"}));
}

TEST_F(CTimedObjectTest, StopEndsTheClockAndSilencesTheCues)
{
    m_level.SetTimeLimit(20000);
    m_level.Start();
    UpdateAt(1000);
    // Stop at 1000 stops both cues and sets the remaining time to 0, without counting as timing
    // out.
    m_level.Stop();
    EXPECT_EQ(Taken(), Calls({STOP_REMINDER, STOP_CRITICAL}));
    EXPECT_EQ(m_level.GetRemainingTime(), 0);
    EXPECT_FALSE(m_level.IsTimedOut());
    EXPECT_EQ(UpdateAt(5000), Calls());
}

TEST_F(CTimedObjectTest, NoChangeNoCall)
{
    m_level.SetTimeLimit(60000);
    m_level.Start();
    // At the moment of Start the remaining time is still 60000, so nothing is logged.
    EXPECT_EQ(UpdateAt(0), Calls());
    m_level.Tick(0.5f);
    EXPECT_TRUE(Taken().empty()) << "Tick is Update; the frame time is not used";
    m_clock.Set(START + 250);
    // Only the clock moved, by 250 ms, and Tick reports that even with a frame time of 0.
    m_level.Tick(0.0f);
    EXPECT_EQ(Taken(), Calls({"Changed(59750)"}));
}

TEST_F(CTimedObjectTest, DestroyingATimedObjectStopsBothCues)
{
    {
        // A level that never started still stops both cues when it is destroyed.
        CTimedLevel level;
    }
    EXPECT_EQ(Taken(), Calls({STOP_REMINDER, STOP_CRITICAL}));
}

// The settings give no such limit (their durations have bounds), but time
// bought adds up without one.
TEST_F(CTimedObjectTest, DurationsAtTheEndsOfTheIntRangeStayInsideIt)
{
    const struct
    {
        const char* name;
        int duration;
        int bought; // time added before the clock runs, 0 for none
        int remaining;
        bool timedOut;
    } cases[] = {
        {"the lowest int times out at once", INT_MIN, 0, 0, true},
        {"the highest int runs", INT_MAX, 0, INT_MAX - 1000, false},
        {"the highest int with time bought", INT_MAX, 5000, INT_MAX - 1000, false},
        {"the highest int with the most time bought", INT_MAX, INT_MAX, INT_MAX - 1000, false},
    };
    // Each case uses its own level so that limits and cues do not carry over; the fixture's
    // m_level is not used here.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTimedLevel level;
        // Any non-zero duration, even INT_MIN, counts as a limit.
        level.SetTimeLimit(c.duration);
        EXPECT_TRUE(level.HasTimeLimit());
        if (c.bought != 0)
            level.AddTime(c.bought);
        m_clock.Set(START);
        level.Start();
        m_clock.Set(START + 1000);
        level.Update();
        // INT_MIN gives 0 and a time-out at the first update; INT_MAX with any time bought stays
        // at INT_MAX instead of wrapping, so INT_MAX - 1000 remain 1000 ms later.
        EXPECT_EQ(level.GetRemainingTime(), c.remaining);
        EXPECT_EQ(level.IsTimedOut(), c.timedOut);
    }
}
