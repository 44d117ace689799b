// Counts in the media that size what a level makes at load: each has a bound,
// and a value past it is refused with a level error that names the file, the
// section and the key, before anything is made; a value at it loads.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/gameplay/CCollectAnimator.h"
#include "Games/Wobbleton/gameplay/CCollectPool.h"
#include "Games/Wobbleton/gameplay/CGoldPots.h"
#include "Games/Wobbleton/gameplay/stBlockLayout.h"
#include "Games/Wobbleton/screens/CCrazyGrid.h"
#include "Games/Wobbleton/screens/CPygmyController.h"
#include "tests/Games/Wobbleton/gameplay/GameplayFixture.h"

namespace
{
// A level that uses collects of one kind, with the given counts.
std::string Collects(const std::string& cacheLimit, const std::string& pathPoolCount)
{
    // Only the two counts under test change between rows; the other sections set up one collect
    // type, gold, that names the Coin collect. The counts are passed as text, so a row can give
    // INT_MAX (2147483647) as it would be written in a file.
    return "<CollectSystem UsingCollects='1' DropArea='-1,-1,1,1' DropHeight='5'/>"
           "<CollectSpawner StartTimeDelay='1000' collectType1='gold'/>"
           "<collectType.gold collect='Coin' type='1' maxActive='2' spawndelaytime='100'/>"
           "<collect.Coin mesh='Coin' value='1' lifespan='5000'/>"
           "<CollectPool cacheLimit='" +
           cacheLimit + "'/><CollectAnimator pathPoolCount='" + pathPoolCount + "' pathDuration='500'/>";
}

// Each loader returns bool and takes no arguments, so it fits the member pointer `load` that a
// table row uses to choose it.
class MediaCountsTest : public CGameplayFixture
{
public:
    // Each loads what reads one count, as a level loads it; true when it loaded.
    bool LoadCollects() { return StartLevel(GAME_STATE_STAGE)->GetCollectSystem()->Load(nullptr); }

    // The pots load; what a refused limit leaves is a pot without bursts.
    bool LoadPotBursts()
    {
        CGoldPots& pots = *StartLevel(GAME_STATE_STAGE)->GetGoldPots();
        // The count of 1 matches the single pot1='a' in the settings. A load that succeeds but
        // leaves the pot with no gainParticles also reads as false.
        return pots.Load() && pots.GetPotCount() == 1 && pots.GetPot(0).gainParticles.GetSize() > 0;
    }

    bool LoadBoard()
    {
        // The board layout is loaded on its own from the BlockArrangement section, with no level
        // started.
        stBlockLayout layout;
        return layout.Load(L"BlockArrangement");
    }

    bool LoadPygmies()
    {
        CCrazyGrid grid;
        // The pygmy type comes from the CrazyCollects section, here Chanter. Init reads
        // maxCharacters from pygmy.Chanter against a bare grid.
        CPygmyController pygmies;
        return pygmies.Init(&grid);
    }
};

// One refused count. `file` and `value` only name the row. `section` and `key` are the words the
// error must quote, `settings` is the sections written for the load, and `load` is the loader that
// reads them.
struct stCountCase
{
    const char* file;
    const char* section;
    const char* key;
    const char* value;
    std::string settings;
    bool (MediaCountsTest::*load)();
};

// Each count appears in two rows: once at INT_MAX, and once at a small value the row expects to be
// refused. For numblocks that small value is 76, one more than the 5*3*5 = 75 cells of the grid.
const stCountCase CASES[] = {
    {"level", "CollectPool", "cacheLimit", "2147483647", Collects("2147483647", "4"), &MediaCountsTest::LoadCollects},
    {"level", "CollectPool", "cacheLimit", "65", Collects("65", "4"), &MediaCountsTest::LoadCollects},
    {"level", "CollectAnimator", "pathPoolCount", "2147483647", Collects("5", "2147483647"),
     &MediaCountsTest::LoadCollects},
    {"level", "CollectAnimator", "pathPoolCount", "65", Collects("5", "65"), &MediaCountsTest::LoadCollects},
    {"level", "GoldPots", "particleCacheLimit", "2147483647",
     "<GoldPots particleCacheLimit='2147483647' pot1='a'/><pot.a mesh='PotA' attaingoldparticle='Burst'/>"
     "<particle.Burst rate='0'/>",
     &MediaCountsTest::LoadPotBursts},
    {"level", "GoldPots", "particleCacheLimit", "33",
     "<GoldPots particleCacheLimit='33' pot1='a'/><pot.a mesh='PotA' attaingoldparticle='Burst'/>"
     "<particle.Burst rate='0'/>",
     &MediaCountsTest::LoadPotBursts},
    {"level", "BlockArrangement", "numblocks", "2147483647",
     "<BlockArrangement gridsize='5,3,5' blocksize='2' numblocks='2147483647' blockname='Block'/>",
     &MediaCountsTest::LoadBoard},
    {"level", "BlockArrangement", "numblocks", "76",
     "<BlockArrangement gridsize='5,3,5' blocksize='2' numblocks='76' blockname='Block'/>",
     &MediaCountsTest::LoadBoard},
    {"mini-game", "pygmy.Chanter", "maxCharacters", "2147483647",
     "<CrazyCollects pygmy='Chanter'/><pygmy.Chanter mesh='Coin' maxCharacters='2147483647'/>",
     &MediaCountsTest::LoadPygmies},
    {"mini-game", "pygmy.Chanter", "maxCharacters", "33",
     "<CrazyCollects pygmy='Chanter'/><pygmy.Chanter mesh='Coin' maxCharacters='33'/>", &MediaCountsTest::LoadPygmies},
};

class MediaCountTest : public MediaCountsTest, public testing::WithParamInterface<stCountCase>
{
};

TEST_P(MediaCountTest, ACountPastItsBoundIsRefusedNamingFileSectionAndKey)
{
    const stCountCase& c = GetParam();
    Settings(c.settings);
    // Only the load runs while stderr is captured, so the message holds only what the load
    // reported.
    testing::internal::CaptureStderr();
    const bool loaded = (this->*c.load)();
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(loaded);
    EXPECT_NE(message.find("settings.xml"), std::string::npos) << message;
    // The section and key must both appear in double quotes, as in section "CollectPool" and key
    // "cacheLimit". A bare mention of either name elsewhere in the message does not pass.
    EXPECT_NE(message.find(std::string("section \"") + c.section + "\""), std::string::npos) << message;
    EXPECT_NE(message.find(std::string("key \"") + c.key + "\""), std::string::npos) << message;
}

// Because it sits in the same namespace as stCountCase, gtest finds this printer through
// argument-dependent lookup and uses it in failure output. An example of its output is "level
// file, CollectPool/cacheLimit=65".
void PrintTo(const stCountCase& c, std::ostream* out)
{
    *out << c.file << " file, " << c.section << "/" << c.key << "=" << c.value;
}

std::string RowName(const testing::TestParamInfo<stCountCase>& info)
{
    // Each test is named key_value, such as cacheLimit_65 or numblocks_2147483647. No two rows
    // share a key and a value, so the names stay unique.
    return std::string(info.param.key) + "_" + info.param.value;
}

INSTANTIATE_TEST_SUITE_P(Counts, MediaCountTest, testing::ValuesIn(CASES), RowName);

// Each count at its bound, and a board with a block in every cell.
struct stBoundCase
{
    const char* key;
    int value;
    std::string settings;
    bool (MediaCountsTest::*load)();
};

std::string PotBursts(int particleCacheLimit)
{
    // These are the same pot sections as the refused rows, with the limit formatted from a number.
    return "<GoldPots particleCacheLimit='" + std::to_string(particleCacheLimit) +
           "' pot1='a'/><pot.a mesh='PotA' attaingoldparticle='Burst'/><particle.Burst rate='0'/>";
}

// Each count sits exactly at its bound. numblocks is 75, which fills all 5*3*5 cells. Unlike the
// refused row, the maxCharacters row gives generic='1' and a mesh section with a file and two
// animations.
const stBoundCase BOUND_CASES[] = {
    {"cacheLimit", CCollectPool::MAX_CACHE_LIMIT, Collects(std::to_string(CCollectPool::MAX_CACHE_LIMIT), "4"),
     &MediaCountsTest::LoadCollects},
    {"pathPoolCount", CCollectAnimator::MAX_PATH_COUNT, Collects("5", std::to_string(CCollectAnimator::MAX_PATH_COUNT)),
     &MediaCountsTest::LoadCollects},
    {"particleCacheLimit", CGoldPots::MAX_PARTICLE_CACHE_LIMIT, PotBursts(CGoldPots::MAX_PARTICLE_CACHE_LIMIT),
     &MediaCountsTest::LoadPotBursts},
    {"numblocks", 5 * 3 * 5,
     "<BlockArrangement gridsize='5,3,5' blocksize='2' numblocks='" + std::to_string(5 * 3 * 5) +
         "' blockname='Block'/>",
     &MediaCountsTest::LoadBoard},
    {"maxCharacters", CPygmyController::MAX_CHARACTERS,
     "<CrazyCollects pygmy='Chanter'/><pygmy.Chanter mesh='Chanter' generic='1' maxCharacters='" +
         std::to_string(CPygmyController::MAX_CHARACTERS) +
         "'/><mesh.Chanter mesh='Pygmy.mesh' animation1='Chant,1,0,1' animation2='Walk,1,0,1'/>",
     &MediaCountsTest::LoadPygmies},
};

class MediaBoundTest : public MediaCountsTest, public testing::WithParamInterface<stBoundCase>
{
};

TEST_P(MediaBoundTest, ACountAtItsBoundLoads)
{
    const stBoundCase& c = GetParam();
    Settings(c.settings);
    testing::internal::CaptureStderr();
    // Stderr is captured around the load alone, as in the refusal test.
    const bool loaded = (this->*c.load)();
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(loaded);
    // Any warning at all at the bound fails the row, not only an error.
    EXPECT_EQ(message, "");
}

void PrintTo(const stBoundCase& c, std::ostream* out) { *out << c.key << "=" << c.value; }

std::string BoundRowName(const testing::TestParamInfo<stBoundCase>& info)
{
    // Rows are named like numblocks_75, using the bound as a number.
    return std::string(info.param.key) + "_" + std::to_string(info.param.value);
}

INSTANTIATE_TEST_SUITE_P(Bounds, MediaBoundTest, testing::ValuesIn(BOUND_CASES), BoundRowName);
}
