#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>
#include <string>

#include "platform/base/Utils/CLibraryLoader.h"
#include "platform/base/Utils/LoadFailure.h"
#include "tests/support/TestSupport.h"

using namespace QuorrelGames;

namespace
{
struct stProbe
{
    int value;
};

class CLibraryLoaderTest : public testing::Test
{
protected:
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
        static_cast<stProbe*>(first)->value = 7;
    }
    CLibraryLoader second;
    ASSERT_TRUE(second.Initialise(L"LoaderProbe"));
    EXPECT_EQ(second.Load(nullptr), first) << "the library kept its single instance";
    EXPECT_EQ(static_cast<stProbe*>(first)->value, 7);
    second.Unload(nullptr, nullptr);
    EXPECT_FALSE(second.IsInitialised());
    EXPECT_EQ(second.Load(nullptr), nullptr);
}

// Loaders built around single calls, as module wrappers are, find the library
// in the table: none opens the file again.
TEST_F(CLibraryLoaderTest, ALibraryAlreadyLoadedIsNotOpenedAgain)
{
    CLibraryLoader host;
    ASSERT_TRUE(host.Initialise(L"LoaderProbe"));
    void* instance = host.Load(nullptr);
    const long opened = CLibraryLoader::GetOpenCount();
    for (int call = 0; call < 100; ++call)
    {
        CLibraryLoader temporary;
        ASSERT_TRUE(temporary.Initialise(L"LoaderProbe"));
        EXPECT_EQ(temporary.Load(nullptr), instance);
    }
    CLibraryLoader absolute;
    ASSERT_TRUE(absolute.Initialise(TestSupport::Wide(std::string(PROBE_DIR) + "/LoaderProbe").c_str()));
    EXPECT_EQ(absolute.Load(nullptr), instance) << "the same file by its full path";
    EXPECT_EQ(CLibraryLoader::GetOpenCount(), opened);
}

// Each hold is given back by its own Unload; the library stays for the
// others, and the last one closes it, so the next loader opens it afresh.
TEST_F(CLibraryLoaderTest, UnloadGivesUpOneHoldAndTheLastClosesTheLibrary)
{
    // A copy of the probe under a name of its own, held by this test alone.
    TestSupport::CTempDir folder;
    std::filesystem::copy_file(std::string(PROBE_DIR) + "/LoaderProbe.so", folder.File("HeldProbe.so"));
    const std::wstring path = folder.WideFile("HeldProbe");

    const long opened = CLibraryLoader::GetOpenCount();
    CLibraryLoader first, second;
    ASSERT_TRUE(first.Initialise(path.c_str()));
    ASSERT_TRUE(second.Initialise(path.c_str()));
    EXPECT_EQ(CLibraryLoader::GetOpenCount(), opened + 1);
    static_cast<stProbe*>(first.Load(nullptr))->value = 7;
    EXPECT_EQ(static_cast<stProbe*>(second.Load(nullptr))->value, 7);

    first.Unload(nullptr, nullptr);
    EXPECT_FALSE(first.IsInitialised());
    ASSERT_TRUE(second.IsInitialised());
    void* fresh = second.Load(nullptr);
    ASSERT_NE(fresh, nullptr) << "the library is still there for the other hold";
    EXPECT_EQ(static_cast<stProbe*>(fresh)->value, 41) << "the first Unload dropped the single instance";

    second.Unload(nullptr, nullptr);
    CLibraryLoader third;
    ASSERT_TRUE(third.Initialise(path.c_str()));
    EXPECT_EQ(CLibraryLoader::GetOpenCount(), opened + 2) << "closed with the last hold, opened again";
    EXPECT_EQ(static_cast<stProbe*>(third.Load(nullptr))->value, 41);
    third.Unload(nullptr, nullptr);
}

// A module answers every Load with its single instance: however often one
// loader asked for it, giving the library up ends it once.
TEST_F(CLibraryLoaderTest, AnInstanceLoadedAgainEndsOnceWithUnload)
{
    for (const int loads : {1, 2, 3})
    {
        SCOPED_TRACE(std::to_string(loads) + " loads");
        // A copy of the probe of its own, kept open here so that its count
        // can be read after the loader closed it.
        TestSupport::CTempDir folder;
        std::filesystem::copy_file(std::string(PROBE_DIR) + "/LoaderProbe.so", folder.File("CountedProbe.so"));
        void* held = ::dlopen(folder.File("CountedProbe.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(held, nullptr) << ::dlerror();
        const auto kills = reinterpret_cast<int (*)()>(::dlsym(held, "LoaderProbeKills"));
        ASSERT_NE(kills, nullptr);

        CLibraryLoader loader;
        ASSERT_TRUE(loader.Initialise(folder.WideFile("CountedProbe").c_str()));
        void* instance = loader.Load(nullptr);
        ASSERT_NE(instance, nullptr);
        for (int load = 1; load < loads; ++load)
            EXPECT_EQ(loader.Load(nullptr), instance) << "the module's single instance";
        loader.Unload(nullptr, nullptr);
        EXPECT_EQ(kills(), 1) << "KillGameLibrary ran this often";
        ::dlclose(held);
    }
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
    EXPECT_FALSE(loader.Initialise(L"LoaderProbe"));
    EXPECT_TRUE(loader.Initialise(TestSupport::Wide(std::string(PROBE_DIR) + "/LoaderProbe").c_str()));
}

TEST(CLibraryLoaderRootTest, DefaultsToTheProgramFolder)
{
    EXPECT_EQ(CLibraryLoader::GetLibraryRoot(), CLibraryLoader::GetProgramFolder());
    EXPECT_EQ(CLibraryLoader::GetProgramFolder().GetAt(0), L'/');
}
}
