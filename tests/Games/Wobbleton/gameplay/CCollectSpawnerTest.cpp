#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/gameplay/CCollect.h"
#include "platform/base/Utils/CRandomNumber.h"
#include "platform/base/Utils/LoadFailure.h"
#include "tests/Games/Wobbleton/gameplay/GameplayFixture.h"

using QuorrelGames::CTestRandom;

namespace
{
// A level that drops into a 4 x 4 area; the spawner's sections and kinds are
// the test's.
std::string Level(const std::string& spawner)
{
    return "<CollectSystem UsingCollects='1' DropArea='-2,-2,2,2' DropHeight='0.25'/>"
           "<CollectAnimator pathPoolCount='1' pathDuration='500'/>"
           "<collect.Coin mesh='Coin' lifespan='100000' value='1'/>"
           "<collect.Gem mesh='Coin' lifespan='100000' value='2'/>"
           "<collect.Thief mesh='Coin' lifespan='100000' value='3'/>" +
           spawner;
}

class CollectSpawnerTest : public CGameplayFixture
{
protected:
    CCollectSpawner& Spawner() { return *System().GetSpawner(); }
};

// "StartTimeDelay" 1000 and one kind with "spawndelaytime" 3000 and
// "maxActive" 2: at most two of it in play; once one goes, another drops.
TEST_F(CollectSpawnerTest, DropsAfterARandomDelayWhileFewerThanTheMaximumAreInPlay)
{
    Settings(Level("<CollectSpawner StartTimeDelay='1000' collectType1='coin'/>"
                   "<collectType.coin collect='Coin' type='1' maxActive='2' spawndelaytime='3000'/>"
                   "<CollectPool cacheLimit='5'/>"));
    LoadStage();
    Run(5000);
    EXPECT_EQ(m_events.Count("Dropped"), 0) << "not before spawning is on";

    System().SetSpawningEnabled(true);
    EXPECT_TRUE(Spawner().IsRunning());
    int firstDrop = -1;
    for (int frame = 1; frame <= 1000; ++frame)
    {
        Frame();
        ASSERT_LE(System().GetCollectCount(), 2) << "frame " << frame;
        ASSERT_EQ(Spawner().GetEntry(0).activeCount, System().GetCollectCount());
        if (firstDrop == -1 && System().GetCollectCount() > 0)
            firstDrop = frame;
    }
    ASSERT_NE(firstDrop, -1);
    EXPECT_LE(firstDrop * FRAME_MS, 1000 + 3000 + 2 * FRAME_MS);
    EXPECT_EQ(m_events.Count("Dropped"), 2);

    // One goes: another can drop.
    System().OnCollectExpired(Collect(0));
    EXPECT_EQ(Spawner().GetEntry(0).activeCount, 1);
    Run(5000);
    EXPECT_EQ(System().GetCollectCount(), 2);
    EXPECT_EQ(m_events.Count("Dropped"), 3);
}

TEST_F(CollectSpawnerTest, AKindThatTakesGoldDropsOnlyWhileThereIsGold)
{
    Settings(Level("<CollectSpawner StartTimeDelay='100' collectType1='thief'/>"
                   "<collectType.thief collect='Thief' type='2' maxActive='3' spawndelaytime='1000'/>"
                   "<CollectPool cacheLimit='3'/>"));
    LoadStage();
    System().SetSpawningEnabled(true);
    Run(3000);
    EXPECT_EQ(Spawner().GetEntry(0).spawnTimerId, -1) << "no drop is even planned";
    EXPECT_EQ(m_events.Count("Dropped"), 0);

    // Gold: a drop is planned; the gold going before it falls does not stop
    // it, but the thief then goes at its next frame.
    // The delay drawn for the drop: long enough to take the gold away first.
    CTestRandom random({500});
    m_counter.count = 7;
    int frames = 0;
    while (Spawner().GetEntry(0).spawnTimerId == -1 && frames++ < 100)
        Frame();
    ASSERT_NE(Spawner().GetEntry(0).spawnTimerId, -1);
    ASSERT_EQ(random.GetDraws().size(), 1u);
    ASSERT_EQ(random.GetDraws()[0].max, 1000) << "the spawner's delay";
    ASSERT_EQ(m_events.Count("Dropped"), 0);
    m_counter.count = 0;
    frames = 0;
    while (m_events.Count("Dropped") == 0 && frames++ < 100)
        Frame();
    Frames(2);
    EXPECT_EQ(m_events.Take(), std::vector<std::string>({"Dropped(2,100000)", "Expired(2)"}));
    EXPECT_EQ(System().GetCollectCount(), 0);
    EXPECT_EQ(Spawner().GetEntry(0).activeCount, 0);
}

// A drop that finds no free collect is not counted: the kind's count follows
// the collects really in play.
TEST_F(CollectSpawnerTest, CountsOnlyCollectsThatReallyDropped)
{
    Settings(Level("<CollectSpawner StartTimeDelay='0' collectType1='coin'/>"
                   "<collectType.coin collect='Coin' type='1' maxActive='3' spawndelaytime='0'/>"
                   "<CollectPool cacheLimit='1'/>"));
    LoadStage();
    System().SetSpawningEnabled(true);
    Run(1000);
    EXPECT_EQ(System().GetCollectCount(), 1);
    EXPECT_EQ(Spawner().GetEntry(0).activeCount, 1);

    System().OnCollectExpired(Collect(0));
    EXPECT_EQ(Spawner().GetEntry(0).activeCount, 0);
    Run(200);
    EXPECT_EQ(System().GetCollectCount(), 1);
    EXPECT_EQ(Spawner().GetEntry(0).activeCount, 1);
    EXPECT_EQ(m_events.Count("Dropped"), 2);
}

// Two kinds of one type: a collect that goes lowers the count of its own
// kind, so neither kind drops more than its maximum.
TEST_F(CollectSpawnerTest, CountsEachKindOnItsOwn)
{
    Settings(Level("<CollectSpawner StartTimeDelay='0' collectType1='coin' collectType2='gem'/>"
                   "<collectType.coin collect='Coin' type='1' maxActive='1' spawndelaytime='0'/>"
                   "<collectType.gem collect='Gem' type='1' maxActive='1' spawndelaytime='0'/>"
                   "<CollectPool cacheLimit='3'/>"));
    LoadStage();
    System().SetSpawningEnabled(true);
    Run(500);
    ASSERT_EQ(System().GetCollectCount(), 2);
    CCollect* gem = Collect(0)->GetValue() == 2 ? Collect(0) : Collect(1);

    System().OnCollectExpired(gem);
    EXPECT_EQ(Spawner().GetEntry(0).activeCount, 1);
    EXPECT_EQ(Spawner().GetEntry(1).activeCount, 0);
    Run(500);
    int coins = 0, gems = 0;
    for (int i = 0; i < System().GetCollectCount(); ++i)
        (Collect(i)->GetValue() == 1 ? coins : gems) += 1;
    EXPECT_EQ(coins, 1);
    EXPECT_EQ(gems, 1);
}

// Rain: every kind may have as many in play as the pool holds, each dropping
// at most the rain's spawn delay after a tick of the rain's period.
TEST_F(CollectSpawnerTest, RainDropsEveryKindUpToThePoolsSize)
{
    Settings(Level("<CollectSpawner StartTimeDelay='100000' collectType1='coin' collectType2='gem'/>"
                   "<collectType.coin collect='Coin' type='1' maxActive='1' spawndelaytime='60000'/>"
                   "<collectType.gem collect='Gem' type='1' maxActive='1' spawndelaytime='60000'/>"
                   "<RainCollectSpawner RainEnabled='1' StartTimeDelay='500' CollectSpawnDelay='100'/>"
                   "<CollectPool cacheLimit='5'/>"));
    LoadStage();
    EXPECT_TRUE(Spawner().IsRainEnabled());
    EXPECT_FALSE(Spawner().IsRaining());
    Spawner().StartRain();
    Spawner().SetRainEnabled(false);
    EXPECT_TRUE(Spawner().IsRaining());
    EXPECT_TRUE(Spawner().IsRunning());
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(Spawner().GetEntry(i).maxActive, 5);
        EXPECT_EQ(Spawner().GetEntry(i).spawnDelay, 100);
    }

    Run(2000);
    EXPECT_GE(System().GetCollectCount(), 4) << "about one of each kind every half second";
    Run(2000);
    EXPECT_EQ(System().GetCollectCount(), 10);
    Run(2000);
    EXPECT_EQ(System().GetCollectCount(), 10);

    System().SetSpawningEnabled(false);
    EXPECT_FALSE(Spawner().IsRaining());
    Frame();
    EXPECT_EQ(System().GetCollectCount(), 0);
}

TEST_F(CollectSpawnerTest, StoppingCancelsThePlannedDrops)
{
    Settings(Level("<CollectSpawner StartTimeDelay='0' collectType1='coin'/>"
                   "<collectType.coin collect='Coin' type='1' maxActive='5' spawndelaytime='100000'/>"
                   "<CollectPool cacheLimit='5'/>"));
    LoadStage();
    // The delay drawn for the drop: due long after the three frames, well
    // before the wait.
    CTestRandom random({100000});
    System().SetSpawningEnabled(true);
    Frames(3);
    ASSERT_EQ(random.GetDraws().size(), 1u);
    ASSERT_EQ(random.GetDraws()[0].max, 100000) << "the spawner's delay";
    ASSERT_NE(Spawner().GetEntry(0).spawnTimerId, -1);
    System().Stop();
    EXPECT_FALSE(Spawner().IsRunning());
    EXPECT_EQ(Spawner().GetEntry(0).spawnTimerId, -1);
    m_clock->Advance(200000);
    Frames(3);
    EXPECT_EQ(m_events.Count("Dropped"), 0);
}

TEST_F(CollectSpawnerTest, ALevelWhoseSpawnerListsNoKindFailsToLoad)
{
    // The level's author reads which key to mend: in the level's file, or
    // missing from every file when the section is.
    const struct
    {
        const char* spawner;
        const char* says;
    } cases[] = {
        {"", "the settings have no \"collectType1\" in section \"CollectSpawner\""},
        {"<CollectSpawner StartTimeDelay='10'/>", "section \"CollectSpawner\", key \"collectType1\": missing"},
        {"<CollectSpawner collectType1=''/>", "section \"CollectSpawner\", key \"collectType1\": missing"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.spawner);
        Settings(Level(std::string(c.spawner) + "<CollectPool cacheLimit='2'/>"));
        CTestLevel* stage = StartLevel(GAME_STATE_STAGE);
        QuorrelGames::ClearLoadFailure();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(stage->GetCollectSystem()->Load(nullptr));
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
    }
}
}
