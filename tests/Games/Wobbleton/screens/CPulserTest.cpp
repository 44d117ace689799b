/*
 * Tests CPulser, which drives one image's alpha through four phases: fading in, holding visible,
 * fading out and resting invisible. Its times come from a Pulser settings section. Update moves
 * the alpha by the frame time at one over the fade's duration per second. The game timer's clock,
 * which the fixture moves through m_clock, decides when a phase ends, and the alpha is then set to
 * that phase's end value. Load must succeed before Start, and the bool given to Start and Stop
 * chooses whether the image is shown or hidden.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Games/Wobbleton/screens/CPulser.h"
#include "tests/Games/Wobbleton/screens/GameUIFixture.h"

namespace
{
// The warning image fades in over 200 ms and out over 100 ms, with rests of
// 50 ms, unless a test gives other times.
class CPulserTest : public CGameUIFixture
{
protected:
    // Replaces the settings and builds a new pulser from them, so a test can change the times
    // after SetUp has loaded the defaults. Loading a nonexistent widget name fails the assert
    // here.
    void Times(const std::string& times)
    {
        Settings("", "<Pulser " + times + "/><image.timewarning size='40,40' fadeOnDisplay='0'/>");
        m_pulser = std::make_unique<CPulser>();
        ASSERT_TRUE(m_pulser->Load(L"timewarning"));
    }

    void SetUp() override
    {
        CGameUIFixture::SetUp();
        Times("pulseinduration='200' pulseoutduration='100' pulseidleduration='50'");
    }

    void TearDown() override
    {
        m_pulser.reset();
        CGameUIFixture::TearDown();
    }

    // A frame of ms: the clock moves on and the pulser takes its step.
    void Frame(unsigned int ms)
    {
        // The clock moves before Update, so a phase whose time is up ends on that same frame.
        // Update takes seconds, so 50 ms becomes 0.05.
        m_clock.Advance(ms);
        m_pulser->Update(static_cast<float>(ms) / 1000.0f);
    }

    CPulser& Pulser() { return *m_pulser; }
    static float ShownAlpha() { return Gui()->GetAlpha(Find(L"timewarning")); }

    std::unique_ptr<CPulser> m_pulser;
};

TEST_F(CPulserTest, OneCycleFadesInHoldsFadesOutAndRests)
{
    Pulser().Start(true);
    EXPECT_EQ(Pulser().GetPhase(), PULSE_FADING_IN);
    EXPECT_TRUE(Visible(L"timewarning"));
    EXPECT_FLOAT_EQ(ShownAlpha(), 0.0f);

    // The 200 ms fade adds 5 a second. The frames trace as follows: 0.05 s gives 0.25, and 0.1 s
    // more gives 0.75. The last 50 ms bring the clock to 200, which ends the fade at 1.
    Frame(50);
    EXPECT_NEAR(Pulser().GetAlpha(), 0.25f, 1e-5f) << "5 a second, by frame time";
    EXPECT_NEAR(ShownAlpha(), 0.25f, 1e-5f);
    Frame(100);
    EXPECT_NEAR(Pulser().GetAlpha(), 0.75f, 1e-5f);
    Frame(50);
    EXPECT_FLOAT_EQ(Pulser().GetAlpha(), 1.0f) << "snapped by the clock";
    EXPECT_EQ(Pulser().GetPhase(), PULSE_HOLDING_VISIBLE);

    // The 50 ms hold ends exactly at 50, so the phase is still held at 49. The 100 ms fade-out
    // then takes 0.5 off in 50 ms and reaches 0 after 100. The image stays visible throughout.
    Frame(49);
    EXPECT_EQ(Pulser().GetPhase(), PULSE_HOLDING_VISIBLE);
    Frame(1);
    EXPECT_EQ(Pulser().GetPhase(), PULSE_FADING_OUT);
    Frame(50);
    EXPECT_NEAR(Pulser().GetAlpha(), 0.5f, 1e-5f) << "10 a second";
    Frame(50);
    EXPECT_FLOAT_EQ(Pulser().GetAlpha(), 0.0f);
    EXPECT_EQ(Pulser().GetPhase(), PULSE_HOLDING_INVISIBLE);
    EXPECT_TRUE(Visible(L"timewarning")) << "invisible by its alpha only";

    // After the 50 ms rest the fade starts again from 0, so 20 ms gives 5 × 0.02 = 0.1.
    Frame(50);
    EXPECT_EQ(Pulser().GetPhase(), PULSE_FADING_IN);
    Frame(20);
    EXPECT_NEAR(Pulser().GetAlpha(), 0.1f, 1e-5f);
}

// While the game's clock is held (the in-game menu is open) the warning
// stands as it is; let go, it goes on from there as if no time had passed.
TEST_F(CPulserTest, AHeldClockHoldsThePulse)
{
    Pulser().Start(true);
    Frame(50);
    ASSERT_NEAR(Pulser().GetAlpha(), 0.25f, 1e-5f);
    // While held, frames of 50 and 500 ms change neither alpha nor phase. After release only
    // unheld time counts: 50 + 100 = 150 of the 200 ms gives 0.75, and another 50 ends the fade.
    CGameTimerManager::GetInstance()->Hold(true);
    Frame(50);
    Frame(500);
    EXPECT_NEAR(Pulser().GetAlpha(), 0.25f, 1e-5f);
    EXPECT_NEAR(ShownAlpha(), 0.25f, 1e-5f);
    EXPECT_EQ(Pulser().GetPhase(), PULSE_FADING_IN);
    CGameTimerManager::GetInstance()->Hold(false);
    Frame(100);
    EXPECT_NEAR(Pulser().GetAlpha(), 0.75f, 1e-5f) << "not snapped: 150 ms of its 200 have passed";
    Frame(50);
    EXPECT_FLOAT_EQ(Pulser().GetAlpha(), 1.0f);
    EXPECT_EQ(Pulser().GetPhase(), PULSE_HOLDING_VISIBLE);
}

TEST_F(CPulserTest, ALongFrameIsClampedAndTheClockEndsTheFade)
{
    // Start(false) runs the pulse without showing the image. An Update of one second would add 5
    // to the alpha, so the alpha is capped at 1. The clock stands at 160 ms, short of the fade's
    // 200, so the phase stays fading in.
    Pulser().Start(false);
    EXPECT_FALSE(Visible(L"timewarning")) << "started without showing";
    Frame(150);
    EXPECT_NEAR(Pulser().GetAlpha(), 0.75f, 1e-5f);
    m_clock.Advance(10);
    Pulser().Update(1.0f);
    EXPECT_FLOAT_EQ(Pulser().GetAlpha(), 1.0f) << "at most fully visible";
    EXPECT_EQ(Pulser().GetPhase(), PULSE_FADING_IN) << "the clock has not reached the fade's end";
}

TEST_F(CPulserTest, WithoutRestsItBlinks)
{
    // With no rest, each 100 ms frame moves the pulse exactly one phase on, so a full cycle takes
    // four frames and the list repeats from the fifth.
    Times("pulseinduration='100' pulseoutduration='100' pulseidleduration='0'");
    Pulser().Start(true);
    std::vector<int> phases;
    for (int i = 0; i < 6; ++i)
    {
        Frame(100);
        phases.push_back(Pulser().GetPhase());
    }
    EXPECT_EQ(phases, std::vector<int>({PULSE_HOLDING_VISIBLE, PULSE_FADING_OUT, PULSE_HOLDING_INVISIBLE,
                                        PULSE_FADING_IN, PULSE_HOLDING_VISIBLE, PULSE_FADING_OUT}));
}

TEST_F(CPulserTest, AFadeOfNoTimeEndsAtItsFirstStep)
{
    // With fades of 0 ms, the first 16 ms frame ends the fade at full alpha. After the 30 ms hold,
    // the next frame ends the fade-out at 0, and the alpha the GUI holds must stay finite.
    Times("pulseinduration='0' pulseoutduration='0' pulseidleduration='30'");
    Pulser().Start(true);
    Frame(16);
    EXPECT_FLOAT_EQ(Pulser().GetAlpha(), 1.0f);
    EXPECT_EQ(Pulser().GetPhase(), PULSE_HOLDING_VISIBLE);
    Frame(30);
    Frame(16);
    EXPECT_FLOAT_EQ(Pulser().GetAlpha(), 0.0f);
    EXPECT_EQ(Pulser().GetPhase(), PULSE_HOLDING_INVISIBLE);
    EXPECT_TRUE(std::isfinite(ShownAlpha()));
}

TEST_F(CPulserTest, ATotalTimeEndsThePulseAndHidesTheImage)
{
    // A total of 400 ms against a 350 ms cycle of fade, hold and fade: the pulse still runs at 399
    // and stops at 400, during the rest, and the image is hidden.
    Times("pulseduration='400' pulseinduration='200' pulseoutduration='100' pulseidleduration='50'");
    Pulser().Start(true);
    Frame(200); // faded in
    Frame(50);  // fading out
    Frame(100); // faded out at 350 ms
    EXPECT_EQ(Pulser().GetPhase(), PULSE_HOLDING_INVISIBLE);
    Frame(49);
    EXPECT_TRUE(Pulser().IsRunning());
    Frame(1);
    EXPECT_FALSE(Pulser().IsRunning()) << "checked during the rest";
    EXPECT_EQ(Pulser().GetPhase(), PULSE_STOPPED);
    EXPECT_FALSE(Visible(L"timewarning"));

    // Checked when a fade ends as well.
    Times("pulseduration='150' pulseinduration='200' pulseoutduration='100' pulseidleduration='50'");
    Pulser().Start(true);
    Frame(199);
    EXPECT_TRUE(Pulser().IsRunning()) << "the total is not checked mid-fade";
    Frame(1);
    EXPECT_FALSE(Pulser().IsRunning());
    EXPECT_FALSE(Visible(L"timewarning"));
}

TEST_F(CPulserTest, StartingAgainOnlyAfterAStopBeginsFromNothing)
{
    // Start on a running pulse keeps its alpha and phase. Stop(false) halts the pulse and keeps
    // the image at its alpha, and later frames leave that alpha alone. Only a Start after a stop
    // begins again from 0.
    Pulser().Start(true);
    Frame(100);
    ASSERT_NEAR(Pulser().GetAlpha(), 0.5f, 1e-5f);
    Pulser().Start(true);
    EXPECT_NEAR(Pulser().GetAlpha(), 0.5f, 1e-5f) << "a running pulse goes on";
    Frame(50);
    EXPECT_NEAR(Pulser().GetAlpha(), 0.75f, 1e-5f);

    Pulser().Stop(false);
    EXPECT_EQ(Pulser().GetPhase(), PULSE_STOPPED);
    EXPECT_TRUE(Visible(L"timewarning")) << "not hidden when asked not to";
    EXPECT_NEAR(Pulser().GetAlpha(), 0.75f, 1e-5f) << "the alpha stays";
    Frame(100);
    EXPECT_NEAR(Pulser().GetAlpha(), 0.75f, 1e-5f) << "a stopped pulse does nothing";

    Pulser().Start(true);
    EXPECT_FLOAT_EQ(Pulser().GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(ShownAlpha(), 0.0f);
    Pulser().Stop(true);
    EXPECT_FALSE(Visible(L"timewarning"));
}

TEST_F(CPulserTest, TheTickCountMayWrapDuringAPulse)
{
    // The tick count starts 120 ms before it wraps, so the 200 ms fade ends after the wrap and
    // must still measure as 200 ms.
    m_clock.Set(0xFFFFFFFFu - 120u);
    Pulser().Start(true);
    Frame(100);
    EXPECT_NEAR(Pulser().GetAlpha(), 0.5f, 1e-5f);
    Frame(100);
    EXPECT_EQ(Pulser().GetPhase(), PULSE_HOLDING_VISIBLE) << "200 ms on, across the wrap";
}

TEST_F(CPulserTest, AnImageThatIsNotThereLoadsNothing)
{
    CPulser pulser;
    // An empty name, null and a name with no widget must all fail Load.
    EXPECT_FALSE(pulser.Load(L""));
    EXPECT_FALSE(pulser.Load(nullptr));
    EXPECT_FALSE(pulser.Load(L"nowarning"));
}
}
