/*
 * Tests how CPackagesInstance loads settings packages from XML files written into the fixture's
 * temporary folder. It covers how sections and their entries are stored with the file they came
 * from, and how includes are found, given an .xml ending and refused. It also covers where the
 * base path and the strings file come from, and how default and named packages, clearing and
 * shutdown behave. Each test writes its files first and then loads through the fixture's Load,
 * which takes a file name below the folder, a clear flag and an optional package name. Refused
 * includes are checked both on standard error and through the shared load-failure text.
 */
#include <climits>
#include <string>
#include <unistd.h>

#include "platform/base/Utils/LoadFailure.h"
#include "tests/Modules/Packages/PackagesFixture.h"

using namespace QuorrelGames;

namespace
{
using CSection = qeArray<stPackageBlock, const stPackageBlock&>;

// Holds two strings, numbered 1 and 2. A load succeeds only when such a table is read, so SetUp
// writes it before any test runs.
const char* const STRINGS = "<Strings><Text id_1='Title' id_2='Play'/></Strings>";

class CPackagesLoadTest : public PackagesFixture
{
protected:
    void SetUp() override { Write("strings.xml", STRINGS); }

    // A package in the temporary folder whose strings file is strings.xml.
    void WritePackage(const std::string& name, const std::string& body)
    {
        // BasePath '$DIR' ends up as the temporary folder, as the first test checks through
        // GetBasePath. Naming strings.xml lets the load succeed.
        Write(name, "<Settings BasePath='$DIR'><General StringsFile='strings.xml'/>" + body + "</Settings>");
    }

    // Lists a section's entries in stored order as "name=value;", including the filename entry
    // that each occurrence carries. When a section occurs several times, the entries of each
    // occurrence follow one another.
    std::wstring Names(const wchar_t* section)
    {
        CSection entries;
        m_packages.GetSection(section, entries);
        std::wstring names;
        for (int i = 0; i < entries.GetSize(); ++i)
            names += std::wstring(entries[i].name) + L"=" + std::wstring(entries[i].value) + L";";
        return names;
    }
};

TEST_F(CPackagesLoadTest, SectionsKeepTheirEntriesAndTheFileTheyCameFrom)
{
    WritePackage("main.xml", "<Window size='800,600' Caption='Hello World'/>");
    ASSERT_TRUE(Load("main.xml"));

    EXPECT_EQ(std::wstring(m_packages.GetBasePath()), TestSupport::Wide(m_dir.Path()));
    EXPECT_TRUE(m_packages.HasSection(L"Window"));
    // Each occurrence of a section gets a filename entry after its own entries, holding the full
    // path of the file it was read from.
    EXPECT_EQ(Names(L"Window"), L"size=800,600;Caption=Hello World;filename=" + Path("main.xml") + L";");
    EXPECT_EQ(String(L"Window", L"filename"), Path("main.xml").c_str());
}

TEST_F(CPackagesLoadTest, SectionsAndKeysMatchInAnyCaseAndValuesKeepTheirs)
{
    WritePackage("main.xml", "<Window Caption='MiXeD'/>");
    ASSERT_TRUE(Load("main.xml"));
    // Section and key lookups ignore case, but the stored value keeps its mixed case.
    EXPECT_EQ(String(L"WINDOW", L"caption"), L"MiXeD");
    EXPECT_TRUE(m_packages.HasSection(L"window"));
}

TEST_F(CPackagesLoadTest, XmlEndingIsAddedWhenTheCaseSensitiveSearchMissesIt)
{
    WritePackage("main.xml", "<Window size='1,2'/>");
    WritePackage("Upper.XML.xml", "<Upper value='7'/>");

    // "main" has no .xml ending, so the ending is added and main.xml is read.
    EXPECT_TRUE(Load("main"));
    EXPECT_EQ(String(L"Window", L"filename"), Path("main.xml").c_str());
    // ".XML" does not match ".xml" case-sensitively, so ".xml" is appended and Upper.XML.xml is
    // read.
    EXPECT_TRUE(Load("Upper.XML"));
    EXPECT_EQ(m_packages.GetInt(L"Upper", L"value", 0), 7);
}

TEST_F(CPackagesLoadTest, EmptyOrNullPathLoadsNothing)
{
    EXPECT_FALSE(m_packages.Load(L"", false, nullptr));
    EXPECT_FALSE(m_packages.Load(nullptr, false, L"Stage"));
    EXPECT_FALSE(m_packages.ClearPackage(L"Stage")) << "an empty path registers no package";
}

TEST_F(CPackagesLoadTest, IncludesAreFoundBelowTheBasePathAsXmlFiles)
{
    // Each include value resolves to a file below the base path. A missing ending gets .xml, and
    // any other last ending is replaced by .xml, so menu.widgets.ogg becomes menu.widgets.xml.
    const struct
    {
        const char* value;
        const char* file;
    } cases[] = {
        {"gui/menu_widgets.xml", "gui/menu_widgets.xml"},
        {"gui/menu_widgets", "gui/menu_widgets.xml"},
        {"gui/menu_widgets.txt", "gui/menu_widgets.xml"},
        {"gui/menu.widgets.ogg", "gui/menu.widgets.xml"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        // A fresh instance for each case, so sections from earlier cases cannot answer.
        CPackagesInstance packages;
        Write(c.file, "<Settings><Included from='include'/></Settings>");
        // The element name INCLUDE matches in any case and its attribute may have any name; only
        // the value names the file.
        WritePackage("main.xml", std::string("<INCLUDE anyname='") + c.value + "'/>");
        ASSERT_TRUE(packages.Load(Path("main.xml").c_str(), false, nullptr));
        qeString from, file;
        EXPECT_TRUE(packages.GetString(L"Included", L"from", from));
        EXPECT_TRUE(packages.GetString(L"Included", L"filename", file));
        // The included section's filename is the base path joined with the resolved file, which
        // shows where the include was looked for.
        EXPECT_EQ(file, (TestSupport::Wide(m_dir.Path()) + L"/" + TestSupport::Wide(c.file)).c_str());
    }
}

TEST_F(CPackagesLoadTest, IncludeWithoutAnEndingIsCutAtTheBasePathsLastPoint)
{
    // The cut is taken at the last '.' of the whole path, here inside the base path.
    Write("media.v1/strings.xml", STRINGS);
    // The cut leads here: $DIR/media.v1/extra loses everything from its last point (".v1/extra")
    // and gains .xml, giving $DIR/media.xml.
    Write("media.xml", "<Settings><Included from='cut'/></Settings>");
    Write("media.v1/main.xml",
          "<Settings BasePath='$DIR/media.v1'><General StringsFile='strings.xml'/><include f='extra'/></Settings>");
    ASSERT_TRUE(Load("media.v1/main.xml"));
    EXPECT_EQ(String(L"Included", L"from"), L"cut");
}

// Only the first file that sets a base path fixes it; the later BasePath of /elsewhere is ignored.
TEST_F(CPackagesLoadTest, BasePathComesFromTheFirstFileThatCarriesIt)
{
    Write("first.xml", "<Settings><A a='1'/></Settings>");
    WritePackage("second.xml", "");
    Write("third.xml", "<Settings BasePath='/elsewhere'><General StringsFile='strings.xml'/></Settings>");

    EXPECT_FALSE(Load("first.xml")) << "no strings file is named yet";
    // A file without BasePath leaves the base path unset, so second.xml is still the first to
    // carry one.
    EXPECT_STREQ(m_packages.GetBasePath(), L"");
    EXPECT_TRUE(Load("second.xml"));
    EXPECT_EQ(std::wstring(m_packages.GetBasePath()), TestSupport::Wide(m_dir.Path()));
    EXPECT_TRUE(Load("third.xml"));
    EXPECT_EQ(std::wstring(m_packages.GetBasePath()), TestSupport::Wide(m_dir.Path()));
}

TEST_F(CPackagesLoadTest, WithoutABasePathIncludesAndStringsAreTakenAsGiven)
{
    // Relative values then name files below the working folder, not the filesystem root.
    char previous[4096];
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(::chdir(m_dir.Path().c_str()), 0);
    Write("parts/extra.xml", "<Settings><Extra value='5'/></Settings>");
    // Without a base path the include is taken relative to the working folder, and its .txt ending
    // is still replaced by .xml.
    Write("main.xml", "<Settings><General StringsFile='strings.xml'/><include file='parts/extra.txt'/></Settings>");

    // The test loads and reads first, restores the folder, and only then checks. An ASSERT that
    // fired while the folder was changed would leave every later test running in the temporary
    // folder.
    const bool loaded = m_packages.Load(L"main", false, nullptr);
    const int extra = m_packages.GetInt(L"Extra", L"value", 0);
    ASSERT_EQ(::chdir(previous), 0);

    EXPECT_TRUE(loaded);
    EXPECT_EQ(extra, 5);
    // The filename entries keep the relative paths as they were given.
    EXPECT_EQ(String(L"Extra", L"filename"), L"parts/extra.xml");
    EXPECT_EQ(String(L"General", L"filename"), L"main.xml");
}

TEST_F(CPackagesLoadTest, MissingOrMalformedIncludesAreSkipped)
{
    Write("broken.xml", "<Broken a='1'");
    // Three refusals sit between two sections: a missing file, a malformed file (its tag is never
    // closed) and an include with no attribute.
    WritePackage("main.xml",
                 "<First a='1'/><include f='missing.xml'/><include f='broken.xml'/><include/><Last b='2'/>");
    // Each refusal is named on standard error (the test below reads it).
    testing::internal::CaptureStderr();
    EXPECT_TRUE(Load("main.xml"));
    // The captured text is discarded here, since the next test examines it.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(m_packages.GetInt(L"First", L"a", 0), 1);
    EXPECT_EQ(m_packages.GetInt(L"Last", L"b", 0), 2);
    // The malformed include adds nothing, not even the section it started.
    EXPECT_FALSE(m_packages.HasSection(L"Broken"));
}

// An include that is refused leaves its settings out: the screens that need
// them fail later, far from the cause, so the refusal is named as it
// happens, with the including file and why, once for each include; the last
// one stays the load failure that a failed start names as the likely cause.
TEST_F(CPackagesLoadTest, ARefusedIncludeIsNamedWhenItIsRefused)
{
    Write("broken.xml", "<Broken a='1'");
    // main.xml includes self.xml, which then includes itself. The refusal is reported against
    // self.xml, the file that holds the looping include.
    Write("self.xml", "<Settings><Self a='1'/><include f='self'/></Settings>");
    const std::string main = m_dir.File("main.xml");
    const std::string self = m_dir.File("self.xml");
    // For the malformed file only the start of the reason, "line ", is checked, because the rest
    // comes from the XML reader.
    const struct
    {
        const char* include;
        std::string from; // the file whose include is left out
        std::string says; // why
    } cases[] = {
        {"<include f='missing.xml'/>", main, m_dir.File("missing.xml") + ": the file is missing"},
        {"<include f='broken.xml'/>", main, m_dir.File("broken.xml") + ": line "},
        {"<include/>", main, main + ": an include names no file"},
        {"<include f=''/>", main, main + ": an include names no file"},
        {"<include f='self'/>", self, self + ": it includes itself through " + self},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.include);
        WritePackage("main.xml", std::string("<First a='1'/>") + c.include + "<Last b='2'/>");
        // Clearing first ensures that only this case's refusal can be found in the load failure.
        ClearLoadFailure();
        testing::internal::CaptureStderr();
        EXPECT_TRUE(Load("main.xml")) << "the including file still loads";
        const std::string errors = testing::internal::GetCapturedStderr();
        const std::string line = "Packages: an include in " + c.from + " is left out: " + c.says;
        // The report must open the captured error output, at position 0.
        EXPECT_EQ(errors.find(line), 0u) << errors;
        // Searching again from position 1 would find a second report, so npos shows the refusal
        // was reported exactly once.
        EXPECT_EQ(errors.find("Packages:", 1), std::string::npos) << "named once: " << errors;
        // The shared load failure starts with the reason alone, without the "Packages:" prefix or
        // the including file.
        EXPECT_EQ(TestSupport::Narrow(GetLoadFailure()).find(c.says), 0u) << TestSupport::Narrow(GetLoadFailure());
        EXPECT_EQ(m_packages.GetInt(L"Last", L"b", 0), 2) << "the includes after it are read";
    }

    // An include that is read says nothing.
    Write("extra.xml", "<Settings><Extra a='1'/></Settings>");
    WritePackage("main.xml", "<include f='extra'/>");
    ClearLoadFailure();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(Load("main.xml"));
    // An include that is read writes nothing to standard error and leaves the load failure empty.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_STREQ(GetLoadFailure(), L"");
}

// A package file that is not there is said to be missing, as the reader says
// why it refuses one that is there.
TEST_F(CPackagesLoadTest, AMissingPackageFileIsSaidToBeMissing)
{
    ClearLoadFailure();
    EXPECT_FALSE(Load("nowhere.xml", true, L"Stage"));
    // The failure gives the full path of the file that was asked for, followed by the reason.
    EXPECT_EQ(TestSupport::Narrow(GetLoadFailure()), m_dir.File("nowhere.xml") + ": the file is missing");
}

TEST_F(CPackagesLoadTest, IncludeCyclesEnd)
{
    // a.xml includes itself and b; b includes c; c includes a and b again. Every include of a file
    // still being read is refused, so each file adds its section once.
    WritePackage("a.xml", "<A from='a'/><include f='a.xml'/><include f='b.xml'/>");
    Write("b.xml", "<Settings><B from='b'/><include f='c'/></Settings>");
    Write("c.xml", "<Settings><C from='c'/><include f='a'/><include f='b'/></Settings>");

    ASSERT_TRUE(Load("a.xml"));
    EXPECT_EQ(Names(L"A"), L"from=a;filename=" + Path("a.xml") + L";") << "a.xml is read once";
    EXPECT_EQ(Names(L"B"), L"from=b;filename=" + Path("b.xml") + L";");
    EXPECT_EQ(Names(L"C"), L"from=c;filename=" + Path("c.xml") + L";");
}

TEST_F(CPackagesLoadTest, AFileIncludedTwiceWithoutACycleIsReadTwice)
{
    // The same file included twice from one file is no cycle, because the first read has ended
    // before the second starts. Its entries therefore appear twice.
    WritePackage("main.xml", "<include f='shared'/><include f='shared'/>");
    Write("shared.xml", "<Settings><Shared n='1'/></Settings>");
    ASSERT_TRUE(Load("main.xml"));
    EXPECT_EQ(Names(L"Shared"), L"n=1;filename=" + Path("shared.xml") + L";n=1;filename=" + Path("shared.xml") + L";");
}

TEST_F(CPackagesLoadTest, RepeatedSectionsAnswerWithTheirFirstOccurrence)
{
    // Level, LEVEL and level merge into one section in reading order: main's first element, then
    // more.xml at the include, then main's last element.
    WritePackage("main.xml", "<Level time='10'/><include f='more'/><level time='20' extra='x'/>");
    Write("more.xml", "<Settings><LEVEL time='30'/></Settings>");
    ASSERT_TRUE(Load("main.xml"));

    // A key is answered by the first occurrence that holds it, so time comes from the first
    // occurrence and extra only from the third.
    EXPECT_EQ(m_packages.GetInt(L"Level", L"time", 0), 10);
    EXPECT_EQ(String(L"Level", L"extra"), L"x");
    EXPECT_EQ(String(L"Level", L"filename"), Path("main.xml").c_str());
    EXPECT_EQ(Names(L"Level"), L"time=10;filename=" + Path("main.xml") + L";time=30;filename=" + Path("more.xml") +
                                   L";time=20;extra=x;filename=" + Path("main.xml") + L";");
}

TEST_F(CPackagesLoadTest, LoadingAgainWithoutClearingAppendsAndKeepsTheFirstValues)
{
    WritePackage("main.xml", "<Window size='800,600'/>");
    Write("changed.xml", "<Settings><Window size='1024,768'/></Settings>");
    // Three loads without clearing each append size and filename to Window, giving 3 × 2 = 6
    // entries.
    ASSERT_TRUE(Load("main.xml"));
    ASSERT_TRUE(Load("main.xml"));
    ASSERT_TRUE(Load("changed.xml"));

    CSection entries;
    ASSERT_TRUE(m_packages.GetSection(L"Window", entries));
    EXPECT_EQ(entries.GetSize(), 6);
    // Lookups still answer from the first occurrence, so the changed size never shows.
    EXPECT_EQ(String(L"Window", L"size"), L"800,600");
}

TEST_F(CPackagesLoadTest, LoadIsTrueOnlyWithStrings)
{
    Write("nostrings.xml", "<Settings BasePath='$DIR'><Window size='1,2'/></Settings>");
    Write("empty.xml", "<Strings><Text/></Strings>");
    // Names a table whose Text element has no numbered strings.
    Write("emptystrings.xml", "<Settings><General StringsFile='empty.xml'/></Settings>");
    Write("missingstrings.xml", "<Settings><General StringsFile='nothere.xml'/></Settings>");

    EXPECT_FALSE(Load("nostrings.xml"));
    EXPECT_TRUE(m_packages.HasSection(L"Window")) << "the sections were loaded all the same";
    EXPECT_FALSE(Load("emptystrings.xml"));
    // Even a clearing load fails when the named strings file is missing.
    EXPECT_FALSE(Load("missingstrings.xml", true));
}

// A failed start-up names the file and the key at fault.
TEST_F(CPackagesLoadTest, RefusedFilesAreReportedWithTheKeyThatNamesThem)
{
    Write("empty.xml", "<Strings><Text/></Strings>");
    // The last byte sits at offset 24 counting from zero, because 9 + 6 + 6 + 3 characters come
    // before it.
    Write("cut.xml", "<Strings><Text id_1='Caf\xc3");
    Write("nostrings.xml", "<Settings BasePath='$DIR'><Window size='1,2'/></Settings>");
    Write("emptystrings.xml", "<Settings><General StringsFile='empty.xml'/></Settings>");
    Write("cutstrings.xml", "<Settings><General StringsFile='cut.xml'/></Settings>");
    const std::string dir = m_dir.Path();

    ClearLoadFailure();
    EXPECT_FALSE(Load("nostrings.xml"));
    // With no file to blame, the failure names only the missing key and its section.
    EXPECT_STREQ(GetLoadFailure(), L"the settings have no \"StringsFile\" in section \"General\"");
    EXPECT_FALSE(Load("emptystrings.xml", true));
    EXPECT_EQ(TestSupport::Narrow(GetLoadFailure()), dir + "/emptystrings.xml: \"StringsFile\" of section \"General\" names " +
                                                         dir + "/empty.xml, which holds no strings");
    EXPECT_FALSE(Load("cutstrings.xml", true));
    // The offset reported is the 24 counted where cut.xml is written.
    EXPECT_EQ(TestSupport::Narrow(GetLoadFailure()), dir + "/cut.xml: byte 24 is not UTF-8 text");

    // A damaged include is skipped, and reported for a later failure to name.
    Write("broken.xml", "<Levels MaxLevelsPerSectors='6,8'\xe2\x82");
    WritePackage("main.xml", "<include f='broken.xml'/>");
    ClearLoadFailure();
    // The including load still succeeds; the damaged include only leaves its report behind.
    EXPECT_TRUE(Load("main.xml", true));
    EXPECT_FALSE(m_packages.HasSection(L"Levels"));
    EXPECT_EQ(TestSupport::Narrow(GetLoadFailure()), dir + "/broken.xml: byte 33 is not UTF-8 text");
}

TEST_F(CPackagesLoadTest, StringsFileIsReadOnEveryLoadFromTheFirstPackageNamingIt)
{
    WritePackage("main.xml", "");
    // level.xml names another strings file, which is ignored because main.xml named one first.
    Write("level.xml", "<Level><General StringsFile='other.xml'/><Stage time='5'/></Level>");
    Write("other.xml", "<Strings><Text id_1='Other'/></Strings>");
    ASSERT_TRUE(Load("main.xml"));
    // strings.xml is rewritten after the first load, and the next load reads it again.
    Write("strings.xml", "<Strings><Text id_1='Changed' id_9='New'/></Strings>");

    ASSERT_TRUE(Load("level.xml", true, L"Stage"));
    qeString id;
    EXPECT_TRUE(m_packages.FindStringId(L"Changed", id));
    // "Changed" replaces "Title" as string 1, and the id comes back as "@" followed by the number.
    EXPECT_EQ(id, L"@1");
    EXPECT_TRUE(m_packages.FindStringId(L"Play", id)) << "strings are replaced or added, never removed";
    EXPECT_FALSE(m_packages.FindStringId(L"Other", id));
}

TEST_F(CPackagesLoadTest, DefaultPackageAnswersBeforeNamedPackages)
{
    // The default package answers first for a key it holds. The named Stage package answers keys
    // the default lacks, and sections that only it has.
    WritePackage("main.xml", "<Shared key='default'/>");
    Write("stage.xml", "<Stage><Shared key='stage' only='stage'/><Board size='3'/></Stage>");
    ASSERT_TRUE(Load("main.xml"));
    ASSERT_TRUE(Load("stage.xml", true, L"Stage"));

    EXPECT_EQ(String(L"Shared", L"key"), L"default");
    EXPECT_EQ(String(L"Shared", L"only"), L"stage");
    EXPECT_EQ(m_packages.GetInt(L"Board", L"size", 0), 3);
    EXPECT_TRUE(m_packages.HasSection(L"Board"));

    CSection entries;
    EXPECT_FALSE(m_packages.GetSection(L"Board", entries)) << "sections are handed out from the default package only";
    // A failed GetSection leaves the list empty.
    EXPECT_EQ(entries.GetSize(), 0);
}

TEST_F(CPackagesLoadTest, ClearingANamedPackageKeepsItRegistered)
{
    WritePackage("main.xml", "<Keep k='1'/>");
    Write("stage.xml", "<Stage><Board size='3'/></Stage>");
    Write("other.xml", "<Stage><Board size='4'/></Stage>");
    ASSERT_TRUE(Load("main.xml"));
    ASSERT_TRUE(Load("stage.xml", false, L"Stage"));

    // Empty, null and unknown names clear nothing.
    EXPECT_FALSE(m_packages.ClearPackage(L""));
    EXPECT_FALSE(m_packages.ClearPackage(nullptr));
    EXPECT_FALSE(m_packages.ClearPackage(L"NoSuchPackage"));
    // Package names match in any case.
    EXPECT_TRUE(m_packages.ClearPackage(L"STAGE"));
    EXPECT_FALSE(m_packages.HasSection(L"Board"));
    EXPECT_EQ(m_packages.GetInt(L"Keep", L"k", 0), 1) << "the default package is not cleared by name";
    EXPECT_TRUE(m_packages.ClearPackage(L"Stage")) << "still registered";

    // A load without clearing, then a clearing load under a differently cased name, leaves only
    // other.xml's Board.
    ASSERT_TRUE(Load("stage.xml", false, L"Stage"));
    ASSERT_TRUE(Load("other.xml", true, L"stage"));
    EXPECT_EQ(m_packages.GetInt(L"Board", L"size", 0), 4) << "a clearing load replaces what was there";
}

TEST_F(CPackagesLoadTest, MalformedFileLoadsNothingAndKeepsEarlierSettings)
{
    WritePackage("main.xml", "<Window size='800,600'/>");
    // The Settings element is never closed, so the file is malformed and loads nothing.
    Write("broken.xml", "<Settings><Window size='1,1'/>");
    ASSERT_TRUE(Load("main.xml"));

    EXPECT_FALSE(Load("broken.xml"));
    EXPECT_FALSE(Load("nothere.xml"));
    EXPECT_EQ(String(L"Window", L"size"), L"800,600");

    // The named package is registered even though reading its file fails.
    EXPECT_FALSE(Load("broken.xml", false, L"Mini"));
    EXPECT_TRUE(m_packages.ClearPackage(L"Mini")) << "the package made for the file stays registered";
}

TEST_F(CPackagesLoadTest, NothingAnswersAfterShutdown)
{
    WritePackage("main.xml", "<Window size='800,600' pos='1,2,3' flag='1' list='1,2' p1='1,2' s1='a'/>");
    Write("stage.xml", "<Stage><Board size='3'/></Stage>");
    ASSERT_TRUE(Load("main.xml"));
    ASSERT_TRUE(Load("stage.xml", false, L"Stage"));

    // A second Shutdown must do no harm.
    m_packages.Shutdown();
    m_packages.Shutdown();

    // Every output starts with a known value, so the checks can show that a failed read leaves it
    // untouched.
    qeString text(L"kept");
    int pair[2] = {5, 6};
    float vector[3] = {1, 2, 3};
    unsigned int colour = 9;
    qeArray<int, int> ints;
    qeArray<tagPOINT2D, const tagPOINT2D&> points;
    qeArray<qeString, const qeString&> texts;
    CSection entries;
    EXPECT_EQ(m_packages.GetInt(L"Window", L"size", -1), -1);
    EXPECT_EQ(m_packages.GetFloat(L"Window", L"size", 2.5f), 2.5f);
    // GetBool returns whatever default it is given, so the two calls together show that flag is no
    // longer read.
    EXPECT_TRUE(m_packages.GetBool(L"Window", L"flag", true));
    EXPECT_FALSE(m_packages.GetBool(L"Window", L"flag", false));
    EXPECT_FALSE(m_packages.GetString(L"Window", L"size", text));
    EXPECT_EQ(text, L"kept");
    EXPECT_FALSE(m_packages.GetIntSize(L"Window", L"size", pair));
    EXPECT_EQ(pair[0], 5);
    EXPECT_FALSE(m_packages.GetVector3(L"Window", L"pos", vector));
    EXPECT_FALSE(m_packages.GetColour(L"Window", L"pos", colour));
    EXPECT_FALSE(m_packages.GetIntList(L"Window", L"list", ints));
    EXPECT_FALSE(m_packages.GetNumberedVector2List(L"Window", L"p", points));
    EXPECT_FALSE(m_packages.GetNumberedStringList(L"Window", L"s", texts));
    EXPECT_FALSE(m_packages.HasSection(L"Window"));
    EXPECT_FALSE(m_packages.HasSection(L"Board"));
    EXPECT_FALSE(m_packages.GetSection(L"Window", entries));
    EXPECT_FALSE(m_packages.FindStringId(L"Title", text));
    EXPECT_FALSE(m_packages.ClearPackage(L"Stage")) << "named packages are gone";
    EXPECT_FALSE(Load("main.xml")) << "there is no default package to load into";
    EXPECT_EQ(std::wstring(m_packages.GetBasePath()), TestSupport::Wide(m_dir.Path())) << "the base path is kept";

    EXPECT_FALSE(Load("stage.xml", false, L"Stage")) << "the string table is empty now";
    // The named load still stored Board, so its false result comes only from the empty string
    // table.
    EXPECT_EQ(m_packages.GetInt(L"Board", L"size", 0), 3);
}
}
