/*
 * Checks CCollectSystem on a loaded stage: where collects drop (in a free area or on inner cells
 * of the board), how a click sends a collect hopping into the nearest pot, when collects expire,
 * and what Release tears down. Level() builds the settings with three kinds and two pots, and
 * tests splice in their own CollectSystem attributes, routes, pots and pool. The fixture drives
 * time through Frame and Run and records drop, expiry and collect events in m_events. m_counter
 * stands in for the gold count and records whether the counter was shown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "foundation/CSceneMarshal.h"
#include "Games/Wobbleton/core/CGameTimerManager.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/gameplay/CCollect.h"
#include "tests/Games/Wobbleton/gameplay/GameplayFixture.h"
#include "tests/support/CallLog.h"

using QuorrelGames::tagPOINT3D;

namespace
{
// The animator gets two hop routes by default.
const std::string TWO_ROUTES = "pathPoolCount='2'";
const std::string TWO_POTS = "pot1='a' pot2='b'";

// Kinds "Coin" (gold, value 5), "Thief" (takes gold, value 3) and "Short"
// (gold, value 1, lifespan 300 ms), all 0.5 high and resting where they land;
// hops of 1 s; the pots A at (-5, 1, 0) and B at (5, 1, 0).
std::string Level(const std::string& system, const std::string& extra = "", const std::string& routes = TWO_ROUTES,
                  const std::string& pots = TWO_POTS)
{
    // The system string goes inside the CollectSystem element, and extra is appended last, which
    // is where tests pass the pool section.
    return "<CollectSystem UsingCollects='1' " + system +
           "/>"
           "<CollectSpawner collectType1='coin' collectType2='thief' collectType3='short'/>"
           "<collectType.coin collect='Coin' type='1' maxActive='5'/>"
           "<collectType.thief collect='Thief' type='2' maxActive='5'/>"
           "<collectType.short collect='Short' type='1' maxActive='5'/>"
           "<CollectAnimator " +
           routes +
           " pathDuration='1000' spinspeed='360' hopheight='2,1'/>"
           "<collect.Coin mesh='Coin' lifespan='5000' value='5' fallspeed='-1' soundclicked='Click' "
           "soundcollected='Ding'/>"
           "<collect.Thief mesh='Coin' lifespan='5000' value='3' fallspeed='-1'/>"
           "<collect.Short mesh='Coin' lifespan='300' value='1'/>"
           "<GoldPots " +
           pots +
           " particleCacheLimit='2'/>"
           "<pot.a mesh='PotA' attaingoldparticle='Gain'/><pot.b mesh='PotB' attaingoldparticle='Gain'/>" +
           extra;
}

// With 12 collects in play in the grid test, one collect is still free, so the failed 13th drop is
// caused by the board, not the pool.
const std::string POOL = "<CollectPool cacheLimit='13'/>";

class CollectSystemTest : public CGameplayFixture
{
};

TEST_F(CollectSystemTest, ALevelWithoutCollectsLoadsAndStaysIdle)
{
    // There is no CollectSystem section, so the level does not use collects.
    Settings("<CollectSpawner collectType1='coin'/><CollectPool cacheLimit='3'/>");
    CTestLevel* level = StartLevel(GAME_STATE_STAGE);
    CallLog().Take();
    ASSERT_TRUE(System().Load(nullptr));
    // The counter is told exactly once, and told that collects are off.
    EXPECT_EQ(m_counter.shown, std::vector<bool>({false}));
    EXPECT_FALSE(System().IsUsingCollects());

    System().SetSpawningEnabled(true);
    System().Update(0.02f);
    System().Stop();
    EXPECT_FALSE(System().DropCollect(L"Coin", 1));
    System().Release();
    // No timer is left behind by the calls above.
    EXPECT_EQ(CGameTimerManager::GetInstance()->GetTimerCount(), 0);
    EXPECT_TRUE(CallLog().Take().empty()) << "no object made, no sound played";
    EXPECT_EQ(level->GetCollectSystem()->GetCollectCount(), 0);
}

TEST_F(CollectSystemTest, TellsTheCounterTheLevelUsesCollectsAndWhichTypesItHas)
{
    // A zero-size area drops every collect on one point; types 1 and 2 come from the collectType
    // sections, and there is no type 3.
    Settings(Level("DropArea='0,0,0,0'", POOL));
    LoadStage();
    EXPECT_EQ(m_counter.shown, std::vector<bool>({true}));
    EXPECT_TRUE(System().IsUsingCollects());
    EXPECT_TRUE(System().HasCollectType(1));
    EXPECT_TRUE(System().HasCollectType(2));
    EXPECT_FALSE(System().HasCollectType(3));
}

TEST_F(CollectSystemTest, DropsInTheAreaOnAGridOfHundredths)
{
    // A pool of one, so each pass reuses the same collect after it expires at the end of the loop.
    Settings(Level("DropArea='-1.5,2,1.5,4' DropHeight='6'", "<CollectPool cacheLimit='1'/>"));
    LoadStage();
    float lowestX = 10.0f, highestX = -10.0f;
    for (int i = 0; i < 200; ++i)
    {
        ASSERT_TRUE(System().DropCollect(L"Coin", 1));
        CCollect* coin = Collect(0);
        const tagPOINT3D position = PositionOf(coin);
        EXPECT_GE(position.x, -1.5f);
        EXPECT_LE(position.x, 1.5f);
        EXPECT_GE(position.z, 2.0f);
        EXPECT_LE(position.z, 4.0f);
        EXPECT_FLOAT_EQ(position.y, 6.0f);
        // Each drop lands on a multiple of 0.01 in x and z.
        EXPECT_NEAR(position.x * 100.0f, std::round(position.x * 100.0f), 1e-3f);
        EXPECT_NEAR(position.z * 100.0f, std::round(position.z * 100.0f), 1e-3f);
        // -1 marks a drop that did not use the grid.
        EXPECT_EQ(coin->GetDropCell(), -1);
        lowestX = std::min(lowestX, position.x);
        highestX = std::max(highestX, position.x);
        System().OnCollectExpired(coin);
    }
    // After 200 drops the positions have spread toward both ends of the area.
    EXPECT_LT(lowestX, -1.0f);
    EXPECT_GT(highestX, 1.0f);
}

TEST_F(CollectSystemTest, DropsNothingWithoutAPlaceToDropOrAFreeCollect)
{
    // An area with only three numbers, and no area at all, both leave nowhere to drop.
    const std::vector<std::string> areas = {"DropArea='-1.5,2,1.5'", ""};
    for (const std::string& area : areas)
    {
        SCOPED_TRACE(area);
        Settings(Level(area, POOL));
        LoadStage();
        EXPECT_FALSE(System().DropCollect(L"Coin", 1));
        EXPECT_EQ(System().GetCollectCount(), 0);
    }
    Settings(Level("DropArea='0,0,0,0'", "<CollectPool cacheLimit='1'/>"));
    LoadStage();
    EXPECT_TRUE(System().DropCollect(L"Coin", 1));
    EXPECT_FALSE(System().DropCollect(L"Coin", 1)) << "the kind's only collect is in play";
    EXPECT_FALSE(System().DropCollect(L"Nothing", 1));
    // An empty kind name finds nothing.
    EXPECT_FALSE(System().DropCollect(L"", 1));
    // Only the single successful drop raises an event.
    EXPECT_EQ(m_events.Count("Dropped"), 1);
}

// A 6 x 3 x 5 board: drops land in the inner cells of the bottom layer
// (x 1..4, z 1..3, cell z * 18 + x), never two in one cell while the first is
// in play, at the slot's position raised to the drop height.
TEST_F(CollectSystemTest, DropsIntoFreeInnerCellsOfTheStagesBoard)
{
    Settings(Level("DropInGrid='1' DropHeight='9'", POOL));
    CTestLevel* stage = LoadStage();
    std::set<int> cells;
    for (int i = 0; i < 12; ++i)
    {
        ASSERT_TRUE(System().DropCollect(L"Coin", 1)) << "drop " << i;
        CCollect* coin = Collect(i);
        const int cell = coin->GetDropCell();
        // A row is 18 cells long (6 x 3), so cell 25 is x 7 and z 1, which would fail the range
        // check.
        const int x = cell % 18;
        const int z = cell / 18;
        EXPECT_GE(x, 1);
        EXPECT_LE(x, 4);
        EXPECT_GE(z, 1);
        EXPECT_LE(z, 3);
        EXPECT_TRUE(cells.insert(cell).second) << "cell " << cell << " twice";
        tagPOINT3D slot;
        ASSERT_TRUE(stage->GetSlotPosition(cell, &slot));
        const tagPOINT3D position = PositionOf(coin);
        EXPECT_FLOAT_EQ(position.x, slot.x);
        EXPECT_FLOAT_EQ(position.z, slot.z);
        EXPECT_FLOAT_EQ(position.y, 9.0f);
    }
    // Every inner cell is taken: no drop, and no endless redraw.
    EXPECT_FALSE(System().DropCollect(L"Coin", 1));
    // The refused drop left the count unchanged.
    EXPECT_EQ(System().GetCollectCount(), 12);

    // A cell given up is the only one left.
    CCollect* leaving = Collect(5);
    const int freed = leaving->GetDropCell();
    System().OnCollectExpired(leaving);
    ASSERT_TRUE(System().DropCollect(L"Coin", 1));
    // The newest collect is the last one in the list.
    EXPECT_EQ(Collect(System().GetCollectCount() - 1)->GetDropCell(), freed);
}

TEST_F(CollectSystemTest, GridDropsNeedABoardWithInnerCells)
{
    // A width of 2 has no inner column and a depth of 2 has no inner row; 3 x 1 x 3 has one inner
    // cell.
    const std::vector<tagPOINT3D> sizes = {tagPOINT3D(2, 3, 5), tagPOINT3D(6, 3, 2), tagPOINT3D(3, 1, 3)};
    const std::vector<bool> drops = {false, false, true};
    for (size_t i = 0; i < sizes.size(); ++i)
    {
        SCOPED_TRACE(i);
        Settings(Level("DropInGrid='1'", POOL));
        CTestLevel* stage = LoadStage();
        stage->SetBoardSize(sizes[i]);
        EXPECT_EQ(System().DropCollect(L"Coin", 1), drops[i]);
    }
    // With a row stride of 3 x 1 = 3, the inner cell at x 1, z 1 is 1 * 3 + 1 = 4.
    EXPECT_EQ(Collect(0)->GetDropCell(), 4) << "the one inner cell of a 3 x 1 x 3 board";
}

// The board is the live stage's: in a mini-game, or with no level at all,
// a grid drop finds no place.
TEST_F(CollectSystemTest, GridDropsHappenOnlyOnTheStage)
{
    Settings(Level("DropInGrid='1'", POOL));
    // A mini-game state is not the stage, so it has no board to drop into.
    CTestLevel* game = StartLevel(GAME_STATE_CRAZY_COLLECTS);
    ASSERT_TRUE(game->GetCollectSystem()->Load(nullptr));
    EXPECT_FALSE(game->GetCollectSystem()->DropCollect(L"Coin", 1));

    // Shutting the states down leaves no live stage; m_level is cleared so the fixture does not
    // touch the level that is gone.
    m_game->GetStateFactory()->Shutdown();
    m_level = nullptr;
    CCollectSystem orphan;
    ASSERT_TRUE(orphan.Load(nullptr));
    EXPECT_FALSE(orphan.DropCollect(L"Coin", 1));
    orphan.Release();
}

TEST_F(CollectSystemTest, AClickedCollectHopsIntoTheNearestPotAndIsCounted)
{
    // The drop point x 3 is 2 from pot B and 8 from pot A, so B is chosen.
    Settings(Level("DropArea='3,0,3,0' DropHeight='0.25'", POOL));
    LoadStage();
    ASSERT_TRUE(System().DropCollect(L"Coin", 1));
    CCollect* coin = Collect(0);
    Frame();
    m_events.Take();
    TakeSounds();

    Click(coin);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>({"Click"}));
    EXPECT_FALSE(coin->IsActive());
    // The hop's length is set by pathDuration, 1000 ms.
    EXPECT_EQ(System().GetCollectCount(), 1) << "in the list while it hops";

    // Half-way it is above the straight line between start and pot.
    Run(500);
    const tagPOINT3D halfway = PositionOf(coin);
    EXPECT_GT(halfway.x, 3.0f);
    EXPECT_LT(halfway.x, 5.0f);
    EXPECT_GT(halfway.y, 1.0f);
    EXPECT_TRUE(m_events.events.empty());

    // 500 + 600 = 1100 ms, which is past the end of the hop.
    Run(600);
    // The event names type 1, value 5 and pot index 1, which is B.
    EXPECT_EQ(m_events.Take(), std::vector<std::string>({"Collected(1,5,1)"}));
    EXPECT_EQ(TakeSounds(), std::vector<std::string>({"Ding"}));
    EXPECT_EQ(System().GetCollectCount(), 0);
    const tagPOINT3D end = PositionOf(coin);
    EXPECT_FLOAT_EQ(end.x, 5.0f);
    EXPECT_FLOAT_EQ(end.y, 1.0f);
    // Pot B has started its first gain particle; pot A still has none.
    EXPECT_EQ(Pots().GetPot(1).gainCursor, 0) << "pot B's first burst";
    EXPECT_EQ(Pots().GetPot(0).gainCursor, -1);
}

TEST_F(CollectSystemTest, AClickedCollectNoLongerExpires)
{
    Settings(Level("DropArea='-3,0,-3,0' DropHeight='0.25'", POOL));
    LoadStage();
    // Short lives 300 ms, far less than the 1100 ms waited below.
    ASSERT_TRUE(System().DropCollect(L"Short", 1));
    Click(Collect(0));
    m_events.Take();
    Run(1100);
    // Dropped at x -3, so it goes to pot A, index 0.
    EXPECT_EQ(m_events.Take(), std::vector<std::string>({"Collected(1,1,0)"}));
}

// With one route, a second click waits, lit and without lifespan, until the
// first hop has ended; then it can be clicked again.
TEST_F(CollectSystemTest, ASecondClickWaitsForAFreeRoute)
{
    // Only one route, so only one hop can run at a time.
    Settings(Level("DropArea='0,0,0,0' DropHeight='0.25'", POOL, "pathPoolCount='1'"));
    LoadStage();
    ASSERT_TRUE(System().DropCollect(L"Coin", 1));
    ASSERT_TRUE(System().DropCollect(L"Short", 1));
    CCollect* first = Collect(0);
    CCollect* second = Collect(1);
    Click(first);
    Click(second);
    EXPECT_FALSE(first->IsActive());
    // The second collect stays active because no route was free for it.
    EXPECT_TRUE(second->IsActive());
    m_events.Take();

    Run(1100);
    EXPECT_EQ(m_events.Take(), std::vector<std::string>({"Collected(1,5,0)"}));
    EXPECT_TRUE(second->IsAlive()) << "its lifespan was stopped by the click";
    Click(second);
    Run(1100);
    EXPECT_EQ(m_events.Take(), std::vector<std::string>({"Collected(1,1,0)"}));
    EXPECT_EQ(System().GetCollectCount(), 0);
}

TEST_F(CollectSystemTest, WithoutPotsAClickedCollectStaysWhereItWas)
{
    // An empty pot list leaves the level with no pots.
    Settings(Level("DropArea='1,1,1,1' DropHeight='0.25'", POOL, TWO_ROUTES, ""));
    LoadStage();
    ASSERT_EQ(Pots().GetPotCount(), 0);
    ASSERT_TRUE(System().DropCollect(L"Coin", 1));
    CCollect* coin = Collect(0);
    Click(coin);
    // 7000 ms is past the 5000 ms lifespan, yet the collect neither expires nor is collected.
    Run(7000);
    EXPECT_FALSE(coin->IsActive());
    EXPECT_FLOAT_EQ(PositionOf(coin).x, 1.0f);
    EXPECT_EQ(System().GetCollectCount(), 1);
    EXPECT_EQ(m_events.Count("Expired") + m_events.Count("Collected"), 0);
}

TEST_F(CollectSystemTest, CollectsThatTakeGoldStayOnlyWhileThereIsGold)
{
    Settings(Level("DropArea='0,0,0,0' DropHeight='3'", POOL));
    LoadStage();
    // m_counter.count is the gold the thief depends on.
    m_counter.count = 4;
    ASSERT_TRUE(System().DropCollect(L"Thief", 2));
    ASSERT_TRUE(System().DropCollect(L"Coin", 1));
    Frames(3);
    EXPECT_EQ(System().GetCollectCount(), 2);

    // The gold is gone: the thief, still falling, goes at the next frames.
    m_counter.count = 0;
    m_events.Take();
    Frames(2);
    EXPECT_EQ(m_events.Take(), std::vector<std::string>({"Expired(2)"}));
    EXPECT_EQ(System().GetCollectCount(), 1);
    EXPECT_TRUE(Collect(0)->IsType(1));

    // A count below 0 is no gold either.
    m_counter.count = -5;
    ASSERT_TRUE(System().DropCollect(L"Thief", 2));
    Frames(2);
    EXPECT_EQ(m_events.Count("Expired(2)"), 1);
}

TEST_F(CollectSystemTest, SpawningOffExpiresEveryDroppedCollectAtItsNextUpdate)
{
    Settings(Level("DropArea='0,0,0,0' DropHeight='3'", POOL));
    LoadStage();
    m_counter.count = 10;
    ASSERT_TRUE(System().DropCollect(L"Coin", 1));
    ASSERT_TRUE(System().DropCollect(L"Thief", 2));
    m_events.Take();
    // Switching spawning off removes nothing at once; the collects go at the next frame.
    System().SetSpawningEnabled(false);
    EXPECT_EQ(System().GetCollectCount(), 2);
    Frame();
    EXPECT_EQ(m_events.Take(), std::vector<std::string>({"Expired(1)", "Expired(2)"}));
    EXPECT_EQ(System().GetCollectCount(), 0);
}

TEST_F(CollectSystemTest, ReleaseDestroysEveryCollectAndRoute)
{
    Settings(Level("DropArea='0,0,0,0'", POOL));
    LoadStage();
    IGameObject* route = nullptr;
    // Two routes are named collectpath0 and collectpath1.
    EXPECT_TRUE(CSceneMarshal().GetInterface()->FindObject(L"collectpath1", route));
    System().Release();
    EXPECT_FALSE(CSceneMarshal().GetInterface()->FindObject(L"collectpath0", route));
    EXPECT_EQ(System().GetCollectCount(), 0);
    EXPECT_FALSE(System().HasCollectType(1));
}
}
