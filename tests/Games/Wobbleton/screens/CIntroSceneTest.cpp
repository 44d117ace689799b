/*
 * Tests the intro scene's one-shot timer through the game's state events. A listener registered in
 * SetUp counts how often the intro announces its end; each test loads the intro from settings,
 * enters it, advances the fixture's clock and checks that count. Entering starts a timer, and
 * leaving or releasing drops it. Entering again restarts the wait from that moment. A duration out
 * of bounds makes Load fail with a message on standard error.
 */
#include <gtest/gtest.h>

#include "Games/Wobbleton/core/CGameTimerManager.h"
#include "Games/Wobbleton/core/IStateEventsSink.h"
#include "Games/Wobbleton/screens/CIntroScene.h"
#include "tests/Games/Wobbleton/gameplay/GameplayFixture.h"

namespace
{
// Only OnIntroFinished is counted; the other two state events are ignored.
class CIntroListener : public IStateEventsSink
{
public:
    void OnStateCreated(int) override {}
    void OnStateChanged(int) override {}
    void OnIntroFinished() override { ++finished; }

    int finished = 0;
};

class IntroSceneTest : public CGameplayFixture
{
protected:
    void SetUp() override
    {
        CGameplayFixture::SetUp();
        Events().Register(GAME_EVENTS_STATES, &m_listener);
    }

    // The listener is a fixture member, so it outlives the test that registered it.
    CIntroListener m_listener;
};

TEST_F(IntroSceneTest, AnnouncesTheEndOfTheIntroOnceAfterItsDuration)
{
    Settings("<state_introscene duration='1500'/>");
    CIntroScene intro(L"state_introscene");
    ASSERT_TRUE(intro.Load());
    EXPECT_EQ(intro.GetDuration(), 1500);
    // Load reads the duration but starts no timer; only Enter does.
    EXPECT_EQ(CGameTimerManager::GetInstance()->GetTimerCount(), 0) << "nothing runs before it is entered";

    intro.Enter();
    EXPECT_TRUE(intro.IsActive());
    EXPECT_NE(intro.GetTimerId(), -1);
    // 1480 ms is 20 short of 1500 and 1520 is 20 past it, so the announcement is pinned to the
    // duration within one 40 ms step.
    Run(1480);
    EXPECT_EQ(m_listener.finished, 0);
    Run(40);
    EXPECT_EQ(m_listener.finished, 1);
    // Once the end is announced, the timer id is back at -1 and 3000 ms more brings no second
    // announcement.
    EXPECT_EQ(intro.GetTimerId(), -1);
    Run(3000);
    EXPECT_EQ(m_listener.finished, 1);
    intro.Release();
}

TEST_F(IntroSceneTest, WithoutADurationTheIntroEndsAtTheNextTimerUpdate)
{
    CIntroScene intro(L"state_introscene");
    ASSERT_TRUE(intro.Load());
    // With no duration in settings it reads as 0, and the end comes at the next Frame, not during
    // Enter.
    EXPECT_EQ(intro.GetDuration(), 0);
    intro.Enter();
    EXPECT_EQ(m_listener.finished, 0);
    Frame();
    EXPECT_EQ(m_listener.finished, 1);
}

TEST_F(IntroSceneTest, ReleasedBeforeItsEndItAnnouncesNothing)
{
    Settings("<state_introscene duration='500'/>");
    {
        CIntroScene intro(L"state_introscene");
        ASSERT_TRUE(intro.Load());
        intro.Enter();
        Run(200);
        intro.Exit();
        intro.Release();
    }
    // The clock runs past the 500 ms duration only after Exit and Release; nothing may announce
    // the end then.
    Run(1000);
    EXPECT_EQ(m_listener.finished, 0);
}

TEST_F(IntroSceneTest, LeftBeforeItsEndItAnnouncesNothingUntilEnteredAgain)
{
    Settings("<state_introscene duration='500'/>");
    CIntroScene intro(L"state_introscene");
    ASSERT_TRUE(intro.Load());
    intro.Enter();
    Run(300);
    intro.Exit();
    // Exit after 300 of 500 ms clears the timer id, and 1000 ms more finishes nothing.
    EXPECT_EQ(intro.GetTimerId(), -1);
    Run(1000);
    EXPECT_EQ(m_listener.finished, 0);
    intro.Enter();
    // Entered again, a fresh 500 ms wait ends within 520 ms.
    Run(520);
    EXPECT_EQ(m_listener.finished, 1);
    intro.Release();
}

TEST_F(IntroSceneTest, EnteredAgainItWaitsOnceFromThen)
{
    Settings("<state_introscene duration='500'/>");
    CIntroScene intro(L"state_introscene");
    ASSERT_TRUE(intro.Load());
    intro.Enter();
    Run(300);
    // A second Enter at 300 ms restarts the wait. At 600 ms nothing has been announced, though the
    // first wait would have ended at 500; by 900 it has, once.
    intro.Enter();
    Run(300);
    EXPECT_EQ(m_listener.finished, 0);
    Run(300);
    EXPECT_EQ(m_listener.finished, 1);
    Run(1000);
    EXPECT_EQ(m_listener.finished, 1);
    intro.Release();
}

// The level waits for its intro: one past an hour, or past the int range, is
// refused, and the level that makes it cannot start.
TEST_F(IntroSceneTest, ADurationPastItsBoundsIsRefused)
{
    // 3600001 is one past an hour in ms, 1e40 is past the int range, and -1 is below zero; each
    // must make Load fail.
    for (const char* duration : {"3600001", "1e40", "-1"})
    {
        Settings(std::string("<state_introscene duration='") + duration + "'/>");
        testing::internal::CaptureStderr();
        EXPECT_FALSE(CIntroScene(L"state_introscene").Load()) << duration;
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find("settings.xml, section \"state_introscene\", key \"duration\": \"" +
                              std::string(duration) + "\" is past the bounds of a duration"),
                  std::string::npos)
            << errors;
    }
    // Exactly an hour, 3600000, is accepted.
    Settings("<state_introscene duration='3600000'/>");
    CIntroScene intro(L"state_introscene");
    EXPECT_TRUE(intro.Load());
    EXPECT_EQ(intro.GetDuration(), 3600000);
}
}
