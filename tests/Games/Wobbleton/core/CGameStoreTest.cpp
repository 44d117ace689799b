#include <climits>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>

#include "Games/Wobbleton/screens/CGameUI.h"
#include "platform/base/Utils/CXMLParser.h"
#include "platform/base/Utils/LoadFailure.h"
#include "platform/base/Windows/Windows.h"
#include "tests/Games/Wobbleton/core/StoryFixture.h"

namespace
{
using QuorrelGames::qeString;

const std::string HEADER = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<store>\n";
const std::string NEW_GAME_PROFILE =
    "<profile name='player' Active='1' LastLevelComplete='0' GoldCount='0' UnlockedSectors='1' "
    "DiscoveredSectors='' LastSavedLevelForSector='' IntervalsCompleted='' CutScenesCompleted='' "
    "TutorialsCompleted='' />\n";
const std::string NO_GENERAL = "<general NumFreeplayUnlockedParts='0' SoundMuted='0' />\n</store>";

// Files larger than a few bytes cannot be written while it lives.
class CFileSizeLimit
{
public:
    explicit CFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~CFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }

private:
    rlimit m_previous;
    void (*m_previousHandler)(int);
};

std::vector<int> Values(const QuorrelGames::qeArray<int, int>& list)
{
    std::vector<int> values;
    for (int i = 0; i < list.GetSize(); ++i)
        values.push_back(list[i]);
    return values;
}

class CGameStoreTest : public CStoryFixture
{
protected:
    // A second store reading what the first one wrote.
    void ExpectSameAfterReading(const CGameStore& written)
    {
        CGameStore read;
        ASSERT_TRUE(read.Load());
        ASSERT_EQ(read.GetProfileCount(), written.GetProfileCount());
        EXPECT_EQ(read.GetActiveProfileIndex(), written.GetActiveProfileIndex());
        for (int i = 0; i < written.GetProfileCount(); ++i)
        {
            const stProfileStore& a = read.GetProfile(i);
            const stProfileStore& b = written.GetProfile(i);
            EXPECT_EQ(a.name, b.name);
            EXPECT_EQ(a.Active, b.Active);
            EXPECT_EQ(a.LastLevelComplete, b.LastLevelComplete);
            EXPECT_EQ(a.GoldCount, b.GoldCount);
            EXPECT_EQ(a.UnlockedSectors, b.UnlockedSectors);
            EXPECT_EQ(Values(a.DiscoveredSectors), Values(b.DiscoveredSectors));
            EXPECT_EQ(Values(a.LastSavedLevelForSector), Values(b.LastSavedLevelForSector));
            EXPECT_EQ(Values(a.IntervalsCompleted), Values(b.IntervalsCompleted));
            EXPECT_EQ(Values(a.CutScenesCompleted), Values(b.CutScenesCompleted));
            EXPECT_EQ(Values(a.TutorialsCompleted), Values(b.TutorialsCompleted));
        }
        ASSERT_EQ(read.GetFreeplayRecordCount(), written.GetFreeplayRecordCount());
        EXPECT_EQ(read.GetNumFreeplayUnlockedParts(), written.GetNumFreeplayUnlockedParts());
        EXPECT_EQ(read.IsSoundMuted(), written.IsSoundMuted());
    }
};
}

TEST_F(CGameStoreTest, ANewGameWritesTheStoreCharacterForCharacter)
{
    ASSERT_TRUE(Store().Load());
    EXPECT_FALSE(Store().HasProfile());
    EXPECT_FALSE(StoreWritten());

    EXPECT_TRUE(Store().ResetProfile());
    EXPECT_TRUE(Store().HasProfile());
    EXPECT_EQ(Store().GetPath(), TestSupport::Wide(m_dataHome.StoreFile()).c_str());
    EXPECT_EQ(WrittenStore(), HEADER + NEW_GAME_PROFILE + NO_GENERAL);
}

TEST_F(CGameStoreTest, EveryValueIsWrittenInItsPlaceWhateverItsSize)
{
    StoreFile("<store>"
              "<general SoundMuted='1' NumFreeplayUnlockedParts='3'/>"
              "<profile TutorialsCompleted='0,7' CutScenesCompleted='6' IntervalsCompleted='3,6'"
              " LastSavedLevelForSector='3,123456,-1000' DiscoveredSectors='0,1' UnlockedSectors='3'"
              " GoldCount='-250' LastLevelComplete='1' Active='1' name='Ann'/>"
              "<profile name='Bo' Active='0' UnlockedSectors='1' GoldCount='-7'/>"
              "<freeplay moves='42' name='Cy' index='2'/>"
              "<freeplay index='5' name='Di' moves='100000'/>"
              "</store>");
    // The active profile's gold is the HUD's count.
    m_game->GetGameUI()->GetHUD()->GetCollectCounter()->Add(1250);
    ASSERT_TRUE(Store().Save(false));
    EXPECT_EQ(WrittenStore(),
              HEADER +
                  "<profile name='Ann' Active='1' LastLevelComplete='1' GoldCount='1250' UnlockedSectors='3' "
                  "DiscoveredSectors='0,1' LastSavedLevelForSector='3,123456,-1000' IntervalsCompleted='3,6' "
                  "CutScenesCompleted='6' TutorialsCompleted='0,7' />\n"
                  "<profile name='Bo' Active='0' LastLevelComplete='0' GoldCount='-7' UnlockedSectors='1' "
                  "DiscoveredSectors='' LastSavedLevelForSector='' IntervalsCompleted='' CutScenesCompleted='' "
                  "TutorialsCompleted='' />\n"
                  "<freeplay index='2' name='Cy' moves='42' />\n"
                  "<freeplay index='5' name='Di' moves='100000' />\n"
                  "<general NumFreeplayUnlockedParts='3' SoundMuted='1' />\n"
                  "</store>");
    ExpectSameAfterReading(Store());
}

TEST_F(CGameStoreTest, EverySaveTakesTheActiveProfilesGoldFromTheHUD)
{
    StoreFile("<store><profile name='player' Active='1' GoldCount='40'/></store>");
    EXPECT_EQ(Store().GetProfile(0).GoldCount, 40) << "as read";
    CCollectCounter& gold = *m_game->GetGameUI()->GetHUD()->GetCollectCounter();
    gold.Add(15);
    Store().SetSoundMuted(true);
    EXPECT_NE(WrittenStore().find("GoldCount='15'"), std::string::npos);
    EXPECT_EQ(Store().GetProfile(0).GoldCount, 15);
    gold.Reset();
    Store().AddDiscoveredSector(1, true);
    EXPECT_NE(WrittenStore().find("GoldCount='0'"), std::string::npos);
}

TEST_F(CGameStoreTest, ANameWithMarkupCharactersReadsBackAsTyped)
{
    ASSERT_TRUE(Store().Load());
    ASSERT_TRUE(Store().ResetProfile());
    const wchar_t* const names[] = {L"O'Brien & <Co> \"best\"", L"x'/><profile name='evil' Active='1",
                                    L"&amp; stays &amp;"};
    for (int i = 0; i < 3; ++i)
        Store().SetFreeplayRecord(i + 1, names[i], 10 + i, true);
    ASSERT_TRUE(StoreWritten());

    QuorrelGames::CXMLParser parser;
    EXPECT_TRUE(parser.Parse(TestSupport::Wide(m_dataHome.StoreFile()).c_str())) << "the file stays well formed";
    CGameStore read;
    ASSERT_TRUE(read.Load());
    EXPECT_EQ(read.GetProfileCount(), 1) << "a name cannot add a profile";
    for (int i = 0; i < 3; ++i)
    {
        qeString name;
        int moves = 0;
        ASSERT_TRUE(read.GetFreeplayRecord(i + 1, name, moves));
        EXPECT_EQ(name, names[i]);
        EXPECT_EQ(moves, 10 + i);
    }
    // Later saves of the session still work.
    Store().AddTutorialComplete(4, false);
    EXPECT_TRUE(Store().Save(false));
    EXPECT_NE(WrittenStore().find("TutorialsCompleted='4'"), std::string::npos);
}

TEST_F(CGameStoreTest, TheLastProfileMarkedActiveIsTheActiveOne)
{
    StoreFile("<store>"
              "<profile name='a' Active='1' UnlockedSectors='1'/>"
              "<profile name='b' Active='1' UnlockedSectors='2' LastLevelComplete='1' DiscoveredSectors='1'"
              " IntervalsCompleted='3' CutScenesCompleted='6' TutorialsCompleted='2'/>"
              "<profile name='c' Active='0' UnlockedSectors='3'/>"
              "<profile name='d' Active='' UnlockedSectors='4'/>"
              "</store>");
    EXPECT_EQ(Store().GetActiveProfileIndex(), 1);
    EXPECT_EQ(Store().GetUnlockedSectors(), 2);
    EXPECT_TRUE(Store().IsLastLevelComplete());
    EXPECT_TRUE(Store().IsSectorDiscovered(1));
    EXPECT_FALSE(Store().IsSectorDiscovered(0));
    EXPECT_TRUE(Store().IsIntervalCompleted(3));
    EXPECT_TRUE(Store().IsCutSceneCompleted(6));
    EXPECT_TRUE(Store().IsTutorialComplete(2));
    EXPECT_FALSE(Store().IsTutorialComplete(3));
    EXPECT_FALSE(Store().GetProfile(3).Active) << "an empty mark is not active";

    // Changes reach the active profile only.
    Store().AddDiscoveredSector(2, false);
    EXPECT_TRUE(Store().IsSectorDiscovered(2));
    EXPECT_EQ(Store().GetProfile(0).DiscoveredSectors.GetSize(), 0);

    // Reading again keeps the index it has when no profile claims it.
    StoreFile("<store><profile name='only'/></store>");
    EXPECT_EQ(Store().GetActiveProfileIndex(), 1);
    EXPECT_EQ(Store().GetUnlockedSectors(), 1) << "no active profile";
    EXPECT_FALSE(Store().IsLastLevelComplete());
    EXPECT_FALSE(Store().ResetProfile()) << "the index names no profile";
}

TEST_F(CGameStoreTest, AtLeastOneSectorIsOpen)
{
    const struct
    {
        const char* attribute;
        int unlocked;
    } cases[] = {{"UnlockedSectors='0'", 1},
                 {"UnlockedSectors=''", 1},
                 {"UnlockedSectors='-3'", 1},
                 {"", 1},
                 {"UnlockedSectors='4'", 4}};
    for (const auto& c : cases)
    {
        StoreFile(std::string("<store><profile name='p' Active='1' ") + c.attribute + "/></store>");
        EXPECT_EQ(Store().GetUnlockedSectors(), c.unlocked) << c.attribute;
    }
}

TEST_F(CGameStoreTest, WithoutAStoreFileTheStoreIsEmptyAndTheFirstSaveMakesIt)
{
    ASSERT_TRUE(Store().Load());
    EXPECT_FALSE(Store().HasProfile());
    EXPECT_EQ(Store().GetProfileCount(), 0);
    EXPECT_EQ(Store().GetUnlockedSectors(), 1);
    EXPECT_FALSE(Store().ReadFile()) << "nothing to read";

    Store().SetSoundMuted(true);
    EXPECT_EQ(WrittenStore(), HEADER + "<general NumFreeplayUnlockedParts='0' SoundMuted='1' />\n</store>");
}

TEST_F(CGameStoreTest, UnsoundFilesAreReadAsFarAsTheyGoAndTheNextSaveIsWellFormed)
{
    std::string deep = "<store><profile name='d' Active='1'/>";
    for (int i = 0; i < 40000; ++i)
        deep += "<profile>";
    std::string wide = "<store><profile name='w' Active='1'";
    for (int i = 0; i < 100000; ++i)
        wide += " a" + std::to_string(i) + "='1'";
    wide += "/></store>";
    const struct
    {
        const char* name;
        std::string text;
        int profiles;
    } cases[] = {
        {"truncated", "<store>\n<profile name='a' Active='1' UnlockedSectors='2' />\n<freeplay index='1' na", 0},
        {"not XML", "\x01\x02 store", 0},
        {"empty", "", 0},
        {"huge numbers",
         "<store><profile name='h' Active='1' GoldCount='99999999999999999999' UnlockedSectors='88888888888'"
         " LastSavedLevelForSector='1,99999999999,-99999999999' IntervalsCompleted='x,,4'/>"
         "<general NumFreeplayUnlockedParts='77777777777' SoundMuted='5'/></store>",
         1},
        {"missing attributes", "<store><profile/><freeplay/><general/></store>", 1},
        {"unknown elements",
         "<store><settings a='1'/><profile name='u' Active='1'><extra/></profile><Profile name='x'/></store>", 1},
        // The parser would overflow the stack on the first and take minutes
        // over the second: both are refused as a whole, as a broken file is.
        {"nested 40,000 deep", deep, 0},
        {"100,000 attributes", wide, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        QuorrelGames::ClearLoadFailure();
        StoreFile(c.text);
        ASSERT_EQ(Store().GetProfileCount(), c.profiles);
        if (c.profiles == 0 && !c.text.empty())
        {
            EXPECT_EQ(TestSupport::Narrow(QuorrelGames::GetLoadFailure()).rfind(m_dataHome.StoreFile() + ": ", 0), 0u)
                << "the refusal names the store";
        }
        ASSERT_TRUE(Store().Save(false));
        QuorrelGames::CXMLParser parser;
        EXPECT_TRUE(parser.Parse(TestSupport::Wide(m_dataHome.StoreFile()).c_str()));
        ExpectSameAfterReading(Store());
    }

    StoreFile(cases[3].text);
    const stProfileStore& huge = Store().GetProfile(0);
    EXPECT_EQ(huge.GoldCount, INT_MAX);
    EXPECT_EQ(huge.UnlockedSectors, INT_MAX);
    EXPECT_EQ(Values(huge.LastSavedLevelForSector), std::vector<int>({1, INT_MAX, INT_MIN}));
    EXPECT_EQ(Values(huge.IntervalsCompleted), std::vector<int>({0, 0, 4}));
    EXPECT_EQ(Store().GetNumFreeplayUnlockedParts(), INT_MAX);
    EXPECT_FALSE(Store().IsSoundMuted()) << "only 1 mutes";
    EXPECT_EQ(Store().GetSavedLevelForSector(1), INT_MAX) << "out of range, but no overflow";

    StoreFile(cases[4].text);
    const stProfileStore& bare = Store().GetProfile(0);
    EXPECT_TRUE(bare.name.IsEmpty());
    EXPECT_FALSE(bare.Active);
    EXPECT_FALSE(bare.LastLevelComplete);
    EXPECT_EQ(bare.GoldCount, 0);
    EXPECT_EQ(bare.UnlockedSectors, 1);
    EXPECT_EQ(bare.DiscoveredSectors.GetSize(), 0);
    qeString name;
    int moves = 0;
    EXPECT_TRUE(Store().GetFreeplayRecord(-1, name, moves));
    EXPECT_EQ(moves, -1);
}

TEST_F(CGameStoreTest, AFailedWriteTellsThePlayerAndKeepsTheLastGoodFile)
{
    StoreFile("<store><profile name='player' Active='1' UnlockedSectors='2'/></store>");
    const std::string before = WrittenStore();
    CMessageBoxRecorder messages;
    {
        CFileSizeLimit limit(16);
        Store().AddDiscoveredSector(1, true);
    }
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, L"The game cannot be saved. Please try run as administrator.");
    EXPECT_EQ(messages.Messages()[0].caption, L"Error");
    EXPECT_EQ(messages.Messages()[0].type, MB_ICONERROR);
    EXPECT_EQ(WrittenStore(), before);
    EXPECT_TRUE(Store().IsSectorDiscovered(1)) << "the game goes on with what it holds";

    // The next save that can write does.
    EXPECT_TRUE(Store().Save(false));
    EXPECT_NE(WrittenStore().find("DiscoveredSectors='1'"), std::string::npos);
    EXPECT_EQ(messages.Messages().size(), 1u);
}

TEST_F(CGameStoreTest, WithoutADataStoreFolderEverySaveFails)
{
    TestSupport::WriteFile(m_dataHome.Path() + "/file", "x");
    ::setenv("XDG_DATA_HOME", (m_dataHome.Path() + "/file").c_str(), 1);
    ASSERT_TRUE(Store().Load());
    EXPECT_TRUE(Store().GetPath().IsEmpty());

    CMessageBoxRecorder messages;
    EXPECT_FALSE(Store().ResetProfile());
    EXPECT_TRUE(Store().HasProfile());
    EXPECT_EQ(Store().GetProfile(0).name, L"player");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].caption, L"Error");
}

TEST_F(CGameStoreTest, ChangesSaveOnlyWhenTheyAskTo)
{
    ASSERT_TRUE(Store().Load());
    ASSERT_TRUE(Store().ResetProfile());
    auto saved = [this]
    {
        const bool written = StoreWritten();
        std::remove(m_dataHome.StoreFile().c_str());
        return written;
    };
    saved();

    Store().AddDiscoveredSector(1, false);
    Store().AddIntervalCompleted(3, false);
    Store().AddCutSceneCompleted(3, false);
    Store().AddTutorialComplete(1, false);
    Store().SetFreeplayRecord(1, L"p", 5, false);
    EXPECT_FALSE(saved());

    Store().AddDiscoveredSector(1, true);
    EXPECT_TRUE(saved()) << "also when the sector was there";
    Store().AddIntervalCompleted(3, true);
    EXPECT_TRUE(saved());
    Store().AddCutSceneCompleted(3, true);
    EXPECT_TRUE(saved());
    Store().AddTutorialComplete(1, true);
    EXPECT_FALSE(saved()) << "a tutorial already complete changes nothing";
    Store().AddTutorialComplete(2, true);
    EXPECT_TRUE(saved());
    Store().SetFreeplayRecord(2, L"", 5, true);
    Store().SetFreeplayRecord(2, nullptr, 5, true);
    EXPECT_FALSE(saved()) << "a record without a name is ignored";
    EXPECT_EQ(Store().GetFreeplayRecordCount(), 1);
    Store().SetFreeplayRecord(1, L"q", 3, true);
    EXPECT_TRUE(saved());
    Store().ClearLastLevelComplete();
    EXPECT_TRUE(saved());
    Store().SetSoundMuted(false);
    EXPECT_TRUE(saved());

    const stProfileStore& profile = Store().GetProfile(0);
    EXPECT_EQ(Values(profile.DiscoveredSectors), std::vector<int>({1}));
    EXPECT_EQ(Values(profile.IntervalsCompleted), std::vector<int>({3}));
    EXPECT_EQ(Values(profile.CutScenesCompleted), std::vector<int>({3}));
    EXPECT_EQ(Values(profile.TutorialsCompleted), std::vector<int>({1, 2}));
}

TEST_F(CGameStoreTest, TheFirstFreeplayRecordOfALevelCounts)
{
    StoreFile("<store><freeplay index='4' name='a' moves='30'/><freeplay index='4' name='b' moves='20'/></store>");
    qeString name;
    int moves = 0;
    ASSERT_TRUE(Store().GetFreeplayRecord(4, name, moves));
    EXPECT_EQ(name, L"a");
    EXPECT_EQ(moves, 30);
    EXPECT_FALSE(Store().GetFreeplayRecord(5, name, moves));

    Store().SetFreeplayRecord(4, L"c", 12, false);
    Store().SetFreeplayRecord(5, L"d", 50, false);
    ASSERT_EQ(Store().GetFreeplayRecordCount(), 3);
    ASSERT_TRUE(Store().GetFreeplayRecord(4, name, moves));
    EXPECT_EQ(name, L"c");
    EXPECT_EQ(moves, 12);
    ASSERT_TRUE(Store().GetFreeplayRecord(5, name, moves));
    EXPECT_EQ(name, L"d");
}

TEST_F(CGameStoreTest, ANewGameClearsTheActiveProfileAndKeepsTheGeneralValues)
{
    StoreFile("<store><profile name='old' Active='1' LastLevelComplete='1' GoldCount='90' UnlockedSectors='3'"
              " DiscoveredSectors='1,2' LastSavedLevelForSector='3,2' IntervalsCompleted='3'"
              " CutScenesCompleted='3' TutorialsCompleted='1'/>"
              "<general NumFreeplayUnlockedParts='2' SoundMuted='1'/></store>");
    ASSERT_TRUE(Store().ResetProfile());
    EXPECT_EQ(WrittenStore(),
              HEADER + NEW_GAME_PROFILE + "<general NumFreeplayUnlockedParts='2' SoundMuted='1' />\n</store>");
}

// The world map asks where each open sector resumes.
TEST_F(CGameStoreTest, ASectorWithoutAnEntryResumesAtItsFirstLevel)
{
    StoreFile("<store><profile name='p' Active='1' LastSavedLevelForSector='2'/></store>");
    EXPECT_EQ(Store().GetSavedLevelForSector(0), 2);
    EXPECT_EQ(Store().GetSavedLevelForSector(2), 9) << "the first level of sector 2";
    EXPECT_EQ(Values(Store().GetProfile(0).LastSavedLevelForSector), std::vector<int>({2, 1, 1}));
    EXPECT_EQ(Store().GetSavedLevelForSector(1), 4);

    // No entry is made for a sector the story does not have.
    EXPECT_EQ(Store().GetSavedLevelForSector(3), -1);
    EXPECT_EQ(Store().GetSavedLevelForSector(-1), -1);
    EXPECT_EQ(Store().GetProfile(0).LastSavedLevelForSector.GetSize(), 3);

    // Without an active profile the sector starts at its first level.
    CGameStore empty;
    EXPECT_EQ(empty.GetSavedLevelForSector(1), 4);
}

// Sectors of 3, 5 and 2 levels; the first ends with a mini-game.
TEST_F(CGameStoreTest, PlayingThroughASectorOpensTheNextOnce)
{
    Story("<Intervals interval1='3,2003'/>");
    ASSERT_TRUE(Store().Load());
    ASSERT_TRUE(Store().ResetProfile());
    EXPECT_EQ(Store().GetSavedLevelForSector(0), 1);
    const stProfileStore& profile = Store().GetProfile(0);

    Levels().SetStartLevel(1);
    const int resumeAt[] = {2, 3, 3};
    for (int level = 1; level <= 3; ++level)
    {
        ASSERT_TRUE(Levels().Advance());
        ASSERT_EQ(Levels().GetCurrentLevel(), level);
        Levels().OnLevelStarted(); // as the stage does once it has loaded
        ASSERT_TRUE(Store().Save(true));
        EXPECT_EQ(Values(profile.LastSavedLevelForSector), std::vector<int>({resumeAt[level - 1]})) << level;
    }
    EXPECT_TRUE(Store().IsLastLevelComplete());
    EXPECT_EQ(Store().GetUnlockedSectors(), 1) << "the sector's mini-game is still due";

    ASSERT_TRUE(Levels().Advance());
    Store().AddIntervalCompleted(3, true);
    EXPECT_EQ(Store().GetUnlockedSectors(), 2);
    EXPECT_EQ(Store().GetNumFreeplayUnlockedParts(), 1);
    EXPECT_EQ(Store().GetSavedLevelForSector(1), 4) << "the world map opens the next sector at its start";

    ASSERT_TRUE(Levels().Advance());
    ASSERT_EQ(Levels().GetCurrentLevel(), 4);
    Levels().OnLevelStarted();
    ASSERT_TRUE(Store().Save(true));
    EXPECT_EQ(Values(profile.LastSavedLevelForSector), std::vector<int>({3, 2}));

    // The sector's last level played again, then a cut scene at its end:
    // nothing more opens and sector 1 resumes where it was.
    Levels().SetStartLevel(3);
    ASSERT_TRUE(Levels().Advance());
    ASSERT_EQ(Levels().GetCurrentLevel(), 3);
    Levels().OnLevelStarted();
    ASSERT_TRUE(Store().Save(true));
    Store().AddCutSceneCompleted(3, true);
    EXPECT_EQ(Store().GetUnlockedSectors(), 2);
    EXPECT_EQ(Store().GetNumFreeplayUnlockedParts(), 1);
    EXPECT_EQ(Values(profile.LastSavedLevelForSector), std::vector<int>({3, 2}));
    EXPECT_NE(WrittenStore().find("UnlockedSectors='2' DiscoveredSectors='' LastSavedLevelForSector='3,2' "
                                  "IntervalsCompleted='3' CutScenesCompleted='3'"),
              std::string::npos);
    EXPECT_NE(WrittenStore().find("<general NumFreeplayUnlockedParts='1' "), std::string::npos);
}

TEST_F(CGameStoreTest, WithoutFreePlayNoFreePlayPartOpens)
{
    Settings("AllowFreeplay='0'", std::string(LEVELS));
    ASSERT_TRUE(m_game->GetGameData()->LoadGeneralSettings());
    ASSERT_TRUE(Levels().LoadSettings());
    StoreFile("<store><profile name='p' Active='1' LastSavedLevelForSector='3,1'/></store>");
    Levels().SetStartLevel(3);
    ASSERT_TRUE(Levels().Advance());
    ASSERT_TRUE(Store().Save(true));
    EXPECT_EQ(Store().GetUnlockedSectors(), 2);
    EXPECT_EQ(Store().GetNumFreeplayUnlockedParts(), 0);
    EXPECT_EQ(Values(Store().GetProfile(0).LastSavedLevelForSector), std::vector<int>({3, 1}));
}

// A new game starts the story from the main menu, without the world map that
// gives a sector its entry: the progress is kept all the same.
TEST_F(CGameStoreTest, ANewGameKeepsItsProgressWithoutTheWorldMap)
{
    Story("");
    ASSERT_TRUE(Store().Load());
    ASSERT_TRUE(Store().ResetProfile());
    Levels().SetStartLevel(1);
    for (int level = 1; level <= 2; ++level)
    {
        ASSERT_TRUE(Levels().Advance());
        ASSERT_EQ(Levels().GetCurrentLevel(), level);
        Levels().OnLevelStarted();
        ASSERT_TRUE(Store().Save(true));
    }
    EXPECT_EQ(Values(Store().GetProfile(0).LastSavedLevelForSector), std::vector<int>({3}));
    EXPECT_NE(WrittenStore().find("LastSavedLevelForSector='3' "), std::string::npos);
    EXPECT_EQ(Store().GetSavedLevelForSector(0), 3) << "the world map resumes there";
}
