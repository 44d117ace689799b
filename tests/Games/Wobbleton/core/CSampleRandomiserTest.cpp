/*
 * Tests drive CSampleRandomiser through the fixture's settings, a test clock, a scripted random
 * source and the timer manager singleton, and check the SoundHub calls it logs. Each test loads a
 * SampleRandomiser section and queues values on m_random. It then calls Start and moves the clock
 * with After, which updates the timers and drains the log. The queued values are taken in draw
 * order: first a pause between frequencyMin and frequencyMax, then a sample pick, as the recorded
 * draws show. TearDown stops the randomiser before destroying the manager, so its timer is
 * cancelled while the manager still exists.
 */
#include <gmock/gmock.h>

#include "Games/Wobbleton/core/CGameTimerManager.h"
#include "Games/Wobbleton/core/CSampleRandomiser.h"
#include "platform/base/Utils/CRandomNumber.h"
#include "platform/base/Windows/TickCount.h"
#include "tests/Games/Wobbleton/GameModulesFixture.h"

using QuorrelGames::CTestRandom;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
// Three samples, so a sample pick is drawn between 0 and 2.
const std::string SAMPLES = "sample1='Birds' sample2='Drums' sample3='Surf'";

class CSampleRandomiserTest : public CGameModulesFixture
{
protected:
    void SetUp() override
    {
        CGameModulesFixture::SetUp();
        Timers()->Update(0); // the manager counts from now on
    }

    void TearDown() override
    {
        m_randomiser.Stop();
        CGameTimerManager::DestroyInstance();
        CGameModulesFixture::TearDown();
    }

    // Replaces the settings with one SampleRandomiser element holding the given attributes; a
    // failed LoadSettings records a fatal failure but returns from this helper only, so the test
    // itself goes on. Calling it again, as WithoutSamplesNothingRuns does, reloads over the
    // earlier section.
    void Section(const std::string& attributes)
    {
        Settings("", "<SampleRandomiser " + attributes + "/>");
        ASSERT_TRUE(m_randomiser.LoadSettings());
    }

    // The clock moved on by ms and the timers updated; what SoundHub was asked.
    std::vector<std::string> After(std::uint32_t ms)
    {
        m_clock.Advance(ms);
        // Update is always passed 0, so the timers fire by the test clock: a 5000 ms pause fires
        // only once After(4999) is followed by After(1).
        Timers()->Update(0);
        return Taken();
    }

    static CGameTimerManager* Timers() { return CGameTimerManager::GetInstance(); }

    CTestClock m_clock;
    CTestRandom m_random;
    CSampleRandomiser m_randomiser;
};

TEST_F(CSampleRandomiserTest, OneSampleAfterEachPause)
{
    // Equal bounds make every pause exactly 5000 ms.
    Section("frequencyMin='5000' frequencyMax='5000' " + SAMPLES);
    EXPECT_EQ(m_randomiser.GetSampleCount(), 3);
    m_random.Add({5000, 2, 5000, 1, 5000, 0});
    m_randomiser.Start();
    EXPECT_TRUE(m_randomiser.IsPlayingEnabled());
    EXPECT_THAT(Taken(), IsEmpty()) << "the first call only arms the first pause";

    EXPECT_THAT(After(4999), IsEmpty());
    EXPECT_THAT(After(1), ElementsAre("SoundHub.Play(Drums)"));
    EXPECT_EQ(m_randomiser.GetCurrentSample(), L"Drums");
    EXPECT_THAT(After(4999), IsEmpty());
    EXPECT_THAT(After(1), ElementsAre("SoundHub.Play(Birds)"));
    // Only the prefix of the third call is checked, since the sample it names is not fixed.
    const std::vector<std::string> third = After(5000);
    ASSERT_EQ(third.size(), 1u) << "the values ran out: a random one of the three";
    EXPECT_EQ(third[0].rfind("SoundHub.Play(", 0), 0u);

    // Only the first two draws are checked: the pause with both bounds at 5000, then the pick over
    // the indices 0 to 2.
    ASSERT_GE(m_random.GetDraws().size(), 4u);
    EXPECT_EQ(m_random.GetDraws()[0].min, 5000);
    EXPECT_EQ(m_random.GetDraws()[0].max, 5000);
    EXPECT_EQ(m_random.GetDraws()[1].min, 0);
    EXPECT_EQ(m_random.GetDraws()[1].max, 2);
}

TEST_F(CSampleRandomiserTest, PausesAreDrawnBetweenTheBounds)
{
    Section("frequencyMin='2000' frequencyMax='6000' " + SAMPLES);
    // Each pause of 3000, 2500 and 6000 is checked with a 1 ms step across its end; the 6000 one
    // shows that the upper bound itself can be drawn.
    m_random.Add({3000, 0, 2500, 0, 6000, 2, 4000, 1});
    m_randomiser.Start();
    EXPECT_THAT(After(2999), IsEmpty());
    EXPECT_THAT(After(1), ElementsAre("SoundHub.Play(Birds)"));
    EXPECT_THAT(After(2499), IsEmpty());
    EXPECT_THAT(After(1), ElementsAre("SoundHub.Play(Surf)"));
    EXPECT_THAT(After(5999), IsEmpty());
    EXPECT_THAT(After(1), ElementsAre("SoundHub.Play(Drums)"));
    // The even draws are the pauses; i takes 0, 2 and 4, the three pauses that came before a play.
    for (size_t i = 0; i < 6; i += 2)
    {
        EXPECT_EQ(m_random.GetDraws()[i].min, 2000);
        EXPECT_EQ(m_random.GetDraws()[i].max, 6000);
    }
}

TEST_F(CSampleRandomiserTest, StopCancelsThePauseAndSilencesTheSample)
{
    Section("frequencyMin='1000' frequencyMax='1000' " + SAMPLES);
    m_random.Add({1000, 1, 1000, 1});
    m_randomiser.Start();
    EXPECT_THAT(After(1000), ElementsAre("SoundHub.Play(Drums)"));
    // Stop right after a play: the sample still sounds, so it is stopped, the current sample is
    // cleared, the timer id goes to -1 and the manager is left with no timer.
    m_randomiser.Stop();
    EXPECT_THAT(Taken(), ElementsAre("SoundHub.Stop(Drums)"));
    EXPECT_TRUE(m_randomiser.GetCurrentSample().IsEmpty());
    EXPECT_EQ(m_randomiser.GetTimerId(), -1);
    EXPECT_THAT(After(10000), IsEmpty()) << "nothing sounds later";
    EXPECT_EQ(Timers()->GetTimerCount(), 0);

    // A second Stop, with nothing sounding and no timer, logs no call.
    m_randomiser.Stop();
    EXPECT_THAT(Taken(), IsEmpty()) << "nothing left to stop";
}

TEST_F(CSampleRandomiserTest, StartingAgainStartsAfresh)
{
    Section("frequencyMin='1000' frequencyMax='1000' " + SAMPLES);
    m_random.Add({1000, 0, 1000, 1, 1000, 0, 1000, 2});
    m_randomiser.Start();
    EXPECT_THAT(After(1000), ElementsAre("SoundHub.Play(Drums)"));
    // Half way through the next pause.
    After(500);
    // Start while running stops the sounding sample and drops the pending pause, then arms a new
    // one that ends 1000 ms after this call.
    m_randomiser.Start();
    EXPECT_THAT(Taken(), ElementsAre("SoundHub.Stop(Drums)"));
    EXPECT_THAT(After(500), IsEmpty()) << "the old pause was cancelled";
    EXPECT_THAT(After(500), ElementsAre("SoundHub.Play(Surf)"));
}

TEST_F(CSampleRandomiserTest, WithoutSamplesNothingRuns)
{
    // No sample attributes: Start neither enables playing nor arms a timer.
    Section("frequencyMin='1000' frequencyMax='1000'");
    m_randomiser.Start();
    EXPECT_FALSE(m_randomiser.IsPlayingEnabled());
    EXPECT_EQ(Timers()->GetTimerCount(), 0);
    EXPECT_THAT(After(5000), IsEmpty());

    Section("frequencyMin='1000' frequencyMax='1000' " + SAMPLES);
    // ClearSamples empties a loaded list, after which Start arms no timer either.
    m_randomiser.ClearSamples();
    EXPECT_EQ(m_randomiser.GetSampleCount(), 0);
    m_randomiser.Start();
    EXPECT_EQ(Timers()->GetTimerCount(), 0);
}

TEST_F(CSampleRandomiserTest, OnlyItsOwnTimerCounts)
{
    Section("frequencyMin='1000' frequencyMax='1000' " + SAMPLES);
    m_randomiser.Start();
    // Start armed a timer, so own is a real id; own + 1 is an id the randomiser did not arm.
    const int own = m_randomiser.GetTimerId();
    // A completion for another id and a progress report for its own id both leave it idle, with no
    // play and the same timer id.
    m_randomiser.OnTimerComplete(own + 1);
    m_randomiser.OnTimerProgress(own, 500, 500);
    EXPECT_THAT(Taken(), IsEmpty());
    EXPECT_EQ(m_randomiser.GetTimerId(), own);
}

TEST_F(CSampleRandomiserTest, PausesOfNoTimeSoundOnceAnUpdate)
{
    // Missing bounds: a sample at every update of the timers, and never two
    // in one, which would chain until the timer ids ran out.
    Section(SAMPLES);
    // Every pause is 0 ms.
    m_random.Add({0, 0, 0, 1, 0, 2, 0, 0});
    m_randomiser.Start();
    EXPECT_THAT(After(16), ElementsAre("SoundHub.Play(Drums)"));
    EXPECT_THAT(After(16), ElementsAre("SoundHub.Play(Surf)"));
    EXPECT_THAT(After(16), ElementsAre("SoundHub.Play(Birds)"));
    // A single pending timer at the end: each play arms only the next one.
    EXPECT_EQ(Timers()->GetTimerCount(), 1);
}
}
