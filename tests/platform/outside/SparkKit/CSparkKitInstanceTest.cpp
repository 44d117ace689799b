#include <gtest/gtest.h>

#include "foundation/CPackages.h"
#include "foundation/CRenderer.h"
#include "foundation/IRenderParticles.h"
#include "platform/base/Utils/CLibraryLoader.h"
#include "platform/base/Windows/TickCount.h"
#include "platform/outside/CKitNode.h"
#include "platform/outside/Renderer/CRenderParticles.h"
#include "platform/outside/Renderer/CRenderScene.h"
#include "platform/outside/SparkKit/CSparkKitInstance.h"
#include "tests/support/TestSupport.h"

using namespace QuorrelGames;

namespace
{
// The emitter's own rules need no scene: a system not yet built emits too.
// Systems age on the tick count, updated or not.
TEST(CSparkKitInstanceTest, EmitsAtItsRateWhileActiveAndParticlesLiveTheirLifetime)
{
    CTestClock clock;
    CSparkKitInstance spark;
    EXPECT_EQ(spark.GetType(), OBJECT_SPARKKIT);
    clock.Advance(500);
    spark.Update(0.5f);
    EXPECT_EQ(spark.GetParticleCount(), 0) << "inactive at first";

    spark.SetActive(true, false);
    clock.Advance(500);
    spark.Update(0.5f);
    EXPECT_EQ(spark.GetParticleCount(), 10);
    clock.Advance(250);
    EXPECT_EQ(spark.GetParticleCount(), 15) << "without an update as well";
    clock.Advance(750);
    spark.Update(0.75f);
    EXPECT_EQ(spark.GetParticleCount(), 20) << "the first ten reached their lifetime, fifteen came";

    spark.SetActive(false, false);
    EXPECT_FALSE(spark.IsActive());
    EXPECT_EQ(spark.GetParticleCount(), 20) << "switching off lets the live ones die out";
    clock.Advance(1000);
    EXPECT_EQ(spark.GetParticleCount(), 0);
}

TEST(CSparkKitInstanceTest, TheFrameTimeIsNotTheSystemsClock)
{
    CTestClock clock;
    CSparkKitInstance spark;
    spark.SetActive(true, false);
    spark.Update(5.0f);
    EXPECT_EQ(spark.GetParticleCount(), 0) << "no time passed on the tick count";
}

TEST(CSparkKitInstanceTest, ABurstActsAtOnceAndDiesOutWithoutUpdates)
{
    CTestClock clock;
    CSparkKitInstance spark;
    spark.SetActive(true, true);
    EXPECT_EQ(spark.GetParticleCount(), 10);
    spark.SetActive(false, true);
    EXPECT_EQ(spark.GetParticleCount(), 0);

    // A system that nothing updates (made without the update flag).
    spark.SetActive(true, true);
    spark.SetActive(false, false);
    clock.Advance(999);
    EXPECT_EQ(spark.GetParticleCount(), 10);
    clock.Advance(1);
    EXPECT_EQ(spark.GetParticleCount(), 0) << "the burst lived its second";
}

TEST(CSparkKitInstanceTest, ReleaseSwitchesOffAndClears)
{
    CSparkKitInstance spark;
    spark.SetActive(true, true);
    spark.Release();
    EXPECT_FALSE(spark.IsActive());
    EXPECT_EQ(spark.GetParticleCount(), 0);
    EXPECT_EQ(spark.GetNode(), nullptr);
}

TEST(CSparkKitInstanceTest, ALongPauseCannotFloodTheSystem)
{
    CTestClock clock;
    CSparkKitInstance spark;
    spark.SetActive(true, false);
    clock.Advance(900);
    spark.Update(0.9f);
    clock.Advance(1000000000u);
    EXPECT_EQ(spark.GetParticleCount(), 1000);
}

// Built from descriptions, against the run tree's rendering module.
class CSparkKitBuildTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CLibraryLoader::SetLibraryRoot(TestSupport::Wide(TestSupport::RunDir()).c_str());
        TestSupport::WriteFile(m_files.File("particles.xml"), R"(<settings>
  <particle.fire pos="0,1,0" rate="4" lifetime="2" burst="3"/>
  <particle.odd rate="-4" lifetime="-1" burst="-3"/>
</settings>)");
        CPackages().GetInterface()->Load(m_files.WideFile("particles.xml").c_str(), true, L"SparkKitTest");
        m_scene = CKitNode::GetScene();
        ASSERT_NE(m_scene, nullptr);
    }

    void TearDown() override
    {
        m_spark.Release();
        CPackages().ClearPackage(L"SparkKitTest");
        CLibraryLoader::SetLibraryRoot(nullptr);
    }

    TestSupport::CTempDir m_files;
    IRenderScene* m_scene = nullptr;
    CTestClock m_clock;
    CSparkKitInstance m_spark;
};

TEST_F(CSparkKitBuildTest, ReadsItsDescriptionAndShowsItsNodeWhenVisible)
{
    ASSERT_TRUE(m_spark.Create(L"fire"));
    EXPECT_STREQ(m_spark.GetSection(), L"particle.fire");
    ASSERT_NE(m_spark.GetNode(), nullptr);
    EXPECT_FALSE(m_scene->IsNodeInScene(m_spark.GetNode()));
    tagPOINT3D position;
    m_scene->GetNodePosition(m_spark.GetNode(), &position, RENDER_SPACE_WORLD);
    EXPECT_EQ(position.y, 1.0f);

    m_spark.SetVisible(true);
    EXPECT_TRUE(m_scene->IsNodeInScene(m_spark.GetNode()));
    const tagPOINT3D where(7.0f, 0.0f, 0.0f);
    m_spark.SetPosition(&where);
    m_scene->GetNodePosition(m_spark.GetNode(), &position, RENDER_SPACE_WORLD);
    EXPECT_EQ(position.x, 7.0f);

    m_spark.SetActive(true, true);
    EXPECT_EQ(m_spark.GetParticleCount(), 3);
    m_clock.Advance(500);
    EXPECT_EQ(m_spark.GetParticleCount(), 5);
    m_clock.Advance(1500);
    EXPECT_EQ(m_spark.GetParticleCount(), 8) << "the burst lived its two seconds";
}

// The system ages on the renderer's particle clock: while it is held the
// system neither throws out nor loses a particle, and once it is let go the
// system goes on from where it stood.
TEST_F(CSparkKitBuildTest, AgesOnTheRenderersParticleClock)
{
    CRenderer renderer;
    IRenderParticles* particles = renderer.GetParticles();
    ASSERT_NE(particles, nullptr);
    ASSERT_TRUE(m_spark.Create(L"fire"));
    m_spark.SetActive(true, true);
    m_clock.Advance(500);
    ASSERT_EQ(m_spark.GetParticleCount(), 5);

    particles->Hold(true);
    const std::uint32_t held = particles->GetTime();
    m_clock.Advance(5000);
    m_spark.Update(5.0f);
    const int whileHeld = m_spark.GetParticleCount();
    const std::uint32_t stillHeld = particles->GetTime();
    particles->Hold(false);
    EXPECT_EQ(whileHeld, 5);
    EXPECT_EQ(stillHeld, held);

    m_clock.Advance(500);
    EXPECT_EQ(m_spark.GetParticleCount(), 7) << "two more at its rate, none gone";
    m_clock.Advance(1000);
    EXPECT_EQ(m_spark.GetParticleCount(), 8) << "the burst lived its two seconds of the particles' clock";
}

// A system made and switched on where no renderer was found ages on the
// renderer's particle clock from its creation on: whatever that clock stands
// at (held a while before, it is behind the tick count) and however long the
// system waited for its creation.
TEST_F(CSparkKitBuildTest, ASystemMadeBeforeTheRendererAgesFromItsCreation)
{
    CRenderer renderer;
    IRenderParticles* particles = renderer.GetParticles();
    ASSERT_NE(particles, nullptr);
    const struct
    {
        const char* name;
        std::uint32_t heldMs;   // the particle clock held, before the creation
        std::uint32_t waitedMs; // the tick count on, before the creation
    } cases[] = {
        {"the particle clock held a while before", 5000, 0},
        {"made long before its creation", 0, 5000},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without the library root the rendering module is not found.
        CLibraryLoader::SetLibraryRoot(nullptr);
        const bool rendererFound = CRenderer().GetInterface() != nullptr;
        CSparkKitInstance spark;
        spark.SetActive(true, false);
        CLibraryLoader::SetLibraryRoot(TestSupport::Wide(TestSupport::RunDir()).c_str());
        ASSERT_FALSE(rendererFound);

        particles->Hold(true);
        m_clock.Advance(c.heldMs);
        particles->Hold(false);
        m_clock.Advance(c.waitedMs);
        ASSERT_TRUE(spark.Create(L"fire"));
        EXPECT_EQ(spark.GetParticleCount(), 0) << "nothing owed from before its creation";
        m_clock.Advance(500);
        EXPECT_EQ(spark.GetParticleCount(), 2) << "four a second from its creation";
        spark.Release();
    }
}

// The renderer draws what the system has live at its node: from the burst on,
// as particles come and as they are cleared. The renderer's own classes read
// back what it was told.
TEST_F(CSparkKitBuildTest, TheRendererDrawsWhatTheSystemHasLive)
{
    CRenderer renderer;
    auto* particles = static_cast<CRenderParticles*>(renderer.GetParticles());
    ASSERT_NE(particles, nullptr);
    ASSERT_TRUE(m_spark.Create(L"fire"));
    ASSERT_NE(m_spark.GetNode(), nullptr);
    const unsigned long long id = static_cast<CRenderScene*>(m_scene)->FindNode(m_spark.GetNode())->GetId();
    const auto drawn = [&]
    {
        const auto& emitters = particles->GetEmitters();
        const auto emitter = emitters.find(id);
        return emitter == emitters.end() ? 0 : static_cast<int>(emitter->second.births.size());
    };
    m_spark.SetActive(true, true);
    EXPECT_EQ(drawn(), 3) << "the burst";
    m_clock.Advance(500);
    m_spark.Update(0.5f);
    EXPECT_EQ(drawn(), 5) << "two more at its rate";
    m_spark.SetActive(false, true);
    EXPECT_EQ(drawn(), 0) << "cleared at once";
}

TEST_F(CSparkKitBuildTest, MissingOrNegativeValuesTakeTheDefaults)
{
    for (const wchar_t* name : {L"nowhere", L"odd"})
    {
        CSparkKitInstance spark;
        ASSERT_TRUE(spark.Create(name));
        EXPECT_NE(spark.GetNode(), nullptr);
        spark.SetActive(true, true);
        EXPECT_EQ(spark.GetParticleCount(), 10);
        m_clock.Advance(500);
        EXPECT_EQ(spark.GetParticleCount(), 20);
        m_clock.Advance(500);
        EXPECT_EQ(spark.GetParticleCount(), 20) << "a second's life";
        spark.Release();
    }
}
}
