// Durations, positions and offsets from the media have bounds: a value past
// them, in either of the settings' readings, is refused with a level error
// that names the file, the section, the key and the value, and what reads it
// does not load; a value at the bound loads.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/gameplay/CMediaBounds.h"
#include "tests/Games/Wobbleton/gameplay/GameplayFixture.h"

namespace
{
// The largest accepted duration and one past it, written as text in settings values.
const std::string MAX_DURATION = std::to_string(CMediaBounds::MAX_DURATION_MS);
const std::string PAST_DURATION = std::to_string(CMediaBounds::MAX_DURATION_MS + 1);
const std::string MAX_COORDINATE = std::to_string(static_cast<int>(CMediaBounds::MAX_COORDINATE));
// The corner at the coordinate bound on x, its negative on y and 0 on z.
const std::string FARTHEST = MAX_COORDINATE + ",-" + MAX_COORDINATE + ",0";

class CMediaBoundsTest : public CGameplayFixture
{
protected:
    // The check's answer and what it wrote on standard error.
    bool Check(bool (*check)(const wchar_t*, const wchar_t*), const wchar_t* key, std::string& message)
    {
        testing::internal::CaptureStderr();
        const bool within = check(L"Timing", key);
        message = testing::internal::GetCapturedStderr();
        return within;
    }
};

struct stValueCase
{
    const char* value;
    bool within;
};

// Lets gtest print a case as its quoted value in traces.
void PrintTo(const stValueCase& c, std::ostream* out) { *out << "\"" << c.value << "\""; }

TEST_F(CMediaBoundsTest, ADurationIsFromNoneToAnHourInBothReadings)
{
    // A value must be within bounds both when read as a real number and when read as a whole
    // number. Empty and non-numeric text pass, and so does a list as long as every item is within
    // bounds.
    const stValueCase cases[] = {
        {"0", true},
        {"1500", true},
        {"1000.5", true},
        {"", true},
        {"soon", true},
        {MAX_DURATION.c_str(), true},
        {"500,3500,6500", true},
        {PAST_DURATION.c_str(), false},
        {"-1", false},
        {"2147483647", false},
        {"-2147483648", false},
        {"1e40", false},       // the whole-number reading is 1 ms
        {"5000000e-3", false}, // the real reading is 5 s, the whole-number one 5000 s
        {"0x7fffffff", false}, // the whole-number reading is 0
        {"nan", false},
        {"inf", false},
        {"500,3500,3600001", false},
    };
    for (const stValueCase& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c));
        // Each case rewrites the Timing section with only the wait key.
        Settings(std::string("<Timing wait='") + c.value + "'/>");
        std::string message;
        EXPECT_EQ(Check(&CMediaBounds::CheckDuration, L"wait", message), c.within);
        if (c.within)
        {
            EXPECT_EQ(message, "");
            continue;
        }
        // A refusal names the file, the section, the key, the value and the allowed range.
        EXPECT_NE(message.find("settings.xml, section \"Timing\", key \"wait\": \"" + std::string(c.value) +
                               "\" is past the bounds of a duration, 0 to " + MAX_DURATION + " ms"),
                  std::string::npos)
            << message;
    }
    std::string message;
    EXPECT_TRUE(Check(&CMediaBounds::CheckDuration, L"never", message)) << "a missing value has nothing to check";
}

TEST_F(CMediaBoundsTest, APositionLiesWithinTenThousandOnEachAxis)
{
    // A position may have fewer than three components, and each one present must lie within the
    // coordinate bound, whatever its sign.
    const stValueCase cases[] = {
        {"0,0,0", true},       {"-2.5,4", true},          {FARTHEST.c_str(), true}, {"10000.01,0,0", false},
        {"0,-10001,0", false}, {"1e40,1e40,1e40", false}, {"0,0,nan", false},       {"-inf,0,0", false},
    };
    for (const stValueCase& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c));
        Settings(std::string("<Timing at='") + c.value + "'/>");
        std::string message;
        EXPECT_EQ(Check(&CMediaBounds::CheckPosition, L"at", message), c.within);
        if (!c.within)
        {
            EXPECT_NE(message.find("section \"Timing\", key \"at\": \"" + std::string(c.value) +
                                   "\" is past the bounds of a position, -" + MAX_COORDINATE + " to " + MAX_COORDINATE +
                                   " on each axis"),
                      std::string::npos)
                << message;
        }
    }
}

// The numbered keys up to the first missing one; the first past the bounds
// is the one named.
TEST_F(CMediaBoundsTest, NumberedPositionsAreCheckedUpToTheFirstMissingOne)
{
    // Point3 is missing, so checking stops there and Point4's out-of-bound value is never seen.
    Settings("<Timing Point1='0,0' Point2='1,1' Point4='1e40,0'/>");
    std::string message;
    EXPECT_TRUE(Check(&CMediaBounds::CheckPositions, L"Point", message)) << message;
    Settings("<Timing Point1='0,0' Point2='20000,1' Point3='1e40,0'/>");
    // Point2 and Point3 are both past the bounds, but only the first, Point2, is named.
    EXPECT_FALSE(Check(&CMediaBounds::CheckPositions, L"Point", message));
    EXPECT_NE(message.find("key \"Point2\": \"20000,1\""), std::string::npos) << message;
}

TEST_F(CMediaBoundsTest, ARouteHasItsPointsAndItsDurationChecked)
{
    const struct
    {
        const char* route;
        const char* key; // the key named, or null when the route is within its bounds
    } cases[] = {
        {"start='0,0,0' end='160,90,0' control1='5,5,0' duration='3000'", nullptr},
        {"start='0,0,0' end='0,0,0' duration='3600001'", "duration"},
        {"start='0,0,0' end='0,1e40,0' duration='3000'", "end"},
        {"start='nan,0,0' end='0,0,0'", "start"},
        {"start='0,0,0' end='0,0,0' control2='0,0,-20000'", "control2"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.route);
        // The route named "way" is read from the section "route.way".
        Settings(std::string("<route.way ") + c.route + "/>");
        testing::internal::CaptureStderr();
        const bool within = CMediaBounds::CheckRoute(L"way");
        const std::string message = testing::internal::GetCapturedStderr();
        // A case is expected to pass exactly when it names no key.
        EXPECT_EQ(within, c.key == nullptr);
        if (c.key)
        {
            EXPECT_NE(message.find(std::string("section \"route.way\", key \"") + c.key + "\""), std::string::npos)
                << message;
        }
    }
}

// What reads a level's collects and pots: each value past its bound is
// refused by the part that reads it, which then does not load.
struct stReaderCase
{
    const char* section;
    const char* key;
    const char* value;
    // Loads the part under test on the fixture and reports whether it loaded.
    bool (*load)(CGameplayFixture& fixture);
};

// A level with collects of one kind, and one with a gold pot.
const std::string COLLECTS = "<CollectSystem UsingCollects='1' DropArea='-1,-1,1,1' DropHeight='5'/>"
                             "<CollectSpawner StartTimeDelay='1000' collectType1='gold'/>"
                             "<collectType.gold collect='Coin' type='1' maxActive='2' spawndelaytime='100'/>"
                             "<collect.Coin mesh='Coin' value='1' lifespan='5000'/><CollectPool cacheLimit='2'/>"
                             "<CollectAnimator pathPoolCount='2' pathDuration='500'/>";
// One pot description for GoldPots to read.
const std::string POTS = "<GoldPots pot1='a'/><pot.a mesh='PotA'/>";

// The sections with the element's key set to value, in place of any value it had.
std::string With(std::string sections, const std::string& element, const std::string& key, const std::string& value)
{
    // The key is replaced only if it appears between the element's opening and its "/>"; otherwise
    // it is inserted just before "/>". For example, With("<A x='1'/>", "A", "x", "2") finds " x='"
    // at 2, so the value starts at 2 + 1 + 3 = 6 and "1" becomes "2".
    const size_t open = sections.find("<" + element + " ");
    const size_t close = sections.find("/>", open);
    const size_t at = sections.find(" " + key + "='", open);
    if (at != std::string::npos && at < close)
    {
        const size_t from = at + key.size() + 3;
        sections.replace(from, sections.find('\'', from) - from, value);
    }
    else
        sections.insert(close, " " + key + "='" + value + "'");
    return sections;
}

// Parameterised over the reader cases, and using the bounds fixture's settings and helpers.
class CMediaReaderTest : public CMediaBoundsTest, public testing::WithParamInterface<stReaderCase>
{
public:
    static bool LoadCollects(CGameplayFixture& fixture)
    {
        // The cast holds because the fixture passed in is always this test itself; a stage level
        // is started and its collect system loaded.
        return static_cast<CMediaReaderTest&>(fixture).StartLevel(GAME_STATE_STAGE)->GetCollectSystem()->Load(nullptr);
    }

    static bool LoadPots(CGameplayFixture& fixture)
    {
        return static_cast<CMediaReaderTest&>(fixture).StartLevel(GAME_STATE_STAGE)->GetGoldPots()->Load();
    }
};

void PrintTo(const stReaderCase& c, std::ostream* out) { *out << c.section << "/" << c.key << "=" << c.value; }

// Some keys, such as collect.Coin's pathDuration, are not in the base sections, so With inserts
// them.
const stReaderCase READER_CASES[] = {
    {"CollectSystem", "DropArea", "1e30,0,2,2", &CMediaReaderTest::LoadCollects},
    {"CollectSystem", "DropHeight", "10001", &CMediaReaderTest::LoadCollects},
    {"collect.Coin", "lifespan", "2147483647", &CMediaReaderTest::LoadCollects},
    {"collect.Coin", "pathDuration", "1e40", &CMediaReaderTest::LoadCollects},
    {"collect.Coin", "stopheight", "-1e40", &CMediaReaderTest::LoadCollects},
    {"collect.Coin", "groundcollisionoffset", "nan", &CMediaReaderTest::LoadCollects},
    {"CollectAnimator", "pathDuration", "-500", &CMediaReaderTest::LoadCollects},
    {"CollectAnimator", "hopheight", "2,1e40", &CMediaReaderTest::LoadCollects},
    {"CollectSpawner", "StartTimeDelay", "3600001", &CMediaReaderTest::LoadCollects},
    {"collectType.gold", "spawndelaytime", "1e40", &CMediaReaderTest::LoadCollects},
    {"RainCollectSpawner", "CollectSpawnDelay", "-1", &CMediaReaderTest::LoadCollects},
    {"RainCollectSpawner", "StartTimeDelay", "99999999", &CMediaReaderTest::LoadCollects},
    {"GoldPots", "timequantity", "2147483647", &CMediaReaderTest::LoadPots},
    {"pot.a", "effectoffset", "0,1e40,0", &CMediaReaderTest::LoadPots},
};

TEST_P(CMediaReaderTest, AValuePastItsBoundIsRefusedByWhatReadsIt)
{
    const stReaderCase& c = GetParam();
    // The rain spawner is added only here, so that its keys exist to be pushed past their bounds.
    const std::string rain = "<RainCollectSpawner RainEnabled='1' StartTimeDelay='200' CollectSpawnDelay='100'/>";
    Settings(With(COLLECTS + rain + POTS, c.section, c.key, c.value));
    testing::internal::CaptureStderr();
    const bool loaded = c.load(*this);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(loaded);
    EXPECT_NE(message.find(std::string("settings.xml, section \"") + c.section + "\", key \"" + c.key + "\": \"" +
                           c.value + "\" is past the bounds of a"),
              std::string::npos)
        << message;
}

INSTANTIATE_TEST_SUITE_P(Readers, CMediaReaderTest, testing::ValuesIn(READER_CASES),
                         [](const testing::TestParamInfo<stReaderCase>& info)
                         {
                             // Non-alphanumeric characters become underscores, so "collect.Coin"
                             // with "lifespan" gives "collect_Coin_lifespan".
                             std::string name = std::string(info.param.section) + "_" + info.param.key;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// The same parts load with every value at its bound.
TEST_F(CMediaBoundsTest, ValuesAtTheirBoundsLoad)
{
    // Every value is set to its bound at once, so a single load shows that all of them are
    // accepted together.
    std::string sections = COLLECTS + POTS;
    for (const auto& at : std::vector<std::vector<std::string>>{
             {"CollectSystem", "DropArea", "-" + MAX_COORDINATE + ",-1," + MAX_COORDINATE + ",1"},
             {"CollectSystem", "DropHeight", MAX_COORDINATE},
             {"collect.Coin", "lifespan", MAX_DURATION},
             {"collect.Coin", "pathDuration", MAX_DURATION},
             {"collect.Coin", "stopheight", "-" + MAX_COORDINATE},
             {"CollectAnimator", "pathDuration", MAX_DURATION},
             {"CollectAnimator", "hopheight", MAX_COORDINATE + ",0"},
             {"CollectSpawner", "StartTimeDelay", MAX_DURATION},
             {"collectType.gold", "spawndelaytime", MAX_DURATION},
             {"GoldPots", "timequantity", MAX_DURATION},
             {"pot.a", "effectoffset", FARTHEST},
         })
        sections = With(sections, at[0], at[1], at[2]);
    Settings(sections);
    testing::internal::CaptureStderr();
    CTestLevel* level = StartLevel(GAME_STATE_STAGE);
    EXPECT_TRUE(level->GetCollectSystem()->Load(nullptr));
    EXPECT_TRUE(level->GetGoldPots()->Load());
    // At the bound nothing is refused, so neither load prints anything.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}
}
