#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <string>

#include "platform/base/Windows/MoveFile.h"
#include "tests/support/TestSupport.h"

namespace
{
// Set, renameat2 behaves as on a file system or kernel that cannot rename
// without replacing: it refuses RENAME_NOREPLACE with this error.
int g_noReplaceRefused = 0;
}

// Stands in for the C library's, which it calls for everything else.
extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags)
{
    if (g_noReplaceRefused && (flags & RENAME_NOREPLACE))
    {
        errno = g_noReplaceRefused;
        return -1;
    }
    using Rename = int (*)(int, const char*, int, const char*, unsigned int);
    static const Rename real = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "renameat2"));
    return real(fromFolder, from, toFolder, to, flags);
}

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
    EXPECT_FALSE(MoveFileW(dir.WideFile("store.xml").c_str(), nullptr));
    EXPECT_EQ(TestSupport::ReadFile(dir.File("store.xml")), "x");
}

// Where renaming cannot refuse to replace, the move still takes only a free
// name, and leaves nothing under the old one.
TEST(MoveFileTest, AFileSystemThatCannotRefuseToReplaceStillKeepsATakenName)
{
    for (const int refusal : {EINVAL, ENOSYS})
    {
        SCOPED_TRACE(refusal);
        CTempDir dir;
        TestSupport::WriteFile(dir.File("store.xml"), "<store");
        TestSupport::WriteFile(dir.File("taken"), "kept earlier");
        g_noReplaceRefused = refusal;
        const bool ontoTaken = MoveFileW(dir.WideFile("store.xml").c_str(), dir.WideFile("taken").c_str());
        const bool ontoFree = MoveFileW(dir.WideFile("store.xml").c_str(), dir.WideFile("store.xml.kept").c_str());
        g_noReplaceRefused = 0;
        EXPECT_FALSE(ontoTaken);
        EXPECT_EQ(TestSupport::ReadFile(dir.File("taken")), "kept earlier");
        EXPECT_TRUE(ontoFree);
        EXPECT_FALSE(TestSupport::FileExists(dir.File("store.xml")));
        EXPECT_EQ(TestSupport::ReadFile(dir.File("store.xml.kept")), "<store");
    }
}
}

// A copy keeps the original where it is, byte for byte; it replaces a taken
// name only when it is allowed to.
TEST(MoveFileTest, ACopyKeepsTheOriginalAndNeverReplacesWhenAskedNotTo)
{
    CTempDir dir;
    std::string bytes(200000, 'x');
    bytes[7] = '\0';
    TestSupport::WriteFile(dir.File("store.xml"), bytes);
    EXPECT_TRUE(CopyFileW(dir.WideFile("store.xml").c_str(), dir.WideFile("kept").c_str(), 1));
    EXPECT_EQ(TestSupport::ReadFile(dir.File("kept")), bytes);
    EXPECT_EQ(TestSupport::ReadFile(dir.File("store.xml")), bytes);

    TestSupport::WriteFile(dir.File("taken"), "kept earlier");
    EXPECT_FALSE(CopyFileW(dir.WideFile("store.xml").c_str(), dir.WideFile("taken").c_str(), 1));
    EXPECT_EQ(TestSupport::ReadFile(dir.File("taken")), "kept earlier");
    EXPECT_TRUE(CopyFileW(dir.WideFile("store.xml").c_str(), dir.WideFile("taken").c_str(), 0));
    EXPECT_EQ(TestSupport::ReadFile(dir.File("taken")), bytes);
}

TEST(MoveFileTest, NothingToCopyOrNowhereToPutItFails)
{
    CTempDir dir;
    TestSupport::WriteFile(dir.File("store.xml"), "x");
    EXPECT_FALSE(CopyFileW(dir.WideFile("missing.xml").c_str(), dir.WideFile("kept.xml").c_str(), 1));
    EXPECT_FALSE(TestSupport::FileExists(dir.File("kept.xml")));
    EXPECT_FALSE(CopyFileW(dir.WideFile("store.xml").c_str(), dir.WideFile("no-folder/kept.xml").c_str(), 1));
    EXPECT_FALSE(CopyFileW(dir.WideFile("store.xml").c_str(), L"", 1));
    EXPECT_FALSE(CopyFileW(L"", dir.WideFile("kept.xml").c_str(), 1));
    EXPECT_FALSE(CopyFileW(nullptr, dir.WideFile("kept.xml").c_str(), 1));
    EXPECT_FALSE(CopyFileW(dir.WideFile("store.xml").c_str(), nullptr, 1));
    EXPECT_FALSE(TestSupport::FileExists(dir.File("kept.xml")));
    // A folder cannot be read as a file: nothing is left of the copy.
    std::filesystem::create_directory(dir.File("folder"));
    EXPECT_FALSE(CopyFileW(dir.WideFile("folder").c_str(), dir.WideFile("kept.xml").c_str(), 1));
    EXPECT_FALSE(TestSupport::FileExists(dir.File("kept.xml")));
}
