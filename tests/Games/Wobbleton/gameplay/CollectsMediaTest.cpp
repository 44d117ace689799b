#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/CPackages.h"
#include "Games/Wobbleton/gameplay/CCollect.h"
#include "tests/Games/Wobbleton/gameplay/GameplayFixture.h"

// A program of its own: the settings store keeps the media folder of the
// first settings it reads, the game's own here.
namespace
{
class CollectsMediaTest : public CGameplayFixture
{
protected:
    void TearDown() override
    {
        CPackages().GetInterface()->ClearPackage(L"Stage");
        CGameplayFixture::TearDown();
    }
};

// The game's own settings with a level that uses its collects and pots as the
// settings file describes: every kind and pot can be made, and its sounds
// are listed and on disk.
TEST_F(CollectsMediaTest, TheGamesOwnCollectsAndPotsServeALevel)
{
    CPackages packages;
    ASSERT_TRUE(packages.GetInterface()->Load(L"Games/Wobbleton/Media/settings/settings.xml", true, nullptr));
    TestSupport::WriteFile(m_dir.File("level.xml"),
                           "<Level><CollectSystem UsingCollects='1' DropArea='-2,-2,2,2' DropHeight='8'/>"
                           "<CollectSpawner StartTimeDelay='1000' collectType1='gold' collectType2='cursed' "
                           "collectType3='skygold'/>"
                           "<RainCollectSpawner RainEnabled='1' StartTimeDelay='200' CollectSpawnDelay='100'/>"
                           "<CollectPool cacheLimit='5'/>"
                           "<CollectAnimator pathPoolCount='4' pathDuration='900' spinspeed='720' hopheight='3,2'/>"
                           "<GoldPots particleCacheLimit='3' goldprice='20' timequantity='15000' pot1='left' "
                           "pot2='right' pot3='back'/></Level>");
    ASSERT_TRUE(packages.GetInterface()->Load(m_dir.WideFile("level.xml").c_str(), true, L"Stage"));
    LoadStage();
    EXPECT_EQ(Pots().GetPotCount(), 3);
    EXPECT_EQ(Pots().GetGoldPrice(), 20);
    EXPECT_EQ(Pots().GetPot(0).gainParticles.GetSize(), 3);
    EXPECT_EQ(Pots().GetPot(0).lossParticles.GetSize(), 3);
    EXPECT_TRUE(System().HasCollectType(1));
    EXPECT_TRUE(System().HasCollectType(2));

    QuorrelGames::qeArray<QuorrelGames::qeString, const QuorrelGames::qeString&> sounds;
    ASSERT_TRUE(packages.GetNumberedStringList(L"Sounds", L"sound", sounds));
    std::set<std::string> listed;
    for (int i = 0; i < sounds.GetSize(); ++i)
        listed.insert(TestSupport::Narrow(sounds[i]).substr(0, TestSupport::Narrow(sounds[i]).find(',')));
    for (const wchar_t* kind : {L"collect.GoldCoin", L"collect.CursedCoin", L"collect.SkyCoin"})
        for (const wchar_t* key : {L"soundclicked", L"soundcollided", L"soundcollected"})
        {
            QuorrelGames::qeString sound;
            if (!packages.GetString(kind, key, sound))
                continue;
            const std::string name = TestSupport::Narrow(sound);
            EXPECT_EQ(listed.count(name), 1u) << name;
            EXPECT_TRUE(TestSupport::FileExists("Games/Wobbleton/Media/sounds/" + name + ".ogg")) << name;
        }

    // A gold coin, clicked where it fell, reaches the nearest pot.
    m_counter.count = 1;
    ASSERT_TRUE(System().DropCollect(L"GoldCoin", 1));
    Run(3000);
    CCollect* coin = Collect(0);
    ASSERT_TRUE(coin->IsActive());
    EXPECT_NEAR(PositionOf(coin).y, 0.25f, 1e-4f) << "at rest on the ground";
    Click(coin);
    Run(1000);
    EXPECT_EQ(m_events.Count("Collected(1,5,"), 1);
    EXPECT_EQ(System().GetCollectCount(), 0);
}
}
