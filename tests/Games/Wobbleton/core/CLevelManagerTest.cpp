/*
 * Checks the level manager, which reads the story's sector layout, intervals and cut scenes from
 * the settings and, as the story advances, asks the state factory for the next state to make.
 * Asked() reads what the factory was told since the last look, as the queued ids, the argument and
 * the pending switch, then lets the factory drop it, so each step is compared as one stStep value.
 * Level() and Interval() build the expected steps: the five overlay ids followed by the level or
 * interval id. The fixture's default story has sectors of 3, 5 and 2 levels, and its store says
 * which steps the player has completed.
 */
#include <algorithm>
#include <cstdio>
#include <ostream>

#include "foundation/CPackages.h"
#include "Games/Wobbleton/core/CGameStateFactory.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "platform/base/Utils/LoadFailure.h"
#include "tests/Games/Wobbleton/core/StoryFixture.h"

namespace
{
using QuorrelGames::qeString;

// What one call asked of the state factory.
struct stStep
{
    // Ids queued in the factory, in queue order; argument is given with the queue and is 0 when
    // nothing is queued; switchTo is the state to switch to, -1 for none.
    std::vector<int> queued;
    int argument;
    int switchTo;

    bool operator==(const stStep& other) const
    {
        return queued == other.queued && argument == other.argument && switchTo == other.switchTo;
    }
};

// Found by gtest through argument lookup, so a failed comparison prints the step's fields.
void PrintTo(const stStep& step, std::ostream* out)
{
    *out << "queued {";
    for (int id : step.queued)
        *out << " " << id;
    *out << " } argument " << step.argument << " switch " << step.switchTo;
}

// Queued before every level and interval, in this order.
const std::vector<int> OVERLAYS = {1006, 1007, 1008, 1009, 1010};

// The play mode becomes the queued argument: 1 for a story level, 2 for free play as the tests
// below use it.
stStep Level(int playMode = 1)
{
    std::vector<int> queued = OVERLAYS;
    queued.push_back(1005);
    return {queued, playMode, 1005};
}

stStep Interval(int id)
{
    std::vector<int> queued = OVERLAYS;
    queued.push_back(id);
    return {queued, 1, id};
}

// A cut scene queues 3001 alone, without the overlays.
const stStep CUT_SCENE = {{3001}, 1, 3001};
const stStep NOTHING = {{}, 0, -1};

class CLevelManagerTest : public CStoryFixture
{
protected:
    // What the factory was asked since the last look; the factory then drops
    // it all, as the game's states are not built here.
    stStep Asked()
    {
        // The argument is read only when something is queued; otherwise it stays 0, as in NOTHING.
        stStep step = {{}, 0, Factory().GetPendingSwitch()};
        for (int i = 0; i < Factory().GetQueueLength(); ++i)
            step.queued.push_back(Factory().GetQueuedState(i));
        if (!step.queued.empty())
            step.argument = Factory().GetQueuedArgument();
        Factory().Update(0.0f);
        // Drops the module calls made meanwhile, so later checks see only their own.
        Taken();
        return step;
    }

    // Starts the story level as the world map does.
    void Play(int level)
    {
        // Sets the start level and advances once, which must land on that level with a plain story
        // step.
        Levels().SetStartLevel(level);
        ASSERT_TRUE(Levels().Advance());
        ASSERT_EQ(Levels().GetCurrentLevel(), level);
        ASSERT_EQ(Asked(), Level());
    }
};
}

TEST_F(CLevelManagerTest, TheStoryLayoutComesFromTheSettings)
{
    EXPECT_EQ(Levels().GetSectorCount(), 3);
    EXPECT_EQ(Levels().GetTotalLevels(), 10);
    EXPECT_EQ(Levels().GetCurrentLevel(), 0);
    EXPECT_EQ(Levels().GetPendingCutScene(), -1);

    Story("", "<Levels MaxLevelsPerSectors='10,10,10'/>");
    EXPECT_EQ(Levels().GetTotalLevels(), 30);
    Levels().Reset();
    Levels().Reset();
    EXPECT_EQ(Levels().GetTotalLevels(), 30) << "counted afresh each time";
    EXPECT_EQ(Levels().GetSectorCount(), 3);

    // The total may reach 65535 but no more: 65000 + 535 loads and 65535 + 1 is refused. So are an
    // empty or unreadable list, a zero or negative count, and a count too large to read.
    const struct
    {
        const char* settings;
        bool loads;
    } cases[] = {{"", false},
                 {"<Levels levelsPath='levels'/>", false},
                 {"<Levels MaxLevelsPerSectors=''/>", false},
                 {"<Levels MaxLevelsPerSectors='0,0'/>", false},
                 {"<Levels MaxLevelsPerSectors='abc'/>", false},
                 // Counts whose sums would overflow, or a sector without levels.
                 {"<Levels MaxLevelsPerSectors='6,8777777777e'/>", false},
                 {"<Levels MaxLevelsPerSectors='3,-2,5'/>", false},
                 {"<Levels MaxLevelsPerSectors='3,0,5'/>", false},
                 {"<Levels MaxLevelsPerSectors='65535,1'/>", false},
                 {"<Levels MaxLevelsPerSectors='65000,535'/>", true},
                 {"<Levels MaxLevelsPerSectors='4'/>", true}};
    for (const auto& c : cases)
    {
        Settings("", c.settings);
        EXPECT_EQ(Levels().LoadSettings(), c.loads) << c.settings;
    }
    // The last case, one sector of 4 levels, is what stays loaded.
    EXPECT_EQ(Levels().GetTotalLevels(), 4);
    EXPECT_EQ(Levels().GetIntervalCount(), 0) << "no intervals: none due";
    EXPECT_EQ(Levels().GetCutSceneCount(), 0);
}

TEST_F(CLevelManagerTest, RefusedCountsAreReportedWithTheirFileAndKey)
{
    Settings("", "<Levels MaxLevelsPerSectors='6,8777777777e'/>");
    QuorrelGames::ClearLoadFailure();
    EXPECT_FALSE(Levels().LoadSettings());
    EXPECT_EQ(Levels().GetSectorCount(), 0) << "no half-read layout stays";
    EXPECT_EQ(Levels().GetTotalLevels(), 0);
    // The report names the settings file, the key, the section and the value, and the rule the
    // value breaks.
    EXPECT_EQ(TestSupport::Narrow(QuorrelGames::GetLoadFailure()),
              m_dir.File("settings.xml") +
                  ": \"MaxLevelsPerSectors\" of section \"Levels\" is \"6,8777777777e\": each sector needs a level "
                  "count above 0, and the counts may add up to 65535 at most");
    // The story stays empty: nothing runs past the end of the counts.
    EXPECT_EQ(Levels().GetCurrentSector(), 0);
    EXPECT_EQ(Levels().GetLevelInSector(), 0);
    EXPECT_FALSE(Levels().IsLastLevelOfSector(1));

    Settings("", "<Levels levelsPath='levels'/>");
    QuorrelGames::ClearLoadFailure();
    EXPECT_FALSE(Levels().LoadSettings());
    EXPECT_EQ(TestSupport::Narrow(QuorrelGames::GetLoadFailure()),
              m_dir.File("settings.xml") + ": section \"Levels\" has no \"MaxLevelsPerSectors\"");

    Settings("", "");
    QuorrelGames::ClearLoadFailure();
    EXPECT_FALSE(Levels().LoadSettings());
    // With no Levels section at all, no file is named.
    EXPECT_STREQ(QuorrelGames::GetLoadFailure(), L"the settings have no \"MaxLevelsPerSectors\" in section \"Levels\"");

    // A settings file that was refused is named as the likely cause.
    QuorrelGames::ReportLoadFailure(L"levels.xml: byte 15 is not UTF-8 text");
    // A failure already reported is kept and added in parentheses, not replaced.
    EXPECT_FALSE(Levels().LoadSettings());
    EXPECT_STREQ(QuorrelGames::GetLoadFailure(),
                 L"the settings have no \"MaxLevelsPerSectors\" in section "
                 L"\"Levels\" (a file was refused: levels.xml: byte 15 is not UTF-8 text)");
}

TEST_F(CLevelManagerTest, TheLargestStoryKeepsItsSumsInRange)
{
    Story("", "<Levels MaxLevelsPerSectors='2,65533'/>");
    EXPECT_EQ(Levels().GetTotalLevels(), 65535);
    Levels().SetStartLevel(65535);
    // 2 + 65533 = 65535, the largest total accepted. Level 65535 is level 65533 of sector 1:
    // sectors count from 0, levels within a sector from 1.
    ASSERT_TRUE(Levels().Advance());
    EXPECT_EQ(Levels().GetCurrentSector(), 1);
    EXPECT_EQ(Levels().GetLevelInSector(), 65533);
    // -1 asks about the current level; a number asks about that level.
    EXPECT_TRUE(Levels().IsLastLevelOfSector(-1));
    EXPECT_EQ(Levels().GetGlobalLevel(1, 65533), 65535);
}

TEST_F(CLevelManagerTest, SectorsAndLevelsOfTheStory)
{
    // Sectors of 3, 5 and 2 levels.
    const struct
    {
        int level;
        int sector;
        int levelInSector;
        bool lastOfSector;
    } levels[] = {{1, 0, 1, false}, {3, 0, 3, true},  {4, 1, 1, false},
                  {8, 1, 5, true},  {9, 2, 1, false}, {10, 2, 2, true}};
    for (const auto& c : levels)
    {
        SCOPED_TRACE(c.level);
        Play(c.level);
        // Level 4 is the first of sector 1, after sector 0's 3 levels; level 9 is the first of
        // sector 2, after 3 + 5.
        EXPECT_EQ(Levels().GetCurrentSector(), c.sector);
        EXPECT_EQ(Levels().GetLevelInSector(), c.levelInSector);
        EXPECT_EQ(Levels().IsLastLevelOfSector(-1), c.lastOfSector);
        EXPECT_EQ(Levels().IsLastLevelOfSector(c.level), c.lastOfSector);
        EXPECT_EQ(Levels().GetGlobalLevel(c.sector, c.levelInSector), c.level);
    }
    Levels().Reset();
    // After Reset nothing is current: sector 0, level 0, and no level is the last of its sector,
    // nor is level 11, past the end.
    EXPECT_EQ(Levels().GetCurrentSector(), 0);
    EXPECT_EQ(Levels().GetLevelInSector(), 0);
    EXPECT_FALSE(Levels().IsLastLevelOfSector(-1));
    EXPECT_FALSE(Levels().IsLastLevelOfSector(11));

    const struct
    {
        int sector;
        int count;
        int first;
    } sectors[] = {{0, 3, 1}, {1, 5, 4}, {2, 2, 9}, {3, 0, -1}, {-1, 0, -1}};
    for (const auto& c : sectors)
    {
        EXPECT_EQ(Levels().GetLevelsInSector(c.sector), c.count) << c.sector;
        EXPECT_EQ(Levels().GetGlobalLevel(c.sector, 1), c.first) << c.sector;
    }
}

TEST_F(CLevelManagerTest, LevelFoldersOfTheStoryAndOfFreePlay)
{
    qeString path(L"left over");
    // Fails while no level is chosen, and empties the string it was given.
    EXPECT_FALSE(Levels().GetLevelPath(path, 1)) << "no level played yet";
    EXPECT_TRUE(path.IsEmpty());
    EXPECT_FALSE(Levels().GetLevelPath(path, 2));

    Play(4);
    ASSERT_TRUE(Levels().StartFreeplayLevel(7));
    ASSERT_EQ(Asked(), Level(2));
    ASSERT_TRUE(Levels().GetLevelPath(path, 1));
    // Mode 1 is the story and mode 2 free play: each builds its own settings folder, then the
    // level's folder and file name from its number.
    EXPECT_EQ(path, L"levels/level4/level4");
    ASSERT_TRUE(Levels().GetLevelPath(path, 2));
    EXPECT_EQ(path, L"free/freeplay7/freeplay7");
    // Any other mode fails and empties the string.
    EXPECT_FALSE(Levels().GetLevelPath(path, 3));
    EXPECT_TRUE(path.IsEmpty());
    EXPECT_EQ(Levels().GetCurrentLevel(), 4) << "free play leaves the story alone";
    EXPECT_EQ(Levels().GetFreeplayLevel(), 7);

    Story("", "<Levels MaxLevelsPerSectors='3'/>");
    Play(2);
    EXPECT_FALSE(Levels().GetLevelPath(path, 1)) << "no folder set";
    EXPECT_TRUE(path.IsEmpty());
}

// Why no level file can be named: the settings' folder of the mode is
// missing (by the file, section and key), or no level of it is chosen.
TEST_F(CLevelManagerTest, WhyNoLevelFileIsNamedIsSaid)
{
    // An empty levelsPath counts as missing; the free-play folder is set, but no free-play level
    // is chosen.
    Story("", "<Levels MaxLevelsPerSectors='3' levelsPath='' freeplaylevelsPath='free'/>");
    const struct
    {
        int mode;
        const char* says;
    } cases[] = {
        {PLAY_MODE_STORY,
         ".xml, section \"Levels\", key \"levelsPath\": missing: it names the folder of the level files"},
        {PLAY_MODE_FREEPLAY, "no free-play level is chosen to play"},
    };
    for (const auto& c : cases)
    {
        QuorrelGames::ClearLoadFailure();
        testing::internal::CaptureStderr();
        Levels().ReportNoLevelPath(c.mode);
        testing::internal::GetCapturedStderr();
        const std::string reason = TestSupport::Narrow(QuorrelGames::GetLoadFailure());
        EXPECT_NE(reason.find(c.says), std::string::npos) << reason;
    }
    Story("", "<Levels MaxLevelsPerSectors='3' levelsPath='levels' freeplaylevelsPath=''/>");
    QuorrelGames::ClearLoadFailure();
    Levels().ReportNoLevelPath(PLAY_MODE_STORY);
    // With its folder set, the story's only fault is that no level is chosen.
    EXPECT_EQ(TestSupport::Narrow(QuorrelGames::GetLoadFailure()), "no story level is chosen to play");
    testing::internal::CaptureStderr();
    Levels().ReportNoLevelPath(PLAY_MODE_FREEPLAY);
    testing::internal::GetCapturedStderr();
    EXPECT_NE(TestSupport::Narrow(QuorrelGames::GetLoadFailure()).find("key \"freeplaylevelsPath\": missing"),
              std::string::npos);
}

TEST_F(CLevelManagerTest, AnIntervalAndACutSceneAfterOneLevelComeInTheOrderOfTheirFlags)
{
    // The third field of each entry sets the order: only when the cut scene's flag is 1 and the
    // interval's is not does the cut scene come first.
    const struct
    {
        const char* intervalFlag;
        const char* cutSceneFlag;
        bool intervalFirst;
    } cases[] = {{"", "", true}, {"", ",1", false}, {",1", ",1", true}, {",1", "", true}, {",0", ",0", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string("interval") + c.intervalFlag + " cut scene" + c.cutSceneFlag);
        Story(std::string("<Intervals interval1='5,2003") + c.intervalFlag + "'/><CutScenes cutscene1='5,7" +
              c.cutSceneFlag + "'/>");
        Play(5);
        const stStep first = c.intervalFirst ? Interval(2003) : CUT_SCENE;
        const stStep second = c.intervalFirst ? CUT_SCENE : Interval(2003);
        EXPECT_TRUE(Levels().Advance());
        EXPECT_EQ(Asked(), first);
        EXPECT_TRUE(Levels().Advance());
        EXPECT_EQ(Asked(), second);
        // The cut scene's id stays pending after it is asked for, and the story stays on level 5
        // until the next level step.
        EXPECT_EQ(Levels().GetPendingCutScene(), 7);
        EXPECT_EQ(Levels().GetCurrentLevel(), 5);
        EXPECT_TRUE(Levels().Advance());
        EXPECT_EQ(Asked(), Level());
        EXPECT_EQ(Levels().GetCurrentLevel(), 6);
    }
}

TEST_F(CLevelManagerTest, CompletedStepsAreSkipped)
{
    Story("<Intervals interval1='5,2003'/><CutScenes cutscene1='5,7'/>");
    // IntervalsCompleted='5' marks the interval after level 5 as done, so only the cut scene is
    // asked for.
    StoreFile("<store><profile name='player' Active='1' IntervalsCompleted='5'/></store>");
    Play(5);
    EXPECT_TRUE(Levels().Advance());
    EXPECT_EQ(Asked(), CUT_SCENE);
    Store().AddCutSceneCompleted(5, false);
    // With both steps done, replaying level 5 goes straight on to level 6.
    Play(5);
    EXPECT_TRUE(Levels().Advance());
    EXPECT_EQ(Asked(), Level());
    EXPECT_EQ(Levels().GetCurrentLevel(), 6);
}

TEST_F(CLevelManagerTest, MalformedStepsAreLeftOut)
{
    // '5', 'abc,2003' and '5,99' are left out. '5,2003,1' keeps a true flag, while '7,2002,1,1' is
    // kept with false. The empty interval8 ends the list, so interval9 is never read. Of the cut
    // scenes only the spaced entry is kept.
    Story("<Intervals interval1='5' interval2='abc,2003' interval3='5,99' interval4='5,2003,1' interval5='6,2001,0'"
          " interval6='7,2002,1,1' interval7='8,1009' interval8='' interval9='9,2000'/>"
          "<CutScenes cutscene1='x,1' cutscene2='4' cutscene3=' 2 , 3 , 1'/>");
    const struct
    {
        int level;
        int id;
        bool flag;
    } intervals[] = {{5, 2003, true}, {6, 2001, false}, {7, 2002, false}, {8, 1009, false}};
    ASSERT_EQ(Levels().GetIntervalCount(), 4) << "the list ends at the first empty entry";
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(Levels().GetInterval(i).level, intervals[i].level) << i;
        EXPECT_EQ(Levels().GetInterval(i).id, intervals[i].id) << i;
        EXPECT_EQ(Levels().GetInterval(i).flag, intervals[i].flag) << i;
    }
    ASSERT_EQ(Levels().GetCutSceneCount(), 1);
    EXPECT_EQ(Levels().GetCutScene(0).level, 2);
    EXPECT_EQ(Levels().GetCutScene(0).id, 3);
    EXPECT_TRUE(Levels().GetCutScene(0).flag);

    // Nothing is due before the first level.
    Levels().Reset();
    // The cut scene is due after level 2, so Advance from nothing goes to level 1.
    EXPECT_TRUE(Levels().Advance());
    EXPECT_EQ(Asked(), Level());
    EXPECT_EQ(Levels().GetCurrentLevel(), 1);
}

TEST_F(CLevelManagerTest, RestartReplaysTheLastStep)
{
    Story("<Intervals interval1='1,2000'/><CutScenes cutscene1='2,4'/>");
    StoreFile("<store><profile name='player' Active='1'/></store>");
    EXPECT_FALSE(Levels().Restart()) << "nothing played yet";
    EXPECT_EQ(Asked(), NOTHING);

    Play(1);
    // Restart repeats the level step without moving the story.
    EXPECT_TRUE(Levels().Restart());
    EXPECT_EQ(Asked(), Level());
    EXPECT_EQ(Levels().GetCurrentLevel(), 1);

    EXPECT_TRUE(Levels().Advance());
    EXPECT_EQ(Asked(), Interval(2000));
    // After an interval, Restart asks for that interval again.
    EXPECT_TRUE(Levels().Restart());
    EXPECT_EQ(Asked(), Interval(2000));
    // Completed in the meantime: the replay moves on.
    Store().AddIntervalCompleted(1, false);
    EXPECT_TRUE(Levels().Restart());
    EXPECT_EQ(Asked(), Level());
    EXPECT_EQ(Levels().GetCurrentLevel(), 2);

    EXPECT_TRUE(Levels().Advance());
    EXPECT_EQ(Asked(), CUT_SCENE);
    // The cut scene is replayed and stays pending.
    EXPECT_TRUE(Levels().Restart());
    EXPECT_EQ(Asked(), CUT_SCENE);
    EXPECT_EQ(Levels().GetPendingCutScene(), 4);

    EXPECT_TRUE(Levels().StartFreeplayLevel(3));
    EXPECT_EQ(Asked(), Level(2));
    // Free play replays the free-play level and leaves the story on level 2.
    EXPECT_TRUE(Levels().Restart());
    EXPECT_EQ(Asked(), Level(2));
    EXPECT_EQ(Levels().GetFreeplayLevel(), 3);
    EXPECT_EQ(Levels().GetCurrentLevel(), 2);
}

TEST_F(CLevelManagerTest, TheStartLevelIsReplayedUnlessItWonItsSector)
{
    Story("<Intervals interval1='1,2000' interval2='3,2003'/>");
    StoreFile("<store><profile name='player' Active='1' LastLevelComplete='1'/></store>");
    Play(1);
    EXPECT_TRUE(Levels().Advance());
    EXPECT_EQ(Asked(), Interval(2000));

    // Above the last level: nothing changes.
    Levels().SetStartLevel(11);
    EXPECT_EQ(Levels().GetCurrentLevel(), 1);
    EXPECT_EQ(Levels().GetStartLevel(), 1);
    EXPECT_TRUE(Levels().Advance()) << "the interval passed stays passed";
    EXPECT_EQ(Asked(), Level());

    // A new start searches the steps from the first again.
    Levels().SetStartLevel(1);
    EXPECT_EQ(Levels().GetStartLevel(), 1);
    // The current level goes one below the start, so the next Advance asks for level 1 itself and
    // then finds the interval after it again.
    EXPECT_EQ(Levels().GetCurrentLevel(), 0);
    EXPECT_TRUE(Levels().Advance());
    EXPECT_EQ(Asked(), Level());
    EXPECT_TRUE(Levels().Advance());
    EXPECT_EQ(Asked(), Interval(2000));

    // The last level of a sector, won: the story goes on after it.
    Store().AddIntervalCompleted(1, false);
    Levels().OnLevelStarted(); // the level of the last Advance has loaded
    // Level 3 ends sector 0, which holds 3 levels. Not won, the current level goes one below it
    // and Advance replays it. Won, as after Save(true), it is the current level and Advance moves
    // on to the interval after it.
    Levels().SetStartLevel(3);
    EXPECT_EQ(Levels().GetCurrentLevel(), 2) << "won is cleared by the level started";
    EXPECT_TRUE(Levels().Advance());
    EXPECT_EQ(Asked(), Level());
    Store().Save(true);
    EXPECT_TRUE(Store().IsLastLevelComplete());
    Levels().SetStartLevel(3);
    EXPECT_EQ(Levels().GetCurrentLevel(), 3);
    EXPECT_TRUE(Levels().Advance());
    EXPECT_EQ(Asked(), Interval(2003));
}

TEST_F(CLevelManagerTest, AStartedLevelClearsTheWonMarkAndSaves)
{
    Story("<CutScenes cutscene1='1,2'/>");
    StoreFile("<store><profile name='player' Active='1' LastLevelComplete='1'/></store>");
    Levels().SetStartLevel(1);
    // The store file is removed so StoreWritten shows whether anything saved it since.
    std::remove(m_dataHome.StoreFile().c_str());
    ASSERT_TRUE(Levels().Advance());
    EXPECT_EQ(Asked(), Level());
    // Until the level has loaded and begins, the store is as it was.
    EXPECT_TRUE(Store().IsLastLevelComplete());
    EXPECT_FALSE(StoreWritten());
    Levels().OnLevelStarted();
    EXPECT_FALSE(Store().IsLastLevelComplete());
    // OnLevelStarted after a level step clears the mark and writes the store with it.
    EXPECT_NE(WrittenStore().find("LastLevelComplete='0'"), std::string::npos);

    // Other steps leave the mark, and so does a second start of one level.
    StoreFile("<store><profile name='player' Active='1' LastLevelComplete='1'/></store>");
    // The store is rewritten with the mark set; starting the same level again leaves the mark, and
    // so does a cut scene step.
    Levels().OnLevelStarted();
    EXPECT_TRUE(Store().IsLastLevelComplete());
    ASSERT_TRUE(Levels().Advance());
    EXPECT_EQ(Asked(), CUT_SCENE);
    Levels().OnLevelStarted();
    EXPECT_TRUE(Store().IsLastLevelComplete());
}

TEST_F(CLevelManagerTest, TheStoryEndsAfterItsLastLevel)
{
    Play(10);
    // Past the last level, Advance fails, asks for nothing and keeps the current level.
    EXPECT_FALSE(Levels().Advance());
    EXPECT_EQ(Asked(), NOTHING);
    EXPECT_EQ(Levels().GetCurrentLevel(), 10);
    EXPECT_TRUE(Levels().Restart()) << "the last level can be played again";
    EXPECT_EQ(Asked(), Level());
}

TEST_F(CLevelManagerTest, ASectorIsCompleteAtItsOwnLastLevel)
{
    // Sector 1 holds levels 4 to 8; an interval is due after its last level,
    // and another after level 5, its level count.
    Story("<Intervals interval1='5,2003' interval2='8,2001'/>");
    // Sector 1 is complete when its saved level is 5, its last level was won and the interval
    // after level 8 is completed; the one after level 5 does not count. force makes up for a mark
    // of 0. Sector 0, with no interval, needs only its saved level 3 and the mark. Sectors outside
    // the story are never complete, forced or not.
    const struct
    {
        const char* profile;
        int sector;
        bool force;
        bool complete;
    } cases[] = {
        {"LastSavedLevelForSector='3,5' LastLevelComplete='1' IntervalsCompleted='8'", 1, false, true},
        {"LastSavedLevelForSector='3,5' LastLevelComplete='1' IntervalsCompleted='5'", 1, false, false},
        {"LastSavedLevelForSector='3,4' LastLevelComplete='1' IntervalsCompleted='8'", 1, false, false},
        {"LastSavedLevelForSector='3,5' LastLevelComplete='0' IntervalsCompleted='8'", 1, false, false},
        {"LastSavedLevelForSector='3,5' LastLevelComplete='0' IntervalsCompleted='8'", 1, true, true},
        {"LastSavedLevelForSector='3' LastLevelComplete='1'", 0, false, true},
        {"LastSavedLevelForSector='2' LastLevelComplete='1'", 0, false, false},
        {"LastSavedLevelForSector='3,5,2' LastLevelComplete='1'", 2, false, true},
        {"LastSavedLevelForSector='3,5,2' LastLevelComplete='1'", 3, true, false},
        {"LastSavedLevelForSector='3,5,2' LastLevelComplete='1'", -1, true, false},
    };
    for (const auto& c : cases)
    {
        StoreFile(std::string("<store><profile name='p' Active='1' ") + c.profile + "/></store>");
        EXPECT_EQ(Levels().IsSectorComplete(c.sector, c.force), c.complete)
            << c.profile << " sector " << c.sector << " force " << c.force;
    }
}

TEST_F(CLevelManagerTest, TheGamesOwnStoryLoads)
{
    CPackages packages;
    // Loads the game's own settings from the run tree instead of the fixture's.
    ASSERT_TRUE(packages.GetInterface()->Load(L"Games/Wobbleton/Media/settings/settings.xml", true, nullptr));
    ASSERT_TRUE(Levels().LoadSettings());
    EXPECT_GE(Levels().GetSectorCount(), 3);
    ASSERT_GT(Levels().GetIntervalCount(), 0);
    ASSERT_GT(Levels().GetCutSceneCount(), 0);
    const int total = Levels().GetTotalLevels();
    const stGameStateClass* classes = GetGameStateClasses();
    for (int i = 0; i < Levels().GetIntervalCount(); ++i)
    {
        const stInterval& interval = Levels().GetInterval(i);
        EXPECT_TRUE(interval.level >= 1 && interval.level <= total) << interval.level;
        // Each interval's id must be one of the game's state classes.
        EXPECT_TRUE(std::any_of(classes, classes + GetGameStateClassCount(),
                                [&](const stGameStateClass& c) { return c.id == interval.id; }))
            << interval.id;
    }
    for (int i = 0; i < Levels().GetCutSceneCount(); ++i)
        EXPECT_TRUE(Levels().GetCutScene(i).level >= 1 && Levels().GetCutScene(i).level <= total);
    // The story ends with the end of the game.
    const stInterval& last = Levels().GetInterval(Levels().GetIntervalCount() - 1);
    EXPECT_EQ(last.level, total);
    EXPECT_EQ(last.id, 1009);

    qeString path;
    Play(1);
    ASSERT_TRUE(Levels().GetLevelPath(path, 1));
    // The level folder of the real settings carries the media path.
    EXPECT_EQ(path, L"Games/Wobbleton/Media/levels/level1/level1");
}
