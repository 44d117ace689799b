// A mini-game or a scene that cannot be shown: the player is told, in one
// message, which file (and which section and key) is at fault, and is back on
// the world map, from where the next try starts.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>

#include "Games/Wobbleton/core/CGameStateFactory.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/screens/CAirBalloonPieces.h"
#include "platform/base/Utils/LoadFailure.h"
#include "platform/base/Utils/RunStatus.h"
#include "platform/base/Windows/MessageBox.h"
#include "tests/Games/Wobbleton/core/CCountingScreen.h"
#include "tests/Games/Wobbleton/screens/IntervalFixture.h"

namespace
{
// The first air-balloon game: its goal, its panel and collects that drop,
// each part a section that a row may leave out or spoil.
const char* const GAME = "<AirBalloonPieces itemgoal='3' collecttype='1'/>\n";
const char* const COLLECT_SYSTEM = "<CollectSystem UsingCollects='1' DropArea='-4,-3,4,3' DropHeight='0'/>\n";
// Four linked sections: the spawner names collect type 'crumb', collectType.crumb names collect
// 'Crumb', collect.Crumb names mesh 'TestCrumb', and mesh.TestCrumb names the mesh file.
// SpawnerWithout drops one link so that the link before it names nothing.
const char* const SPAWNER = "<CollectSpawner collectType1='crumb'/>\n"
                            "<collectType.crumb collect='Crumb' type='1' maxActive='4' spawndelaytime='100000'/>\n"
                            "<collect.Crumb mesh='TestCrumb' lifespan='100000' fallspeed='0' gravity='0'/>\n"
                            "<mesh.TestCrumb mesh='GoldCoin.mesh' querymask='4'/>\n";
// The rows "pool of none" and "pool below none" put cacheLimit 0 and -1 in place of this section's
// 2.
const char* const POOL = "<CollectPool cacheLimit='2'/>\n";
const char* const ANIMATOR = "<CollectAnimator pathPoolCount='2' pathDuration='500'/>\n";

// One row of the parameterised test: a package to write and the part of the message expected right
// after the package's path.
struct stDamage
{
    // The row's test name; INSTANTIATE_TEST_SUITE_P turns each character that is not alphanumeric
    // into '_'.
    const char* name;
    // The package's text; null for no package at all.
    const char* package;
    // What the message names after the package's path.
    const char* names;
    // The reason is a section's, which the level's author reads on
    // standard error too.
    bool toAuthor;
};

// googletest prints a parameter through this overload, so a failing row is reported by its name
// and not by the struct's bytes.
void PrintTo(const stDamage& damage, std::ostream* out) { *out << damage.name; }

// The game's panel: its backgrounds, texts and buttons.
std::string Panel()
{
    // The first widget made is "airballoonfirst_entry_background", which is the name the "panel
    // left out" row expects the message to report.
    std::string widgets;
    for (const char* image : {"_entry_background", "_exit_background"})
        widgets += Widget("image", std::string("airballoonfirst") + image, 100, 100, 600, 300);
    for (const char* text : {"_entry_heading_text", "_entry_description1_text", "_entry_description2_text",
                             "_entry_description3_text", "_exit_heading_text", "_exit_description1_text"})
        widgets += Widget("text", std::string("airballoonfirst") + text, 0, 0);
    widgets +=
        Widget("image", "airballoonpieces_itemicon", 0, 0) + Widget("text", "airballoonpieces_itemcounter", 0, 0);
    // All three buttons share one 100x40 rectangle at 100,500.
    for (const char* button : {"start", "mainmenu", "nextlevel"})
        widgets += Widget("button", std::string("airballoonpieces_") + button + "_button", 100, 500, 100, 40);
    return widgets;
}

// With every default, the package is whole; each damaged package overrides one part. Passing ""
// for a part drops that section, and `more` adds sections the whole package lacks.
std::string Whole(const std::string& pool = POOL, const std::string& animator = ANIMATOR,
                  const std::string& spawner = SPAWNER, const std::string& more = "",
                  const std::string& panel = Panel())
{
    // The order of the sections is: game, panel, collect system, spawner, pool, animator, then the
    // extra sections, all under one Settings root.
    return "<Settings>\n" + std::string(GAME) + panel + COLLECT_SYSTEM + spawner + pool + animator + more +
           "</Settings>\n";
}

// The spawner's sections without the one that starts with what.
std::string SpawnerWithout(const std::string& what)
{
    // SpawnerWithout needs `what` to begin a line of SPAWNER, so that it finds the line to remove.
    std::string spawner = SPAWNER;
    const size_t at = spawner.find(what);
    // Erases from the match through its newline. For "<mesh.TestCrumb", `at` is the start of the
    // fourth line, and find('\n', at) + 1 - at is that line's length with its newline, so the
    // whole line goes.
    return spawner.erase(at, spawner.find('\n', at) + 1 - at);
}

// WHOLE is also written back at the end of each test, so that the second try loads.
const std::string WHOLE = Whole();
// The first half of the text, which leaves the XML unclosed. Its row checks only ": " after the
// path, not the parser's own reason.
const std::string CUT = WHOLE.substr(0, WHOLE.size() / 2);
// The spawner argument is a lone collectType line, so there is no CollectSpawner section and the
// missing key is collectType1.
const std::string NO_SPAWNER = Whole(POOL, ANIMATOR, "<collectType.crumb collect='Crumb' type='1'/>\n");
const std::string POOL_OF_NONE = Whole("<CollectPool cacheLimit='0'/>\n");
const std::string POOL_BELOW_NONE = Whole("<CollectPool cacheLimit='-1'/>\n");
// No CollectPool section at all is reported like cacheLimit 0: "0 collects".
const std::string NO_POOL = Whole("");
const std::string ROUTES_BELOW_NONE = Whole(POOL, "<CollectAnimator pathPoolCount='-1'/>\n");
const std::string POT_OF_NOTHING = Whole(POOL, ANIMATOR, SPAWNER, "<GoldPots pot1='-1'/>\n");
const std::string NO_COLLECT = Whole(POOL, ANIMATOR, SpawnerWithout("<collect.Crumb"));
const std::string NO_MESH = Whole(POOL, ANIMATOR, SpawnerWithout("<mesh.TestCrumb"));
// The fifth argument is "", so the package has no widgets.
const std::string NO_PANEL = Whole(POOL, ANIMATOR, SPAWNER, "", "");
const std::string LONG_LIMIT = Whole(POOL, ANIMATOR, SPAWNER, "<AirBalloonFirst duration='1e40'/>\n");
// 86400000 ms is 24 × 3600 × 1000, which is one day.
const std::string LONG_SUCCESS = Whole(POOL, ANIMATOR, SPAWNER, "<AirBalloonPieces successDuration='86400000'/>\n");
const std::string FAR_CAMERA =
    Whole(POOL, ANIMATOR, SPAWNER, "<CameraSystem StartPosition='0,4,0' LookAtPosition='1e40,1e40,1e40'/>\n");
const std::string UNKNOWN_COMPONENT =
    Whole(POOL, ANIMATOR, SPAWNER,
          "<EnvironmentSections Section1='rocks'/>\n<section.rocks Component1='stone'/>\n"
          "<component.stone type='7' mesh='TestCrumb'/>\n");

// Each `names` is checked as a prefix only. Whatever follows it up to "; back to the world map."
// is free. The c_str() pointers point into the strings above, which are defined earlier in this
// file and so are built before this array.
const stDamage DAMAGES[] = {
    {"missing", nullptr, ": the file is missing", false},
    {"empty", "", ": ", false},
    {"cut", CUT.c_str(), ": ", false},
    {"spawner left out", NO_SPAWNER.c_str(), ", section \"CollectSpawner\", key \"collectType1\": missing", true},
    {"pool left out", NO_POOL.c_str(), ", section \"CollectPool\", key \"cacheLimit\": 0 collects", true},
    {"pool of none", POOL_OF_NONE.c_str(), ", section \"CollectPool\", key \"cacheLimit\": 0 collects", true},
    {"pool below none", POOL_BELOW_NONE.c_str(), ", section \"CollectPool\", key \"cacheLimit\": -1 collects", true},
    {"routes below none", ROUTES_BELOW_NONE.c_str(), ", section \"CollectAnimator\", key \"pathPoolCount\": -1 routes",
     true},
    {"unknown component", UNKNOWN_COMPONENT.c_str(),
     ", section \"component.stone\", key \"type\": 7 is no component type", true},
    {"pot of nothing", POT_OF_NOTHING.c_str(),
     ", section \"GoldPots\", key \"pot1\": \"-1\" names nothing: the settings have no section \"pot.-1\"", true},
    {"collect left out", NO_COLLECT.c_str(),
     ", section \"collectType.crumb\", key \"collect\": \"Crumb\" names nothing: the settings have no section "
     "\"collect.Crumb\"",
     true},
    {"mesh left out", NO_MESH.c_str(),
     ", section \"collect.Crumb\", key \"mesh\": \"TestCrumb\" names nothing: the settings have no section "
     "\"mesh.TestCrumb\"",
     true},
    {"panel left out", NO_PANEL.c_str(), ": the widget layouts have no widget \"airballoonfirst_entry_background\"",
     false},
    {"time limit of 1e40", LONG_LIMIT.c_str(),
     ", section \"AirBalloonFirst\", key \"duration\": \"1e40\" is past the bounds of a duration, 0 to 3600000 ms",
     true},
    {"success a day long", LONG_SUCCESS.c_str(),
     ", section \"AirBalloonPieces\", key \"successDuration\": \"86400000\" is past the bounds of a duration", true},
    {"camera looking at 1e40", FAR_CAMERA.c_str(),
     ", section \"CameraSystem\", key \"LookAtPosition\": \"1e40,1e40,1e40\" is past the bounds of a position", true},
};

// Each test starts with the player on a counting world map, so that a failed load can be checked
// as a return there.
class CScreenFailureTest : public CIntervalFixture, public testing::WithParamInterface<stDamage>
{
protected:
    void SetUp() override
    {
        CIntervalFixture::SetUp();
        FreshStore();
        // A load failure recorded earlier would otherwise still be reported by GetLoadFailure at
        // the end of the test.
        QuorrelGames::ClearLoadFailure();
        // The world map's class is swapped before the map is made, so the live map counts its
        // entries and exits.
        for (stGameStateClass& stateClass : m_classes)
            if (stateClass.id == GAME_STATE_WORLD_MAP)
                stateClass.create = CreateGameState<CCountingScreen>;
        // The player is on the world map, made at the game's start.
        Factory().QueueState(GAME_STATE_WORLD_MAP, 1);
        Factory().SwitchTo(GAME_STATE_WORLD_MAP);
        Factory().Update(0.0f);
        // dynamic_cast gives null when the live map is not a CCountingScreen; the ASSERT then
        // stops the test.
        m_map = dynamic_cast<CCountingScreen*>(LiveState(GAME_STATE_WORLD_MAP));
        ASSERT_NE(m_map, nullptr);
        ASSERT_EQ(m_map->entered, 1);
    }

    void TearDown() override
    {
        // Puts the run status back to the 0 that ExpectBackOnTheWorldMap requires, so the next
        // test starts from it.
        QuorrelGames::SetRunStatus(0);
        CIntervalFixture::TearDown();
    }

    std::string PackagePath() const { return m_intervals.File("AirBalloonFirst") + "/AirBalloonFirst.xml"; }

    // The world map is where the player is: entered again, the one active
    // state, nothing switched to next, and the program goes on.
    void ExpectBackOnTheWorldMap(int entries)
    {
        // The map has been left once fewer than it was entered. With entries 2, it was exited
        // once: when the mini-game was started.
        EXPECT_EQ(m_map->exited, entries - 1);
        EXPECT_EQ(m_map->entered, entries);
        EXPECT_TRUE(m_map->IsActive());
        // Every other live state must be inactive; the streamed id names the one that is not.
        for (int i = 0; i < Factory().GetLiveStateCount(); ++i)
            if (Factory().GetLiveState(i) != m_map)
            {
                EXPECT_FALSE(Factory().GetLiveState(i)->IsActive()) << Factory().GetLiveState(i)->GetID();
            }
        EXPECT_EQ(Factory().GetPendingSwitch(), -1);
        EXPECT_EQ(QuorrelGames::GetRunStatus(), 0);
    }

    CCountingScreen* m_map = nullptr;
};

TEST_P(CScreenFailureTest, AMiniGameThatCannotLoadLeadsBackToTheWorldMapNamingTheFile)
{
    const stDamage& damage = GetParam();
    // The "missing" row writes neither the folder nor the file.
    if (damage.package)
    {
        std::filesystem::create_directories(m_intervals.File("AirBalloonFirst"));
        TestSupport::WriteFile(PackagePath(), damage.package);
    }
    CMessageBoxRecorder messages;
    // Standard error is captured to check what is written for the level's author.
    testing::internal::CaptureStderr();
    EXPECT_EQ(StartMiniGame<CAirBalloonPieces>(GAME_STATE_AIR_BALLOON_FIRST), nullptr);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(Factory().IsLive(GAME_STATE_AIR_BALLOON_FIRST));
    ExpectBackOnTheWorldMap(2);

    ASSERT_EQ(messages.Messages().size(), 1u);
    const std::string text = TestSupport::Narrow(messages.Messages()[0].text.c_str());
    EXPECT_EQ(TestSupport::Narrow(messages.Messages()[0].caption.c_str()), "Error");
    const std::string title = "The mini-game cannot be loaded: ";
    const std::string head = title + PackagePath() + damage.names;
    // A comparison result of 0 means the message starts with the title, the path and `names`.
    EXPECT_EQ(text.compare(0, head.size(), head), 0) << text;
    const size_t back = text.find("; back to the world map.");
    EXPECT_NE(back, std::string::npos) << text;
    EXPECT_EQ(text.find("unknown file"), std::string::npos) << text;
    // The level's author reads the same reason, once.
    std::string toAuthor;
    // Only lines starting with "Wobbleton: " count (rfind at position 0 is a starts-with test).
    // For an author row there must be exactly one line, holding the text between the title and ";
    // back to the world map.". For example: "Wobbleton: <path>, section \"CollectPool\", key
    // \"cacheLimit\": 0 collects".
    std::istringstream lines(errors);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Wobbleton: ", 0) == 0)
            toAuthor += line + "\n";
    EXPECT_EQ(toAuthor, damage.toAuthor && back != std::string::npos
                            ? "Wobbleton: " + text.substr(title.size(), back - title.size()) + "\n"
                            : "");

    // Mended, the game loads on the next try, and no word of the last
    // failure is left over.
    TestSupport::WriteFile(PackagePath(), WHOLE);
    Factory().GetStateManager().ChangeState(GAME_STATE_WORLD_MAP, false);
    ASSERT_NE(StartMiniGame<CAirBalloonPieces>(GAME_STATE_AIR_BALLOON_FIRST), nullptr);
    // A successful start leaves the map inactive, and shows no new message box.
    EXPECT_FALSE(m_map->IsActive());
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_STREQ(QuorrelGames::GetLoadFailure(), L"");
}

INSTANTIATE_TEST_SUITE_P(DamagedPackages, CScreenFailureTest, testing::ValuesIn(DAMAGES),
                         [](const testing::TestParamInfo<stDamage>& info)
                         {
                             // Parameter names may hold only letters, digits and '_'. So "time
                             // limit of 1e40" becomes "time_limit_of_1e40".
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

using CSceneFailureTest = CScreenFailureTest;

// A cut scene without its widgets, due after the level the player has won.
TEST_F(CSceneFailureTest, ACutSceneThatCannotLoadLeadsBackToTheWorldMapNamingWhatIsMissing)
{
    // No widget layouts are given for the cut scene, so loading it stops at "cutscene_background".
    Settings("<Scenes cutscene7='Dawn'/>\n<cutscene.Dawn duration='1000'/>\n",
             "<Levels MaxLevelsPerSectors='2,2,2,2' levelsPath='levels'/><CutScenes cutscene1='2,7'/>");
    Levels().SetStartLevel(3);
    int id = 0;
    bool flag = false;
    // A cut scene must be due, or the failure below would not come from loading one.
    ASSERT_TRUE(Levels().FindNextCutScene(id, flag));
    CMessageBoxRecorder messages;
    Factory().QueueState(GAME_STATE_CUT_SCENE, 1);
    Factory().SwitchTo(GAME_STATE_CUT_SCENE);
    Factory().Update(0.0f);
    EXPECT_FALSE(Factory().IsLive(GAME_STATE_CUT_SCENE));
    ExpectBackOnTheWorldMap(2);
    ASSERT_EQ(messages.Messages().size(), 1u);
    // The whole message text is compared here, not only its start.
    EXPECT_EQ(TestSupport::Narrow(messages.Messages()[0].text.c_str()),
              "The cut scene cannot be loaded: the widget layouts have no widget \"cutscene_background\"; back to "
              "the world map.");
}

// Over a level, with no menu or map active, the player still lands on the
// world map.
TEST_F(CSceneFailureTest, AMiniGameDueAfterALevelLeadsToTheWorldMapToo)
{
    // The level is current and the map has been left once. No package is written, so the mini-game
    // fails with "the file is missing".
    StartStage(1);
    CMessageBoxRecorder messages;
    EXPECT_EQ(StartMiniGame<CAirBalloonPieces>(GAME_STATE_AIR_BALLOON_FIRST), nullptr);
    EXPECT_EQ(m_map->exited, 1) << "left for the level";
    EXPECT_EQ(m_map->entered, 2);
    EXPECT_TRUE(m_map->IsActive());
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(TestSupport::Narrow(messages.Messages()[0].text.c_str()).find("AirBalloonFirst.xml: the file is missing"),
              std::string::npos);
}
}
