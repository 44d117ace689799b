/*
 * Tests CGameStore, which reads and writes the player's profiles, free-play records and general
 * values in store.xml, in the Wobbleton folder under the data home. CStoryFixture supplies the
 * game, its level story and file helpers: StoreFile puts a text in the store file and loads it,
 * and WrittenStore gives what is on disk. Expected texts are compared character for character, so
 * the writer's attribute order and spacing matter. A store the reader refuses is moved aside under
 * a dated name, a store read with something passed by is copied before its first overwrite, and
 * failures reach the player through message boxes that CMessageBoxRecorder records.
 */
#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>

#include "Games/Wobbleton/screens/CGameUI.h"
#include "platform/base/Utils/CXMLParser.h"
#include "platform/base/Utils/LoadFailure.h"
#include "platform/base/Windows/Windows.h"
#include "tests/Games/Wobbleton/core/StoryFixture.h"
#include "tests/support/CPipeWatch.h"

namespace
{
using QuorrelGames::qeString;

// Every written store starts with these 47 bytes, the declaration and the root tag, and many
// offsets below count from them.
const std::string HEADER = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<store>\n";
// What ResetProfile writes for a new player: one active profile named player, one sector open and
// every list empty.
const std::string NEW_GAME_PROFILE =
    "<profile name='player' Active='1' LastLevelComplete='0' GoldCount='0' UnlockedSectors='1' "
    "DiscoveredSectors='' LastSavedLevelForSector='' IntervalsCompleted='' CutScenesCompleted='' "
    "TutorialsCompleted='' />\n";
// The general element with both of its values at zero, followed by the closing root tag.
const std::string NO_GENERAL = "<general NumFreeplayUnlockedParts='0' SoundMuted='0' />\n</store>";

// Files larger than a few bytes cannot be written while it lives.
class CFileSizeLimit
{
public:
    // Lowers only the soft RLIMIT_FSIZE, so any write past the given size fails. SIGXFSZ is
    // ignored because by default going past the limit ends the process; with the signal ignored
    // the write fails with EFBIG instead, which the store reports as "File too large".
    explicit CFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        // The hard limit is kept as it was, so the destructor is still allowed to raise the soft
        // limit back.
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~CFileSizeLimit()
    {
        // Restores the limit before the signal handler, so no later write can hit the lowered
        // limit while the signal is set to its old handler.
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }

private:
    rlimit m_previous;
    void (*m_previousHandler)(int);
};

// Copies a qeArray into a std::vector, so that gtest can compare whole lists and print both of
// them on a failure.
std::vector<int> Values(const QuorrelGames::qeArray<int, int>& list)
{
    std::vector<int> values;
    for (int i = 0; i < list.GetSize(); ++i)
        values.push_back(list[i]);
    return values;
}

// A player four sectors into the story, as the store writes it.
const std::string FOUR_SECTORS_PROFILE =
    "<profile name='player' Active='1' LastLevelComplete='0' GoldCount='310' UnlockedSectors='4' "
    "DiscoveredSectors='0,1,2,3' LastSavedLevelForSector='6,8,8,3' IntervalsCompleted='3,10,14' "
    "CutScenesCompleted='6,14' TutorialsCompleted='0,1' />\n";

// The day's part of a damaged file's kept name.
std::string Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm day = {};
    // localtime_r fills the fields of the local date, which strftime prints as YYYY-MM-DD; its 10
    // characters and the terminator fit in 16 bytes.
    localtime_r(&now, &day);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &day);
    return text;
}

// Adds to CStoryFixture helpers that look at the store folder and compare a store read from disk
// with the store that wrote it.
class CGameStoreTest : public CStoryFixture
{
protected:
    // The names of the damaged files kept beside the store, in order.
    std::vector<std::string> DamagedCopies() const
    {
        std::vector<std::string> names;
        // rfind at position 0 tests for a prefix, so only kept store copies are listed.
        for (const auto& entry : std::filesystem::directory_iterator(m_dataHome.Path() + "/Wobbleton"))
            if (entry.path().filename().string().rfind("store.xml.damaged-", 0) == 0)
                names.push_back(entry.path().filename().string());
        // Sorting puts the plain dated name before its -2 and -3 forms, because a shorter prefix
        // sorts first.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string StoreFolderFile(const std::string& name) const { return m_dataHome.Path() + "/Wobbleton/" + name; }

    // A second store reading what the first one wrote.
    void ExpectSameAfterReading(const CGameStore& written)
    {
        // A fresh store reads the file from disk, so matching every profile field and list shows
        // the written text round-trips; free-play records are compared by count only.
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
    // Loading with no file on disk writes nothing; the first write comes from ResetProfile.
    EXPECT_FALSE(StoreWritten());

    EXPECT_TRUE(Store().ResetProfile());
    EXPECT_TRUE(Store().HasProfile());
    EXPECT_EQ(Store().GetPath(), TestSupport::Wide(m_dataHome.StoreFile()).c_str());
    EXPECT_EQ(WrittenStore(), HEADER + NEW_GAME_PROFILE + NO_GENERAL);
}

TEST_F(CGameStoreTest, EveryValueIsWrittenInItsPlaceWhateverItsSize)
{
    // Attributes come in a mixed order, with negative numbers and a saved level far past the
    // story, to show that the writer uses its own attribute order and writes each number back as
    // it was read.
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
    // Ann's gold is the 1250 from the HUD, not the file's -250; the inactive Bo keeps -7, and Bo's
    // missing attributes are written as 0 and empty lists.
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
    // SetSoundMuted saves, and that save copies the HUD's 15 into the active profile in place of
    // the 40 that was read.
    EXPECT_NE(WrittenStore().find("GoldCount='15'"), std::string::npos);
    EXPECT_EQ(Store().GetProfile(0).GoldCount, 15);
    gold.Reset();
    Store().AddDiscoveredSector(1, true);
    // After Reset the HUD holds 0, so the next save, made here by a discovered sector, writes 0.
    EXPECT_NE(WrittenStore().find("GoldCount='0'"), std::string::npos);
}

TEST_F(CGameStoreTest, ANameWithMarkupCharactersReadsBackAsTyped)
{
    ASSERT_TRUE(Store().Load());
    ASSERT_TRUE(Store().ResetProfile());
    // Each name holds quotes, an ampersand or angle brackets. The second would close the attribute
    // and open a new active profile if written raw, and the third shows that entity-like text is
    // escaped again rather than kept as markup.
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
        // Each name reads back exactly as typed, so the writer escaped every markup character.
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
    // Profiles a and b are both marked active; the later one, index 1, wins, and every getter
    // below reads b's values.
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
    // The kept index 1 now points past the one profile, so the getters fall back to a single open
    // sector and no completed level.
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
    // Zero, empty, negative and missing values all read as one open sector; only a positive count
    // is kept as it is.
    for (const auto& c : cases)
    {
        StoreFile(std::string("<store><profile name='p' Active='1' ") + c.attribute + "/></store>");
        EXPECT_EQ(Store().GetUnlockedSectors(), c.unlocked) << c.attribute;
    }
}

TEST_F(CGameStoreTest, WithoutAStoreFileTheStoreIsEmptyAndTheFirstSaveMakesIt)
{
    // A first run is no damage: nothing to tell, nothing to keep.
    CMessageBoxRecorder messages;
    ASSERT_TRUE(Store().Load());
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(DamagedCopies(), std::vector<std::string>());
    EXPECT_FALSE(Store().HasProfile());
    EXPECT_EQ(Store().GetProfileCount(), 0);
    // Even with no profile at all, one sector counts as open.
    EXPECT_EQ(Store().GetUnlockedSectors(), 1);
    EXPECT_FALSE(Store().ReadFile()) << "nothing to read";

    Store().SetSoundMuted(true);
    // With no profile, the first save writes only the general element.
    EXPECT_EQ(WrittenStore(), HEADER + "<general NumFreeplayUnlockedParts='0' SoundMuted='1' />\n</store>");
}

TEST_F(CGameStoreTest, UnsoundFilesAreReadAsFarAsTheyGoAndTheNextSaveIsWellFormed)
{
    const struct
    {
        const char* name;
        std::string text;
        // The reader passes something by, which a copy keeps.
        bool passedBy;
    } cases[] = {
        {"huge numbers",
         "<store><profile name='h' Active='1' GoldCount='99999999999999999999' UnlockedSectors='88888888888'"
         " LastSavedLevelForSector='1,99999999999,-99999999999' IntervalsCompleted='x,,4'/>"
         "<general NumFreeplayUnlockedParts='77777777777' SoundMuted='5'/></store>",
         true},
        {"missing attributes", "<store><profile/><freeplay/><general/></store>", false},
        {"unknown elements",
         "<store><settings a='1'/><profile name='u' Active='1'><extra/></profile><Profile name='x'/></store>", true},
    };
    // Each case's file parses, so it is read with defaults and is not refused: loading shows no
    // message and makes no copy. Only cases marked passedBy make one message and one dated copy at
    // their first save; missing attributes are plain defaults and count as nothing passed by.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Removes the dated copy left by the previous case, so each case's count starts at zero.
        std::filesystem::remove(StoreFolderFile("store.xml.damaged-" + Today()));
        CMessageBoxRecorder messages;
        StoreFile(c.text);
        ASSERT_EQ(Store().GetProfileCount(), 1);
        EXPECT_TRUE(messages.Messages().empty()) << "a file the reader takes is no damage";
        EXPECT_EQ(DamagedCopies(), std::vector<std::string>());
        ASSERT_TRUE(Store().Save(false));
        EXPECT_EQ(messages.Messages().size(), c.passedBy ? 1u : 0u);
        EXPECT_EQ(DamagedCopies().size(), c.passedBy ? 1u : 0u);
        QuorrelGames::CXMLParser parser;
        EXPECT_TRUE(parser.Parse(TestSupport::Wide(m_dataHome.StoreFile()).c_str()));
        ExpectSameAfterReading(Store());
    }

    // Numbers past int clamp to INT_MAX or INT_MIN, empty or non-numeric list items read as 0, and
    // SoundMuted='5' does not mute.
    StoreFile(cases[0].text);
    const stProfileStore& huge = Store().GetProfile(0);
    EXPECT_EQ(huge.GoldCount, INT_MAX);
    EXPECT_EQ(huge.UnlockedSectors, INT_MAX);
    EXPECT_EQ(Values(huge.LastSavedLevelForSector), std::vector<int>({1, INT_MAX, INT_MIN}));
    EXPECT_EQ(Values(huge.IntervalsCompleted), std::vector<int>({0, 0, 4}));
    EXPECT_EQ(Store().GetNumFreeplayUnlockedParts(), INT_MAX);
    EXPECT_FALSE(Store().IsSoundMuted()) << "only 1 mutes";
    CMessageBoxRecorder told;
    // Sector 1's saved INT_MAX is outside its levels, so its first level is returned; the recorder
    // takes the message this raises.
    EXPECT_EQ(Store().GetSavedLevelForSector(1), Levels().GetGlobalLevel(1, 1)) << "out of its sector: its first level";

    StoreFile(cases[1].text);
    const stProfileStore& bare = Store().GetProfile(0);
    EXPECT_TRUE(bare.name.IsEmpty());
    EXPECT_FALSE(bare.Active);
    EXPECT_FALSE(bare.LastLevelComplete);
    EXPECT_EQ(bare.GoldCount, 0);
    EXPECT_EQ(bare.UnlockedSectors, 1);
    EXPECT_EQ(bare.DiscoveredSectors.GetSize(), 0);
    qeString name;
    int moves = 0;
    // A bare freeplay element reads with index -1 and moves -1, so it is found under index -1.
    EXPECT_TRUE(Store().GetFreeplayRecord(-1, name, moves));
    EXPECT_EQ(moves, -1);
}

// A store the reader refuses holds a player's progress all the same: it is
// moved aside under a name that says what it is, byte for byte, the player is
// told once where it went, and the game goes on as for a new player.
TEST_F(CGameStoreTest, ADamagedStoreIsKeptAsideAndThePlayerToldWhere)
{
    // 300 unclosed profile elements, added after the store's own, pass the reader's nesting limit
    // of 256.
    std::string deep = HEADER + FOUR_SECTORS_PROFILE;
    for (int i = 0; i < 300; ++i)
        deep += "<profile>";
    // One element with 1,100 attributes passes the limit of 1024.
    std::string wide = HEADER + "<profile name='player' Active='1'";
    for (int i = 0; i < 1100; ++i)
        wide += " a" + std::to_string(i) + "='1'";
    wide += "/>\n</store>";
    std::string nul = HEADER + FOUR_SECTORS_PROFILE + NO_GENERAL;
    // HEADER is 47 bytes, so the NUL lands at offset 67, the byte the message names. The bad byte
    // of the first case likewise sits at 47 plus the 17 bytes of its profile text before it, which
    // is 64.
    nul[HEADER.size() + 20] = '\0';
    const std::string whole = HEADER + FOUR_SECTORS_PROFILE + NO_GENERAL;
    const struct
    {
        const char* name;
        std::string text;
        // Why the reader refused it, as the player reads it.
        std::string why;
    } cases[] = {
        {"a byte that is not UTF-8", HEADER + "<profile name='pl\xe9yer' Active='1' UnlockedSectors='4' />\n</store>",
         "byte 64 is not UTF-8 text"},
        {"cut inside the profile", whole.substr(0, HEADER.size() + 100),
         "line 3, column 93: the file ends early (Error reading Attributes.)"},
        {"cut before the end", whole.substr(0, whole.size() - 1), "the file ends early (Error reading end tag.)"},
        {"cut after the profile's first name", whole.substr(0, HEADER.size() + 13),
         "line 3, column 10: the file ends early (Error reading Attributes.)"},
        {"a NUL byte", nul, "byte 67 is a NUL byte, where the text ends early (Error parsing Element.)"},
        {"a duplicate attribute",
         HEADER + "<profile name='player' Active='1' UnlockedSectors='4' UnlockedSectors='4' />\n</store>",
         "line 3, column 55: Error parsing Element."},
        {"nested 300 deep", deep, "line 4: elements are nested more than 256 deep"},
        {"1,100 attributes", wide, "line 3: an element has more than 1024 attributes"},
        {"empty", "", "the file is empty"},
    };
    const std::string store = m_dataHome.StoreFile();
    const std::string kept = StoreFolderFile("store.xml.damaged-" + Today());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(kept);
        // Clears any recorded failure, so the last check shows that the refusal was not left
        // behind for a later failure to report.
        QuorrelGames::ClearLoadFailure();
        CMessageBoxRecorder messages;
        StoreFile(c.text);
        EXPECT_EQ(Store().GetProfileCount(), 0) << "the game starts as for a new player";
        EXPECT_EQ(DamagedCopies(), std::vector<std::string>({"store.xml.damaged-" + Today()}));
        EXPECT_EQ(TestSupport::ReadFile(kept), c.text) << "kept byte for byte";
        // The file was moved and not copied, so no store exists until the next save.
        EXPECT_FALSE(StoreWritten()) << "moved, not copied";
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(TestSupport::Narrow(messages.Messages()[0].text.c_str()),
                  "The saved progress could not be read: " + store + ": " + c.why + "\nThe file was kept as " + kept +
                      ", and the game starts as for a new player.");
        EXPECT_EQ(messages.Messages()[0].caption, L"Error");
        EXPECT_EQ(messages.Messages()[0].type, MB_ICONERROR);
        EXPECT_STREQ(QuorrelGames::GetLoadFailure(), L"") << "told once, not again when a later step fails";

        // The new player's first save makes a new store beside the kept one.
        ASSERT_TRUE(Store().ResetProfile());
        EXPECT_EQ(WrittenStore(), HEADER + NEW_GAME_PROFILE + NO_GENERAL);
        EXPECT_EQ(TestSupport::ReadFile(kept), c.text);
        EXPECT_EQ(messages.Messages().size(), 1u);
    }
}

// A second damaged store, on a day that has one kept already, gets a name of
// its own: no kept file is ever written over.
TEST_F(CGameStoreTest, EachDamagedStoreOfADayIsKeptUnderANameOfItsOwn)
{
    const std::string first = "store.xml.damaged-" + Today();
    // An earlier copy holds the plain dated name, so the two refused stores get -2 and -3 and the
    // earlier copy is left as it was.
    TestSupport::WriteFile(StoreFolderFile(first), "kept earlier");
    CMessageBoxRecorder messages;
    StoreFile(HEADER + "<profile name='a");
    StoreFile(HEADER + "<profile name='b");
    EXPECT_EQ(DamagedCopies(), std::vector<std::string>({first, first + "-2", first + "-3"}));
    EXPECT_EQ(TestSupport::ReadFile(StoreFolderFile(first)), "kept earlier");
    EXPECT_EQ(TestSupport::ReadFile(StoreFolderFile(first + "-2")), HEADER + "<profile name='a");
    EXPECT_EQ(TestSupport::ReadFile(StoreFolderFile(first + "-3")), HEADER + "<profile name='b");
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_NE(messages.Messages()[1].text.find(TestSupport::Wide(StoreFolderFile(first + "-3"))), std::wstring::npos);
}

// When the damaged file cannot be moved aside (here every name of the day is
// taken), it stays where it is, the player is told so, and no save of the
// run writes over it; the game goes on with what it holds.
TEST_F(CGameStoreTest, ADamagedStoreThatCannotBeMovedIsNeverSavedOver)
{
    const std::string first = "store.xml.damaged-" + Today();
    std::vector<std::string> taken = {first};
    // The plain name and -2 through -100 are filled, 100 names in all, so no name of the day is
    // left for the move.
    for (int copy = 2; copy <= 100; ++copy)
        taken.push_back(first + "-" + std::to_string(copy));
    for (const std::string& name : taken)
        TestSupport::WriteFile(StoreFolderFile(name), name);
    const std::string damaged = HEADER + FOUR_SECTORS_PROFILE.substr(0, 50);
    CMessageBoxRecorder messages;
    StoreFile(damaged);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(TestSupport::Narrow(messages.Messages()[0].text.c_str()),
              "The saved progress could not be read: " + m_dataHome.StoreFile() +
                  ": line 3, column 35: the file ends early (Error reading Attributes.)\nThe file could not be "
                  "moved aside, so it stays as "
                  "it is and nothing is saved in this run; the game starts as for a new player.");
    EXPECT_FALSE(Store().HasProfile());

    // ResetProfile fails to write but still builds the profile in memory.
    EXPECT_FALSE(Store().ResetProfile());
    EXPECT_TRUE(Store().HasProfile()) << "the game goes on with what it holds";
    Store().SetSoundMuted(true);
    // Save refuses to write over the damaged file, which stays exactly as it was.
    EXPECT_FALSE(Store().Save(true));
    EXPECT_EQ(WrittenStore(), damaged);
    EXPECT_EQ(DamagedCopies().size(), taken.size());
    for (const std::string& name : taken)
        EXPECT_EQ(TestSupport::ReadFile(StoreFolderFile(name)), name);
    EXPECT_EQ(messages.Messages().size(), 1u) << "told once, at the start";
}

// A file refused before the store's is still the one a later failure of the
// start-up names: the store's refusal was told on its own.
TEST_F(CGameStoreTest, ARefusalReportedBeforeTheStoreIsKept)
{
    // A refusal recorded before the store's own is kept; the store's refusal is shown at once in
    // its own box and does not replace it.
    QuorrelGames::ReportLoadFailure(L"%s", L"settings/levels.xml: line 2, column 1: Error");
    CMessageBoxRecorder messages;
    StoreFile("<store><profile");
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_STREQ(QuorrelGames::GetLoadFailure(), L"settings/levels.xml: line 2, column 1: Error");
    // Clears the failure so later tests start with none recorded.
    QuorrelGames::ClearLoadFailure();
}

TEST_F(CGameStoreTest, AFailedWriteTellsThePlayerAndKeepsTheLastGoodFile)
{
    StoreFile("<store><profile name='player' Active='1' UnlockedSectors='2'/></store>");
    const std::string before = WrittenStore();
    CMessageBoxRecorder messages;
    {
        // 16 bytes is far below any store text, so the save made inside this scope fails; the
        // limit is lifted at the closing brace.
        CFileSizeLimit limit(16);
        Store().AddDiscoveredSector(1, true);
    }
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(TestSupport::Narrow(messages.Messages()[0].text.c_str()),
              "The game could not be saved to " + m_dataHome.StoreFile() +
                  ": File too large.\nWhat you do from now on is not kept until a save succeeds.");
    EXPECT_EQ(messages.Messages()[0].caption, L"Error");
    EXPECT_EQ(messages.Messages()[0].type, MB_ICONERROR);
    // The file on disk is still the one from before the failed save.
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
    EXPECT_EQ(Store().GetNumFreeplayUnlockedParts(), 0) << "nothing was read";
    EXPECT_FALSE(Store().IsSoundMuted());

    CMessageBoxRecorder messages;
    // The new profile is built in memory; only the write fails, with one error box.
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
    // Tells whether the store file exists and then deletes it, so each check sees only writes made
    // since the previous check.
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
    // With false, none of the changes writes, though each of them is kept in memory.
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
    // Only record 1 exists: the two nameless records for level 2 were never added.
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
    // Two records share index 4, and the lookup returns the first one in file order.
    ASSERT_TRUE(Store().GetFreeplayRecord(4, name, moves));
    EXPECT_EQ(name, L"a");
    EXPECT_EQ(moves, 30);
    EXPECT_FALSE(Store().GetFreeplayRecord(5, name, moves));

    // Setting an existing index replaces the first record for it in place, and a new index is
    // appended, so the count goes from 2 to 3.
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
    // Only the active profile is replaced by the new-game profile; the general values 2 and 1
    // carry over.
    ASSERT_TRUE(Store().ResetProfile());
    EXPECT_EQ(WrittenStore(),
              HEADER + NEW_GAME_PROFILE + "<general NumFreeplayUnlockedParts='2' SoundMuted='1' />\n</store>");
}

// The world map asks where each open sector resumes.
TEST_F(CGameStoreTest, ASectorWithoutAnEntryResumesAtItsFirstLevel)
{
    StoreFile("<store><profile name='p' Active='1' LastSavedLevelForSector='2'/></store>");
    // Entries count levels within their sector from 1, and sectors of 3, 5 and 2 levels start at
    // global levels 1, 4 and 9, so sector 0's entry 2 is global level 2.
    EXPECT_EQ(Store().GetSavedLevelForSector(0), 2);
    EXPECT_EQ(Store().GetSavedLevelForSector(2), 9) << "the first level of sector 2";
    // Asking for sector 2 padded the list with 1s, its first local level: sector 1's 1 is global
    // 4, and sector 2's is 9.
    EXPECT_EQ(Values(Store().GetProfile(0).LastSavedLevelForSector), std::vector<int>({2, 1, 1}));
    EXPECT_EQ(Store().GetSavedLevelForSector(1), 4);

    // No entry is made for a sector the story does not have.
    EXPECT_EQ(Store().GetSavedLevelForSector(3), -1);
    EXPECT_EQ(Store().GetSavedLevelForSector(-1), -1);
    // The size stays 3: sectors 3 and -1 added nothing.
    EXPECT_EQ(Store().GetProfile(0).LastSavedLevelForSector.GetSize(), 3);

    // Without an active profile the sector starts at its first level.
    CGameStore empty;
    // A store that was never loaded has no active profile, yet sector 1 still maps to its first
    // level, 4.
    EXPECT_EQ(empty.GetSavedLevelForSector(1), 4);
}

// Sectors of 3, 5 and 2 levels; the first ends with a mini-game.
TEST_F(CGameStoreTest, PlayingThroughASectorOpensTheNextOnce)
{
    // Completing interval 3 is what opens the second sector, as the steps below show.
    Story("<Intervals interval1='3,2003'/>");
    ASSERT_TRUE(Store().Load());
    ASSERT_TRUE(Store().ResetProfile());
    EXPECT_EQ(Store().GetSavedLevelForSector(0), 1);
    const stProfileStore& profile = Store().GetProfile(0);

    Levels().SetStartLevel(1);
    // After level n starts, the entry holds the level to resume at: the next local level, except
    // that the sector's last level, 3, stays 3.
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
    // Completing interval 3 opens the second sector and one free-play part, and the world map
    // would start it at global level 4.
    Store().AddIntervalCompleted(3, true);
    EXPECT_EQ(Store().GetUnlockedSectors(), 2);
    EXPECT_EQ(Store().GetNumFreeplayUnlockedParts(), 1);
    EXPECT_EQ(Store().GetSavedLevelForSector(1), 4) << "the world map opens the next sector at its start";

    ASSERT_TRUE(Levels().Advance());
    ASSERT_EQ(Levels().GetCurrentLevel(), 4);
    Levels().OnLevelStarted();
    ASSERT_TRUE(Store().Save(true));
    // Global level 4 is sector 1's local level 1, so its entry is 2, the following level; sector 0
    // keeps 3.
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
    // The same values appear on disk in the writer's attribute order.
    EXPECT_NE(WrittenStore().find("UnlockedSectors='2' DiscoveredSectors='' LastSavedLevelForSector='3,2' "
                                  "IntervalsCompleted='3' CutScenesCompleted='3'"),
              std::string::npos);
    EXPECT_NE(WrittenStore().find("<general NumFreeplayUnlockedParts='1' "), std::string::npos);
}

TEST_F(CGameStoreTest, WithoutFreePlayNoFreePlayPartOpens)
{
    // Free play is turned off in the general settings, which are reloaded together with the levels
    // before the store file is read.
    Settings("AllowFreeplay='0'", std::string(LEVELS));
    ASSERT_TRUE(m_game->GetGameData()->LoadGeneralSettings());
    ASSERT_TRUE(Levels().LoadSettings());
    StoreFile("<store><profile name='p' Active='1' LastSavedLevelForSector='3,1'/></store>");
    Levels().SetStartLevel(3);
    ASSERT_TRUE(Levels().Advance());
    // With level 3, the first sector's last, as the current level, the save opens the second
    // sector but no free-play part, and both entries stay as read.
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
    // Two levels played leave entry 3, the next level, although the list was empty and the world
    // map never made an entry.
    EXPECT_EQ(Values(Store().GetProfile(0).LastSavedLevelForSector), std::vector<int>({3}));
    EXPECT_NE(WrittenStore().find("LastSavedLevelForSector='3' "), std::string::npos);
    EXPECT_EQ(Store().GetSavedLevelForSector(0), 3) << "the world map resumes there";
}

// One damaged name or value in a store that still parses reads as "no such
// data", and the next save would write that back: before the first save
// writes over the file, it is kept as it was, and the player told once.
TEST_F(CGameStoreTest, AStoreWithWhatTheReaderPassesByIsKeptBeforeItIsSavedOver)
{
    const std::string whole = HEADER + FOUR_SECTORS_PROFILE + "<freeplay index='3' name='Ann' moves='12' />\n" +
                              "<general NumFreeplayUnlockedParts='2' SoundMuted='0' />\n</store>";
    // Replaces the first place where from occurs, so each case damages one name or value of a file
    // that the game itself could have written.
    const auto flip = [&whole](const std::string& from, const std::string& to) {
        std::string text = whole;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct
    {
        const char* name;
        std::string text;
        std::string what;
    } cases[] = {
        {"a profile's name", flip("<profile ", "<prnfile "), "an element \"prnfile\" the game does not know"},
        {"the general values' name", flip("<general ", "<generam "), "an element \"generam\" the game does not know"},
        {"the sectors open", flip("UnlockedSectors", "UnlockedSebtors"),
         "element \"profile\" has an attribute \"UnlockedSebtors\" the game does not know"},
        {"the levels saved", flip("LastSavedLevelForSector", "LastSavedLevelForRector"),
         "element \"profile\" has an attribute \"LastSavedLevelForRector\" the game does not know"},
        {"a free-play record's moves", flip("moves=", "mgves="),
         "element \"freeplay\" has an attribute \"mgves\" the game does not know"},
        {"a number", flip("GoldCount='310'", "GoldCount='31p'"), "element \"profile\", key \"GoldCount\": \"31p\" is not a number"},
        {"a number past an int", flip("GoldCount='310'", "GoldCount='3100000000'"),
         "element \"profile\", key \"GoldCount\": \"3100000000\" is not a number"},
        {"a free-play index", flip("index='3'", "index=''"), "element \"freeplay\", key \"index\": \"\" is not a number"},
        {"a general value", flip("SoundMuted='0'", "SoundMuted='p'"),
         "element \"general\", key \"SoundMuted\": \"p\" is not a number"},
        {"a list", flip("IntervalsCompleted='3,10,14'", "IntervalsCompleted='3,10,1t'"),
         "element \"profile\", key \"IntervalsCompleted\": \"3,10,1t\" is not a list of numbers"},
        {"a list's first number", flip("DiscoveredSectors='0,1,2,3'", "DiscoveredSectors='p,1,2,3'"),
         "element \"profile\", key \"DiscoveredSectors\": \"p,1,2,3\" is not a list of numbers"},
        {"a list's empty number", flip("CutScenesCompleted='6,14'", "CutScenesCompleted='6,'"),
         "element \"profile\", key \"CutScenesCompleted\": \"6,\" is not a list of numbers"},
    };
    const std::string store = m_dataHome.StoreFile();
    const std::string kept = StoreFolderFile("store.xml.damaged-" + Today());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(kept);
        CMessageBoxRecorder messages;
        // The file still parses, so loading shows nothing and writes nothing.
        StoreFile(c.text);
        EXPECT_TRUE(messages.Messages().empty()) << "nothing is lost before a save";
        EXPECT_EQ(WrittenStore(), c.text);

        // The first save copies the file aside under the dated name before writing over it.
        Store().SetSoundMuted(true);
        EXPECT_EQ(DamagedCopies(), std::vector<std::string>({"store.xml.damaged-" + Today()}));
        EXPECT_EQ(TestSupport::ReadFile(kept), c.text) << "kept byte for byte";
        EXPECT_NE(WrittenStore(), c.text) << "the save went on";
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(TestSupport::Narrow(messages.Messages()[0].text.c_str()),
                  "The saved progress held something the game does not read: " + store + ": " + c.what +
                      "\nThe file was kept as it was as " + kept + " before the game saved over it.");

        // Once: the file the game wrote is its own.
        Store().SetSoundMuted(false);
        EXPECT_EQ(DamagedCopies().size(), 1u);
        EXPECT_EQ(messages.Messages().size(), 1u);
    }
}

// What the game writes itself, any value of it, never counts as passed by.
TEST_F(CGameStoreTest, AStoreTheGameWroteIsSavedOverWithoutACopy)
{
    StoreFile(HEADER + FOUR_SECTORS_PROFILE + NO_GENERAL);
    // Names that must be escaped, and numbers at int's limits, are written and then read back
    // twice; none of them may count as passed by.
    Store().SetFreeplayRecord(3, L"<A&'\"b>\t\n", 12, false);
    Store().SetFreeplayRecord(4, L"C", INT_MIN, false);
    Store().AddDiscoveredSector(-7, false);
    m_game->GetGameUI()->GetHUD()->GetCollectCounter()->Add(INT_MAX);
    CMessageBoxRecorder messages;
    ASSERT_TRUE(Store().ResetProfile());
    Store().AddDiscoveredSector(INT_MIN, false);
    ASSERT_TRUE(Store().Save(false));
    ASSERT_TRUE(Store().Load());
    ASSERT_TRUE(Store().Save(false));
    ASSERT_TRUE(Store().Load());
    Store().SetSoundMuted(true);
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(DamagedCopies(), std::vector<std::string>());
}

// When no copy can be made (every name of the day is taken), the file is
// not saved over in this run, and the player is told so once.
TEST_F(CGameStoreTest, AStoreWithWhatTheReaderPassesByIsNeverSavedOverWithoutACopy)
{
    const std::string first = "store.xml.damaged-" + Today();
    TestSupport::WriteFile(StoreFolderFile(first), first);
    // The plain name and -2 through -100 are all taken, so no copy can be made.
    for (int copy = 2; copy <= 100; ++copy)
        TestSupport::WriteFile(StoreFolderFile(first + "-" + std::to_string(copy)), "taken");
    const std::string text = HEADER + "<prnfile name='player' Active='1' UnlockedSectors='4' />\n</store>";
    CMessageBoxRecorder messages;
    StoreFile(text);
    // No save may write over the file without a copy, so ResetProfile fails.
    EXPECT_FALSE(Store().ResetProfile());
    Store().SetSoundMuted(true);
    EXPECT_EQ(WrittenStore(), text);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(TestSupport::Narrow(messages.Messages()[0].text.c_str()),
              "The saved progress held something the game does not read: " + m_dataHome.StoreFile() +
                  ": an element \"prnfile\" the game does not know\nThe file could not be kept aside, so it stays as "
                  "it is and nothing is saved in this run.");
    EXPECT_EQ(TestSupport::ReadFile(StoreFolderFile(first)), first);
}

// The day's names are tried to the last: with every one before it taken, the
// copy gets the last name, and the save goes on.
TEST_F(CGameStoreTest, AStoreWithWhatTheReaderPassesByIsCopiedUnderTheDaysLastName)
{
    const std::string first = "store.xml.damaged-" + Today();
    TestSupport::WriteFile(StoreFolderFile(first), first);
    // Leaves -100 free; names are tried in turn, up to -100.
    for (int copy = 2; copy < 100; ++copy)
        TestSupport::WriteFile(StoreFolderFile(first + "-" + std::to_string(copy)), "taken");
    const std::string text = HEADER + "<prnfile name='player' Active='1' UnlockedSectors='4' />\n</store>";
    CMessageBoxRecorder messages;
    StoreFile(text);
    Store().SetSoundMuted(true);
    const std::string kept = StoreFolderFile(first + "-100");
    EXPECT_EQ(TestSupport::ReadFile(kept), text);
    EXPECT_NE(WrittenStore(), text) << "the save went on";
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(TestSupport::Narrow(messages.Messages()[0].text.c_str()),
              "The saved progress held something the game does not read: " + m_dataHome.StoreFile() +
                  ": an element \"prnfile\" the game does not know\nThe file was kept as it was as " + kept +
                  " before the game saved over it.");
    EXPECT_EQ(TestSupport::ReadFile(StoreFolderFile(first)), first);
}

// A store that is not a plain file, or is larger than any store could be,
// is refused at once and kept aside as a refused one is: a link to a device
// was read for ever, one to a named pipe waited in its opening.
TEST_F(CGameStoreTest, AStoreThatIsNotAPlainFileIsKeptAsideAtOnce)
{
    TestSupport::CTempDir elsewhere;
    ASSERT_EQ(::mkfifo(elsewhere.File("pipe").c_str(), 0600), 0);
    TestSupport::WriteFile(elsewhere.File("large"), HEADER);
    // (64 << 20) + 1 is 67,108,865 bytes, one past 64 MB.
    std::filesystem::resize_file(elsewhere.File("large"), (64 << 20) + 1);
    const struct
    {
        const char* name;
        std::string link; // empty for a folder
        std::string why;
    } cases[] = {
        {"a link to a device", "/dev/zero", "it is not a regular file (a device or a pipe)"},
        {"a link to a named pipe", elsewhere.File("pipe"), "it is not a regular file (a device or a pipe)"},
        {"a link to a file past 64 MB", elsewhere.File("large"), "the file is larger than 64 MB"},
        {"a folder", "", "it is a folder, not a file"},
    };
    const std::string store = m_dataHome.StoreFile();
    const std::string kept = StoreFolderFile("store.xml.damaged-" + Today());
    // The folder exists first, so a link or a folder can be placed at the store path.
    std::filesystem::create_directories(m_dataHome.Path() + "/Wobbleton");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // remove_all, because the folder case leaves a folder under the kept name.
        std::filesystem::remove_all(kept);
        if (c.link.empty())
            std::filesystem::create_directories(store + "/inside");
        else
            std::filesystem::create_symlink(c.link, store);
        QuorrelGames::ClearLoadFailure();
        CMessageBoxRecorder messages;
        // A read that waits on the pipe for a writer is let go, and fails.
        TestSupport::CPipeWatch pipe(store, std::chrono::seconds(10));
        ASSERT_TRUE(Store().Load());
        // Stop returning false shows that no read was left waiting for the ten seconds.
        EXPECT_FALSE(pipe.Stop()) << "the read waited for a writer";
        EXPECT_EQ(Store().GetProfileCount(), 0);
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(TestSupport::Narrow(messages.Messages()[0].text.c_str()),
                  "The saved progress could not be read: " + store + ": " + c.why + "\nThe file was kept as " + kept +
                      ", and the game starts as for a new player.");
        // A kept link stays a link and is not followed; the folder case keeps a folder.
        EXPECT_EQ(std::filesystem::is_symlink(kept), !c.link.empty()) << "kept as it was";

        ASSERT_TRUE(Store().ResetProfile());
        EXPECT_EQ(WrittenStore(), HEADER + NEW_GAME_PROFILE + NO_GENERAL);
        EXPECT_EQ(messages.Messages().size(), 1u);
        // Frees the store path, so the next case can put its own link or folder there.
        std::filesystem::remove(store);
    }
}

// A store that is a link to a file elsewhere is saved through it: the link
// stays, and the file it names gets the progress.
TEST_F(CGameStoreTest, AStoreThatIsALinkIsSavedThroughIt)
{
    TestSupport::CTempDir elsewhere;
    TestSupport::WriteFile(elsewhere.File("mine.xml"), HEADER + FOUR_SECTORS_PROFILE + NO_GENERAL);
    std::filesystem::create_directories(m_dataHome.Path() + "/Wobbleton");
    std::filesystem::create_symlink(elsewhere.File("mine.xml"), m_dataHome.StoreFile());
    ASSERT_TRUE(Store().Load());
    ASSERT_TRUE(Store().HasProfile());
    Store().SetSoundMuted(true);
    EXPECT_TRUE(std::filesystem::is_symlink(m_dataHome.StoreFile()));
    // The target gets the written store, with GoldCount 0 from the HUD in place of 310 and
    // SoundMuted 1, while the link stays a link.
    EXPECT_EQ(TestSupport::ReadFile(elsewhere.File("mine.xml")),
              HEADER + FOUR_SECTORS_PROFILE.substr(0, FOUR_SECTORS_PROFILE.find("GoldCount")) + "GoldCount='0'" +
                  FOUR_SECTORS_PROFILE.substr(FOUR_SECTORS_PROFILE.find(" UnlockedSectors")) +
                  "<general NumFreeplayUnlockedParts='0' SoundMuted='1' />\n</store>");
}

// A failed save names the file and the system's reason in a dialog once a
// run; later failures go to standard error only, so that a full disk does
// not stop the player at every click.
TEST_F(CGameStoreTest, AFailedSaveIsShownOnceARunAndThenOnStandardError)
{
    StoreFile(HEADER + FOUR_SECTORS_PROFILE + NO_GENERAL);
    std::filesystem::remove(m_dataHome.StoreFile());
    // A folder at the store path makes every write fail, and the system's reason reads "Is a
    // directory".
    std::filesystem::create_directories(m_dataHome.StoreFile() + "/inside");
    const std::string told = "The game could not be saved to " + m_dataHome.StoreFile() +
                             ": Is a directory.\nWhat you do from now on is not kept until a save succeeds.";
    CMessageBoxRecorder messages;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Store().Save(false));
    const std::string first = testing::internal::GetCapturedStderr();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(TestSupport::Narrow(messages.Messages()[0].text.c_str()), told);
    // The first failure goes to the dialog only, with nothing on standard error.
    EXPECT_EQ(first, "");

    testing::internal::CaptureStderr();
    Store().SetSoundMuted(true);
    Store().AddDiscoveredSector(5, true);
    const std::string later = testing::internal::GetCapturedStderr();
    EXPECT_EQ(messages.Messages().size(), 1u) << "one dialog a run";
    // Each of the two later failed saves prints "Error: " and the same text on standard error, and
    // neither opens a dialog.
    EXPECT_EQ(later, "Error: " + told + "\nError: " + told + "\n");
}

// A saved level outside its sector's levels would start another sector's
// level, or none at all: the sector starts at its first level, the player
// is told once which value was passed by, and the next save writes it right.
TEST_F(CGameStoreTest, ASavedLevelOutsideItsSectorStartsTheSectorsFirstLevel)
{
    // Sectors of 3, 5 and 2 levels (the first levels 1, 4 and 9): the level
    // each sector starts at.
    const struct
    {
        const char* saved;
        int sector;
        int value;
        const char* written;
        // The global level each of the three sectors starts at once the bad entry is passed by.
        int starts[3];
    } cases[] = {
        {"2,6,1", 1, 6, "2,1,1", {2, 4, 9}},
        {"2,0,1", 1, 0, "2,1,1", {2, 4, 9}},
        {"2,-5,1", 1, -5, "2,1,1", {2, 4, 9}},
        {"2,2147483647,1", 1, INT_MAX, "2,1,1", {2, 4, 9}},
        {"2,-2147483648,1", 1, INT_MIN, "2,1,1", {2, 4, 9}},
        {"0,2,1", 0, 0, "1,2,1", {1, 5, 9}},
        {"4,2,1", 0, 4, "1,2,1", {1, 5, 9}},
        {"2,2,3", 2, 3, "2,2,1", {2, 5, 9}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.saved);
        StoreFile(HEADER + "<profile name='p' Active='1' UnlockedSectors='3' LastSavedLevelForSector='" + c.saved +
                  "' />\n</store>");
        CMessageBoxRecorder messages;
        for (int sector = 0; sector < 3; ++sector)
        {
            // The other sectors are asked first and raise no message, so the single message below
            // comes from the bad sector only.
            if (sector != c.sector)
            {
                EXPECT_EQ(Store().GetSavedLevelForSector(sector), c.starts[sector]) << "a level of its sector";
            }
        }
        EXPECT_TRUE(messages.Messages().empty());
        EXPECT_EQ(Store().GetSavedLevelForSector(c.sector), c.starts[c.sector]);
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(TestSupport::Narrow(messages.Messages()[0].text.c_str()),
                  "The saved progress names a level outside its sector: key \"LastSavedLevelForSector\", sector " +
                      std::to_string(c.sector + 1) + ": \"" + std::to_string(c.value) +
                      "\" was passed by, and the sector starts at its first level.");
        EXPECT_EQ(Store().GetSavedLevelForSector(c.sector), c.starts[c.sector]);
        EXPECT_EQ(messages.Messages().size(), 1u) << "told once";
        // The save writes 1 in place of the passed-by value, so "2,6,1" becomes "2,1,1".
        ASSERT_TRUE(Store().Save(false));
        EXPECT_NE(WrittenStore().find(std::string("LastSavedLevelForSector='") + c.written + "'"), std::string::npos)
            << WrittenStore();
    }
    // The last level of each sector is its own.
    StoreFile(HEADER + "<profile name='p' Active='1' LastSavedLevelForSector='3,5,2' />\n</store>");
    CMessageBoxRecorder messages;
    // Each sector's last local level is in range: 3, 4 + 4 = 8 and 9 + 1 = 10.
    EXPECT_EQ(Store().GetSavedLevelForSector(0), 3);
    EXPECT_EQ(Store().GetSavedLevelForSector(1), 8);
    EXPECT_EQ(Store().GetSavedLevelForSector(2), 10);
    EXPECT_TRUE(messages.Messages().empty());
}
