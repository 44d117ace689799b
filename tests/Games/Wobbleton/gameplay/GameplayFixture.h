#pragma once
// The collects and gold pots of a level against a tree of their own: the real
// renderer (scenes, mesh nodes, extents), the real settings store with the
// sections the test writes, the run tree's object libraries, and the
// recording object manager and sound module, so that the sounds played are in
// the call log. A game with a stage and a mini-game of the test's own is
// reached through the accessor; the tick count is the test's and the random
// draws repeat.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Games/Wobbleton/core/CGame.h"
#include "Games/Wobbleton/core/CGameLevel.h"
#include "Games/Wobbleton/core/ICollectsEventsSink.h"
#include "Games/Wobbleton/gameplay/CStage.h"
#include "Games/Wobbleton/gameplay/ICollectCounter.h"
#include "Games/Wobbleton/gameplay/ICollisionObjectSet.h"
#include "platform/base/Windows/TickCount.h"
#include "tests/support/TestSupport.h"

// A stage or mini-game that only carries a level part; the stage's board is
// a grid of the given size with block size 2, without blocks.
class CTestLevel : public CStage
{
public:
    explicit CTestLevel(const wchar_t* stateName) : CStage(stateName) { SetBoardSize(gridSize); }

    bool Load() override { return true; }
    void Release() override
    {
        GetGoldPots()->Release();
        GetCollectSystem()->Release();
    }

    // The board's cells, placed as a board definition of that size places them.
    void SetBoardSize(const QuorrelGames::tagPOINT3D& size);
    bool GetSlotPosition(int slot, QuorrelGames::tagPOINT3D* out);

    QuorrelGames::tagPOINT3D gridSize = QuorrelGames::tagPOINT3D(6.0f, 3.0f, 5.0f);
};

// The HUD's collect counter as the collect system sees it.
class CTestCounter : public ICollectCounter
{
public:
    void Show(bool show) override { shown.push_back(show); }
    int GetCount() override { return count; }

    int count = 0;
    std::vector<bool> shown;
};

// Writes the collect events as "Dropped(type,lifespan)", "Collected(type,value,pot)",
// "Expired(type)" and "Collided(type)".
class CCollectEvents : public ICollectsEventsSink
{
public:
    void OnCollectDropped(int type, int lifespan) override;
    void OnCollectCollected(int type, int value, int pot) override;
    void OnCollectReserved(int value) override;
    void OnCollectExpired(int type) override;
    void OnCollectCollided(int type) override;

    // The events so far, forgotten here.
    std::vector<std::string> Take();
    // How many of the events so far begin with prefix.
    int Count(const std::string& prefix) const;

    std::vector<std::string> events;
};

// A flat platform: a collect whose bottom is at or below its top, inside its
// square, lands on it.
class CTestPlatform : public ICollisionObjectSet
{
public:
    bool Collide(const QuorrelGames::tagPOINT3D* extent, const QuorrelGames::tagPOINT3D* position, float* top,
                 CCollect* collect) override;

    float height = 0.5f;
    float halfWidth = 1.0f; // about the origin, in x and z
    bool always = false;    // every test is a hit
    int calls = 0;
    CCollect* lastCollect = nullptr;
    QuorrelGames::tagPOINT3D lastExtent;
    QuorrelGames::tagPOINT3D lastPosition;
};

class CGameplayFixture : public testing::Test
{
protected:
    // The frame of the tests, in ms.
    static const int FRAME_MS = 20;
    // Mesh descriptions every test has: "Coin" (0.5 high) and the pots
    // "PotA" at (-5, 1, 0) and "PotB" at (5, 1, 0).
    static const char* const MESHES;

    void SetUp() override;
    void TearDown() override;

    // Replaces the settings with the common meshes and the given sections.
    void Settings(const std::string& sections);
    // Makes a live state of that id the current level.
    CTestLevel* StartLevel(int id);
    // Loads the collect system (on the given ground) and the gold pots of a
    // new stage.
    CTestLevel* LoadStage(ICollisionObjectSet* ground = nullptr);

    // One frame as the game runs it: the object manager's objects, the
    // timers, then the level's collects; the clock moves on first.
    void Frame();
    void Frames(int count);
    // Frames until the time has passed.
    void Run(int ms);

    // The sounds played since the last look.
    std::vector<std::string> TakeSounds();
    // The collect of the level's active list.
    CCollect* Collect(int index);
    QuorrelGames::tagPOINT3D PositionOf(CCollect* collect);
    // The player's click on a collect, as the player input reports it.
    void Click(CCollect* collect);

    CCollectSystem& System() { return *m_level->GetCollectSystem(); }
    CGoldPots& Pots() { return *m_level->GetGoldPots(); }
    CGameEvents& Events() { return *m_game->GetGameContext()->GetEvents(); }

    TestSupport::CTempDir m_dir;
    std::unique_ptr<CTestClock> m_clock;
    std::unique_ptr<CGame> m_game;
    CTestLevel* m_level = nullptr;
    CTestCounter m_counter;
    CCollectEvents m_events;
};
