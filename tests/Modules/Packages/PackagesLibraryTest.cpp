/*
 * Tests the packages module as the program binds it: CPackages loads it from the run tree while
 * the working folder is the run tree, so relative settings paths resolve. One test loads the game
 * settings and reads window values, general flags and a string id. The other shows that two
 * CPackages wrappers share one interface and its loaded data, and that a wrapper made after both
 * unload starts empty. Each test calls Shutdown on the interface before Unload.
 */
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

#include "foundation/CPackages.h"
#include "platform/base/Utils/CLibraryLoader.h"
#include "tests/support/TestSupport.h"

using namespace QuorrelGames;

namespace
{
// The built module, bound the way the program binds it, from the run tree
// and with the run tree as the working folder.
class PackagesLibraryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The current folder is saved so TearDown can return to it; a failed assert stops SetUp
        // before the chdir.
        ASSERT_NE(::getcwd(m_previous, sizeof m_previous), nullptr);
        ASSERT_EQ(::chdir(TestSupport::RunDir().c_str()), 0);
        // TearDown passes nullptr to undo this root.
        CLibraryLoader::SetLibraryRoot(TestSupport::Wide(TestSupport::RunDir()).c_str());
    }

    void TearDown() override
    {
        CLibraryLoader::SetLibraryRoot(nullptr);
        ASSERT_EQ(::chdir(m_previous), 0);
    }

    // getcwd returns null when the path does not fit in these 4096 bytes, and the assert above
    // then fails.
    char m_previous[4096] = {};
};

TEST_F(PackagesLibraryTest, GameSettingsHoldTheWindowAndTheStrings)
{
    CPackages packages;
    IPackages* store = packages.GetInterface();
    ASSERT_NE(store, nullptr);

    ASSERT_TRUE(store->Load(L"Games/Wobbleton/Media/settings/settings.xml", false, nullptr));
    EXPECT_STREQ(packages.GetBasePath(), L"Games/Wobbleton/Media");

    // Preset to -1 so a value that is never written fails the checks below.
    int position[2] = {-1, -1};
    int size[2] = {-1, -1};
    EXPECT_TRUE(packages.GetIntPair(L"Window", L"position", position));
    EXPECT_TRUE(packages.GetIntSize(L"Window", L"size", size));
    EXPECT_EQ(position[0], 0);
    EXPECT_EQ(position[1], 0);
    EXPECT_EQ(size[0], 800);
    EXPECT_EQ(size[1], 600);
    // Each default is the opposite of the expected value, so a pass shows the key was read rather
    // than defaulted.
    EXPECT_TRUE(packages.GetBool(L"Window", L"clientArea", false));
    EXPECT_FALSE(packages.GetBool(L"Window", L"fullscreen", true));
    EXPECT_TRUE(packages.GetBool(L"Window", L"showOScursor", false));
    EXPECT_TRUE(packages.GetBool(L"General", L"AllowFreeplay", false));
    EXPECT_FALSE(packages.GetBool(L"General", L"RealTimeWidgetControl", true));

    qeString id;
    EXPECT_TRUE(packages.FindStringId(L"Wobbleton", id));
    EXPECT_EQ(id, L"@1");

    store->Shutdown();
    packages.Unload();
}

TEST_F(PackagesLibraryTest, OneInstanceUntilTheLibraryIsGivenUp)
{
    CPackages first;
    CPackages second;
    ASSERT_NE(first.GetInterface(), nullptr);
    // Both wrappers hand out the same interface pointer.
    EXPECT_EQ(first.GetInterface(), second.GetInterface());

    IPackages* store = first.GetInterface();
    ASSERT_TRUE(store->Load(L"Games/Wobbleton/Media/settings/settings.xml", false, nullptr));
    // Data loaded through the first wrapper can be read through the second.
    EXPECT_TRUE(second.HasSection(L"Window"));

    // The module has no per-frame work and handles no input.
    store->Update(FRAME_PHASE_INPUT, 0.5f);
    EXPECT_TRUE(second.HasSection(L"Window"));
    EXPECT_FALSE(store->OnKeyDown(1));
    EXPECT_FALSE(store->OnMouseMove(1, 2, 3, 4, 0));
    EXPECT_FALSE(store->OnLeftButtonUp(1, 2, 0));
    EXPECT_FALSE(store->OnMouseWheel(1, 0));

    store->Shutdown();
    first.Unload();
    second.Unload();

    // Both wrappers have unloaded, so this one gets a new instance with no sections and an empty
    // base path.
    CPackages fresh;
    ASSERT_NE(fresh.GetInterface(), nullptr);
    EXPECT_FALSE(fresh.HasSection(L"Window")) << "a new instance starts empty";
    EXPECT_STREQ(fresh.GetBasePath(), L"");
    fresh.Unload();
}
}
