#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/Windows/MoveFile.h"
#include "tests/support/TestSupport.h"

namespace
{
using TestSupport::CTempDir;

TEST(MoveFileTest, AFileTakesAFreeNameAndLeavesItsOldOne)
{
    CTempDir dir;
    TestSupport::WriteFile(dir.File("store.xml"), "<store");
    EXPECT_TRUE(MoveFileW(dir.WideFile("store.xml").c_str(), dir.WideFile("store.xml.kept").c_str()));
    EXPECT_FALSE(TestSupport::FileExists(dir.File("store.xml")));
    EXPECT_EQ(TestSupport::ReadFile(dir.File("store.xml.kept")), "<store");
}

// Unlike a rename, a move never replaces what has the name already.
TEST(MoveFileTest, ATakenNameIsNeverWrittenOver)
{
    CTempDir dir;
    TestSupport::WriteFile(dir.File("store.xml"), "new");
    TestSupport::WriteFile(dir.File("store.xml.kept"), "kept earlier");
    EXPECT_FALSE(MoveFileW(dir.WideFile("store.xml").c_str(), dir.WideFile("store.xml.kept").c_str()));
    EXPECT_EQ(TestSupport::ReadFile(dir.File("store.xml")), "new");
    EXPECT_EQ(TestSupport::ReadFile(dir.File("store.xml.kept")), "kept earlier");
}

TEST(MoveFileTest, NothingToMoveOrNowhereToPutItFails)
{
    CTempDir dir;
    TestSupport::WriteFile(dir.File("store.xml"), "x");
    EXPECT_FALSE(MoveFileW(dir.WideFile("missing.xml").c_str(), dir.WideFile("kept.xml").c_str()));
    EXPECT_FALSE(MoveFileW(dir.WideFile("store.xml").c_str(), dir.WideFile("no-folder/kept.xml").c_str()));
    EXPECT_FALSE(MoveFileW(dir.WideFile("store.xml").c_str(), L""));
    EXPECT_FALSE(MoveFileW(nullptr, dir.WideFile("kept.xml").c_str()));
    EXPECT_EQ(TestSupport::ReadFile(dir.File("store.xml")), "x");
}
}
