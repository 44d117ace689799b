/*
 * Tests CRenderMesh, which makes entities on nodes of a CRenderScene and takes their bounds and
 * animations from CMeshLibrary descriptions. The fixture writes Tall.xml into a temporary folder
 * and points the library at it before any test runs; a mesh file named "Tall.mesh" or "Tall" is
 * read from Tall.xml there, and a mesh with no such file is a unit cube. Bad description files
 * fall back and are reported on stderr, which the tests capture. The tests then check handles,
 * bounds, world positions, orientation, hiding, attachments, tracking and null handles.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/outside/Renderer/CMeshLibrary.h"
#include "platform/outside/Renderer/CRenderMesh.h"
#include "platform/outside/Renderer/CRenderScene.h"
#include "tests/platform/outside/Renderer/RendererTestSupport.h"
#include "tests/support/TestSupport.h"

using QuorrelGames::qeString;
using QuorrelGames::tagPOINT3D;
using RendererTest::Near;
using RendererTest::Turned;

namespace
{
class RenderMeshTest : public testing::Test
{
protected:
    // m_meshes is declared last, so the folder, scene and library it is built over exist first.
    RenderMeshTest() : m_meshes(m_scene, m_library)
    {
        // Tall.xml gives a 1 by 4 by 2 box centred at (0, 2, 0), with a Walk of length 1.5 and a
        // Wave of length 0.5 marked loop='0'.
        TestSupport::WriteFile(m_folder.File("Tall.xml"),
                               "<mesh size='1,4,2' centre='0,2,0'>\n"
                               "  <animation name='Walk' length='1.5'/>\n"
                               "  <animation name='Wave' length='0.5' loop='0'/>\n"
                               "</mesh>\n");
        // Later names are looked up in this folder, so it is set before any test runs.
        m_library.SetFolder(TestSupport::Wide(m_folder.Path()).c_str());
    }

    TestSupport::CTempDir m_folder;
    CRenderScene m_scene;
    CMeshLibrary m_library;
    CRenderMesh m_meshes;
};

TEST_F(RenderMeshTest, AMeshNameMayBeUsedManyTimes)
{
    HRenderEntity first = nullptr;
    HRenderEntity second = nullptr;
    HRenderNode a = m_meshes.CreateMesh(0, L"Block", L"Block.mesh", &first, false, true, false);
    // A second mesh from the same name and file gets its own node and entity.
    HRenderNode b = m_meshes.CreateMesh(0, L"Block", L"Block.mesh", &second, false, true, false);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_NE(first, second);
    EXPECT_EQ(m_meshes.GetEntity(a), first);
    EXPECT_TRUE(m_scene.IsNodeInScene(a));
    EXPECT_TRUE(m_meshes.IsVisible(first));
}

TEST_F(RenderMeshTest, AMeshWithoutAFileIsAUnitCube)
{
    HRenderEntity entity = nullptr;
    // No Unknown.xml exists, so the size is the unit cube's.
    m_meshes.CreateMesh(0, L"Thing", L"Unknown.mesh", &entity, false, true, false);
    tagPOINT3D size;
    m_meshes.GetSize(entity, &size);
    EXPECT_TRUE(Near(size, tagPOINT3D(1, 1, 1)));
    // The radius reaches a cube corner: sqrt(0.5² × 3) = sqrt(0.75).
    EXPECT_NEAR(m_meshes.GetBoundingRadius(entity), std::sqrt(0.75f), 1e-5f);
}

TEST_F(RenderMeshTest, MeshFilesGiveBoundsScaledByTheNode)
{
    HRenderEntity entity = nullptr;
    HRenderNode node = m_meshes.CreateMesh(0, L"Tall", L"Tall.mesh", &entity, true, true, false);
    tagPOINT3D size;
    m_meshes.GetSize(entity, &size);
    EXPECT_TRUE(Near(size, tagPOINT3D(1, 4, 2)));
    const tagPOINT3D scale(2, 0.5f, -1);
    // The size scales by each factor's magnitude: 1 × 2, 4 × 0.5 and 2 × |-1| give (2, 2, 2).
    m_meshes.SetScale(node, &scale);
    m_meshes.GetSize(entity, &size);
    EXPECT_TRUE(Near(size, tagPOINT3D(2, 2, 2)));
    // Round the origin: centre (0, 1, 0) plus half the size.
    EXPECT_NEAR(m_meshes.GetBoundingRadius(entity), std::sqrt(1.0f + 4.0f + 1.0f), 1e-5f);
}

TEST_F(RenderMeshTest, FixUnitYMakesTheMeshOneUnitHigh)
{
    HRenderEntity entity = nullptr;
    // Here the last flag is set, and the file name has no ".mesh"; Tall.xml is still found.
    m_meshes.CreateMesh(0, L"Tall", L"Tall", &entity, false, true, true);
    tagPOINT3D size;
    m_meshes.GetSize(entity, &size);
    // The 4 high box is scaled by 1/4 on each axis: (1, 4, 2) becomes (0.25, 1, 0.5).
    EXPECT_TRUE(Near(size, tagPOINT3D(0.25f, 1, 0.5f)));
}

TEST_F(RenderMeshTest, BadMeshFilesFallBackToTheUnitCubeAndSaySo)
{
    // Broken is unclosed and gives two numbers for a size, and Flat has zero height; Odd has an
    // animation with no length and one with no name, which are dropped while Ok is kept.
    TestSupport::WriteFile(m_folder.File("Broken.xml"), "<mesh size='1,2'>");
    TestSupport::WriteFile(m_folder.File("Flat.xml"), "<mesh size='1,0,1'/>");
    TestSupport::WriteFile(m_folder.File("Odd.xml"),
                           "<mesh size='2,2,2'><animation name='Spin'/><animation length='1'/>"
                           "<animation name='Ok' length='2'/></mesh>");
    testing::internal::CaptureStderr();
    for (const wchar_t* name : {L"Broken", L"Flat"})
    {
        HRenderEntity entity = nullptr;
        m_meshes.CreateMesh(0, name, name, &entity, false, true, false);
        tagPOINT3D size;
        m_meshes.GetSize(entity, &size);
        EXPECT_TRUE(Near(size, tagPOINT3D(1, 1, 1)));
    }
    // Find returns a description without making a mesh; "Odd.mesh" is read from Odd.xml.
    const CMeshLibrary::stDescription& odd = m_library.Find(L"Odd.mesh");
    const std::string errors = testing::internal::GetCapturedStderr();
    // Each refused file is reported on stderr by its file name.
    EXPECT_NE(errors.find("Broken.xml"), std::string::npos);
    EXPECT_NE(errors.find("Flat.xml"), std::string::npos);
    ASSERT_EQ(odd.animations.size(), 1u);
    EXPECT_EQ(odd.animations[0].name, L"Ok");
    // Names that would leave the folder are not looked up.
    EXPECT_FALSE(m_library.Find(L"../Tall.mesh").fromFile);
    EXPECT_TRUE(m_library.Find(L"Tall.anything").fromFile);
}

// Numbers that a double holds but a float does not once became infinite sizes
// and lengths.
TEST_F(RenderMeshTest, NumbersBeyondTheFloatRangeAreRefused)
{
    // 21e38 is above a float's largest value, about 3.4e38, though a double holds it.
    TestSupport::WriteFile(m_folder.File("Huge.xml"), "<mesh size='21e38,1,1'/>");
    TestSupport::WriteFile(m_folder.File("Far.xml"), "<mesh size='1,1,1' centre='0,-4e38,0'/>");
    TestSupport::WriteFile(m_folder.File("Long.xml"),
                           "<mesh size='1,1,1'><animation name='Forever' length='21e38'/>"
                           "<animation name='Max' length='3.4e38'/></mesh>");
    testing::internal::CaptureStderr();
    const CMeshLibrary::stDescription& huge = m_library.Find(L"Huge.mesh");
    const CMeshLibrary::stDescription& far = m_library.Find(L"Far.mesh");
    const CMeshLibrary::stDescription& longest = m_library.Find(L"Long.mesh");
    const std::string errors = testing::internal::GetCapturedStderr();
    // A refused size rejects the file: the description is the unit cube and not from a file.
    EXPECT_FALSE(huge.fromFile);
    EXPECT_TRUE(Near(huge.size, tagPOINT3D(1, 1, 1)));
    // An out-of-range centre is reset to the origin.
    EXPECT_TRUE(Near(far.centre, tagPOINT3D(0, 0, 0)));
    ASSERT_EQ(longest.animations.size(), 1u);
    // Forever is dropped; Max, at 3.4e38, is within float range and is kept with a finite length.
    EXPECT_EQ(longest.animations[0].name, L"Max");
    EXPECT_TRUE(std::isfinite(longest.animations[0].length));
    for (const char* file : {"Huge.xml", "Far.xml", "Long.xml"})
        EXPECT_NE(errors.find(file), std::string::npos) << file;
}

TEST_F(RenderMeshTest, BadArgumentsMakeNoMesh)
{
    // Set to a non-null value first, so the test sees CreateMesh clear it on failure.
    HRenderEntity entity = reinterpret_cast<HRenderEntity>(1);
    EXPECT_EQ(m_meshes.CreateMesh(0, L"x", L"", &entity, false, true, false), nullptr);
    EXPECT_EQ(entity, nullptr);
    EXPECT_EQ(m_meshes.CreateMesh(0, L"x", nullptr, nullptr, false, true, false), nullptr);
    // Kind 99 is refused like the empty and null file names.
    EXPECT_EQ(m_meshes.CreateMesh(99, L"x", L"Block", nullptr, false, true, false), nullptr);
    // A nameless mesh is fine, and needs no entity out.
    EXPECT_NE(m_meshes.CreateMesh(0, nullptr, L"Block", nullptr, false, false, false), nullptr);
}

TEST_F(RenderMeshTest, PositionsReadBackInTheWorldAfterEveryMove)
{
    HRenderNode pivot = m_scene.CreateNode(0, true, nullptr);
    HRenderNode node = m_meshes.CreateMesh(0, L"Block", L"Block", nullptr, false, true, false);
    const tagPOINT3D at(1, 0, 0);
    m_meshes.SetPosition(node, &at);
    tagPOINT3D out;
    m_meshes.GetPosition(node, &out);
    EXPECT_TRUE(Near(out, at));
    const tagPOINT3D step(0, 2, 0);
    // A world-space move adds (0, 2, 0) to (1, 0, 0).
    m_scene.TranslateNode(node, &step, RENDER_SPACE_WORLD);
    m_meshes.GetPosition(node, &out);
    EXPECT_TRUE(Near(out, tagPOINT3D(1, 2, 0)));
    const tagPOINT3D pivotAt(10, 0, 0);
    m_scene.SetNodePosition(pivot, &pivotAt);
    // Attaching keeps the node's local position, so its world position becomes the pivot's plus
    // (1, 2, 0): (11, 2, 0).
    m_scene.AttachNode(0, node, pivot);
    m_meshes.GetPosition(node, &out);
    EXPECT_TRUE(Near(out, tagPOINT3D(11, 2, 0)));
}

TEST_F(RenderMeshTest, SetRotationSetsTheWholeOrientation)
{
    HRenderNode node = m_meshes.CreateMesh(0, L"Block", L"Block", nullptr, false, true, false);
    // This 45 degree turn is replaced, not added to, by SetRotation below.
    m_scene.RotateNode(node, 45, RENDER_AXIS_Z, RENDER_SPACE_LOCAL);
    const tagPOINT3D angles(0, 90, 0);
    m_meshes.SetRotation(node, &angles);
    const glm::quat turn = m_scene.FindNode(node)->GetOrientation();
    // A 90 degree turn about y takes the forward -z to -x.
    EXPECT_TRUE(Near(Turned(turn, tagPOINT3D(0, 0, -1)), tagPOINT3D(-1, 0, 0)));
    // Turned about x, then about its own y.
    const tagPOINT3D both(90, 90, 0);
    m_meshes.SetRotation(node, &both);
    const glm::quat turned = m_scene.FindNode(node)->GetOrientation();
    EXPECT_TRUE(Near(Turned(turned, tagPOINT3D(0, 0, -1)), tagPOINT3D(-1, 0, 0)));
    EXPECT_TRUE(Near(Turned(turned, tagPOINT3D(0, 1, 0)), tagPOINT3D(0, 0, 1)));
}

TEST_F(RenderMeshTest, DestroyingAMeshCopesWithParentsAndChildren)
{
    HRenderNode pivot = m_scene.CreateNode(0, true, nullptr);
    HRenderEntity entity = nullptr;
    HRenderNode node = m_meshes.CreateMesh(0, L"Block", L"Tall", &entity, false, true, false);
    HRenderNode child = m_scene.CreateNode(0, true, node);
    const tagPOINT3D at(0, 3, 0);
    m_scene.SetNodePosition(node, &at);
    m_scene.AttachNode(0, node, pivot);
    // The animation state is kept to check that it is no longer live once the mesh is destroyed.
    const CAnimationState* walk = m_scene.FindNode(node)->GetEntity()->FindAnimation(L"Walk");
    ASSERT_NE(walk, nullptr);

    // The scene does not free a mesh's node by itself.
    m_scene.DestroyNode(node, false);
    EXPECT_NE(m_scene.FindNode(node), nullptr);

    // DestroyMesh frees the node and entity, unhooks the node from pivot and leaves the child in
    // the scene where it was in the world, at (0, 3, 0).
    m_meshes.DestroyMesh(0, node, entity);
    EXPECT_EQ(m_scene.FindNode(node), nullptr);
    EXPECT_EQ(m_meshes.FindEntity(entity), nullptr);
    EXPECT_FALSE(m_meshes.IsLiveState(walk));
    EXPECT_TRUE(m_scene.GetNodeParent(pivot) == nullptr && m_scene.FindNode(pivot)->GetChildren().empty());
    ASSERT_NE(m_scene.FindNode(child), nullptr);
    EXPECT_TRUE(m_scene.IsNodeInScene(child));
    tagPOINT3D out;
    m_scene.GetNodePosition(child, &out, RENDER_SPACE_WORLD);
    EXPECT_TRUE(Near(out, at));

    // Twice, or with only one of the two handles, is harmless.
    m_meshes.DestroyMesh(0, node, entity);
    HRenderEntity other = nullptr;
    HRenderNode otherNode = m_meshes.CreateMesh(0, L"Block", L"Block", &other, false, true, false);
    // Destroying with only the node frees its entity too.
    m_meshes.DestroyMesh(0, otherNode, nullptr);
    EXPECT_EQ(m_meshes.FindEntity(other), nullptr);
}

TEST_F(RenderMeshTest, HidingWithDetachTakesTheNodeOutUntilShown)
{
    HRenderNode parent = m_scene.CreateNode(0, true, nullptr);
    HRenderEntity entity = nullptr;
    HRenderNode node = m_meshes.CreateMesh(0, L"Block", L"Block", &entity, false, true, false);
    m_scene.AttachNode(0, node, parent);
    // Hidden with detaching and no cascade: the node leaves the scene, and showing it again puts
    // it back under parent.
    m_meshes.SetVisible(0, node, false, true, false);
    EXPECT_FALSE(m_meshes.IsVisible(entity));
    EXPECT_FALSE(m_scene.IsNodeInScene(node));
    m_meshes.SetVisible(0, node, true, true, false);
    EXPECT_TRUE(m_meshes.IsVisible(entity));
    EXPECT_EQ(m_scene.GetNodeParent(node), parent);

    // Without detaching, the node stays where it hangs.
    m_meshes.SetVisible(0, node, false, false, false);
    EXPECT_TRUE(m_scene.IsNodeInScene(node));
    m_meshes.SetVisible(0, node, true, false, false);

    // Cascading hides the meshes below too.
    HRenderEntity childEntity = nullptr;
    HRenderNode child = m_meshes.CreateMesh(0, L"Sub", L"Block", &childEntity, false, true, false);
    m_scene.AttachNode(0, child, node);
    m_meshes.SetVisible(0, node, false, false, false);
    // Without cascading, the child mesh stays visible.
    EXPECT_TRUE(m_meshes.IsVisible(childEntity));
    m_meshes.SetVisible(0, node, false, false, true);
    EXPECT_FALSE(m_meshes.IsVisible(childEntity));
}

TEST_F(RenderMeshTest, LookFlagsAndAttachments)
{
    HRenderEntity entity = nullptr;
    HRenderNode node = m_meshes.CreateMesh(0, L"Block", L"Block", &entity, false, true, false);
    // Query flags, texture and material are read back as given.
    m_meshes.SetQueryFlags(entity, 8);
    m_meshes.SetTexture(entity, L"Wood.png");
    m_meshes.SetMaterial(entity, L"StandardBlock2");
    EXPECT_EQ(m_meshes.GetQueryFlags(entity), 8u);
    qeString text;
    m_meshes.GetTexture(entity, text);
    EXPECT_EQ(text, L"Wood.png");
    m_meshes.GetMaterial(entity, text);
    EXPECT_EQ(text, L"StandardBlock2");

    HRenderNode hat = m_scene.CreateNode(0, true, nullptr);
    // An empty bone name or a null node fails.
    EXPECT_FALSE(m_meshes.AttachByName(L"", entity, hat, nullptr));
    EXPECT_FALSE(m_meshes.AttachByName(L"Head", entity, nullptr, nullptr));
    // Attaching makes the hat a child of the entity's node.
    EXPECT_TRUE(m_meshes.AttachByName(L"Head", entity, hat, nullptr));
    EXPECT_EQ(m_scene.GetNodeParent(hat), node);
    EXPECT_TRUE(m_meshes.Detach(entity, hat, nullptr));
    // A second detach fails, as the hat is no longer attached; the hat stays in the scene.
    EXPECT_FALSE(m_meshes.Detach(entity, hat, nullptr));
    EXPECT_TRUE(m_scene.IsNodeInScene(hat));
}

TEST_F(RenderMeshTest, TrackingNodesFaceTheirTarget)
{
    HRenderNode node = m_meshes.CreateMesh(0, L"Head", L"Block", nullptr, false, true, false);
    HRenderNode target = m_scene.CreateNode(0, true, nullptr);
    const tagPOINT3D at(0, 0, 8);
    m_scene.SetNodePosition(target, &at);
    m_meshes.SetTrackingNode(node, target);
    // Tracking takes effect at ApplyTracking; after it the node's forward -z points to the target
    // at (0, 0, 8), that is +z.
    m_scene.ApplyTracking();
    EXPECT_TRUE(Near(Turned(m_scene.FindNode(node)->GetWorldOrientation(), tagPOINT3D(0, 0, -1)), tagPOINT3D(0, 0, 1)));
    m_meshes.SetTrackingNode(node, nullptr);
    // Clearing tracking leaves a target id of 0.
    EXPECT_EQ(m_scene.FindNode(node)->GetTrackTarget(), 0u);
}

// A tracker freed while it tracks is forgotten with it, and one whose target
// went stops tracking at the next frame.
TEST_F(RenderMeshTest, TrackingEndsWithItsNodeOrItsTarget)
{
    HRenderNode freed = m_meshes.CreateMesh(0, L"Head", L"Block", nullptr, false, true, false);
    HRenderNode kept = m_meshes.CreateMesh(0, L"Tail", L"Block", nullptr, false, true, false);
    HRenderNode target = m_scene.CreateNode(0, true, nullptr);
    m_meshes.SetTrackingNode(freed, target);
    m_meshes.SetTrackingNode(kept, target);
    // The tracker is freed and then the target, both before ApplyTracking runs.
    m_meshes.DestroyMesh(0, freed, nullptr);
    m_scene.DestroyNode(target, true);
    m_scene.ApplyTracking();
    // kept's target is gone, so its tracking is cleared.
    EXPECT_EQ(m_scene.FindNode(kept)->GetTrackTarget(), 0u);
}

TEST_F(RenderMeshTest, EveryOperationAcceptsNullHandles)
{
    const tagPOINT3D p(1, 2, 3);
    tagPOINT3D out(9, 9, 9);
    qeString text = L"kept?";
    m_meshes.DestroyMesh(0, nullptr, nullptr);
    m_meshes.SetQueryFlags(nullptr, 1);
    m_meshes.SetTexture(nullptr, L"x");
    m_meshes.SetScale(nullptr, &p);
    m_meshes.SetPosition(nullptr, &p);
    m_meshes.GetPosition(nullptr, &out);
    m_meshes.SetVisible(0, nullptr, false, true, true);
    m_meshes.SetTrackingNode(nullptr, nullptr);
    m_meshes.GetSize(nullptr, &out);
    m_meshes.SetMaterial(nullptr, L"x");
    m_meshes.SetRotation(nullptr, &p);
    // GetPosition and GetSize leave out untouched for a null handle.
    EXPECT_TRUE(Near(out, tagPOINT3D(9, 9, 9)));
    EXPECT_EQ(m_meshes.GetBoundingRadius(nullptr), 0.0f);
    EXPECT_FALSE(m_meshes.AttachByName(L"a", nullptr, nullptr, nullptr));
    EXPECT_FALSE(m_meshes.Detach(nullptr, nullptr, nullptr));
    EXPECT_EQ(m_meshes.GetEntity(nullptr), nullptr);
    EXPECT_FALSE(m_meshes.IsVisible(nullptr));
    EXPECT_EQ(m_meshes.GetQueryFlags(nullptr), 0u);
    // GetTexture, unlike those, empties the string.
    m_meshes.GetTexture(nullptr, text);
    EXPECT_TRUE(text.IsEmpty());
}
}
