/*
 * Checks that a lamp built from a settings section creates a hidden pivot node in the kit scene at
 * the described position, with its colour and range read from the section or defaulted. The tests
 * then check that showing, hiding, moving and releasing act on that node. SetUp loads two light
 * sections and requires the scene to exist. TearDown releases the lamp before clearing the
 * package.
 */
#include <gtest/gtest.h>

#include "foundation/CPackages.h"
#include "platform/base/Utils/CLibraryLoader.h"
#include "platform/outside/CKitNode.h"
#include "platform/outside/LampKit/CLampKitInstance.h"
#include "tests/support/TestSupport.h"

using namespace QuorrelGames;

namespace
{
const wchar_t* const PACKAGE = L"LampKitTest";

// Lights against the run tree's rendering module.
class CLampKitInstanceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CLibraryLoader::SetLibraryRoot(TestSupport::Wide(TestSupport::RunDir()).c_str());
        TestSupport::WriteFile(m_files.File("lights.xml"), R"(<settings>
  <light.sun pos="1,2,3" colour="255,128,0" range="50" renderset="1"/>
  <light.lost renderset="99"/>
</settings>)");
        CPackages().GetInterface()->Load(m_files.WideFile("lights.xml").c_str(), true, PACKAGE);
        m_scene = CKitNode::GetScene();
        ASSERT_NE(m_scene, nullptr);
    }

    void TearDown() override
    {
        // Releasing here drops the lamp's node even when a test ended without doing so.
        m_lamp.Release();
        CPackages().ClearPackage(PACKAGE);
        CLibraryLoader::SetLibraryRoot(nullptr);
    }

    // The point is preset to 9s so that a failed position read shows up in the result.
    tagPOINT3D NodePosition()
    {
        tagPOINT3D position(9.0f, 9.0f, 9.0f);
        m_scene->GetNodePosition(m_lamp.GetNode(), &position, RENDER_SPACE_WORLD);
        return position;
    }

    TestSupport::CTempDir m_files;
    IRenderScene* m_scene = nullptr;
    CLampKitInstance m_lamp;
};

TEST_F(CLampKitInstanceTest, BuildsAHiddenHelperNodeWhereTheDescriptionSays)
{
    ASSERT_TRUE(m_lamp.Create(L"sun"));
    EXPECT_EQ(m_lamp.GetType(), OBJECT_LAMPKIT);
    EXPECT_STREQ(m_lamp.GetSection(), L"light.sun");
    // The colour "255,128,0" packs red into the low byte, green 0x80 next and blue 0 above, giving
    // 0x0080ff.
    EXPECT_EQ(m_lamp.GetColour(), 0x0080ffu);
    EXPECT_EQ(m_lamp.GetRange(), 50.0f);
    ASSERT_NE(m_lamp.GetNode(), nullptr);
    EXPECT_FALSE(m_scene->IsNodeInScene(m_lamp.GetNode())) << "a new light is hidden";
    EXPECT_EQ(m_scene->GetNodeFlags(m_lamp.GetNode()) & RENDER_NODE_PIVOT, static_cast<unsigned>(RENDER_NODE_PIVOT));
    EXPECT_EQ(NodePosition().z, 3.0f);
}

TEST_F(CLampKitInstanceTest, ShowsHidesAndMoves)
{
    ASSERT_TRUE(m_lamp.Create(L"sun"));
    m_lamp.SetVisible(true);
    EXPECT_TRUE(m_lamp.IsVisible());
    EXPECT_TRUE(m_scene->IsNodeInScene(m_lamp.GetNode()));
    const tagPOINT3D where(-4.0f, 5.0f, 6.0f);
    m_lamp.SetPosition(&where);
    EXPECT_EQ(NodePosition().x, -4.0f);
    m_lamp.SetVisible(false);
    EXPECT_FALSE(m_scene->IsNodeInScene(m_lamp.GetNode()));
    // Hiding takes the node out of the scene but keeps the position set while it was shown.
    EXPECT_EQ(NodePosition().y, 5.0f) << "hidden where it was";

    m_lamp.Release();
    EXPECT_EQ(m_lamp.GetNode(), nullptr);
}

TEST_F(CLampKitInstanceTest, AMissingDescriptionGivesAWhiteLightAtTheOrigin)
{
    ASSERT_TRUE(m_lamp.Create(L"nowhere"));
    EXPECT_EQ(m_lamp.GetColour(), 0xffffffu);
    EXPECT_EQ(m_lamp.GetRange(), 100.0f);
    ASSERT_NE(m_lamp.GetNode(), nullptr);
    EXPECT_EQ(NodePosition().x, 0.0f);
    EXPECT_FALSE(m_lamp.Create(L""));
}

TEST_F(CLampKitInstanceTest, ASceneThatDoesNotExistFailsTheBuild)
{
    // renderset 99 names a scene that does not exist, so Create fails and leaves no node behind.
    EXPECT_FALSE(m_lamp.Create(L"lost"));
    EXPECT_EQ(m_lamp.GetNode(), nullptr);
}
}
