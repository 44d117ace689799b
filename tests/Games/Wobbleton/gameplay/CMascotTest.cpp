/*
 * Tests CMascot in a world test bed whose random source replays queued values and records every
 * draw with its bounds. SetVisible(true) draws a pause length and starts a timer. When that pause
 * ends, the mascot draws an index into its randomAnims list, plays that animation, then draws the
 * next pause. So each ended pause costs two draws when the list is not empty and one when it is.
 * Frame and Frames advance time in steps for the mascots passed in, and the timer count shows
 * whether a pause is still pending.
 */
#include <gtest/gtest.h>

#include "Games/Wobbleton/gameplay/CMascot.h"
#include "tests/Games/Wobbleton/gameplay/WorldTestBed.h"

using namespace QuorrelGames;

namespace
{
// Hop lasts 0.6 s in the parrot's mesh file; Perch loops.
const char* const MASCOTS = R"(<settings>
  <mesh.Polly mesh="Parrot.mesh" animation1="Flap,1,0,0" animation2="Droop,1,0,0" animation3="Perch,1,0,1"
    animation4="Squawk,1,0,0" animation5="Preen,1,0,0" animation6="Hop,1,0,0"/>
  <mascot.polly mesh="Polly" idleAnim="3" randomAnims="4,6" minRandomDuration="2000" maxRandomDuration="4000"/>
  <mesh.Restless mesh="Parrot.mesh" animation1="Perch,1,0,1" animation2="Squawk,1,0,0"/>
  <mascot.restless mesh="Restless" idleAnim="1" randomAnims="2"/>
  <mesh.Quiet mesh="Parrot.mesh" animation1="Perch,1,0,1"/>
  <mascot.quiet mesh="Quiet" idleAnim="1" minRandomDuration="500" maxRandomDuration="500"/>
  <mascot.ghost mesh="NoSuchDescription" idleAnim="1" randomAnims="1"/>
  <mascot.lowest mesh="Restless" idleAnim="-2147483648" randomAnims="-2147483648" minRandomDuration="500"
    maxRandomDuration="500"/>
  <mascot.highest mesh="Restless" idleAnim="2147483647" randomAnims="2147483647" minRandomDuration="500"
    maxRandomDuration="500"/>
</settings>)";

// The reported animation numbers count from 0, so Perch, set as animation3, reads back as 2.
const int PERCH = 2;
// Hop is animation6 in the settings, so it reads back as 5.
const int HOP = 5;
const int FRAME_MS = 100;

class CMascotTest : public CWorldTest
{
protected:
    void SetUp() override
    {
        CWorldTest::SetUp();
        LoadMore(MASCOTS);
    }

    // The number of random draws made so far, counting pause lengths and animation picks alike.
    int Draws() const { return static_cast<int>(m_random.GetDraws().size()); }
};

TEST_F(CMascotTest, IdlesThenPlaysARandomPickAfterARandomPause)
{
    CMascot parrot;
    ASSERT_TRUE(parrot.Create(L"polly"));
    EXPECT_STREQ(parrot.GetSectionName(), L"mascot.polly");
    EXPECT_TRUE(parrot.IsLoaded());
    // The queued values are used in order: a pause of 3000 ms, the pick index 1, then a second
    // pause of 2500 ms.
    m_random.Add({3000, 1, 2500});
    parrot.SetVisible(true);
    EXPECT_TRUE(parrot.GetMesh()->IsVisible());
    ASSERT_EQ(Draws(), 1);
    // The pause is drawn within minRandomDuration and maxRandomDuration, 2000 to 4000.
    EXPECT_EQ(m_random.GetDraws()[0].min, 2000);
    EXPECT_EQ(m_random.GetDraws()[0].max, 4000);

    Frame(FRAME_MS, {&parrot});
    EXPECT_EQ(parrot.GetCurrentAnimation(), PERCH);
    // 100 + 2800 = 2900 ms has passed, short of the 3000 ms pause.
    Frames(2800, FRAME_MS, {&parrot});
    EXPECT_EQ(Draws(), 1) << "the pause of 3 s still runs";
    EXPECT_EQ(parrot.GetCurrentAnimation(), PERCH);
    // At 3000 ms the pause ends. The pick is drawn over indices 0 to 1 of "4,6"; index 1 gives
    // animation 6, which reads back as 5.
    Frame(FRAME_MS, {&parrot});
    ASSERT_EQ(Draws(), 3) << "the pick, then the next pause";
    EXPECT_EQ(m_random.GetDraws()[1].min, 0);
    EXPECT_EQ(m_random.GetDraws()[1].max, 1);
    EXPECT_EQ(parrot.GetCurrentAnimation(), HOP) << "the second of 4 and 6, counted from 1";
    // Hop lasts 0.6 s, so 800 ms later the idle Perch plays again.
    Frames(800, FRAME_MS, {&parrot});
    EXPECT_EQ(parrot.GetCurrentAnimation(), PERCH) << "back to idle";

    // The second pause began at 3000 ms and ends at 5500 ms; by now 3000 + 800 + 1600 = 5400 ms
    // has passed, so one more frame is needed.
    Frames(1600, FRAME_MS, {&parrot});
    EXPECT_EQ(Draws(), 3);
    Frame(FRAME_MS, {&parrot});
    EXPECT_EQ(Draws(), 5) << "the second pause lasted 2.5 s";
}

TEST_F(CMascotTest, HidingLeavesThePauseRunning)
{
    CMascot parrot;
    ASSERT_TRUE(parrot.Create(L"polly"));
    // A 2000 ms pause, then pick index 0, which is animation 4 (Squawk) and reads back as 3.
    m_random.Add({2000, 0});
    parrot.SetVisible(true);
    parrot.SetVisible(false);
    EXPECT_FALSE(parrot.GetMesh()->IsVisible());
    Frames(2000, FRAME_MS, {&parrot});
    // Hiding the mesh does not stop the pause, so it ends at 2000 ms with a pick and a new pause:
    // three draws in all.
    EXPECT_EQ(Draws(), 3);
    EXPECT_EQ(parrot.GetCurrentAnimation(), 3) << "it squawks unseen";
}

TEST_F(CMascotTest, OnlyTheLatestShowDrivesTheMascot)
{
    CMascot parrot;
    ASSERT_TRUE(parrot.Create(L"polly"));
    // Both shows draw 2000 ms. The first pause would end at 2000 ms and the second at 1000 + 2000
    // = 3000 ms.
    m_random.Add({2000, 2000});
    parrot.SetVisible(true);
    Frames(1000, FRAME_MS, {&parrot});
    parrot.SetVisible(true);
    Frames(1900, FRAME_MS, {&parrot});
    EXPECT_EQ(Timers()->GetTimerCount(), 1) << "the first pause was let go";
    // At 2900 ms only the two pause draws exist, even though the first pause's time has passed.
    EXPECT_EQ(Draws(), 2) << "the first pause's end passed without a pick";
    Frame(FRAME_MS, {&parrot});
    EXPECT_EQ(Draws(), 4);
}

// Restless sets no duration bounds, so each drawn pause is as short as possible.
TEST_F(CMascotTest, PausesOfNoTimeEndOncePerUpdate)
{
    // No bounds: every pause is as short as can be, yet each lasts until the
    // next update, so the pauses never chain within one and use up the ids.
    CMascot parrot;
    ASSERT_TRUE(parrot.Create(L"restless"));
    parrot.SetVisible(true);
    EXPECT_EQ(Draws(), 1);
    for (int frame = 1; frame <= 5; ++frame)
    {
        Frame(FRAME_MS, {&parrot});
        // Each frame ends one pause, at a cost of a pick and a new pause: after frame n there are
        // 1 + 2n draws.
        EXPECT_EQ(Draws(), 1 + 2 * frame) << "frame " << frame;
        EXPECT_EQ(Timers()->GetTimerCount(), 1);
    }
    EXPECT_NE(parrot.GetPauseTimerId(), -1);
}

// Quiet has no randomAnims, so an ended pause draws only the next pause, and no pick is ever made.
TEST_F(CMascotTest, AnEmptyListOnlyIdlesWhileThePausesGoOn)
{
    CMascot parrot;
    ASSERT_TRUE(parrot.Create(L"quiet"));
    parrot.SetVisible(true);
    Frames(1600, FRAME_MS, {&parrot});
    EXPECT_EQ(parrot.GetCurrentAnimation(), 0);
    // The 0.5 s pauses end at 500, 1000 and 1500 ms; one draw each plus the first makes 4.
    EXPECT_EQ(Draws(), 4) << "three pauses of 0.5 s ended, each starting the next";
    EXPECT_EQ(parrot.GetQueuedCount(), 0);
}

TEST_F(CMascotTest, AnimationNumbersAtTheEndsOfTheIntRangePlayNothingWhileThePausesGoOn)
{
    // Both sections use Restless's mesh but give animation numbers that match none of its
    // animations.
    for (const wchar_t* name : {L"lowest", L"highest"})
    {
        CMascot parrot;
        ASSERT_TRUE(parrot.Create(name));
        const int before = Draws();
        parrot.SetVisible(true);
        Frames(1600, FRAME_MS, {&parrot});
        // One draw for the first pause, then a pick and a new pause for each of the three ends: 1
        // + 3 × 2 = 7.
        EXPECT_EQ(Draws() - before, 7) << "three pauses of 0.5 s, each with its pick: " << TestSupport::Narrow(name);
        const HRenderEntity entity = Mesh()->GetEntity(parrot.GetMesh()->GetNode());
        for (const wchar_t* animation : {L"Perch", L"Squawk"})
            EXPECT_FALSE(Animation()->IsAnimationEnabled(Animation()->GetAnimationState(entity, animation)))
                << TestSupport::Narrow(name) << " " << TestSupport::Narrow(animation);
        // Each mascot is released in its pass so that its timer does not carry into the next one.
        parrot.Release();
    }
}

TEST_F(CMascotTest, StoppingAndReleasingEndThePause)
{
    CMascot parrot;
    ASSERT_TRUE(parrot.Create(L"polly"));
    parrot.SetVisible(true);
    // Stopping drops the pause timer and marks its id as -1, so no pick follows.
    parrot.StopRandomAnimationTimer();
    EXPECT_EQ(parrot.GetPauseTimerId(), -1);
    Frames(5000, FRAME_MS, {&parrot});
    EXPECT_EQ(Timers()->GetTimerCount(), 0);
    EXPECT_EQ(Draws(), 1) << "no pick after the stop";

    parrot.SetVisible(true);
    // Release also ends a pause that has just been started.
    parrot.Release();
    EXPECT_EQ(parrot.GetPauseTimerId(), -1);
    Frame(FRAME_MS, {&parrot});
    EXPECT_EQ(Timers()->GetTimerCount(), 0);
}

// "none" has no section at all, while "ghost" has a section whose mesh names no description.
TEST_F(CMascotTest, AMascotWithoutItsMeshLoadsAndDoesNothing)
{
    // A scene without its mascot says nothing; one whose mesh is not there
    // says so, and goes on.
    CMascot none;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(none.Create(L"none"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(none.IsLoaded());

    CMascot ghost;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(ghost.Create(L"ghost"));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("section \"mascot.ghost\", key \"mesh\": \"NoSuchDescription\" names nothing"),
              std::string::npos)
        << errors;
    EXPECT_FALSE(ghost.IsLoaded());
    // A mascot that is not loaded starts no pause, queues no animations and stays idle.
    ghost.SetVisible(true);
    EXPECT_EQ(Timers()->GetTimerCount(), 0);
    EXPECT_EQ(ghost.GetQueuedCount(), 0);
    ghost.AddAnimation(0, true, 0);
    ghost.AddAnimation(1, false, 0);
    Frames(500, FRAME_MS, {&ghost});
    EXPECT_EQ(ghost.GetPlayState(), ENTITY_IDLE);
    ghost.Release();
}

TEST_F(CMascotTest, TheGamesParrotPerchesAtFirst)
{
    // Adds the game's real settings so that the test checks its actual parrot section.
    LoadMoreFile(L"Games/Wobbleton/Media/settings/settings.xml");
    CMascot parrot;
    ASSERT_TRUE(parrot.Create(L"parrot"));
    ASSERT_TRUE(parrot.IsLoaded());
    parrot.SetVisible(true);
    Frame(FRAME_MS, {&parrot});
    EXPECT_EQ(parrot.GetCurrentAnimation(), PERCH);
    EXPECT_NE(parrot.GetPauseTimerId(), -1);
}

// The mascot goes out of scope while its pause is pending; the frames that follow pass no mascot
// and must find no timer left.
TEST_F(CMascotTest, ADeletedMascotLeavesNoTimerToCallIt)
{
    {
        CMascot parrot;
        ASSERT_TRUE(parrot.Create(L"polly"));
        parrot.SetVisible(true);
    }
    Frames(5000, FRAME_MS);
    EXPECT_EQ(Timers()->GetTimerCount(), 0);
}
}
