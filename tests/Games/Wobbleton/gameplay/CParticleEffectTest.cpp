/*
 * Tests CParticleEffect in a world test bed with two descriptions: Smoke, with a duration, and
 * Glow, with duration 0. Load takes a description name and an object name and makes the particle
 * system under the object name. Start and Stop each take a flag. For these descriptions,
 * Start(true) and Start(false) both switch the particles on, Start(true) also fires the burst, and
 * Stop(true) empties the particles. A timed effect starts one timer, and once that time is spent a
 * later Start starts none. Particles reaches the particle instance through the effect's object.
 */
#include <gtest/gtest.h>

#include "Games/Wobbleton/gameplay/CParticleEffect.h"
#include "platform/outside/SparkKit/CSparkKitInstance.h"
#include "tests/Games/Wobbleton/gameplay/WorldTestBed.h"

using namespace QuorrelGames;
using ModelKitTest::Near;

namespace
{
// Smoke bursts 4 particles and has a duration; Glow bursts 6 and, with duration 0, counts as
// untimed.
const char* const EFFECTS = R"(<settings>
  <particle.Smoke duration="2000" rate="10" lifetime="1" burst="4"/>
  <particle.Glow duration="0" burst="6"/>
</settings>)";

class CParticleEffectTest : public CWorldTest
{
protected:
    void SetUp() override
    {
        CWorldTest::SetUp();
        LoadMore(EFFECTS);
    }

    static CSparkKitInstance* Particles(CParticleEffect& effect)
    {
        // The effect's object is a CSparkKit, and the object that one holds is the particle
        // instance the tests inspect.
        return static_cast<CSparkKitInstance*>(static_cast<CSparkKit*>(effect.GetObject())->GetObject());
    }
};

TEST_F(CParticleEffectTest, LoadMakesTheSystemUnderItsObjectName)
{
    CParticleEffect effect;
    // The object is found under the object name, not under the description's name.
    ASSERT_TRUE(effect.Load(L"Smoke", L"chimney"));
    EXPECT_EQ(Find(L"chimney"), static_cast<IGameObject*>(Particles(effect)));
    EXPECT_EQ(Find(L"Smoke"), nullptr);
    EXPECT_NE(effect.GetSceneNode(), nullptr);
    EXPECT_FALSE(effect.IsUntimed());

    const tagPOINT3D where(3.0f, 1.0f, -2.0f);
    // Moving the effect moves its scene node to the same world position.
    effect.Move(&where);
    EXPECT_TRUE(Near(WorldPosition(static_cast<HRenderNode>(effect.GetSceneNode())), where));
}

TEST_F(CParticleEffectTest, LoadNeedsBothNamesAndAFreeName)
{
    CParticleEffect noName, noObject, first, second;
    EXPECT_FALSE(noName.Load(L"", L"a"));
    EXPECT_FALSE(noName.Load(nullptr, L"a"));
    EXPECT_FALSE(noObject.Load(L"Smoke", L""));
    // Using the description's own name as the object name is allowed once; a second Load of that
    // description then fails.
    ASSERT_TRUE(first.Load(L"Smoke", L"Smoke"));
    EXPECT_FALSE(second.Load(L"Smoke", L"other")) << "an object of the description's name is in the way";
}

TEST_F(CParticleEffectTest, AnUntimedEffectSwitchesItsParticlesOnAndOff)
{
    CParticleEffect glow;
    ASSERT_TRUE(glow.Load(L"Glow", L"glow1"));
    EXPECT_TRUE(glow.IsUntimed());
    // An untimed effect bursts its 6 particles and starts no timer.
    glow.Start(true);
    EXPECT_TRUE(Particles(glow)->IsActive());
    EXPECT_TRUE(Particles(glow)->IsVisible());
    EXPECT_EQ(Particles(glow)->GetParticleCount(), 6) << "the burst";
    EXPECT_EQ(Timers()->GetTimerCount(), 0);
    // Stop(true) switches the particles off and empties them at once.
    glow.Stop(true);
    EXPECT_FALSE(Particles(glow)->IsActive());
    EXPECT_EQ(Particles(glow)->GetParticleCount(), 0);
    glow.Start(false);
    EXPECT_TRUE(Particles(glow)->IsActive()) << "it starts again";
}

TEST_F(CParticleEffectTest, ATimedEffectRunsItsTimeOnce)
{
    CParticleEffect smoke;
    ASSERT_TRUE(smoke.Load(L"Smoke", L"smoke1"));
    // A timed effect starts its one timer, and stopping it removes that timer by the next frame.
    smoke.Start(false);
    EXPECT_EQ(Timers()->GetTimerCount(), 1);
    smoke.Stop(false);
    Frame(10);
    EXPECT_EQ(Timers()->GetTimerCount(), 0);
    // The particles come on again, but no new timer is started.
    smoke.Start(false);
    EXPECT_TRUE(Particles(smoke)->IsActive()) << "the particles come on";
    EXPECT_EQ(Timers()->GetTimerCount(), 0) << "but its time is spent";
}

TEST_F(CParticleEffectTest, UnloadStopsTheParticlesAtOnce)
{
    CParticleEffect smoke;
    ASSERT_TRUE(smoke.Load(L"Smoke", L"smoke1"));
    // Start(true) fires Smoke's burst of 4.
    smoke.Start(true);
    EXPECT_EQ(Particles(smoke)->GetParticleCount(), 4);
    // Unload switches off and empties the particles at once and leaves no timer.
    smoke.Unload();
    EXPECT_FALSE(Particles(smoke)->IsActive());
    EXPECT_EQ(Particles(smoke)->GetParticleCount(), 0);
    Frame(10);
    EXPECT_EQ(Timers()->GetTimerCount(), 0);
}

TEST_F(CParticleEffectTest, ABurstOfASystemNothingUpdatesDiesOut)
{
    // The effect's system is registered without the update flag.
    CParticleEffect glow;
    ASSERT_TRUE(glow.Load(L"Glow", L"glow1"));
    // Stop(false) leaves the burst's particles in place, so they are removed only over the frames
    // that follow.
    glow.Start(true);
    glow.Stop(false);
    Frames(900, 100);
    // After 900 ms all 6 are still there; by 1000 ms they are gone.
    EXPECT_EQ(Particles(glow)->GetParticleCount(), 6);
    Frame(100);
    EXPECT_EQ(Particles(glow)->GetParticleCount(), 0);
}
}
