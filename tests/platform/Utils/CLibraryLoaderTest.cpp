/*
 * Checks CLibraryLoader against probe libraries in PROBE_DIR. A library's single instance outlives
 * the loader object and ends only on Unload. Missing or incomplete libraries fail Initialise, and
 * the load failure text names the missing symbol. An absolute path ignores the library root.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestSupport.h"
#include "platform/Utils/CLibraryLoader.h"
#include "platform/Utils/LoadFailure.h"

using namespace QuorrelGames;

namespace
{
// The layout the tests read LoaderProbe's instance as: one int that starts at 41.
struct stProbe
{
    int value;
};

class CLibraryLoaderTest : public testing::Test
{
protected:
    // TearDown passes null so the probe folder set here does not carry over into later tests.
    void SetUp() override { CLibraryLoader::SetLibraryRoot(TestSupport::Wide(PROBE_DIR).c_str()); }
    void TearDown() override { CLibraryLoader::SetLibraryRoot(nullptr); }
};

TEST_F(CLibraryLoaderTest, InstanceOutlivesALoaderAndDiesWithUnload)
{
    void* first = nullptr;
    {
        CLibraryLoader loader;
        ASSERT_TRUE(loader.Initialise(L"LoaderProbe"));
        first = loader.Load(nullptr);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(static_cast<stProbe*>(first)->value, 41);
        // Writing 7 lets the second loader show that it gets this same object back, not a new one.
        static_cast<stProbe*>(first)->value = 7;
    }
    CLibraryLoader second;
    ASSERT_TRUE(second.Initialise(L"LoaderProbe"));
    EXPECT_EQ(second.Load(nullptr), first) << "the library kept its single instance";
    EXPECT_EQ(static_cast<stProbe*>(first)->value, 7);
    // Unload ends the instance, so first must not be read after this.
    second.Unload(nullptr, nullptr);
    EXPECT_FALSE(second.IsInitialised());
    EXPECT_EQ(second.Load(nullptr), nullptr);
}

TEST_F(CLibraryLoaderTest, MissingLibraryFailsInitialise)
{
    CLibraryLoader loader;
    EXPECT_FALSE(loader.Initialise(L"NoSuchLibrary"));
    EXPECT_FALSE(loader.Initialise(L""));
    EXPECT_FALSE(loader.Initialise(nullptr));
    EXPECT_EQ(loader.Load(nullptr), nullptr);
    loader.Unload(nullptr, nullptr);
}

// The loader binds lazily what a library brings; the library's own missing
// symbol still refuses it at once, and the loader's words name it.
TEST_F(CLibraryLoaderTest, LibraryLackingASymbolIsRefusedAtLoad)
{
    // Clearing before and after keeps other tests' failures out of this check.
    ClearLoadFailure();
    CLibraryLoader loader;
    EXPECT_FALSE(loader.Initialise(L"UnresolvedProbe"));
    EXPECT_FALSE(loader.IsInitialised());
    EXPECT_EQ(loader.Load(nullptr), nullptr);
    EXPECT_NE(std::wstring(GetLoadFailure()).find(L"UnresolvedProbeFunction"), std::wstring::npos)
        << TestSupport::Narrow(GetLoadFailure());
    ClearLoadFailure();
}

TEST_F(CLibraryLoaderTest, AbsolutePathIgnoresTheRoot)
{
    CLibraryLoader::SetLibraryRoot(L"/nonexistent");
    CLibraryLoader loader;
    // The bogus root makes the bare name fail, so the success below can come only from the
    // absolute path.
    EXPECT_FALSE(loader.Initialise(L"LoaderProbe"));
    EXPECT_TRUE(loader.Initialise(TestSupport::Wide(std::string(PROBE_DIR) + "/LoaderProbe").c_str()));
}

TEST(CLibraryLoaderRootTest, DefaultsToTheProgramFolder)
{
    EXPECT_EQ(CLibraryLoader::GetLibraryRoot(), CLibraryLoader::GetProgramFolder());
    EXPECT_EQ(CLibraryLoader::GetProgramFolder().GetAt(0), L'/');
}
}
