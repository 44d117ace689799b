/*
 * Tests how CEnvironment loads a level's scene look and its sections of mesh, light and particle
 * components. Level writes a settings file from the given General attributes, the level's own
 * sections and the shared COMPONENTS block, then loads it as the test package. Load sets the
 * skybox, fog and colours, builds each listed section in order, and gives each cycling mesh a
 * timer that plays its animation at a random moment in each period. The tests drive frames through
 * the world test bed, count animation starts with CPlayCounter, and check the logged render calls,
 * the registered objects, the timers and the error text on stderr.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "foundation/CPackages.h"
#include "foundation/IAnimatedMeshSink.h"
#include "Games/Wobbleton/gameplay/CEnvironment.h"
#include "Games/Wobbleton/gameplay/CLightComponent.h"
#include "Games/Wobbleton/gameplay/CMeshComponent.h"
#include "Games/Wobbleton/gameplay/CParticleComponent.h"
#include "Games/Wobbleton/gameplay/CSection.h"
#include "platform/outside/SparkKit/CSparkKitInstance.h"
#include "tests/Games/Wobbleton/gameplay/WorldTestBed.h"

using namespace QuorrelGames;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
// The components every test may list; Sway lasts 2.5 s in the palm's file.
const std::string COMPONENTS = R"(
  <mesh.Palm mesh="PalmTree.mesh" animation1="Sway,1,0,0"/>
  <mesh.Rock mesh="Block.mesh"/>
  <light.Lamp pos="0,10,0"/>
  <particle.Embers rate="10"/>
  <component.SwayOnce type="1" mesh="Palm" animation="1"/>
  <component.SwayCycle type="1" mesh="Palm" animation="1" cycleanimation="1" animationdurations="1000,3000"/>
  <component.SwayNever type="1" mesh="Palm" animation="1" cycleanimation="1"/>
  <component.Rock type="1" mesh="Rock"/>
  <component.Lamp type="2" light="Lamp"/>
  <component.Embers type="3" particle="Embers"/>
  <component.Odd type="4" mesh="Rock"/>
  <component.NoMesh type="1"/>
  <component.NoLight type="2"/>
  <component.NoParticle type="3"/>
  <component.LostMesh type="1" mesh="NoSuchDescription"/>
)";

// Counts the plays of a mesh.
class CPlayCounter : public IAnimatedMeshSink
{
public:
    // Only starts are counted, so plays is the number of times the animation began; progress and
    // finish are ignored.
    void OnAnimationStarted(IModelKit*) override { ++plays; }
    void OnAnimationProgress(IModelKit*) override {}
    void OnAnimationFinished(IModelKit*) override {}

    int plays = 0;
};

class CEnvironmentTest : public CWorldTest
{
protected:
    void TearDown() override
    {
        // The environment releases its components first, then the level package is cleared so no
        // settings carry into the next test.
        m_environment.Release();
        CPackages().ClearPackage(LEVEL);
        CWorldTest::TearDown();
    }

    // The level's package, in place of the last: general holds attributes of
    // "General", sections the level's own sections.
    void Level(const std::string& general, const std::string& sections)
    {
        // The file goes in a temporary directory; its name, level.xml, is what the error messages
        // report.
        TestSupport::WriteFile(m_files.File("level.xml"),
                               "<settings>\n<General " + general + "/>\n" + sections + COMPONENTS + "</settings>\n");
        CPackages().GetInterface()->Load(m_files.WideFile("level.xml").c_str(), true, LEVEL);
    }

    CComponent* Component(int section, int index) const
    {
        // The indices are passed straight through; tests use it only for sections and components
        // the load is expected to have made.
        return m_environment.GetSection(section)->GetComponent(index);
    }

    static constexpr const wchar_t* LEVEL = L"EnvironmentTest";
    TestSupport::CTempDir m_files;
    CEnvironment m_environment;
};

TEST_F(CEnvironmentTest, TheSceneLookIsSetInOrderWithColoursBlueGreenRed)
{
    Level(R"(EnvironmentSkybox="Dusk" EnvironmentFog="Mist" ambientLightColour="1,2,3" shadowColour="40,50,60"
             viewportColour="10,20,30")",
          R"(<skybox.Dusk distance="250"/>
             <fog.Mist colour="200,100,0" nearDistance="5" farDistance="50" density="0.01"/>)");
    // Clearing here leaves only the calls Load makes in the log.
    ClearCalls();
    ASSERT_TRUE(m_environment.Load());
    // Each colour is reversed and gets alpha 255: the ambient "1,2,3" becomes 3,2,1,255 and the
    // fog "200,100,0" becomes 0,100,200,255. The calls come in this fixed order.
    EXPECT_THAT(Calls(), ElementsAre(L"SetSkyBox set 0 Dusk 1 distance 250",
                                     L"SetFog set 0 mode 2 colour 0,100,200,255 density 0.01 near 5 far 50",
                                     L"SetAmbientLight set 0 3,2,1,255", L"SetShadowColour set 0 60,50,40,255",
                                     L"SetViewportColour set 0 30,20,10,255"));
    // Look keys alone make no sections.
    EXPECT_EQ(m_environment.GetSectionCount(), 0);
}

TEST_F(CEnvironmentTest, FogAndSkyBoxTakeTheirDefaults)
{
    // Fog keys fall back one by one: a missing or two-part colour gives 0,0,0, density 0.0001,
    // near 0 and far 1, while a valid farDistance still applies. With no fog section the same
    // defaults are used, and with no skybox section the skybox takes its key, Stars, as its name,
    // with distance 0.
    const struct
    {
        const char* fog;
        const wchar_t* expected;
    } cases[] = {
        {"<fog.Mist/>", L"SetFog set 0 mode 2 colour 0,0,0,255 density 0.0001 near 0 far 1"},
        {"<fog.Mist colour='10,20,30'/>", L"SetFog set 0 mode 2 colour 30,20,10,255 density 0.0001 near 0 far 1"},
        {"<fog.Mist colour='10,20' farDistance='9'/>",
         L"SetFog set 0 mode 2 colour 0,0,0,255 density 0.0001 near 0 far 9"},
        {"", L"SetFog set 0 mode 2 colour 0,0,0,255 density 0.0001 near 0 far 1"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fog);
        Level(R"(EnvironmentSkybox="Stars" EnvironmentFog="Mist")", c.fog);
        ClearCalls();
        // A fresh CEnvironment for each case, so no state carries over from the previous fog.
        CEnvironment environment;
        ASSERT_TRUE(environment.Load());
        EXPECT_THAT(Calls(), ElementsAre(L"SetSkyBox set 0 Stars 1 distance 0", c.expected));
    }
}

TEST_F(CEnvironmentTest, MissingOrBadLookKeysAreSkipped)
{
    // An empty skybox name, colours with two parts, an empty colour and a word: none of them gives
    // a call, and the load still succeeds. The Dusk section goes unused because nothing names it.
    Level(R"(EnvironmentSkybox="" ambientLightColour="1,2" shadowColour="" viewportColour="red")",
          R"(<skybox.Dusk image="Night"/>)");
    ClearCalls();
    ASSERT_TRUE(m_environment.Load());
    EXPECT_THAT(Calls(), IsEmpty());
}

TEST_F(CEnvironmentTest, SectionsLoadTheirComponentsInOrder)
{
    Level(R"(EnvironmentSkybox="Dusk")", R"(
      <skybox.Dusk image="NightSky"/>
      <EnvironmentSections Section1="Grove" Section2="Camp" Section3="Empty"/>
      <section.Grove Component1="SwayOnce" Component2="Lamp"/>
      <section.Camp Component1="Embers"/>)");
    ClearCalls();
    ASSERT_TRUE(m_environment.Load());
    // The image key gives the skybox its name, NightSky, in place of the section name.
    EXPECT_THAT(Calls({L"SetSkyBox"}), ElementsAre(L"SetSkyBox set 0 NightSky 1 distance 0"));
    ASSERT_EQ(m_environment.GetSectionCount(), 3);
    EXPECT_EQ(m_environment.GetSection(0)->GetComponentCount(), 2);
    EXPECT_EQ(m_environment.GetSection(1)->GetComponentCount(), 1);
    EXPECT_EQ(m_environment.GetSection(2)->GetComponentCount(), 0) << "a section without components";

    auto* palm = dynamic_cast<CMeshComponent*>(Component(0, 0));
    ASSERT_NE(palm, nullptr);
    // The palm is found by its description name among the registered objects.
    EXPECT_EQ(Find(L"Palm"), palm->GetMesh().GetObject()) << "made and registered";
    EXPECT_NE(dynamic_cast<CLightComponent*>(Component(0, 1)), nullptr);
    EXPECT_NE(dynamic_cast<CParticleComponent*>(Component(1, 0)), nullptr);
    // SwayOnce sets no cycleanimation, so it gets no timer.
    EXPECT_EQ(Timers()->GetTimerCount(), 0) << "nothing cycles";

    // Played once at load: the sway runs with the mesh's updates.
    HRenderAnimState sway = Animation()->GetAnimationState(Mesh()->GetEntity(palm->GetMesh().GetNode()), L"Sway");
    EXPECT_TRUE(Animation()->IsAnimationEnabled(sway));
    // Half a second of frames moves the sway's time position on; this shows it was started and not
    // only enabled.
    Frame(500);
    EXPECT_GT(Animation()->GetTimePosition(sway), 0.0f);
}

TEST_F(CEnvironmentTest, ShowingAndHidingReachEveryComponent)
{
    Level("", R"(
      <EnvironmentSections Section1="Grove" Section2="Camp"/>
      <section.Grove Component1="Rock" Component2="Lamp"/>
      <section.Camp Component1="Embers"/>)");
    ASSERT_TRUE(m_environment.Load());
    auto* rock = dynamic_cast<CMeshComponent*>(Component(0, 0));
    auto* lamp = dynamic_cast<CLightComponent*>(Component(0, 1));
    auto* embers = dynamic_cast<CParticleComponent*>(Component(1, 0));
    ASSERT_TRUE(rock && lamp && embers);
    // Cast to the SparkKit instance to reach its visibility, activity and particle count.
    auto* particles = static_cast<CSparkKitInstance*>(embers->GetParticles().GetObject());

    m_environment.Show(true);
    EXPECT_TRUE(rock->GetMesh().GetObject()->IsVisible());
    EXPECT_TRUE(lamp->GetLight().GetObject()->IsVisible());
    EXPECT_TRUE(particles->IsVisible());
    EXPECT_TRUE(particles->IsActive());
    // A second at rate 10 gives the emitter time to make particles.
    Frame(1000);
    EXPECT_GT(particles->GetParticleCount(), 0);

    m_environment.Show(false);
    EXPECT_FALSE(rock->GetMesh().GetObject()->IsVisible());
    EXPECT_FALSE(lamp->GetLight().GetObject()->IsVisible());
    EXPECT_FALSE(particles->IsVisible());
    EXPECT_FALSE(particles->IsActive()) << "hidden, the embers stop";
    m_environment.Show(true);
    EXPECT_TRUE(particles->IsActive()) << "and start again when shown";

    // Release empties the sections, and each component's object is unregistered by name.
    m_environment.Release();
    EXPECT_EQ(m_environment.GetSectionCount(), 0);
    for (const wchar_t* name : {L"Rock", L"Lamp", L"Embers"})
        EXPECT_EQ(Find(name), nullptr) << TestSupport::Narrow(name) << " is gone";
}

TEST_F(CEnvironmentTest, ACyclingMeshPlaysOnceInEveryPeriod)
{
    Level("", R"(
      <EnvironmentSections Section1="Grove"/>
      <section.Grove Component1="SwayCycle"/>)");
    // Each period lasts the larger duration, 3 s, and one draw between 1000 and 3000 picks the
    // moment in it. The queued answers 1500, 2500 and 1000 are the moments of the first three
    // periods.
    m_random.Add({1500, 2500, 1000});
    ASSERT_TRUE(m_environment.Load());
    auto* palm = dynamic_cast<CMeshComponent*>(Component(0, 0));
    ASSERT_NE(palm, nullptr);
    EXPECT_EQ(m_random.GetDraws()[0].min, 1000);
    EXPECT_EQ(m_random.GetDraws()[0].max, 3000);
    CPlayCounter counter;
    palm->GetMesh().SetAnimationSink(&counter);

    // Checked every half second: 1.5 s into the first 3 s period is first
    // seen at 1.6 s.
    Frames(1500, 100);
    EXPECT_EQ(counter.plays, 0);
    Frame(100);
    EXPECT_EQ(counter.plays, 1);
    // Up to 3 s the period has played only once.
    Frames(1400, 100);
    EXPECT_EQ(counter.plays, 1) << "once in the period";

    // The second period's moment, 2.5 s in, is first seen 2.5 s into it.
    Frames(2400, 100);
    EXPECT_EQ(counter.plays, 1);
    Frame(100);
    EXPECT_EQ(counter.plays, 2);

    // From 5.5 s to 9 s: the third period runs from 6 s to 9 s with its moment at 7 s, and at 9 s
    // the fourth period begins with a new draw.
    Frames(3500, 100);
    EXPECT_EQ(counter.plays, 3) << "1 s into the third period";
    EXPECT_EQ(m_random.GetDraws().size(), 4u) << "the fourth period began";
    // The sink is detached before counter goes out of scope.
    palm->GetMesh().SetAnimationSink(nullptr);
}

TEST_F(CEnvironmentTest, AMomentOfNoTimeSkipsItsPeriod)
{
    Level("", R"(
      <EnvironmentSections Section1="Grove"/>
      <section.Grove Component1="SwaySometimes"/>
      <component.SwaySometimes type="1" mesh="Palm" animation="1" cycleanimation="1" animationdurations="0,2000"/>)");
    // The first period's moment is 0 and it plays nothing. The second draw, 500, plays at 2.5 s,
    // half a second into the second 2 s period.
    m_random.Add({0, 500});
    ASSERT_TRUE(m_environment.Load());
    auto* palm = dynamic_cast<CMeshComponent*>(Component(0, 0));
    ASSERT_NE(palm, nullptr);
    CPlayCounter counter;
    palm->GetMesh().SetAnimationSink(&counter);
    Frames(2000, 100);
    EXPECT_EQ(counter.plays, 0);
    Frames(500, 100);
    EXPECT_EQ(counter.plays, 1) << "0.5 s into the second period";
    palm->GetMesh().SetAnimationSink(nullptr);
}

TEST_F(CEnvironmentTest, AnAnimationNumberAtTheEndsOfTheIntRangePlaysNothing)
{
    const struct
    {
        const char* name;
        const char* attributes;
    } cases[] = {
        {"the lowest int", R"(animation="-2147483648")"},
        {"the highest int", R"(animation="2147483647")"},
        {"the lowest int, cycling", R"(animation="-2147483648" cycleanimation="1" animationdurations="1000,3000")"},
        {"the highest int, cycling", R"(animation="2147483647" cycleanimation="1" animationdurations="1000,3000")"},
    };
    // An animation number at either end of the int range names no animation of the palm. Neither
    // the one-off play nor the cycle may start the sway, yet the load succeeds.
    for (const auto& c : cases)
    {
        Level("", std::string(R"(<EnvironmentSections Section1="Grove"/><section.Grove Component1="Far"/>
          <component.Far type="1" mesh="Palm" )") +
                      c.attributes + "/>");
        ASSERT_TRUE(m_environment.Load()) << c.name;
        auto* palm = dynamic_cast<CMeshComponent*>(Component(0, 0));
        ASSERT_NE(palm, nullptr) << c.name;
        CPlayCounter counter;
        palm->GetMesh().SetAnimationSink(&counter);
        Frames(3500, 100);
        HRenderAnimState sway = Animation()->GetAnimationState(Mesh()->GetEntity(palm->GetMesh().GetNode()), L"Sway");
        EXPECT_FALSE(Animation()->IsAnimationEnabled(sway)) << c.name;
        EXPECT_EQ(counter.plays, 0) << c.name;
        palm->GetMesh().SetAnimationSink(nullptr);
        // Released each round so the next case loads into an empty environment.
        m_environment.Release();
    }
}

TEST_F(CEnvironmentTest, ACyclingMeshWithoutDurationsNeverPlays)
{
    Level("", R"(
      <EnvironmentSections Section1="Grove"/>
      <section.Grove Component1="SwayNever"/>)");
    ASSERT_TRUE(m_environment.Load());
    auto* palm = dynamic_cast<CMeshComponent*>(Component(0, 0));
    ASSERT_NE(palm, nullptr);
    // cycleanimation is set but animationdurations is missing, so there is no period: no timer is
    // made and the sway is never enabled.
    EXPECT_EQ(Timers()->GetTimerCount(), 0);
    HRenderAnimState sway = Animation()->GetAnimationState(Mesh()->GetEntity(palm->GetMesh().GetNode()), L"Sway");
    EXPECT_FALSE(Animation()->IsAnimationEnabled(sway));
}

TEST_F(CEnvironmentTest, APeriodOfNoTimeEndsOncePerUpdate)
{
    Level("", R"(
      <EnvironmentSections Section1="Grove"/>
      <section.Grove Component1="Flicker"/>
      <component.Flicker type="1" mesh="Palm" animation="1" cycleanimation="1" animationdurations="0,0"/>)");
    ASSERT_TRUE(m_environment.Load());
    // With durations "0,0" a period lasts no time. Each 100 ms frame ends exactly one period and
    // draws once more on top of the draw at load, and there is still one timer.
    for (int frame = 1; frame <= 3; ++frame)
    {
        Frame(100);
        EXPECT_EQ(m_random.GetDraws().size(), static_cast<size_t>(frame + 1)) << "frame " << frame;
        EXPECT_EQ(Timers()->GetTimerCount(), 1);
    }
}

TEST_F(CEnvironmentTest, AFailedSectionIsLetGoWithItsCycles)
{
    Level("", R"(
      <EnvironmentSections Section1="Grove" Section2="Broken" Section3="Never"/>
      <section.Grove Component1="Rock"/>
      <section.Broken Component1="SwayCycle" Component2="Odd"/>
      <section.Never Component1="Lamp"/>)");
    // Errors go to stderr; capturing it lets the test search for the message.
    testing::internal::CaptureStderr();
    // Grove loads. Broken fails on its second component after SwayCycle has made the palm and its
    // timer, and Never is not reached.
    EXPECT_FALSE(m_environment.Load());
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("section \"component.Odd\", key \"type\": 4 is no component type"), std::string::npos)
        << errors;
    EXPECT_EQ(m_environment.GetSectionCount(), 1) << "the sections before it stay";
    EXPECT_EQ(Find(L"Palm"), nullptr) << "the failed section's mesh is gone";
    EXPECT_EQ(Find(L"Lamp"), nullptr) << "nothing after it was made";
    // Its cycle timer is stopped: no update calls the freed component.
    Frames(4000, 100);
    EXPECT_EQ(Timers()->GetTimerCount(), 0);
}

// Each component that cannot be made says why, by the level file, its
// section, the key and the value.
TEST_F(CEnvironmentTest, AComponentWithoutItsObjectFailsItsSectionSayingWhy)
{
    const struct
    {
        const char* component;
        const char* says;
    } cases[] = {
        {"Odd", "section \"component.Odd\", key \"type\": 4 is no component type"},
        {"NoMesh", "section \"component.NoMesh\", key \"mesh\": missing"},
        {"NoLight", "section \"component.NoLight\", key \"light\": missing"},
        {"NoParticle", "section \"component.NoParticle\", key \"particle\": missing"},
        {"LostMesh", "section \"component.LostMesh\", key \"mesh\": \"NoSuchDescription\" names nothing: the "
                     "settings have no section \"mesh.NoSuchDescription\""},
        {"LongCycle", "section \"component.LongCycle\", key \"animationdurations\": \"1000,1e40\" is past the bounds "
                      "of a duration"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.component);
        // Rock is made first in every case, so the later check shows it is removed when the second
        // component fails. LongCycle is defined in each case but listed only in its own.
        Level("", std::string("<EnvironmentSections Section1='Bad'/><section.Bad Component1='Rock' Component2='") +
                      c.component +
                      "'/><component.LongCycle type='1' mesh='Palm' cycleanimation='1' "
                      "animationdurations='1000,1e40'/>");
        CEnvironment environment;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(environment.Load());
        const std::string errors = testing::internal::GetCapturedStderr();
        // Each message starts with the level file name, then gives the section, the key and the
        // value.
        EXPECT_NE(errors.find("level.xml, " + std::string(c.says)), std::string::npos) << errors;
        EXPECT_EQ(environment.GetSectionCount(), 0);
        EXPECT_EQ(Find(L"Rock"), nullptr);
    }
}

TEST_F(CEnvironmentTest, TheGamesIslandLoads)
{
    // The game's own settings file is loaded first, so Island, Campfire and their components come
    // from it; the test level only names which of them to use.
    LoadMoreFile(L"Games/Wobbleton/Media/settings/settings.xml");
    Level(R"(EnvironmentSkybox="Island" EnvironmentFog="Island" viewportColour="90,160,220")",
          R"(<EnvironmentSections Section1="Island" Section2="Campfire"/>)");
    ClearCalls();
    ASSERT_TRUE(m_environment.Load());
    EXPECT_THAT(Calls({L"SetSkyBox", L"SetFog"}),
                ElementsAre(L"SetSkyBox set 0 IslandSky 1 distance 500",
                            L"SetFog set 0 mode 2 colour 220,200,170,255 density 0.002 near 40 far 160"));
    ASSERT_EQ(m_environment.GetSectionCount(), 2);
    EXPECT_EQ(m_environment.GetSection(0)->GetComponentCount(), 4) << "two palms, the sun and the sand";
    EXPECT_EQ(m_environment.GetSection(1)->GetComponentCount(), 1);
    // One timer for each cycling palm.
    EXPECT_EQ(Timers()->GetTimerCount(), 2) << "both palms sway now and then";
    auto* sunlight = dynamic_cast<CLightComponent*>(Component(0, 2));
    ASSERT_NE(sunlight, nullptr);
    m_environment.Show(true);
    EXPECT_TRUE(sunlight->GetLight().GetObject()->IsVisible());
}

TEST_F(CEnvironmentTest, NoSectionsIsNoFailure)
{
    Level("", "");
    EXPECT_TRUE(m_environment.Load());
    EXPECT_EQ(m_environment.GetSectionCount(), 0);
    // With no sections, Show and Release still run without error on the empty environment.
    m_environment.Show(true);
    m_environment.Release();
}
}
