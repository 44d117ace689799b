/*
 * Tests that the GameServices accessors reach the parts of the game the fixture registered with
 * CGameAccessor, and that each returns null once that registration is destroyed. Each row of
 * SERVICES pairs an accessor with the path through the game that should lead to the same object,
 * so one loop checks them all. The timer tests move the fixture's clock by hand and drive
 * CGameTimerManager with Update. They check which waits started through GameServices::StartTimer
 * end up reported to a sink.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Games/Wobbleton/core/CGameContext.h"
#include "Games/Wobbleton/core/CGameData.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/core/IGameTimerSink.h"
#include "Games/Wobbleton/screens/CGameUI.h"
#include "platform/base/Windows/TickCount.h"
#include "tests/Games/Wobbleton/core/StoryFixture.h"

namespace
{
// One service, and what it should be for a game.
struct stServiceCase
{
    // Label printed with a failed expectation, so the failing row can be found.
    const char* name;
    // Reads the service through GameServices alone, with no game passed in.
    void* (*get)();
    // Reaches the object the same row should yield by walking from the fixture's game.
    void* (*expected)(CGame& game);
};

// Both sides are cast to void* so that services of different types fit one row type; only pointer
// identity is compared.
const stServiceCase SERVICES[] = {
    {"game", [] { return static_cast<void*>(GameServices::GetGame()); }, [](CGame& g) -> void* { return &g; }},
    {"events", [] { return static_cast<void*>(GameServices::GetEvents()); },
     [](CGame& g) -> void* { return g.GetGameContext()->GetEvents(); }},
    {"entity list", [] { return static_cast<void*>(GameServices::GetEntityList()); },
     [](CGame& g) -> void* { return g.GetGameContext()->GetEntityList(); }},
    {"level manager", [] { return static_cast<void*>(GameServices::GetLevelManager()); },
     [](CGame& g) -> void* { return g.GetGameContext()->GetLevelManager(); }},
    {"state factory", [] { return static_cast<void*>(GameServices::GetStateFactory()); },
     [](CGame& g) -> void* { return g.GetStateFactory(); }},
    {"state manager", [] { return static_cast<void*>(GameServices::GetStateManager()); },
     [](CGame& g) -> void* { return &g.GetStateFactory()->GetStateManager(); }},
    {"game data", [] { return static_cast<void*>(GameServices::GetGameData()); },
     [](CGame& g) -> void* { return g.GetGameData(); }},
    {"store", [] { return static_cast<void*>(GameServices::GetStore()); },
     [](CGame& g) -> void* { return g.GetGameData()->GetStore(); }},
    {"game UI", [] { return static_cast<void*>(GameServices::GetGameUI()); },
     [](CGame& g) -> void* { return g.GetGameUI(); }},
    {"HUD", [] { return static_cast<void*>(GameServices::GetGameHUD()); },
     [](CGame& g) -> void* { return g.GetGameUI()->GetHUD(); }},
};

// A game reachable through the accessor, and the timers' clock moved by hand.
class GameServicesTest : public CStoryFixture
{
protected:
    // Clock the timers read, starting at 100000; the timer tests set it to 1500 past this, which
    // is beyond the 1000 each wait is given.
    CTestClock m_clock{100000};
};

// Records the timers that complete.
class CCompletionSink : public IGameTimerSink
{
public:
    void OnTimerProgress(int, int, int) override {}
    // Ids are kept in the order they complete, so the test can check both which waits completed
    // and how many.
    void OnTimerComplete(int id) override { completed.push_back(id); }
    std::vector<int> completed;
};
}

TEST_F(GameServicesTest, EachServiceIsTheRunningGamesOwn)
{
    for (const stServiceCase& row : SERVICES)
    {
        EXPECT_NE(row.get(), nullptr) << row.name;
        // Same pointer, not just an equal object: the service must be the running game's own part.
        EXPECT_EQ(row.get(), row.expected(*m_game)) << row.name;
    }
    // No level is live before the story starts one.
    EXPECT_EQ(GameServices::GetCurrentLevel(), nullptr);
    EXPECT_EQ(GameServices::GetLiveStage(), nullptr);
    // Start level 5 falls in the second sector (levels 4-8) of the fixture's layout; Advance makes
    // it the current level.
    Levels().SetStartLevel(5);
    ASSERT_TRUE(Levels().Advance());
    ASSERT_EQ(Levels().GetCurrentLevel(), 5);
    EXPECT_EQ(GameServices::GetCurrentLevelNumber(), 5);
}

TEST_F(GameServicesTest, AfterTheGameIsGoneEveryServiceIsNull)
{
    Levels().SetStartLevel(5);
    ASSERT_TRUE(Levels().Advance());
    // Only the accessor's registration goes here; m_game still owns the game, so the nulls come
    // from the accessor and not from a deleted game.
    CGameAccessor::DestroyInstance();
    for (const stServiceCase& row : SERVICES)
        EXPECT_EQ(row.get(), nullptr) << row.name;
    EXPECT_EQ(GameServices::GetCurrentLevel(), nullptr);
    EXPECT_EQ(GameServices::GetLiveStage(), nullptr);
    // With no game, the level number reads as 0 rather than the 5 set above.
    EXPECT_EQ(GameServices::GetCurrentLevelNumber(), 0);
}

TEST_F(GameServicesTest, OnlyTheNewestOneShotWaitCompletes)
{
    // Gets the manager through GetInstance and runs one update at the clock's starting time before
    // any wait exists.
    CGameTimerManager::GetInstance()->Update(0);
    CCompletionSink sink;
    int id = -1;
    // StartTimer writes the new timer's id into the variable passed by reference.
    GameServices::StartTimer(id, &sink, 1000);
    const int first = id;
    // Started again through the same variable: the test expects only this second wait to be
    // reported, not the one held before.
    GameServices::StartTimer(id, &sink, 1000);
    ASSERT_NE(id, -1);
    m_clock.Set(100000 + 1500);
    CGameTimerManager::GetInstance()->Update(0);
    // A second update shows that the first wait does not complete late either.
    CGameTimerManager::GetInstance()->Update(0);
    // The first id is printed only to help read a failure.
    EXPECT_EQ(sink.completed, std::vector<int>({id})) << "the first wait was " << first;
}

TEST_F(GameServicesTest, AStoppedWaitNeverCompletes)
{
    CGameTimerManager::GetInstance()->Update(0);
    CCompletionSink sink;
    int id = -1;
    // Stopping with -1 held leaves the variable unchanged.
    GameServices::StopTimer(id);
    EXPECT_EQ(id, -1) << "nothing held, nothing stopped";
    GameServices::StartTimer(id, &sink, 1000);
    // Stopping puts the variable back to -1, so it no longer names a timer.
    GameServices::StopTimer(id);
    EXPECT_EQ(id, -1);
    m_clock.Set(100000 + 1500);
    CGameTimerManager::GetInstance()->Update(0);
    EXPECT_TRUE(sink.completed.empty());
}
