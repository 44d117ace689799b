/*
 * Tests the renderer wrapper's typed accessors against its numbered GetSubInterface. It also
 * checks that short-lived wrappers give back their library holds, and that with no module every
 * accessor yields null. Each test points the library loader at a root, which TearDown clears.
 */
#include <gtest/gtest.h>

#include "foundation/CRenderer.h"
#include "platform/base/Utils/CLibraryLoader.h"
#include "tests/support/TestSupport.h"

namespace
{
using QuorrelGames::CLibraryLoader;

// One typed accessor of the wrapper and the number it stands for.
struct stSubInterfaceCase
{
    const char* name;
    unsigned char id;
    void* (*get)(CRenderer&);
};

// Each lambda turns its typed pointer into void*, so one table can compare every accessor with
// GetSubInterface.
const stSubInterfaceCase SUB_INTERFACES[] = {
    {"scene", RENDER_SCENE, [](CRenderer& r) -> void* { return r.GetScene(); }},
    {"maths", RENDER_MATHS, [](CRenderer& r) -> void* { return r.GetMaths(); }},
    {"camera", RENDER_CAMERA, [](CRenderer& r) -> void* { return r.GetCamera(); }},
    {"animation", RENDER_ANIMATION, [](CRenderer& r) -> void* { return r.GetAnimation(); }},
    {"mesh", RENDER_MESH, [](CRenderer& r) -> void* { return r.GetMesh(); }},
    {"physics", RENDER_PHYSICS, [](CRenderer& r) -> void* { return r.GetPhysics(); }},
    {"gui", RENDER_GUI, [](CRenderer& r) -> void* { return r.GetGUI(); }},
    {"particles", RENDER_PARTICLES, [](CRenderer& r) -> void* { return r.GetParticles(); }},
    {"debug", RENDER_DEBUG, [](CRenderer& r) -> void* { return r.GetDebug(); }},
};

class RendererWrapperTest : public ::testing::Test
{
protected:
    // The library root is static loader state, so it is cleared to keep one test's root out of the
    // next.
    void TearDown() override { CLibraryLoader::SetLibraryRoot(nullptr); }
};

TEST_F(RendererWrapperTest, EachTypedAccessorGivesTheSubInterfaceOfItsNumber)
{
    CLibraryLoader::SetLibraryRoot(TestSupport::Wide(TestSupport::RunDir()).c_str());
    CRenderer renderer;
    ASSERT_NE(renderer.GetInterface(), nullptr);
    for (const stSubInterfaceCase& row : SUB_INTERFACES)
    {
        EXPECT_NE(row.get(renderer), nullptr) << row.name;
        // Each accessor must be non-null and equal to GetSubInterface for its row's number.
        EXPECT_EQ(row.get(renderer), renderer.GetSubInterface(row.id)) << row.name;
    }
}

// Wrappers built around single calls, thousands of them as over a long run,
// give their holds on the module's library back: the count the host's own
// loader sees stays where it was, and no library is opened again.
TEST_F(RendererWrapperTest, WrappersBuiltAroundCallsLeaveTheHoldsAsTheyWere)
{
    CLibraryLoader::SetLibraryRoot(TestSupport::Wide(TestSupport::RunDir()).c_str());
    CLibraryLoader host;
    ASSERT_TRUE(host.Initialise(L"Modules", L"Renderer"));
    // The host loader's own hold on the Renderer module gives the baseline hold count and open
    // count.
    const long holds = host.GetHoldCount();
    const long opened = CLibraryLoader::GetOpenCount();
    for (int call = 0; call < 10000; ++call)
    {
        CRenderer renderer;
        ASSERT_NE(renderer.GetScene(), nullptr);
    }
    // Unchanged counts after 10000 wrappers show that each one released its hold and none opened
    // the library anew.
    EXPECT_EQ(host.GetHoldCount(), holds);
    EXPECT_EQ(CLibraryLoader::GetOpenCount(), opened);
}

TEST_F(RendererWrapperTest, WithoutTheModuleEachTypedAccessorGivesNull)
{
    TestSupport::CTempDir empty;
    // An empty directory as the root leaves no module to load, so the interface is null and every
    // accessor gives null too.
    CLibraryLoader::SetLibraryRoot(TestSupport::Wide(empty.Path()).c_str());
    CRenderer renderer;
    ASSERT_EQ(renderer.GetInterface(), nullptr);
    for (const stSubInterfaceCase& row : SUB_INTERFACES)
        EXPECT_EQ(row.get(renderer), nullptr) << row.name;
}
}
