/*
 * Checks that wrappers of one module share a single instance: a second wrapper returns the same
 * interface, and destroying it neither creates nor kills anything. An empty or missing module name
 * leaves the interface null with no logged calls.
 */
#include <gtest/gtest.h>

#include "foundation/CPackages.h"
#include "tests/support/CallLog.h"
#include "tests/support/TestSupport.h"

namespace
{
class CModuleWrapperTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ResetCallLog();
        CallLog().lifetimes = true;
        // Set before any wrapper loads so modules come from the fake tree; TearDown clears it for
        // later tests.
        QuorrelGames::CLibraryLoader::SetLibraryRoot(TestSupport::Wide(FAKE_TREE).c_str());
    }
    void TearDown() override { QuorrelGames::CLibraryLoader::SetLibraryRoot(nullptr); }
};

TEST_F(CModuleWrapperTest, WrappersReachTheOneModuleAndLeaveItLoaded)
{
    CPackages host;
    ASSERT_NE(host.GetInterface(), nullptr);
    {
        CPackages temporary;
        EXPECT_EQ(temporary.GetInterface(), host.GetInterface());
    }
    EXPECT_TRUE(host.GetInterface()->Load(L"still.xml", false, nullptr));
    EXPECT_EQ(CallLog().calls, (std::vector<std::string>{"Packages.Create", "Packages.Load(still.xml,0,default)"}))
        << "the temporary wrapper neither made nor killed an instance";

    host.GetInterface()->Shutdown();
    host.Unload();
    // Only after Shutdown and Unload does the log end with Kill.
    EXPECT_EQ(CallLog().calls.back(), "Packages.Kill");
}

TEST_F(CModuleWrapperTest, EmptyOrMissingModuleLeavesTheWrapperEmpty)
{
    CTypedModuleWrapper<IPackages> unnamed(L"");
    EXPECT_EQ(unnamed.GetInterface(), nullptr);
    CTypedModuleWrapper<IPackages> missing(L"NoSuchModule");
    EXPECT_EQ(missing.GetInterface(), nullptr);
    EXPECT_TRUE(CallLog().calls.empty());
}
}
