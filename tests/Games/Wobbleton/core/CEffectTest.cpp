/*
 * Checks how an effect reads its duration from its settings section and drives the timer manager
 * singleton. An effect whose duration is zero starts no timer. A timed one runs one duration timer
 * and, unless its section keeps it after completion, a removal timer after that. Stopping or
 * destroying the effect ends its timers. The fixture loads three particle sections and advances a
 * test clock before each manager update, so timers fall due at exact milliseconds. TearDown
 * destroys the timer manager before the module fixture goes.
 */
#include "Games/Wobbleton/core/CEffect.h"
#include "Games/Wobbleton/core/CGameTimerManager.h"
#include "Games/Wobbleton/core/IGameTimerSink.h"
#include "platform/base/Windows/TickCount.h"
#include "tests/Games/Wobbleton/GameModulesFixture.h"

namespace
{
// An effect of the section given, with nothing to show.
class CTestEffect : public CEffect
{
public:
    // The section names the settings element that Load reads; an empty section makes Load fail.
    explicit CTestEffect(const wchar_t* section) { m_section = section; }

    void Move(const QuorrelGames::tagPOINT3D*) override {}
    void SetRotation(const QuorrelGames::tagPOINT3D*) override {}
    void* GetSceneNode() override { return nullptr; }
    CGameObject* GetObject() override { return nullptr; }
};

// A timer sink that does nothing.
class CIdleSink : public IGameTimerSink
{
public:
    void OnTimerProgress(int, int, int) override {}
    void OnTimerComplete(int) override {}
};

class CEffectTest : public CGameModulesFixture
{
protected:
    void SetUp() override
    {
        CGameModulesFixture::SetUp();
        // smoke runs 2000 ms and is then removed; glow has a duration of 0, so it is untimed;
        // spark runs 500 ms and is not destroyed when it completes.
        Settings("", "<particle.smoke duration='2000'/><particle.glow duration='0'/>"
                     "<particle.spark duration='500' destroyOnCompletion='0'/>");
        Timers()->Update(0); // the manager counts from now on
    }

    void TearDown() override
    {
        CGameTimerManager::DestroyInstance();
        CGameModulesFixture::TearDown();
    }

    static CGameTimerManager* Timers() { return CGameTimerManager::GetInstance(); }

    // Moves the test clock forward and lets the manager fire the timers that are now due, so a
    // test can step time to the millisecond.
    void UpdateAfter(std::uint32_t ms)
    {
        m_clock.Advance(ms);
        Timers()->Update(0);
    }

    CTestClock m_clock;
};
}

TEST_F(CEffectTest, EffectWithoutASectionDoesNotLoad)
{
    CTestEffect effect(L"");
    EXPECT_FALSE(effect.Load(L"smoke", L"smoke1"));
}

TEST_F(CEffectTest, UntimedEffectStartsNoTimer)
{
    CTestEffect effect(L"particle.glow");
    ASSERT_TRUE(effect.Load(L"glow", L"glow1"));
    EXPECT_TRUE(effect.IsUntimed());
    effect.Start(false);
    effect.Stop(false);
    EXPECT_EQ(Timers()->GetTimerCount(), 0);
}

TEST_F(CEffectTest, TimedEffectRunsOnceThenWaitsTenSecondsForItsRemoval)
{
    CTestEffect effect(L"particle.smoke");
    ASSERT_TRUE(effect.Load(L"smoke", L"smoke1"));
    EXPECT_FALSE(effect.IsUntimed());
    effect.Start(false);
    // A second Start while the effect runs adds no timer.
    effect.Start(false);
    EXPECT_EQ(Timers()->GetTimerCount(), 1) << "started once";

    UpdateAfter(2000);
    EXPECT_EQ(Timers()->GetTimerCount(), 1) << "the duration ended; the removal timer runs";
    // That is 2000 + 9999 ms, one millisecond short of the ten-second wait that follows the
    // duration.
    UpdateAfter(9999);
    EXPECT_EQ(Timers()->GetTimerCount(), 1);
    // The removal timer fires at exactly 10000 ms after the duration ended.
    UpdateAfter(1);
    EXPECT_EQ(Timers()->GetTimerCount(), 0);
}

TEST_F(CEffectTest, EffectKeptAfterItsTimeStartsNoRemovalTimer)
{
    CTestEffect effect(L"particle.spark");
    ASSERT_TRUE(effect.Load(L"spark", L"spark1"));
    effect.Start(false);
    UpdateAfter(500);
    // Because spark is kept after completion, no removal timer follows its 500 ms.
    EXPECT_EQ(Timers()->GetTimerCount(), 0);
}

TEST_F(CEffectTest, StoppedEffectCannotStartAgain)
{
    CTestEffect effect(L"particle.smoke");
    ASSERT_TRUE(effect.Load(L"smoke", L"smoke1"));
    effect.Start(false);
    effect.Stop(false);
    // Stop ended the running timer, and none is left after 10 ms.
    UpdateAfter(10);
    EXPECT_EQ(Timers()->GetTimerCount(), 0);
    // After Stop, a new Start makes no timer.
    effect.Start(false);
    EXPECT_EQ(Timers()->GetTimerCount(), 0);
}

TEST_F(CEffectTest, AnEffectNeverStopsATimerThatTookOverItsId)
{
    CTestEffect effect(L"particle.smoke");
    ASSERT_TRUE(effect.Load(L"smoke", L"smoke1"));
    effect.Start(false);
    UpdateAfter(2000); // its time is over; the removal timer runs

    // Other timers take every id, the one the duration timer had among them.
    CIdleSink other;
    for (int i = 0; i < 1000; ++i)
    {
        int id = -1;
        Timers()->StartTimer(&id, &other, 60000, 1000, false);
    }
    // The 1000 includes the running removal timer, so not every one of the 1000 starts added a
    // timer.
    ASSERT_EQ(Timers()->GetTimerCount(), 1000);
    // The effect must not stop a timer that now carries its old timer id.
    effect.Stop(false);
    UpdateAfter(1);
    EXPECT_EQ(Timers()->GetTimerCount(), 1000) << "no other timer was stopped";
}

TEST_F(CEffectTest, ADeletedEffectLeavesNoTimerToCallIt)
{
    {
        // The effect leaves scope while its 2000 ms duration timer runs.
        CTestEffect effect(L"particle.smoke");
        ASSERT_TRUE(effect.Load(L"smoke", L"smoke1"));
        effect.Start(false);
    }
    // At the moment the duration would have ended, no timer is left that could call the destroyed
    // effect.
    UpdateAfter(2000);
    EXPECT_EQ(Timers()->GetTimerCount(), 0);
}
