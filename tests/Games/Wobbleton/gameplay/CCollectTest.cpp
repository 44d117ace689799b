#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Games/Wobbleton/gameplay/CCollect.h"
#include "Games/Wobbleton/gameplay/CMediaBounds.h"
#include "tests/Games/Wobbleton/gameplay/GameplayFixture.h"

using QuorrelGames::tagPOINT3D;

namespace
{
// One kind, "Coin" (type 1), dropped at (0, height, 0) in a level without
// pots; the kind's own keys are given by each test.
std::string OneKind(const std::string& collectKeys, const std::string& height = "1.25")
{
    return "<CollectSystem UsingCollects='1' DropArea='0,0,0,0' DropHeight='" + height +
           "'/>"
           "<CollectSpawner collectType1='coin'/>"
           "<collectType.coin collect='Coin' type='1' maxActive='5'/>"
           "<CollectPool cacheLimit='2'/>"
           "<CollectAnimator pathPoolCount='1' pathDuration='500'/>"
           "<collect.Coin mesh='Coin' " +
           collectKeys + "/>";
}

class CollectTest : public CGameplayFixture
{
protected:
    CCollect* DropCoin()
    {
        EXPECT_TRUE(System().DropCollect(L"Coin", 1));
        return Collect(System().GetCollectCount() - 1);
    }
};

// The worked example: falls, bounces with 0.1 and then 0.05, and at the
// third landing the next bounce (0.0125) is at or below the stop height: it
// rests. Each landing fires the collided event and sound; resting fires
// nothing.
TEST_F(CollectTest, FallsBouncesTwiceAndRestsAtTheThirdLanding)
{
    Settings(OneKind("lifespan='100000' fallspeed='0' gravity='-0.2' bounceforce='0.1' bouncelossfactor='0.5' "
                     "stopheight='0.02' soundcollided='Bounce'"));
    LoadStage();
    CCollect* coin = DropCoin();
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(m_events.Take(), std::vector<std::string>({"Dropped(1,100000)"}));
    TakeSounds();

    // The coin is 0.5 high: it rests with its centre at 0.25.
    std::vector<int> landings;
    float highestAfterFirst = 0.0f;
    for (int frame = 1; frame <= 600; ++frame)
    {
        Frame();
        for (const std::string& event : m_events.Take())
        {
            EXPECT_EQ(event, "Collided(1)");
            landings.push_back(frame);
        }
        if (!landings.empty())
            highestAfterFirst = std::max(highestAfterFirst, PositionOf(coin).y);
    }
    ASSERT_EQ(landings.size(), 3u);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>({"Bounce", "Bounce", "Bounce"}));
    // Falling 1 from rest at 0.2 per second per second takes about 3.16 s; a
    // bounce at 0.1 comes back after 1 s, one at 0.05 after 0.5 s.
    EXPECT_NEAR(landings[0] * FRAME_MS, 3162, 2 * FRAME_MS);
    EXPECT_NEAR((landings[1] - landings[0]) * FRAME_MS, 1000, 2 * FRAME_MS);
    EXPECT_NEAR((landings[2] - landings[1]) * FRAME_MS, 500, 2 * FRAME_MS);
    // The first bounce rises 0.1 * 0.1 / (2 * 0.2) = 0.025.
    EXPECT_NEAR(highestAfterFirst, 0.25f + 0.025f, 0.003f);
    EXPECT_FLOAT_EQ(PositionOf(coin).y, 0.25f);
    EXPECT_TRUE(coin->IsActive());
}

TEST_F(CollectTest, LandsOnTheGroundSetAtTheHeightItReports)
{
    Settings(OneKind("lifespan='100000' fallspeed='-1' gravity='-2' stopheight='1'"));
    CTestPlatform platform;
    platform.height = 0.5f;
    LoadStage(&platform);
    CCollect* coin = DropCoin();
    Run(2000);

    EXPECT_FLOAT_EQ(PositionOf(coin).y, 0.5f + 0.25f);
    EXPECT_GT(platform.calls, 0);
    EXPECT_EQ(platform.lastCollect, coin);
    EXPECT_FLOAT_EQ(platform.lastExtent.y, 0.5f);
    // The set is asked with the collect's bottom.
    EXPECT_NEAR(platform.lastPosition.y, 0.5f, 0.05f);
    // Without a bounce force the landing is silent: no bounce, no event.
    EXPECT_EQ(m_events.Count("Collided"), 0);
}

TEST_F(CollectTest, ExpiresOnItsFirstContactWhenAsked)
{
    Settings(OneKind("lifespan='100000' fallspeed='-2' expireoncollide='1' soundcollided='Bounce'", "0.5"));
    LoadStage();
    DropCoin();
    m_events.Take();
    TakeSounds();

    int frame = 0;
    while (m_events.events.empty() && frame++ < 100)
        Frame();
    EXPECT_EQ(m_events.Take(), std::vector<std::string>({"Collided(1)"}));
    EXPECT_EQ(System().GetCollectCount(), 1) << "gone only at the next frame";
    Frame();
    EXPECT_EQ(m_events.Take(), std::vector<std::string>({"Expired(1)"}));
    EXPECT_EQ(TakeSounds(), std::vector<std::string>({"Bounce", "General_CollectExpired"}));
    EXPECT_EQ(System().GetCollectCount(), 0);
}

// The program's clock starts at 10000: a lifespan longer than the ticks since
// then, up to the longest a duration may be, must not keep an expired collect
// alive.
TEST_F(CollectTest, AnExpiredCollectIsDeadWhateverItsLifespan)
{
    const std::string longest = std::to_string(CMediaBounds::MAX_DURATION_MS);
    for (const std::string& lifespan :
         {std::string("1000"), std::string("9999"), std::string("10000"), std::string("100000"), longest})
    {
        Settings(OneKind("lifespan='" + lifespan + "'"));
        m_clock->Set(10000);
        LoadStage();
        CCollect* coin = DropCoin();
        ASSERT_NE(coin, nullptr) << lifespan;
        m_events.Take();
        EXPECT_TRUE(coin->IsAlive()) << lifespan;
        coin->Expire();
        EXPECT_FALSE(coin->IsAlive()) << lifespan;
        Frame();
        EXPECT_EQ(m_events.Take(), std::vector<std::string>({"Expired(1)"})) << lifespan;
        EXPECT_EQ(System().GetCollectCount(), 0) << lifespan;
        m_game->GetStateFactory()->Shutdown();
        m_level = nullptr;
    }
}

TEST_F(CollectTest, ExpiresWhenItsLifespanHasPassedAndGoesBackToThePool)
{
    Settings(OneKind("lifespan='1000'"));
    LoadStage();
    CCollect* coin = DropCoin();
    m_events.Take();
    Run(1000 - FRAME_MS);
    EXPECT_TRUE(m_events.events.empty());
    EXPECT_TRUE(coin->IsAlive());
    Frame();
    EXPECT_EQ(m_events.Take(), std::vector<std::string>({"Expired(1)"}));
    EXPECT_FALSE(coin->IsActive());
    EXPECT_EQ(coin->GetDropCell(), -1);
    // Back in the pool: both collects of the kind can drop again.
    EXPECT_TRUE(System().DropCollect(L"Coin", 1));
    EXPECT_TRUE(System().DropCollect(L"Coin", 1));
    EXPECT_FALSE(System().DropCollect(L"Coin", 1));
}

TEST_F(CollectTest, WithoutALifespanItStaysWhereItDroppedAndCannotBeClicked)
{
    Settings(OneKind("lifespan='0' fallspeed='-1'"));
    LoadStage();
    CCollect* coin = DropCoin();
    Run(3000);
    EXPECT_FALSE(coin->IsActive());
    EXPECT_FLOAT_EQ(PositionOf(coin).y, 1.25f);
    Click(coin);
    EXPECT_EQ(System().GetCollectCount(), 1);
    EXPECT_EQ(m_events.Take(), std::vector<std::string>({"Dropped(1,0)"}));
}

TEST_F(CollectTest, OnAPathSlidesStraightDownAndCollidesAtItsEnd)
{
    Settings(OneKind("lifespan='100000' usePathMovement='1' pathDuration='1000' groundcollisionoffset='0.25'", "4"));
    LoadStage();
    CCollect* coin = DropCoin();
    m_events.Take();
    Run(500);
    const tagPOINT3D half = PositionOf(coin);
    EXPECT_GT(half.y, 0.25f);
    EXPECT_LT(half.y, 4.0f);
    EXPECT_FLOAT_EQ(half.x, 0.0f);
    Run(600);
    EXPECT_FLOAT_EQ(PositionOf(coin).y, 0.25f);
    EXPECT_EQ(m_events.Take(), std::vector<std::string>({"Collided(1)"}));
}

// A collect that expires is back in the pool at once: the same update must
// neither spin it nor run its path, whose collision would report a collect
// that is no longer in play.
TEST_F(CollectTest, AnExpiredCollectDoesNothingMoreInTheUpdateThatRetiresIt)
{
    Settings(OneKind("lifespan='200' usePathMovement='1' pathDuration='5000'"));
    CTestPlatform platform;
    platform.always = true;
    LoadStage(&platform);
    DropCoin();
    m_events.Take();
    Run(400);

    const std::vector<std::string> events = m_events.Take();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "Expired(1)");
    EXPECT_EQ(std::count(events.begin(), events.end(), "Expired(1)"), 1);
    const int callsAtExpiry = platform.calls;
    Run(400);
    EXPECT_EQ(platform.calls, callsAtExpiry);
    EXPECT_TRUE(m_events.events.empty());
}
}
