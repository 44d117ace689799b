/*
 * Tests a witch doctor character built from settings sections. Create reads a "pygmy." section
 * that names a "mesh." description and an optional particle effect, and reports the failing
 * section and key when a description is missing, an effect name is already taken or a pause is out
 * of range. Start queues an opening pair of animations and starts a repeating check timer, plus an
 * effect-delay timer on the first start only. Frames drive the timers, and a scripted random
 * source decides whether a check plays a special animation. Release and destruction must stop only
 * the doctor's own timers.
 */
#include <gtest/gtest.h>

#include <string>

#include "Games/Wobbleton/core/IGameTimerSink.h"
#include "Games/Wobbleton/gameplay/CWitchDoctor.h"
#include "platform/outside/SparkKit/CSparkKitInstance.h"
#include "tests/Games/Wobbleton/gameplay/WorldTestBed.h"

using namespace QuorrelGames;

namespace
{
// Wave lasts 1.2 s and Cheer 0.8 s in the witch doctor's mesh file.
const char* const DOCTORS = R"(<settings>
  <mesh.Shaman mesh="WitchDoctor.mesh"
    animation1="Wave,1,0,0" animation2="Idle,1,0,1" animation3="Dance,1,0,0" animation4="Cheer,1,0,0"/>
  <pygmy.Shaman mesh="Shaman" animationchance="30" animationdelay="2000" effect="Sparks" effectDelay="1500"/>
  <particle.Sparks rate="10" lifetime="1" burst="5"/>

  <mesh.Apprentice mesh="Pygmy.mesh" animation1="Chant,1,0,0" animation2="Walk,1,0,1"/>
  <pygmy.Apprentice mesh="Apprentice" animationchance="100" animationdelay="500"/>
  <pygmy.Twin mesh="Chanter" effect="Sparks"/>
  <mesh.Chanter mesh="Pygmy.mesh"/>
  <pygmy.Nobody mesh="NoSuchDescription"/>
</settings>)";

// Animation indices as the tests read them, in the order of animation1 to animation4 of
// mesh.Shaman: 0 is Wave, 1 is Idle and 3 is Cheer.
const int OPENING = 0;
const int RESTING = 1;
const int CHEER = 3;
// Each simulated frame is 100 ms, so Frames(1400, FRAME_MS, ...) runs 14 updates.
const int FRAME_MS = 100;

// A sink that ignores every callback, so its timers do nothing but hold ids.
class CIdleSink : public IGameTimerSink
{
public:
    void OnTimerProgress(int, int, int) override {}
    void OnTimerComplete(int) override {}
};

class CWitchDoctorTest : public CWorldTest
{
protected:
    void SetUp() override
    {
        CWorldTest::SetUp();
        // DOCTORS is loaded after the base set-up so its sections join the test bed's world
        // settings.
        LoadMore(DOCTORS);
    }

    static CSparkKitInstance* Effect(CWitchDoctor& doctor)
    {
        // The cast relies on the effect object being a particle instance, as every test here
        // expects.
        return static_cast<CSparkKitInstance*>(doctor.GetEffect().GetObject());
    }

    // How many values the scripted random source has handed out so far.
    int Draws() const { return static_cast<int>(m_random.GetDraws().size()); }
};

TEST_F(CWitchDoctorTest, CreateMakesTheMeshAndItsEffect)
{
    CWitchDoctor doctor;
    ASSERT_TRUE(doctor.Create(L"Shaman"));
    EXPECT_STREQ(doctor.GetSectionName(), L"pygmy.Shaman");
    EXPECT_EQ(Find(L"Sparks"), doctor.GetEffect().GetObject()) << "the effect is registered";
    EXPECT_NE(doctor.GetEffect().GetNode(), nullptr);
    EXPECT_FALSE(Effect(doctor)->IsActive());
    EXPECT_EQ(Timers()->GetTimerCount(), 0) << "nothing runs before the start";
}

TEST_F(CWitchDoctorTest, CreateFailsWithoutItsMeshOrItsEffectSayingWhy)
{
    CWitchDoctor nobody;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(nobody.Create(L"Nobody"));
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("section \"pygmy.Nobody\", key \"mesh\": \"NoSuchDescription\" names nothing: the "
                          "settings have no section \"mesh.NoSuchDescription\""),
              std::string::npos)
        << errors;
    // Twin's effect is also named Sparks, and first's Create has already made an object of that
    // name.
    CWitchDoctor first, second;
    ASSERT_TRUE(first.Create(L"Shaman"));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(second.Create(L"Twin")) << "an object of the effect's name is in the way";
    errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("section \"pygmy.Twin\", key \"effect\": \"Sparks\" is made already"), std::string::npos)
        << errors;
}

// Its pauses are durations from the media: one past an hour is refused.
TEST_F(CWitchDoctorTest, APausePastAnHourIsRefused)
{
    // 3600001 ms is one millisecond past an hour; 1e40 is far beyond any duration.
    LoadMore(R"(<settings><pygmy.Slow mesh="Apprentice" animationdelay="3600001"/>
      <pygmy.Late mesh="Apprentice" effect="Sparks" effectDelay="1e40"/></settings>)");
    const struct
    {
        const wchar_t* name;
        const char* names;
    } cases[] = {
        {L"Slow", "section \"pygmy.Slow\", key \"animationdelay\": \"3600001\" is past the bounds of a duration"},
        {L"Late", "section \"pygmy.Late\", key \"effectDelay\": \"1e40\" is past the bounds of a duration"},
    };
    for (const auto& c : cases)
    {
        CWitchDoctor doctor;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(doctor.Create(c.name)) << c.names;
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find(c.names), std::string::npos) << errors;
    }
}

TEST_F(CWitchDoctorTest, OpensThenRestsAndNowAndThenPlaysASpecial)
{
    CWitchDoctor doctor;
    ASSERT_TRUE(doctor.Create(L"Shaman"));
    // The doctor is hidden before Start to show that Start makes the mesh visible again.
    doctor.SetVisible(false);
    // Scripted draws: 31 misses the chance of 30 at the first check at 2 s, 30 meets it at the
    // second check at 4 s, and CHEER then answers the pick among specials 2 and 3.
    m_random.Add({31, 30, CHEER});
    doctor.Start();
    EXPECT_TRUE(doctor.GetMesh()->IsVisible());
    EXPECT_EQ(doctor.GetQueuedCount(), 2);

    Frame(FRAME_MS, {&doctor});
    EXPECT_EQ(doctor.GetCurrentAnimation(), OPENING);
    // By 1.5 s the 1.2 s Wave is over.
    Frames(1400, FRAME_MS, {&doctor});
    EXPECT_EQ(doctor.GetCurrentAnimation(), RESTING) << "the greeting is over";

    // A check every 2 s: the first draw is above the chance of 30.
    Frames(600, FRAME_MS, {&doctor});
    ASSERT_EQ(Draws(), 1);
    EXPECT_EQ(m_random.GetDraws()[0].min, 0);
    EXPECT_EQ(m_random.GetDraws()[0].max, 100);
    EXPECT_EQ(doctor.GetCurrentAnimation(), RESTING);

    // The second, at the chance itself, picks a special among 2 and 3.
    Frames(2000, FRAME_MS, {&doctor});
    // The second check used two draws, the chance and then the pick.
    ASSERT_EQ(Draws(), 3);
    EXPECT_EQ(m_random.GetDraws()[2].min, 2);
    EXPECT_EQ(m_random.GetDraws()[2].max, 3);
    Frame(FRAME_MS, {&doctor});
    EXPECT_EQ(doctor.GetCurrentAnimation(), CHEER) << "in place of the resting animation";
    // One more second outlives Cheer's 0.8 s.
    Frames(1000, FRAME_MS, {&doctor});
    EXPECT_EQ(doctor.GetCurrentAnimation(), RESTING) << "and back to rest";
}

TEST_F(CWitchDoctorTest, TheOpeningAndTheEffectComeOnceWhateverTheShows)
{
    CWitchDoctor doctor;
    ASSERT_TRUE(doctor.Create(L"Shaman"));
    // Draws of 100 are above the chance of 30.
    m_random.Add({100, 100}); // the checks play no special
    doctor.Start();
    EXPECT_EQ(Timers()->GetTimerCount(), 2) << "the checks and the effect's delay";
    Frames(1000, FRAME_MS, {&doctor});
    // Hiding the doctor at 1.0 s must not cancel the 1.5 s effect delay.
    doctor.SetVisible(false);
    EXPECT_FALSE(Effect(doctor)->IsActive());
    Frames(400, FRAME_MS, {&doctor});
    EXPECT_FALSE(Effect(doctor)->IsActive());
    Frame(FRAME_MS, {&doctor});
    EXPECT_TRUE(Effect(doctor)->IsActive()) << "1.5 s after the first start, hidden or not";
    EXPECT_TRUE(doctor.GetEffect().GetObject()->IsVisible());
    EXPECT_EQ(doctor.GetEffectTimerId(), -1) << "the finished timer's id is let go";

    // By the second Start the effect delay has finished, so a delay timer started again would
    // raise the count to 2.
    Frames(1000, FRAME_MS, {&doctor});
    doctor.Start();
    EXPECT_EQ(doctor.GetQueuedCount(), 0) << "no second opening";
    EXPECT_EQ(Timers()->GetTimerCount(), 1) << "no second effect delay";
    EXPECT_TRUE(doctor.GetMesh()->IsVisible());
}

TEST_F(CWitchDoctorTest, ReleaseStopsItsOwnTimersAndNoOther)
{
    CWitchDoctor doctor;
    ASSERT_TRUE(doctor.Create(L"Shaman"));
    doctor.Start();
    // 1.6 s is past the 1.5 s effect delay, so the effect timer has finished and released its id.
    Frames(1600, FRAME_MS, {&doctor});
    ASSERT_EQ(doctor.GetEffectTimerId(), -1);

    // Other timers take every free id, the effect timer's old one among them.
    CIdleSink other;
    for (int i = 0; i < 1000; ++i)
    {
        int id = -1;
        Timers()->StartTimer(&id, &other, 60000, 1000, false);
    }
    // With the check timer already running, 1000 starts leave the count at 1000, so the id range
    // is full and the effect timer's freed id now belongs to another sink.
    ASSERT_EQ(Timers()->GetTimerCount(), 1000);
    doctor.Release();
    Frame(FRAME_MS, {&doctor});
    // Release must stop the check timer by its own id, not the timer now holding the effect
    // timer's old id, leaving 999.
    EXPECT_EQ(Timers()->GetTimerCount(), 999) << "only the checks stopped";
    EXPECT_EQ(doctor.GetAnimationTimerId(), -1);

    doctor.Start();
    Frame(FRAME_MS, {&doctor});
    EXPECT_EQ(Timers()->GetTimerCount(), 999) << "a start after the release only shows";
}

// Apprentice has two animations and a chance of 100, yet its checks still draw nothing.
TEST_F(CWitchDoctorTest, FewerThanThreeAnimationsMeanNoSpecials)
{
    CWitchDoctor apprentice;
    ASSERT_TRUE(apprentice.Create(L"Apprentice"));
    apprentice.Start();
    EXPECT_EQ(apprentice.GetQueuedCount(), 2) << "the opening pair is queued all the same";
    // With a 500 ms delay, 3 s covers several checks.
    Frames(3000, FRAME_MS, {&apprentice});
    EXPECT_EQ(Draws(), 0) << "the checks draw nothing";
    EXPECT_EQ(apprentice.GetCurrentAnimation(), RESTING);
}

TEST_F(CWitchDoctorTest, WithoutAnEffectTheUnmadeSystemIsSwitchedOnAtOnce)
{
    CWitchDoctor apprentice;
    ASSERT_TRUE(apprentice.Create(L"Apprentice"));
    apprentice.Start();
    Frame(FRAME_MS, {&apprentice});
    // Apprentice names no effect, yet the effect object exists, has no scene node and is switched
    // on after its zero delay.
    EXPECT_TRUE(Effect(apprentice)->IsActive()) << "a delay of 0 ends at the next update";
    EXPECT_EQ(apprentice.GetEffect().GetNode(), nullptr);
}

TEST_F(CWitchDoctorTest, TheGamesInstructorAndPygmiesAreMade)
{
    // The game's real settings file, to show its sections build characters.
    LoadMoreFile(L"Games/Wobbleton/Media/settings/settings.xml");
    CWitchDoctor doctor;
    ASSERT_TRUE(doctor.Create(L"WitchDoctor"));
    EXPECT_EQ(doctor.GetAnimationCount(), 4);
    EXPECT_NE(doctor.GetEffect().GetNode(), nullptr);
    CPygmy crowd[3];
    for (CPygmy& pygmy : crowd)
    {
        ASSERT_TRUE(pygmy.Create(L"Pygmy"));
        EXPECT_EQ(pygmy.GetAnimationCount(), 2) << "chant and walk";
    }
}

TEST_F(CWitchDoctorTest, ADeletedCharacterLeavesNoTimerToCallIt)
{
    {
        // The doctor is destroyed at the end of this block, after Start has begun its timers.
        CWitchDoctor doctor;
        ASSERT_TRUE(doctor.Create(L"Shaman"));
        doctor.Start();
    }
    // The frames pass no characters, so any timer left behind would still be counted below.
    Frames(3000, FRAME_MS);
    EXPECT_EQ(Timers()->GetTimerCount(), 0);
}
}
