/*
 * Checks CXMLParser reading and writing. It walks the root's children and attributes, UTF-8 names
 * and values come back as wide text, and a saved file holds exactly the text parsed in. Escaped
 * attribute values round-trip, bad input fails and leaves the parser empty, and a refused save
 * keeps the old file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "tests/support/TestSupport.h"
#include "platform/Utils/CXMLParser.h"

using namespace QuorrelGames;
using TestSupport::CTempDir;

namespace
{
// A root with three children, one of them with a UTF-8 name and value and a nested element.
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
    // With nullptr, the walk covers the root's direct children from the start; the nested element
    // must not appear.
    while (parser.MoveToNextNode(nullptr))
        names.push_back(static_cast<const wchar_t*>(parser.GetCurrentNodeName()));
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Window", L"include", L"Caf\u00e9"}));

    ASSERT_NE(parser.MoveToFirstNode(), nullptr);
    qeString name, value;
    // The first attribute step after MoveToFirstNode lands on Window's first attribute, size.
    ASSERT_TRUE(parser.MoveToNextAttribute());
    ASSERT_TRUE(parser.GetCurrentAttributeNameValue(name, value));
    EXPECT_EQ(name, L"size");
    EXPECT_EQ(value, L"1024,768");
    ASSERT_TRUE(parser.MoveToNextAttribute());
    int fullscreen = -1;
    // A null node means the current one; the int overload parses "0".
    EXPECT_TRUE(parser.GetAttribute(nullptr, L"fullscreen", fullscreen));
    EXPECT_EQ(fullscreen, 0);
    // Window has only two attributes, so a third step fails and leaves no current attribute to
    // read.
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
    // The file must match the input byte for byte, declaration and newlines included.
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
        // A second sibling here would mean the value broke out of its attribute.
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
    // After failed parses no tree is held, so navigation answers null or false and saving fails.
    EXPECT_EQ(parser.GetRootNode(), nullptr);
    EXPECT_EQ(parser.MoveToNextNode(nullptr), nullptr);
    EXPECT_FALSE(parser.MoveToNextAttribute());
    EXPECT_FALSE(parser.SaveToFile(dir.WideFile("out.xml").c_str()));
}

TEST(CXMLParserTest, FailedSaveLeavesTheOldFile)
{
    CTempDir dir;
    // The file exists first; the chmod below then takes write permission from its folder, so the
    // save cannot replace it.
    TestSupport::WriteFile(dir.File("locked/store.xml"), "<store/>");
    ::chmod(dir.File("locked").c_str(), 0500);
    CXMLParser writer;
    ASSERT_TRUE(writer.ParseXMLBlock(L"<store><profile name='new'/></store>"));
    const bool saved = writer.SaveToFile(dir.WideFile("locked/store.xml").c_str());
    ::chmod(dir.File("locked").c_str(), 0700);
    // Permissions are restored before any check so the temporary folder can be removed. The
    // superuser ignores the mode, so the test is skipped then.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser may write anywhere";
    EXPECT_FALSE(saved);
    // The old content must be there unchanged, neither truncated nor replaced.
    EXPECT_EQ(TestSupport::ReadFile(dir.File("locked/store.xml")), "<store/>");
}
}
