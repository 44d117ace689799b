/*
 * Tests CGoldPots. Load reads the gold price, the time quantity and each listed pot; it registers
 * each pot's mesh under its name and builds the pot's caches of gain and loss particles.
 * Collected-collect events then light a pot's particles in turn, and a cursor for each cache
 * records which particle was lit last. Arrivals fires events at pot 0 and records a cursor after
 * each, so the tests can follow how the cursors wrap around the cache. The fixture starts the
 * stage state before each test gives its settings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/CSceneMarshal.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/gameplay/CGoldPots.h"
#include "tests/Games/Wobbleton/gameplay/GameplayFixture.h"

using QuorrelGames::tagPOINT3D;

namespace
{
class GoldPotsTest : public CGameplayFixture
{
protected:
    void SetUp() override
    {
        CGameplayFixture::SetUp();
        StartLevel(GAME_STATE_STAGE);
    }

    // The cursors of pot 0 after each arrival of a collect of that type.
    std::vector<int> Arrivals(int type, int count, bool gain)
    {
        std::vector<int> cursors;
        for (int i = 0; i < count; ++i)
        {
            Events().FireCollectCollected(type, 5, 0);
            // Records the gain or the loss cursor, as gain asks. A type-2 arrival moves the loss
            // cursor and any other type the gain cursor.
            cursors.push_back(gain ? Pots().GetPot(0).gainCursor : Pots().GetPot(0).lossCursor);
        }
        return cursors;
    }
};

TEST_F(GoldPotsTest, ReadsThePriceOfTimeAndPlacesThePots)
{
    Settings("<GoldPots goldprice='20' timequantity='15000' pot1='a' pot2='b'/>"
             "<pot.a mesh='PotA' effectoffset='0,0.5,0'/><pot.b mesh='PotB'/>");
    ASSERT_TRUE(Pots().Load());
    EXPECT_EQ(Pots().GetGoldPrice(), 20);
    EXPECT_EQ(Pots().GetTimeQuantity(), 15000);
    ASSERT_EQ(Pots().GetPotCount(), 2);
    EXPECT_FLOAT_EQ(Pots().GetPot(0).effectOffset.y, 0.5f);
    EXPECT_FLOAT_EQ(Pots().GetPot(1).effectOffset.y, 0.0f);
    // -1 means no gain particle has been lit yet.
    EXPECT_EQ(Pots().GetPot(0).gainCursor, -1);
    IGameObject* found = nullptr;
    EXPECT_TRUE(CSceneMarshal().GetInterface()->FindObject(L"PotA", found)) << "registered under its mesh";

    Pots().Show(false);
    EXPECT_FALSE(found->IsVisible());
    Pots().Show(true);
    EXPECT_TRUE(found->IsVisible());

    // Release empties the pots and takes the mesh off the register.
    Pots().Release();
    EXPECT_EQ(Pots().GetPotCount(), 0);
    EXPECT_FALSE(CSceneMarshal().GetInterface()->FindObject(L"PotA", found));
}

TEST_F(GoldPotsTest, WithoutSettingsThereAreNoPotsAndTimeIsFree)
{
    ASSERT_TRUE(Pots().Load());
    EXPECT_EQ(Pots().GetGoldPrice(), 0);
    EXPECT_EQ(Pots().GetTimeQuantity(), 0);
    tagPOINT3D from(0, 0, 0), to(7, 7, 7);
    int index = 9;
    // A failed search leaves both outputs alone: to stays 7,7,7 and index stays 9.
    EXPECT_FALSE(Pots().FindNearestPot(&from, &to, &index));
    EXPECT_FLOAT_EQ(to.x, 7.0f);
    EXPECT_EQ(index, 9);
}

// Of two pots at the same distance, the one listed first gets the collect.
TEST_F(GoldPotsTest, FindsTheNearestPotAndTheFirstOfATie)
{
    Settings("<GoldPots pot1='a' pot2='b'/><pot.a mesh='PotA'/><pot.b mesh='PotB'/>");
    ASSERT_TRUE(Pots().Load());
    const struct
    {
        tagPOINT3D from;
        int pot;
        float x;
    } cases[] = {
        {tagPOINT3D(0, 1, 0), 0, -5.0f},   // a tie
        {tagPOINT3D(0, 9, 3), 0, -5.0f},   // a tie further away
        {tagPOINT3D(0.1f, 1, 0), 1, 5.0f}, // B is closer by a little
        {tagPOINT3D(-20, 0, 0), 0, -5.0f},
    };
    // Pot A stands at x -5 and pot B at 5, both at height 1. From x 0 the distances tie and A
    // wins; from x 0.1, B is nearer, 4.9 against 5.1.
    for (const auto& c : cases)
    {
        tagPOINT3D position;
        int index = -1;
        ASSERT_TRUE(Pots().FindNearestPot(&c.from, &position, &index));
        EXPECT_EQ(index, c.pot);
        EXPECT_FLOAT_EQ(position.x, c.x);
        EXPECT_FLOAT_EQ(position.y, 1.0f) << "the mesh's own position, without the burst's offset";
    }
}

// "particleCacheLimit" 3: four gains at pot 0 light its particles 0, 1, 2,
// then 0 again; a pot without loss particles shows no loss.
TEST_F(GoldPotsTest, BurstsAtThePotInTurn)
{
    Settings("<GoldPots particleCacheLimit='3' pot1='a' pot2='b'/>"
             "<pot.a mesh='PotA' attaingoldparticle='Gain' effectoffset='0,2,0'/>"
             "<pot.b mesh='PotB' attaingoldparticle='Gain' diminishgoldparticle='Loss'/>"
             "<particle.Gain rate='0'/><particle.Loss rate='0'/>");
    ASSERT_TRUE(Pots().Load());
    stPotPair& pot = Pots().GetPot(0);
    // The cache limit gives three gain particles; pot A names no loss particle, so it has none.
    ASSERT_EQ(pot.gainParticles.GetSize(), 3);
    EXPECT_EQ(pot.lossParticles.GetSize(), 0);
    tagPOINT3D burst;
    // The burst sits at the pot, x -5 and y 1, moved by the offset 0,2,0.
    pot.gainParticles[0].GetPosition(&burst);
    EXPECT_FLOAT_EQ(burst.x, -5.0f);
    EXPECT_FLOAT_EQ(burst.y, 3.0f) << "the pot's position and the offset";
    IGameObject* named = nullptr;
    // The cache's particles are registered by name and index, so Gain_2 exists.
    EXPECT_TRUE(CSceneMarshal().GetInterface()->FindObject(L"Gain_2", named));

    EXPECT_EQ(Arrivals(1, 4, true), std::vector<int>({0, 1, 2, 0}));
    EXPECT_EQ(Arrivals(3, 1, true), std::vector<int>({1})) << "every type but 2 is a gain";

    // Type 2 at pot A: its loss cursor stays -1 and its gain cursor stays at 1.
    EXPECT_EQ(Arrivals(2, 2, false), std::vector<int>({-1, -1}));
    EXPECT_EQ(pot.gainCursor, 1) << "a loss at a pot without loss particles changes nothing";

    // Pot B has loss particles, so a type-2 arrival lights its first one and leaves its gain
    // cursor at -1.
    Events().FireCollectCollected(2, 5, 1);
    EXPECT_EQ(Pots().GetPot(1).lossCursor, 0);
    EXPECT_EQ(Pots().GetPot(1).gainCursor, -1);
    // No such pot.
    Events().FireCollectCollected(1, 5, 2);
    Events().FireCollectCollected(1, 5, -1);
    // Arrivals at pot indices outside the two pots leave pot A's gain cursor where it was.
    EXPECT_EQ(pot.gainCursor, 1);
}

TEST_F(GoldPotsTest, APotWithoutAMeshFailsTheLoadAndHearsNoArrival)
{
    const std::vector<std::string> pots = {"<pot.a/>", "<pot.a mesh='NoSuchMesh'/>"};
    for (const std::string& pot : pots)
    {
        SCOPED_TRACE(pot);
        Settings("<GoldPots particleCacheLimit='2' pot1='a'/>" + pot);
        // A missing mesh key fails the load, as does a mesh name that finds nothing; the event
        // that follows must not move pot 0's gain cursor.
        EXPECT_FALSE(Pots().Load());
        Events().FireCollectCollected(1, 5, 0);
        EXPECT_EQ(Pots().GetPot(0).gainCursor, -1);
        // Released each round before the next settings are loaded.
        Pots().Release();
    }
}

// Two pots may not share a mesh description: each is registered under it.
TEST_F(GoldPotsTest, TwoPotsOfOneMeshDescriptionFailTheLoad)
{
    Settings("<GoldPots pot1='a' pot2='b'/><pot.a mesh='PotA'/><pot.b mesh='PotA'/>");
    EXPECT_FALSE(Pots().Load());
}
}
