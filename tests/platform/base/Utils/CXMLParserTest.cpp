#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/base/Unicode/Utf8.h"
#include "platform/base/Utils/CXMLLimits.h"
#include "platform/base/Utils/CXMLParser.h"
#include "platform/base/Utils/LoadFailure.h"
#include "tests/support/CChildProcess.h"
#include "tests/support/CPipeWatch.h"
#include "tests/support/TestSupport.h"

using namespace QuorrelGames;
using TestSupport::CTempDir;

namespace
{
// A read that waits on a named pipe is let go after this, and fails.
const std::chrono::seconds PIPE_BOUND(10);

const char* const PACKAGE_TEXT =
    "<settings BasePath='Games/Wobbleton/Media'>\n"
    "  <Window size='1024,768' fullscreen='0'/>\n"
    "  <include file='gui/menu.xml'/>\n"
    "  <Caf\xc3\xa9 name='cr\xc3\xa8me'><nested deep='1'/></Caf\xc3\xa9>\n"
    "</settings>\n";

TEST(CXMLParserTest, WalksTheRootsChildrenAndTheirAttributes)
{
    CTempDir dir;
    TestSupport::WriteFile(dir.File("package.xml"), PACKAGE_TEXT);
    CXMLParser parser;
    ASSERT_TRUE(parser.Parse(dir.WideFile("package.xml").c_str(), false));

    qeString base;
    EXPECT_TRUE(parser.GetAttribute(parser.GetRootNode(), L"BasePath", base));
    EXPECT_EQ(base, L"Games/Wobbleton/Media");
    EXPECT_FALSE(parser.GetAttribute(parser.GetRootNode(), L"Missing", base));

    std::vector<std::wstring> names;
    while (parser.MoveToNextNode(nullptr))
        names.push_back(static_cast<const wchar_t*>(parser.GetCurrentNodeName()));
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Window", L"include", L"Caf\u00e9"}));

    ASSERT_NE(parser.MoveToFirstNode(), nullptr);
    qeString name, value;
    ASSERT_TRUE(parser.MoveToNextAttribute());
    ASSERT_TRUE(parser.GetCurrentAttributeNameValue(name, value));
    EXPECT_EQ(name, L"size");
    EXPECT_EQ(value, L"1024,768");
    ASSERT_TRUE(parser.MoveToNextAttribute());
    int fullscreen = -1;
    EXPECT_TRUE(parser.GetAttribute(nullptr, L"fullscreen", fullscreen));
    EXPECT_EQ(fullscreen, 0);
    EXPECT_FALSE(parser.MoveToNextAttribute());
    EXPECT_FALSE(parser.GetCurrentAttributeNameValue(name, value));
}

TEST(CXMLParserTest, SavedTextIsTheTextTheCallerBuilt)
{
    CTempDir dir;
    const wchar_t* text = L"<?xml version='1.0' encoding='UTF-8' ?>\n<store>\n<general SoundMuted='1' />\n</store>";
    CXMLParser writer;
    ASSERT_TRUE(writer.ParseXMLBlock(text));
    ASSERT_TRUE(writer.SaveToFile(dir.WideFile("store.xml").c_str()));
    EXPECT_EQ(TestSupport::ReadFile(dir.File("store.xml")), TestSupport::Narrow(text));

    CXMLParser reader;
    ASSERT_TRUE(reader.Parse(dir.WideFile("store.xml").c_str(), false));
    ASSERT_NE(reader.MoveToFirstNode(), nullptr);
    EXPECT_EQ(reader.GetCurrentNodeName(), L"general");
    int muted = 0;
    EXPECT_TRUE(reader.GetAttribute(nullptr, L"SoundMuted", muted));
    EXPECT_EQ(muted, 1);
}

TEST(CXMLParserTest, EscapedAttributeValuesReadBackAsWritten)
{
    const wchar_t* const values[] = {L"plain", L"O'Neil & <friends>", L"say \"hi\"", L"two\nlines\tand tab",
                                     L"'/><profile name='intruder", L""};
    for (const wchar_t* value : values)
    {
        QuorrelGames::qeString document;
        document.Format(L"<store><profile name='%s' /></store>",
                        static_cast<const wchar_t*>(CXMLParser::EscapeAttribute(value)));
        CXMLParser parser;
        ASSERT_TRUE(parser.ParseXMLBlock(document)) << TestSupport::Narrow(document);
        ASSERT_NE(parser.MoveToFirstNode(), nullptr);
        QuorrelGames::qeString read;
        EXPECT_TRUE(parser.GetAttribute(nullptr, L"name", read));
        EXPECT_EQ(read, value);
        EXPECT_EQ(parser.MoveToNextNode(nullptr), nullptr) << "one element, whatever the text held";
    }
}

TEST(CXMLParserTest, BadInputFailsCleanly)
{
    CTempDir dir;
    TestSupport::WriteFile(dir.File("broken.xml"), "<settings><Window size='1,2'></settings>");
    CXMLParser parser;
    EXPECT_FALSE(parser.Parse(dir.WideFile("broken.xml").c_str(), false));
    EXPECT_FALSE(parser.Parse(dir.WideFile("missing.xml").c_str(), false));
    EXPECT_FALSE(parser.ParseXMLBlock(L"<a><b></a>"));
    EXPECT_FALSE(parser.ParseXMLBlock(L""));
    EXPECT_EQ(parser.GetRootNode(), nullptr);
    EXPECT_EQ(parser.MoveToNextNode(nullptr), nullptr);
    EXPECT_FALSE(parser.MoveToNextAttribute());
    EXPECT_FALSE(parser.SaveToFile(dir.WideFile("out.xml").c_str()));
}

TEST(CXMLParserTest, FailedSaveLeavesTheOldFile)
{
    CTempDir dir;
    TestSupport::WriteFile(dir.File("locked/store.xml"), "<store/>");
    ::chmod(dir.File("locked").c_str(), 0500);
    CXMLParser writer;
    ASSERT_TRUE(writer.ParseXMLBlock(L"<store><profile name='new'/></store>"));
    const bool saved = writer.SaveToFile(dir.WideFile("locked/store.xml").c_str());
    ::chmod(dir.File("locked").c_str(), 0700);
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser may write anywhere";
    EXPECT_FALSE(saved);
    EXPECT_EQ(TestSupport::ReadFile(dir.File("locked/store.xml")), "<store/>");
}

// A text cut inside a character once made the parser read past its end.
TEST(CXMLParserTest, TextThatIsNotUtf8IsRefusedWithItsPlace)
{
    const struct
    {
        const char* name;
        std::string text;
        int offset;
    } cases[] = {
        {"cut after a lead byte", "<Levels a='1'/>\xc3", 15},
        {"cut after two of three bytes", "<Levels a='\xe2\x82", 11},
        {"cut inside the text of an element", "<a>\xf0\x9f\x98", 3},
        {"overlong slash", "<a b='\xe0\x80\xaf'/>", 6},
        {"overlong NUL", "<a b='x\xc0\x80y'/>", 7},
        {"surrogate", "<a b='\xed\xa0\x80'/>", 6},
        {"continuation byte alone", "<a>\x80</a>", 3},
    };
    CTempDir dir;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestSupport::WriteFile(dir.File("levels.xml"), c.text);
        ClearLoadFailure();
        CXMLParser parser;
        EXPECT_FALSE(parser.Parse(dir.WideFile("levels.xml").c_str(), false));
        EXPECT_EQ(parser.GetRootNode(), nullptr);
        EXPECT_EQ(TestSupport::Narrow(GetLoadFailure()),
                  dir.File("levels.xml") + ": byte " + std::to_string(c.offset) + " is not UTF-8 text");
    }

    // Well-formed text of every length still reads.
    TestSupport::WriteFile(dir.File("good.xml"), "<a b='\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80'/>");
    CXMLParser parser;
    ASSERT_TRUE(parser.Parse(dir.WideFile("good.xml").c_str(), false));
    qeString value;
    EXPECT_TRUE(parser.GetAttribute(parser.GetRootNode(), L"b", value));
    EXPECT_EQ(value, L"\u00e9\u20ac\U0001F600");
}

TEST(CXMLParserTest, RefusedFilesAreReportedAndMissingOnesAreNot)
{
    CTempDir dir;
    TestSupport::WriteFile(dir.File("broken.xml"), "<settings>\n  <Window size='1,2'>\n</settings>");
    CXMLParser parser;
    ClearLoadFailure();
    EXPECT_FALSE(parser.Parse(dir.WideFile("missing.xml").c_str(), false));
    EXPECT_STREQ(GetLoadFailure(), L"") << "a missing file is left to its reader";
    EXPECT_FALSE(parser.Parse(dir.WideFile("broken.xml").c_str(), false));
    const std::string report = TestSupport::Narrow(GetLoadFailure());
    EXPECT_EQ(report.rfind(dir.File("broken.xml") + ": line 3, column ", 0), 0u) << report;
}

// What is not a plain file is refused at once, by what it is: a device
// would be read for ever, a named pipe would wait for a writer; and so is a
// file past any size the game writes.
TEST(CXMLParserTest, WhatIsNotAPlainFileIsRefusedAtOnce)
{
    CTempDir dir;
    ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.File("folder"));
    TestSupport::WriteFile(dir.File("large"), "<a/>");
    std::filesystem::resize_file(dir.File("large"), CXMLLimits::MAX_FILE_BYTES + 1);
    TestSupport::WriteFile(dir.File("largest"), "<a/>");
    std::filesystem::resize_file(dir.File("largest"), CXMLLimits::MAX_FILE_BYTES);
    const struct
    {
        const char* name;
        std::string target;
        std::string reason;
    } cases[] = {
        {"a link to a device", "/dev/zero", "it is not a regular file (a device or a pipe)"},
        {"a link to a named pipe", dir.File("pipe"), "it is not a regular file (a device or a pipe)"},
        {"a named pipe", "", "it is not a regular file (a device or a pipe)"},
        {"a folder", dir.File("folder"), "it is a folder, not a file"},
        {"a file past 64 MB", dir.File("large"), "the file is larger than 64 MB"},
        // Read: the parser's text ends at the first of its NUL bytes.
        {"a file of 64 MB", dir.File("largest"), ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir.File("store.xml"));
        if (c.target.empty())
            ASSERT_EQ(::mkfifo(dir.File("store.xml").c_str(), 0600), 0);
        else
            std::filesystem::create_symlink(c.target, dir.File("store.xml"));
        ClearLoadFailure();
        CXMLParser parser;
        TestSupport::CPipeWatch pipe(dir.File("store.xml"), PIPE_BOUND);
        EXPECT_EQ(parser.Parse(dir.WideFile("store.xml").c_str(), false), c.reason.empty());
        EXPECT_FALSE(pipe.Stop()) << "the read waited for a writer";
        EXPECT_EQ(TestSupport::Narrow(GetLoadFailure()), c.reason.empty() ? "" : dir.File("store.xml") + ": " + c.reason);
    }
    ClearLoadFailure();
}

// Whatever a read finds (a file that parses, one that does not, a folder, a
// pipe, a device, a file too large), it leaves no file open behind it: a
// game reads its settings and its store all through a run.
TEST(CXMLParserTest, AReadLeavesNoFileOpen)
{
    CTempDir dir;
    TestSupport::WriteFile(dir.File("good.xml"), "<a b='1'/>");
    TestSupport::WriteFile(dir.File("broken.xml"), "<a b='1'>");
    TestSupport::WriteFile(dir.File("large.xml"), "<a/>");
    std::filesystem::resize_file(dir.File("large.xml"), CXMLLimits::MAX_FILE_BYTES + 1);
    std::filesystem::create_directory(dir.File("folder"));
    ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir.File("device"));
    const auto open = []
    { return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator()); };
    const long before = open();
    for (const char* name : {"good.xml", "broken.xml", "large.xml", "folder", "pipe", "device", "missing.xml"})
    {
        SCOPED_TRACE(name);
        for (int i = 0; i < 20; ++i)
        {
            CXMLParser parser;
            TestSupport::CPipeWatch pipe(dir.File(name), PIPE_BOUND);
            parser.Parse(dir.WideFile(name).c_str(), false);
            ASSERT_FALSE(pipe.Stop()) << "the read waited for a writer";
        }
        EXPECT_EQ(open(), before);
    }
    ClearLoadFailure();
}

// A file that is a link is written through it: the file it names gets the
// text, and the link stays as the player made it.
TEST(CXMLParserTest, SaveWritesThroughALink)
{
    CTempDir dir;
    TestSupport::WriteFile(dir.File("elsewhere/mine.xml"), "<store/>");
    std::filesystem::create_directory(dir.File("game"));
    std::filesystem::create_symlink("../elsewhere/mine.xml", dir.File("game/store.xml"));
    CXMLParser writer;
    ASSERT_TRUE(writer.ParseXMLBlock(L"<store><general SoundMuted='1'/></store>"));
    ASSERT_TRUE(writer.SaveToFile(dir.WideFile("game/store.xml").c_str()));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("game/store.xml")));
    EXPECT_EQ(TestSupport::ReadFile(dir.File("elsewhere/mine.xml")), "<store><general SoundMuted='1'/></store>");
    for (const char* folder : {"game", "elsewhere"})
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File(folder)),
                                std::filesystem::directory_iterator()),
                  1)
            << folder << ": the save leaves no file of its own";
}

// A failed save says why in the system's words.
TEST(CXMLParserTest, AFailedSaveGivesTheSystemsReason)
{
    CTempDir dir;
    std::filesystem::create_directories(dir.File("store.xml/inside"));
    CXMLParser writer;
    ASSERT_TRUE(writer.ParseXMLBlock(L"<store/>"));
    qeString reason;
    EXPECT_FALSE(writer.SaveToFile(dir.WideFile("store.xml").c_str(), &reason));
    EXPECT_EQ(TestSupport::Narrow(reason), "Is a directory");
    EXPECT_FALSE(writer.SaveToFile(dir.WideFile("missing/store.xml").c_str(), &reason));
    EXPECT_EQ(TestSupport::Narrow(reason), "No such file or directory");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1)
        << "no temporary file is left";
}

// The parser gives no place (line 0, column 0), or the place of a tag never
// closed, where it runs out of text, and its text ends at the first NUL byte:
// the report says so in words.
TEST(CXMLParserTest, WhereTheTextEndsTooSoonTheReportSaysSo)
{
    const struct
    {
        const char* name;
        std::string text;
        std::string reason;
    } cases[] = {
        {"empty", "", "the file is empty"},
        {"blanks", " \n\t\r\n", "the file is empty"},
        {"no element", "just words", "the file holds no element"},
        {"cut in the end tag", "<store>\n<profile name='a'/>\n</store", "the file ends early (Error reading end tag.)"},
        {"cut in a comment", "<store>\n<!-- note", "the file ends early (Error reading Element value.)"},
        {"a NUL byte between elements", std::string("<store>\n<profile name='a'/>\0\n</store>", 37),
         "byte 27 is a NUL byte, where the text ends early (Error reading Element value.)"},
        {"a NUL byte in a name", std::string("<store>\n<profile na\0me='a'/>\n</store>", 37),
         "byte 19 is a NUL byte, where the text ends early (Error reading Attributes.)"},
        // An error on a line before the NUL's is the error's own.
        {"an error before a NUL byte", std::string("<a>\n<b>\n</a>\n\n\0", 15),
         "line 3, column 1: Error reading end tag."},
        {"an error with a place", "<store>\n<profile name='a'>\n</store>", "line 3, column 1: Error reading end tag."},
        // Cut where the parser still gives a place.
        {"cut after an attribute", "<store>\n<profile name='a' Active='1' ",
         "line 2, column 29: the file ends early (Error reading Attributes.)"},
        {"cut in a value", "<store>\n<profile name='a' Active='1",
         "line 2, column 19: the file ends early (Error parsing Element.)"},
        // The first line is a line like any other.
        {"an error on the first line", "<store></profile>", "line 1, column 8: Error reading end tag."},
        {"an error on the first line before a NUL byte", std::string("<a></b>\n\0", 9),
         "line 1, column 4: Error reading end tag."},
        // Lines end in a lone carriage return, too, as the parser counts them.
        {"an error with a place, lines ended by carriage returns", "<store>\r<profile name='a'>\r</store>",
         "line 3, column 1: Error reading end tag."},
        {"an error with a place, lines ended by both", "<store>\r\n<profile name='a'>\r\n</store>",
         "line 3, column 1: Error reading end tag."},
        {"an error with a place, lines ended by line feeds and carriage returns",
         "<store>\n\r<profile name='a'>\n\r</store>", "line 3, column 1: Error reading end tag."},
        {"cut after an attribute, lines ended by carriage returns", "<store>\r<profile name='a' Active='1' ",
         "line 2, column 29: the file ends early (Error reading Attributes.)"},
        {"cut on the third line, lines ended by both", "<store>\r\n<profile name='a'/>\r\n<profile name='b' ",
         "line 3, column 18: the file ends early (Error reading Attributes.)"},
        {"cut on the third line, lines ended by line feeds and carriage returns",
         "<store>\n\r<profile name='a'/>\n\r<profile name='b' ",
         "line 3, column 18: the file ends early (Error reading Attributes.)"},
        {"an error after a blank line, lines ended by carriage returns", "<a>\r\r<b>\r</a>\r",
         "line 4, column 1: Error reading end tag."},
        {"cut after a blank line, lines ended by carriage returns", "<store>\r<profile name='a'/>\r\r<profile name='b' ",
         "line 4, column 18: the file ends early (Error reading Attributes.)"},
        {"cut on the first line", "<store name='a' ", "line 1, column 16: the file ends early (Error reading Attributes.)"},
        // Cut after an attribute's name, before its value.
        {"cut after a name", "<store>\n<profile name",
         "line 2, column 10: the file ends early (Error reading Attributes.)"},
        {"cut after a name and a blank", "<store>\n<profile name ",
         "line 2, column 15: the file ends early (Error reading Attributes.)"},
        {"cut after a name and its equals sign", "<store>\n<profile name=",
         "the file ends early (Error reading Attributes.)"},
        {"cut after a store's header and a name", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<store>\n<profile name",
         "line 3, column 10: the file ends early (Error reading Attributes.)"},
        {"cut after an element's name", "<store>\n<profile",
         "line 2, column 2: the file ends early (Failed to read Element name)"},
        // An error on the file's last '>' is an error there: the tag is
        // closed, the file is not cut.
        {"an error on the last '>'", "<store>\n<profile name>", "line 2, column 14: Error reading Attributes."},
        {"an error on the last '>' of the first line", "<store name>",
         "line 1, column 12: Error reading Attributes."},
        {"an error on the last '>', blanks after it", "<store>\n<profile name>\n \n",
         "line 2, column 14: Error reading Attributes."},
    };
    CTempDir dir;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestSupport::WriteFile(dir.File("store.xml"), c.text);
        ClearLoadFailure();
        CXMLParser parser;
        EXPECT_EQ(parser.Parse(dir.WideFile("store.xml").c_str(), false), c.reason.empty());
        EXPECT_EQ(TestSupport::Narrow(GetLoadFailure()), c.reason.empty() ? "" : dir.File("store.xml") + ": " + c.reason);
    }
    ClearLoadFailure();
}

// The parser reads nested elements by recursion: a file nested deep enough
// overflowed the stack. One with very many attributes in an element took
// minutes. Both are refused before the parser sees them, by file or by text.
TEST(CXMLParserTest, FilesPastTheNestingOrAttributeBoundsAreRefused)
{
    const auto nest = [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "<a>";
        for (int i = 0; i < count; ++i)
            text += "</a>";
        return text;
    };
    const auto wide = [](int count) {
        std::string text = "<e";
        for (int i = 0; i < count; ++i)
            text += " n" + std::to_string(i) + "='1'";
        return text + "/>";
    };
    const struct
    {
        const char* name;
        std::string text;
        const char* refusal; // empty when the file reads
    } cases[] = {
        {"nested to the bound", nest(CXMLLimits::MAX_DEPTH), ""},
        {"nested one past the bound", nest(CXMLLimits::MAX_DEPTH + 1), "line 1: elements are nested more than 256 deep"},
        {"nested 40,000 deep", "<store>\n" + nest(40000) + "</store>", "line 2: elements are nested more than 256 deep"},
        // The parser passes over this non-character before the root.
        {"nested 200,000 deep after U+FFFE", "\xef\xbf\xbe" + nest(200000),
         "line 1: elements are nested more than 256 deep"},
        {"attributes to the bound", wide(CXMLLimits::MAX_ATTRIBUTES), ""},
        {"one attribute past the bound", wide(CXMLLimits::MAX_ATTRIBUTES + 1),
         "line 1: an element has more than 1024 attributes"},
        {"100,000 attributes", "<store>\n" + wide(100000) + "</store>", "line 2: an element has more than 1024 attributes"},
    };
    CTempDir dir;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestSupport::WriteFile(dir.File("deep.xml"), c.text);
        ClearLoadFailure();
        CXMLParser parser;
        const bool read = parser.Parse(dir.WideFile("deep.xml").c_str(), false);
        CXMLParser block;
        EXPECT_EQ(block.ParseXMLBlock(Unicode::FromUtf8(c.text.c_str()).c_str()), read);
        if (!*c.refusal)
        {
            EXPECT_TRUE(read);
            EXPECT_STREQ(GetLoadFailure(), L"");
            continue;
        }
        EXPECT_FALSE(read);
        EXPECT_EQ(parser.GetRootNode(), nullptr);
        EXPECT_EQ(TestSupport::Narrow(GetLoadFailure()), dir.File("deep.xml") + ": " + c.refusal);
    }
}

// The names in a folder.
std::set<std::string> Names(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// A save killed between its temporary file and the rename leaves the file
// behind, marked as the save's own; the next save of the same file takes it
// away, and nothing a player put beside the store, whatever its name.
TEST(CXMLParserTest, SaveRemovesTheTemporaryFilesOfKilledSavesAndNothingElse)
{
    struct
    {
        const char* name;
        bool marked;  // as a save marks its temporary
        bool removed;
    } files[] = {
        // Left by killed saves, with letters and digits at their bounds.
        {"store.xml.save-a1B2c3", true, true},
        {"store.xml.save-qwerty", true, true},
        {"store.xml.save-XXXXXX", true, true},
        {"store.xml.save-0Aa9Zz", true, true},
        {"store.xml.save-zZ9aA0", true, true},
        // A player's copies, however they are named.
        {"store.xml.save-backup", false, false},
        {"store.xml.save-abc12Z", false, false},
        {"store.xml.bak", false, false},
        {"store.xml.Backup", false, false},
        {"store.xml.copy01", false, false},
        {"store.xml.OLD123", false, false},
        {"store.xml.XXXXXX", false, false},
        // Marked, but not a temporary of this file's saves.
        {"store.xml.save-a1", true, false},
        {"store.xml.save-a1B2c3d", true, false},
        {"store.xml.save-a1-2c3", true, false},
        {"store.xml.save-a1B2c", true, false},
        {"other.xml.save-a1B2c3", true, false},
        {"store.xml.a1B2c3", true, false},
        {"store.xml", false, false},
    };
    CTempDir dir;
    std::set<std::string> kept;
    for (const auto& file : files)
    {
        TestSupport::WriteFile(dir.File(file.name), "<store><profile name='half");
        ASSERT_EQ(::chmod(dir.File(file.name).c_str(), file.marked ? 01644 : 0644), 0) << file.name;
        if (!file.removed)
            kept.insert(file.name);
    }
    // A link that has a temporary's name stays, and so does the marked file
    // it names.
    TestSupport::WriteFile(dir.File("linked"), "keep");
    ASSERT_EQ(::chmod(dir.File("linked").c_str(), 01644), 0);
    std::filesystem::create_symlink(dir.File("linked"), dir.File("store.xml.save-L1nked"));
    kept.insert({"linked", "store.xml.save-L1nked"});

    CXMLParser writer;
    ASSERT_TRUE(writer.ParseXMLBlock(L"<store><general SoundMuted='1'/></store>"));
    ASSERT_TRUE(writer.SaveToFile(dir.WideFile("store.xml").c_str()));
    EXPECT_EQ(Names(dir.Path()), kept) << "the save leaves no file of its own";
    EXPECT_EQ(TestSupport::ReadFile(dir.File("store.xml")), "<store><general SoundMuted='1'/></store>");
    struct stat saved;
    ASSERT_EQ(::stat(dir.File("store.xml").c_str(), &saved), 0);
    EXPECT_EQ(saved.st_mode & 07777, 0644u) << "the saved file is not marked as a temporary";
}

// Real saves, killed while they write: each leaves a temporary file that the
// next save removes, and a player's file with a temporary's name stays.
TEST(CXMLParserTest, ATemporaryFileAKilledSaveLeftIsRemovedByTheNextSave)
{
    CTempDir dir;
    const std::string store = dir.File("store.xml");
    // Large, so that most of a save is spent between its temporary file and
    // the rename.
    CXMLParser large;
    ASSERT_TRUE(large.ParseXMLBlock((L"<store>" + std::wstring(1 << 20, L'a') + L"</store>").c_str()));
    const std::set<std::string> players = {"store.xml.save-backup", "store.xml.save-abc12Z"};
    std::set<std::string> left;
    int attempts = 0;
    for (; attempts < 50 && left.empty(); ++attempts)
    {
        CChildProcess saver;
        ASSERT_TRUE(saver.Start([&] {
            while (large.SaveToFile(dir.WideFile("store.xml").c_str()))
            {
            }
        }));
        // Killed once a save is under way.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (left.empty() && std::chrono::steady_clock::now() < end)
        {
            for (const std::string& name : Names(dir.Path()))
                if (name.rfind("store.xml.save-", 0) == 0)
                    left.insert(name);
            if (left.empty())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(left.empty()) << "no save began: " << saver.Errors();
        EXPECT_EQ(saver.Wait(std::chrono::milliseconds(0)), -1) << "killed";
        left.clear();
        for (const std::string& name : Names(dir.Path()))
            if (name.rfind("store.xml.save-", 0) == 0)
                left.insert(name);
    }
    ASSERT_EQ(left.size(), 1u) << "a killed save left its temporary file, in " << attempts << " kills";
    for (const std::string& name : players)
        TestSupport::WriteFile(dir.File(name), "keep");

    CXMLParser writer;
    ASSERT_TRUE(writer.ParseXMLBlock(L"<store><general SoundMuted='1'/></store>"));
    ASSERT_TRUE(writer.SaveToFile(dir.WideFile("store.xml").c_str()));
    std::set<std::string> expected = players;
    expected.insert("store.xml");
    EXPECT_EQ(Names(dir.Path()), expected);
}
}
