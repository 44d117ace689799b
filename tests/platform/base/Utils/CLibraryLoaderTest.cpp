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
    const long lookedUp = CLibraryLoader::GetLookUpCount();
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
    EXPECT_EQ(CLibraryLoader::GetLookUpCount(), lookedUp + 101) << "each loader looked the library up";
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

// Loaders built around single calls and destroyed without Unload, as module
// wrappers are, give their holds back: however many there were, the hold
// count is where it was.
TEST_F(CLibraryLoaderTest, LoadersDestroyedWithoutUnloadGiveTheirHoldsBack)
{
    CLibraryLoader host;
    ASSERT_TRUE(host.Initialise(L"LoaderProbe"));
    void* instance = host.Load(nullptr);
    const long holds = host.GetHoldCount();
    EXPECT_GE(holds, 1);
    for (int call = 0; call < 5000; ++call)
    {
        CLibraryLoader temporary;
        ASSERT_TRUE(temporary.Initialise(L"LoaderProbe"));
        ASSERT_EQ(temporary.GetHoldCount(), holds + 1);
        ASSERT_EQ(temporary.Load(nullptr), instance);
    }
    EXPECT_EQ(host.GetHoldCount(), holds);
    EXPECT_EQ(CLibraryLoader().GetHoldCount(), 0) << "a loader not initialised holds nothing";
}

// With every hold given back by destroyed loaders the library stays loaded,
// its instance too; the next loader finds it, and its Unload closes it.
TEST_F(CLibraryLoaderTest, ALibraryWhoseLoadersWereAllDestroyedStaysUntilAnUnload)
{
    TestSupport::CTempDir folder;
    std::filesystem::copy_file(std::string(PROBE_DIR) + "/LoaderProbe.so", folder.File("KeptProbe.so"));
    const std::wstring path = folder.WideFile("KeptProbe");

    const long opened = CLibraryLoader::GetOpenCount();
    {
        CLibraryLoader first;
        ASSERT_TRUE(first.Initialise(path.c_str()));
        static_cast<stProbe*>(first.Load(nullptr))->value = 7;
    }
    CLibraryLoader second;
    ASSERT_TRUE(second.Initialise(path.c_str()));
    EXPECT_EQ(CLibraryLoader::GetOpenCount(), opened + 1) << "not opened again";
    EXPECT_EQ(second.GetHoldCount(), 1) << "the destroyed loader's hold is back";
    EXPECT_EQ(static_cast<stProbe*>(second.Load(nullptr))->value, 7);

    second.Unload(nullptr, nullptr);
    CLibraryLoader third;
    ASSERT_TRUE(third.Initialise(path.c_str()));
    EXPECT_EQ(CLibraryLoader::GetOpenCount(), opened + 2) << "the Unload closed it";
    EXPECT_EQ(static_cast<stProbe*>(third.Load(nullptr))->value, 41);
    third.Unload(nullptr, nullptr);
}

// A library reached by a folder and a name below the root, as the modules
// are, is found again by the two names: the same instance, nothing opened.
// Below another root the same names are another file.
TEST_F(CLibraryLoaderTest, ALibraryReachedByFolderAndNameIsFoundByThemAgain)
{
    const auto plant = [](const TestSupport::CTempDir& root) {
        std::filesystem::create_directory(root.File("Probes"));
        std::filesystem::copy_file(std::string(PROBE_DIR) + "/LoaderProbe.so", root.File("Probes/NamedProbe.so"));
        CLibraryLoader::SetLibraryRoot(TestSupport::Wide(root.Path()).c_str());
    };
    TestSupport::CTempDir root;
    plant(root);
    const long opened = CLibraryLoader::GetOpenCount();
    CLibraryLoader first;
    ASSERT_TRUE(first.Initialise(L"Probes", L"NamedProbe"));
    void* instance = first.Load(nullptr);
    static_cast<stProbe*>(instance)->value = 9;
    for (int call = 0; call < 100; ++call)
    {
        CLibraryLoader again;
        ASSERT_TRUE(again.Initialise(L"Probes", L"NamedProbe"));
        ASSERT_EQ(again.Load(nullptr), instance);
        ASSERT_EQ(again.GetHoldCount(), 2);
    }
    CLibraryLoader byPath;
    ASSERT_TRUE(byPath.Initialise(L"Probes/NamedProbe"));
    EXPECT_EQ(byPath.Load(nullptr), instance) << "the same file by its path";
    EXPECT_EQ(CLibraryLoader::GetOpenCount(), opened + 1);

    TestSupport::CTempDir other;
    plant(other);
    CLibraryLoader moved;
    ASSERT_TRUE(moved.Initialise(L"Probes", L"NamedProbe"));
    EXPECT_EQ(CLibraryLoader::GetOpenCount(), opened + 2) << "the names under the new root";
    EXPECT_EQ(static_cast<stProbe*>(moved.Load(nullptr))->value, 41);

    CLibraryLoader bad;
    EXPECT_FALSE(bad.Initialise(L"Probes", L"NoSuchProbe"));
    EXPECT_FALSE(bad.Initialise(L"Probes", L""));
    EXPECT_FALSE(bad.Initialise(L"", L"NamedProbe"));
    EXPECT_FALSE(bad.Initialise(nullptr, L"NamedProbe"));
    EXPECT_FALSE(bad.Initialise(L"Probes", nullptr));
    EXPECT_FALSE(bad.IsInitialised());

    moved.Unload(nullptr, nullptr);
    first.Unload(nullptr, nullptr);
    byPath.Unload(nullptr, nullptr);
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
