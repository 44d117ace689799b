/*
 * Tests CRenderScene: how turns, moves, parents, scale and copied poses combine into world
 * transforms, and what detaching and destroying do to children. It also covers null and freed
 * handles, viewports and the scene look, and picking, ray queries and finding objects by name. The
 * transform checks run from one table: each row acts on a new root node and returns the node to
 * read, whose world position and orientation are compared with Near and SameTurn. PickingTest
 * gives the scene a headless 800 by 600 window and puts the camera at z 10 looking at the origin,
 * so each cursor pixel stands for one ray into the world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/outside/Renderer/CMeshLibrary.h"
#include "platform/outside/Renderer/CRenderCamera.h"
#include "platform/outside/Renderer/CRenderMesh.h"
#include "platform/outside/Renderer/CRenderScene.h"
#include "tests/platform/outside/Renderer/RendererTestSupport.h"

using QuorrelGames::qeString;
using QuorrelGames::tagPOINT2D;
using QuorrelGames::tagPOINT3D;
using RendererTest::Near;
using RendererTest::SameTurn;
using RendererTest::Turn;

namespace
{
// The identity quaternion, which is the expected world orientation of any node left unturned.
const glm::quat NO_TURN = glm::identity<glm::quat>();

// One row of the transform table: what is done to a fresh node (and the
// scene), and where the node ends up in the world.
struct stTransformCase
{
    const char* name;
    // Returns the node whose world pose is checked. This may be a child the lambda created rather
    // than the node it was given.
    std::function<HRenderNode(IRenderScene&, HRenderNode)> act; // answers the node to read
    tagPOINT3D position;
    glm::quat orientation;
};

class RenderSceneTest : public testing::Test
{
protected:
    // Gives the node object behind a handle. It is null once that node has been freed, which the
    // destroy test checks.
    CRenderNode* Node(HRenderNode handle) { return m_scene.FindNode(handle); }

    // The scene object under test. Tests call its functions directly, and the table rows reach it
    // through the IRenderScene interface.
    CRenderScene m_scene;
};

TEST_F(RenderSceneTest, TransformTable)
{
    const tagPOINT3D origin;
    const stTransformCase cases[] = {
        {"turns about x are right-handed",
         [](IRenderScene& s, HRenderNode n)
         {
             // These three rows are on a root node, where local, world-axes and parent space all
             // agree. So each row can use a different space and still expect a plain turn about
             // its axis.
             s.RotateNode(n, 90, RENDER_AXIS_X, RENDER_SPACE_LOCAL);
             return n;
         },
         origin, Turn(1, 0, 0, 90)},
        {"turns about y are right-handed",
         [](IRenderScene& s, HRenderNode n)
         {
             s.RotateNode(n, 90, RENDER_AXIS_Y, RENDER_SPACE_WORLD_AXES);
             return n;
         },
         origin, Turn(0, 1, 0, 90)},
        {"turns about z are right-handed",
         [](IRenderScene& s, HRenderNode n)
         {
             s.RotateNode(n, 90, RENDER_AXIS_Z, RENDER_SPACE_PARENT);
             return n;
         },
         origin, Turn(0, 0, 1, 90)},
        {"axis 4 with angle 0 in space 3 resets the orientation",
         [](IRenderScene& s, HRenderNode n)
         {
             s.RotateNode(n, 45, RENDER_AXIS_Y, RENDER_SPACE_LOCAL);
             s.RotateNode(n, 30, RENDER_AXIS_X, RENDER_SPACE_LOCAL);
             // RENDER_AXIS_RESET with angle 0 in world-axes space removes both earlier turns,
             // rather than adding a turn of zero.
             s.RotateNode(n, 0, RENDER_AXIS_RESET, RENDER_SPACE_WORLD_AXES);
             return n;
         },
         origin, NO_TURN},
        {"an unknown axis turns nothing",
         [](IRenderScene& s, HRenderNode n)
         {
             // 7 is none of the named axes, so the orientation must stay as it was.
             s.RotateNode(n, 45, 7, RENDER_SPACE_LOCAL);
             return n;
         },
         origin, NO_TURN},
        {"space 3 turns about the world's vertical after a tilt",
         [](IRenderScene& s, HRenderNode n)
         {
             // The order of multiplication differs: a world-axes turn goes on the left, giving
             // Turn(y)*Turn(x), while local turns in the next row go on the right, giving
             // Turn(x)*Turn(y).
             s.RotateNode(n, 90, RENDER_AXIS_X, RENDER_SPACE_LOCAL);
             s.RotateNode(n, 90, RENDER_AXIS_Y, RENDER_SPACE_WORLD_AXES);
             return n;
         },
         origin, Turn(0, 1, 0, 90) * Turn(1, 0, 0, 90)},
        {"space 1 turns about the node's own axis after a tilt",
         [](IRenderScene& s, HRenderNode n)
         {
             s.RotateNode(n, 90, RENDER_AXIS_X, RENDER_SPACE_LOCAL);
             s.RotateNode(n, 90, RENDER_AXIS_Y, RENDER_SPACE_LOCAL);
             return n;
         },
         origin, Turn(1, 0, 0, 90) * Turn(0, 1, 0, 90)},
        {"a child follows its parent's place and turn",
         [](IRenderScene& s, HRenderNode n)
         {
             // The child sits at 0,0,-5 under a parent at 10,0,0 that is turned 90 about y. That
             // turn sends -z to -x, so the child ends up at 10-5 = 5 along x and also carries the
             // parent's turn.
             HRenderNode child = s.CreateNode(0, false, n);
             const tagPOINT3D parentAt(10, 0, 0);
             const tagPOINT3D childAt(0, 0, -5);
             s.SetNodePosition(n, &parentAt);
             s.RotateNode(n, 90, RENDER_AXIS_Y, RENDER_SPACE_LOCAL);
             s.SetNodePosition(child, &childAt);
             return child;
         },
         tagPOINT3D(5, 0, 0), Turn(0, 1, 0, 90)},
        {"a child's offset grows with its parent's scale",
         [](IRenderScene& s, HRenderNode n)
         {
             // The parent's scale of 2 doubles the child's offset of 1,0,0 to 2,0,0, which is
             // added to the parent's 1,2,3.
             HRenderNode child = s.CreateNode(0, false, n);
             const tagPOINT3D at(1, 2, 3);
             const tagPOINT3D offset(1, 0, 0);
             s.SetNodePosition(n, &at);
             // The scale is set on the node object, because the interface has no call for it.
             static_cast<CRenderScene&>(s).FindNode(n)->SetScale(glm::vec3(2.0f));
             s.SetNodePosition(child, &offset);
             return child;
         },
         tagPOINT3D(3, 2, 3), NO_TURN},
        {"a child placed in the world under a parent flat along x stands at 0 along it",
         [](IRenderScene& s, HRenderNode n)
         {
             // With the parent's x scale at 0, no local x can reach world x 3. Copying the
             // source's place must still give a finite result: 0 along x, with y and z taken from
             // the source.
             HRenderNode child = s.CreateNode(0, false, n);
             HRenderNode source = s.CreateNode(0, true, nullptr);
             const tagPOINT3D at(3, 4, 5);
             s.SetNodePosition(source, &at);
             static_cast<CRenderScene&>(s).FindNode(n)->SetScale(glm::vec3(0, 1, 1));
             s.CopyNodePose(child, source, true, false);
             return child;
         },
         tagPOINT3D(0, 4, 5), NO_TURN},
        {"space 0 moves a child along the world's axes",
         [](IRenderScene& s, HRenderNode n)
         {
             // World space ignores the parent's turn: the child moves along world -z even though
             // the parent faces -x.
             HRenderNode child = s.CreateNode(0, false, n);
             s.RotateNode(n, 90, RENDER_AXIS_Y, RENDER_SPACE_LOCAL);
             const tagPOINT3D up(0, 0, -1);
             s.TranslateNode(child, &up, RENDER_SPACE_WORLD);
             return child;
         },
         tagPOINT3D(0, 0, -1), Turn(0, 1, 0, 90)},
        {"space 1 moves a node along its own axes",
         [](IRenderScene& s, HRenderNode n)
         {
             // 90 about y sends the node's own -z to world -x, so one step forward in local space
             // lands at -1,0,0.
             s.RotateNode(n, 90, RENDER_AXIS_Y, RENDER_SPACE_LOCAL);
             const tagPOINT3D forward(0, 0, -1);
             s.TranslateNode(n, &forward, RENDER_SPACE_LOCAL);
             return n;
         },
         tagPOINT3D(-1, 0, 0), Turn(0, 1, 0, 90)},
        {"space 2 moves a child along its parent's axes",
         [](IRenderScene& s, HRenderNode n)
         {
             // Parent space uses the parent's axes and ignores the child's own tilt about x. So -z
             // becomes world -x through the parent's 90 about y.
             HRenderNode child = s.CreateNode(0, false, n);
             s.RotateNode(n, 90, RENDER_AXIS_Y, RENDER_SPACE_LOCAL);
             s.RotateNode(child, 90, RENDER_AXIS_X, RENDER_SPACE_LOCAL);
             const tagPOINT3D forward(0, 0, -1);
             s.TranslateNode(child, &forward, RENDER_SPACE_PARENT);
             return child;
         },
         tagPOINT3D(-1, 0, 0), Turn(0, 1, 0, 90) * Turn(1, 0, 0, 90)},
        {"a swing about a pivot, detached, leaves only the whole turn",
         [](IRenderScene& s, HRenderNode mesh)
         {
             // A block rolls right over its lower right edge, a quarter turn
             // in three steps, as a block does.
             HRenderNode pivot = s.CreateNode(0, true, nullptr);
             // The mesh sits at -0.5,0.5 from a pivot at 0.5,-0.5, so it starts at the world
             // origin with the pivot on its lower right edge. Three turns of -30 about z make -90
             // in total, which carries the centre of the mesh to 1,0,0.
             const tagPOINT3D offset(0.5f, -0.5f, 0);
             const tagPOINT3D back(-0.5f, 0.5f, 0);
             s.AttachNode(0, mesh, pivot);
             s.SetNodePosition(mesh, &back);
             s.SetNodePosition(pivot, &offset);
             // Clears the pivot's orientation before the swing, so the turns start from none.
             s.RotateNode(pivot, 0, RENDER_AXIS_RESET, RENDER_SPACE_WORLD_AXES);
             for (int i = 0; i < 3; ++i)
                 s.RotateNode(pivot, -30, RENDER_AXIS_Z, RENDER_SPACE_WORLD_AXES);
             tagPOINT3D swung;
             s.GetNodePosition(mesh, &swung, RENDER_SPACE_WORLD);
             EXPECT_TRUE(Near(swung, tagPOINT3D(1, 0, 0)));
             // The mesh is detached without keeping its world transform, so the pivot's swing is
             // dropped. The code then sets the end place and a single -90 turn itself. Destroying
             // the pivot afterwards must not move the mesh, which is no longer attached to it.
             s.DetachNode(0, mesh, true, false);
             const tagPOINT3D target(1, 0, 0);
             s.SetNodePosition(mesh, &target);
             s.RotateNode(mesh, -90, RENDER_AXIS_Z, RENDER_SPACE_WORLD_AXES);
             s.DestroyNode(pivot, false);
             return mesh;
         },
         tagPOINT3D(1, 0, 0), Turn(0, 0, 1, -90)},
    };
    // Each row starts from a new root node in scene 0. Nodes from earlier rows stay in the scene
    // but are never read again.
    for (const stTransformCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        HRenderNode node = m_scene.CreateNode(0, true, nullptr);
        ASSERT_NE(node, nullptr);
        HRenderNode read = c.act(m_scene, node);
        tagPOINT3D position;
        m_scene.GetNodePosition(read, &position, RENDER_SPACE_WORLD);
        EXPECT_TRUE(Near(position, c.position));
        // The orientation is read from the node object, because the check compares glm
        // quaternions.
        EXPECT_TRUE(SameTurn(Node(read)->GetWorldOrientation(), c.orientation));
    }
}

TEST_F(RenderSceneTest, RelativeAndWorldPositionsAndOrientations)
{
    HRenderNode parent = m_scene.CreateNode(0, true, nullptr);
    HRenderNode child = m_scene.CreateNode(0, true, parent);
    const tagPOINT3D at(1, 2, 3);
    const tagPOINT3D offset(0, 1, 0);
    m_scene.SetNodePosition(parent, &at);
    m_scene.SetNodePosition(child, &offset);
    // The parent turns 180 about x after the child is placed. This flips the child's offset 0,1,0
    // to 0,-1,0, so the child is at 1,1,3 in the world while its local position stays as it was
    // set.
    m_scene.RotateNode(parent, 180, RENDER_AXIS_X, RENDER_SPACE_LOCAL);
    tagPOINT3D out;
    m_scene.GetNodePosition(child, &out, RENDER_SPACE_LOCAL);
    EXPECT_TRUE(Near(out, offset));
    m_scene.GetNodePosition(child, &out, RENDER_SPACE_WORLD_AXES);
    EXPECT_TRUE(Near(out, tagPOINT3D(1, 1, 3)));
    float world[4];
    float relative[4];
    // The four floats are in w, x, y, z order. The world turn of 180 about x has x at index 1,
    // with a sign either way, and the child's own identity turn has w = 1 at index 0.
    m_scene.GetNodeOrientation(child, world, RENDER_SPACE_WORLD);
    m_scene.GetNodeOrientation(child, relative, RENDER_SPACE_PARENT);
    EXPECT_NEAR(std::fabs(world[1]), 1.0f, 1e-5f);
    EXPECT_NEAR(relative[0], 1.0f, 1e-5f);
    EXPECT_EQ(m_scene.GetNodeParent(child), parent);
    EXPECT_EQ(m_scene.GetNodeParent(parent), nullptr);
}

TEST_F(RenderSceneTest, CopyNodePoseTakesWorldPositionAndOrientationSeparately)
{
    HRenderNode source = m_scene.CreateNode(0, true, nullptr);
    const tagPOINT3D at(4, 5, 6);
    m_scene.SetNodePosition(source, &at);
    m_scene.RotateNode(source, 90, RENDER_AXIS_Y, RENDER_SPACE_LOCAL);
    HRenderNode parent = m_scene.CreateNode(0, true, nullptr);
    const tagPOINT3D parentAt(1, 0, 0);
    m_scene.SetNodePosition(parent, &parentAt);
    HRenderNode node = m_scene.CreateNode(0, true, parent);

    // Copying only the position puts the node at 4,5,6 in the world even though its parent is at
    // 1,0,0, so its local position becomes 3,5,6. It stays unturned until the second call, which
    // copies only the orientation.
    m_scene.CopyNodePose(node, source, true, false);
    tagPOINT3D out;
    m_scene.GetNodePosition(node, &out, RENDER_SPACE_WORLD);
    EXPECT_TRUE(Near(out, at));
    EXPECT_TRUE(SameTurn(Node(node)->GetWorldOrientation(), NO_TURN));
    m_scene.CopyNodePose(node, source, false, true);
    EXPECT_TRUE(SameTurn(Node(node)->GetWorldOrientation(), Turn(0, 1, 0, 90)));
}

// A node taken from its parent keeps its size in the world only when asked
// to, as its place and turn.
TEST_F(RenderSceneTest, DetachingKeepsTheWorldScaleWhenAsked)
{
    const struct
    {
        const char* what;
        bool keepWorldTransform;
        glm::vec3 scale;
    } cases[] = {
        {"kept", true, glm::vec3(2, 3, 2)},
        {"its own", false, glm::vec3(1, 3, 1)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        HRenderNode parent = m_scene.CreateNode(0, true, nullptr);
        HRenderNode child = m_scene.CreateNode(0, true, parent);
        // The parent's scale 2,1,2 times the child's 1,3,1 gives 2,3,2 in the world. Keeping the
        // world transform builds this into the child; otherwise only its own 1,3,1 is left.
        Node(parent)->SetScale(glm::vec3(2, 1, 2));
        Node(child)->SetScale(glm::vec3(1, 3, 1));
        m_scene.DetachNode(0, child, true, c.keepWorldTransform);
        const glm::vec3 scale = Node(child)->GetWorldScale();
        EXPECT_TRUE(Near(tagPOINT3D(scale.x, scale.y, scale.z), tagPOINT3D(c.scale.x, c.scale.y, c.scale.z)));
    }
}

TEST_F(RenderSceneTest, DestroyingANodeNeverFreesItsChildren)
{
    HRenderNode parent = m_scene.CreateNode(0, true, nullptr);
    HRenderNode child = m_scene.CreateNode(0, true, parent);
    HRenderNode grandchild = m_scene.CreateNode(0, true, child);
    const tagPOINT3D at(3, 0, 0);
    const tagPOINT3D offset(0, 0, -2);
    m_scene.SetNodePosition(parent, &at);
    m_scene.RotateNode(parent, 90, RENDER_AXIS_Y, RENDER_SPACE_LOCAL);
    m_scene.SetNodePosition(child, &offset);

    // With the flag false, only the parent is freed. The child stays out of the scene, keeps its
    // grandchild, and keeps the world pose it had: 3,0,0 plus 0,0,-2 turned 90 about y, which is
    // 1,0,0.
    m_scene.DestroyNode(parent, false);
    EXPECT_EQ(Node(parent), nullptr);
    ASSERT_NE(Node(child), nullptr);
    EXPECT_FALSE(m_scene.IsNodeInScene(child));
    EXPECT_EQ(m_scene.GetNodeParent(grandchild), child);
    tagPOINT3D out;
    m_scene.GetNodePosition(child, &out, RENDER_SPACE_WORLD);
    EXPECT_TRUE(Near(out, tagPOINT3D(1, 0, 0)));
    EXPECT_TRUE(SameTurn(Node(child)->GetWorldOrientation(), Turn(0, 1, 0, 90)));

    // With the flag true, the freed child's grandchild goes into the scene. It stays at 1,0,0
    // because the child's place was carried down to it.
    m_scene.DestroyNode(child, true);
    EXPECT_TRUE(m_scene.IsNodeInScene(grandchild));
    m_scene.GetNodePosition(grandchild, &out, RENDER_SPACE_WORLD);
    EXPECT_TRUE(Near(out, tagPOINT3D(1, 0, 0)));
}

TEST_F(RenderSceneTest, AttachRefusesLoopsAndDetachChoosesWhereTheNodeGoes)
{
    HRenderNode a = m_scene.CreateNode(0, true, nullptr);
    HRenderNode b = m_scene.CreateNode(0, true, a);
    // Both calls would make a loop, one putting a under its own child and one putting a under
    // itself. Both are refused and the tree is left as it was.
    m_scene.AttachNode(0, a, b);
    m_scene.AttachNode(0, a, a);
    EXPECT_EQ(m_scene.GetNodeParent(a), nullptr);
    EXPECT_EQ(m_scene.GetNodeParent(b), a);

    const tagPOINT3D at(0, 10, 0);
    const tagPOINT3D offset(1, 0, 0);
    m_scene.SetNodePosition(a, &at);
    m_scene.SetNodePosition(b, &offset);
    // With both flags false, b is left outside the scene and loses its parent's place. So its
    // world position is just its own offset.
    m_scene.DetachNode(0, b, false, false);
    EXPECT_FALSE(m_scene.IsNodeInScene(b));
    tagPOINT3D out;
    m_scene.GetNodePosition(b, &out, RENDER_SPACE_WORLD);
    EXPECT_TRUE(Near(out, offset));

    m_scene.AttachNode(0, b, a);
    // With both flags true, b hangs under the scene root and keeps the place it had under a:
    // 0,10,0 plus 1,0,0.
    m_scene.DetachNode(0, b, true, true);
    EXPECT_TRUE(m_scene.IsNodeInScene(b));
    EXPECT_EQ(m_scene.GetNodeParent(b), nullptr);
    m_scene.GetNodePosition(b, &out, RENDER_SPACE_WORLD);
    EXPECT_TRUE(Near(out, tagPOINT3D(1, 10, 0)));

    // A null parent hangs the node under the scene's root.
    HRenderNode free = m_scene.CreateNode(0, false, nullptr);
    EXPECT_FALSE(m_scene.IsNodeInScene(free));
    m_scene.AttachNode(0, free, nullptr);
    EXPECT_TRUE(m_scene.IsNodeInScene(free));
}

TEST_F(RenderSceneTest, NodesBelongToTheirSceneAndBadScenesMakeNothing)
{
    // Scene number 1 makes the node in a second scene. IsNodeInScene is true for it, so membership
    // is not limited to scene 0.
    HRenderNode target = m_scene.CreateNode(1, true, nullptr);
    EXPECT_TRUE(m_scene.IsNodeInScene(target));
    EXPECT_EQ(Node(target)->GetScene(), 1);
    // A branch hung into another scene moves there whole.
    HRenderNode branch = m_scene.CreateNode(0, true, nullptr);
    HRenderNode leaf = m_scene.CreateNode(0, true, branch);
    m_scene.AttachNode(0, branch, target);
    EXPECT_EQ(Node(leaf)->GetScene(), 1);
    EXPECT_TRUE(m_scene.IsNodeInScene(leaf));
    // Scene numbers below 0 or equal to SCENE_COUNT make no node, and neither does a parent that
    // has been freed.
    EXPECT_EQ(m_scene.CreateNode(-1, true, nullptr), nullptr);
    EXPECT_EQ(m_scene.CreateNode(CRenderScene::SCENE_COUNT, true, nullptr), nullptr);
    HRenderNode gone = m_scene.CreateNode(0, true, nullptr);
    m_scene.DestroyNode(gone, false);
    EXPECT_EQ(m_scene.CreateNode(0, true, gone), nullptr);
    m_scene.SetNodeFlag(target, RENDER_NODE_PIVOT);
    // Setting one flag on a node that had none leaves exactly that flag.
    EXPECT_EQ(m_scene.GetNodeFlags(target), static_cast<unsigned int>(RENDER_NODE_PIVOT));
}

TEST_F(RenderSceneTest, EveryOperationAcceptsNullAndFreedHandles)
{
    HRenderNode freed = m_scene.CreateNode(0, true, nullptr);
    m_scene.DestroyNode(freed, false);
    const tagPOINT3D p(1, 1, 1);
    for (HRenderNode bad : {static_cast<HRenderNode>(nullptr), freed})
    {
        // Each call is made with a null handle and with a freed one. None may crash, and calls
        // that read must leave their outputs as they were before the call.
        m_scene.DestroyNode(bad, true);
        m_scene.AttachNode(0, bad, bad);
        m_scene.DetachNode(0, bad, true, true);
        m_scene.SetNodePosition(bad, &p);
        tagPOINT3D out(7, 7, 7);
        m_scene.GetNodePosition(bad, &out, 0);
        EXPECT_TRUE(Near(out, tagPOINT3D(7, 7, 7)));
        m_scene.TranslateNode(bad, &p, 0);
        m_scene.RotateNode(bad, 10, 1, 1);
        m_scene.CopyNodePose(bad, bad, true, true);
        m_scene.SetNodeFlag(bad, 1);
        float q[4] = {2, 2, 2, 2};
        m_scene.GetNodeOrientation(bad, q, 0);
        EXPECT_EQ(q[0], 2.0f);
        EXPECT_EQ(m_scene.GetNodeParent(bad), nullptr);
        EXPECT_FALSE(m_scene.IsNodeInScene(bad));
        EXPECT_EQ(m_scene.GetNodeFlags(bad), 0u);
    }
    HRenderNode node = m_scene.CreateNode(0, true, nullptr);
    // On a live node, null position pointers must be ignored too. The same holds for null
    // arguments to fog and sky box, an ambient light call whose first argument is 99, and a ray
    // query with every pointer null, which returns 0.
    m_scene.SetNodePosition(node, nullptr);
    m_scene.TranslateNode(node, nullptr, 0);
    m_scene.GetNodePosition(node, nullptr, 0);
    m_scene.SetFog(0, 2, nullptr, 0.1f, 0, 1);
    m_scene.SetSkyBox(0, nullptr, true, 10);
    m_scene.SetAmbientLight(99, nullptr);
    EXPECT_EQ(m_scene.RayQuery(0, nullptr, nullptr, nullptr, 0xFFFFFFFF, nullptr, nullptr), 0u);
}

TEST_F(RenderSceneTest, ViewportsAndTheSceneLook)
{
    int width = -1;
    int height = -1;
    // Viewport 0 exists from the start at 800 by 600. Viewport 1 reads as 0 wide and hidden until
    // it is created.
    m_scene.GetViewportSize(0, &width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    m_scene.GetViewportSize(1, &width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_FALSE(m_scene.IsViewportVisible(1));

    const tagPOINT2D position(0.7f, 0.0f);
    const tagPOINT2D size(0.25f, 0.5f);
    // Size is a share of the window: 0.25 by 0.5 of 800 by 600 gives 200 by 300.
    EXPECT_TRUE(m_scene.CreateViewport(&position, &size, 1, 0, 1.29999f));
    EXPECT_TRUE(m_scene.IsViewportVisible(1));
    m_scene.GetViewportSize(1, &width, &height);
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, 300);
    m_scene.HideViewport(1);
    EXPECT_FALSE(m_scene.IsViewportVisible(1));
    // Hiding keeps the viewport but marks it not visible. Destroying removes it, so its size reads
    // 0 again.
    m_scene.DestroyViewport(1);
    m_scene.GetViewportSize(1, &width, &height);
    EXPECT_EQ(width, 0);

    const tagPOINT2D empty(0.0f, 0.5f);
    // A width of 0, viewport number 40 and a null position are each refused.
    EXPECT_FALSE(m_scene.CreateViewport(&position, &empty, 1, 0, 1.3f));
    EXPECT_FALSE(m_scene.CreateViewport(&position, &size, 40, 0, 1.3f));
    EXPECT_FALSE(m_scene.CreateViewport(nullptr, &size, 1, 0, 1.3f));

    const unsigned char colour[4] = {30, 20, 10, 255};
    m_scene.SetViewportColour(0, colour);
    m_scene.SetFog(0, 2, colour, 0.0001f, 0.0f, 1.0f);
    m_scene.SetSkyBox(0, L"Sky", true, 500.0f);
    CScene* scene = m_scene.GetScene(0);
    // The colour bytes, the fog mode and the sky box name are stored unchanged in the scene's
    // look.
    EXPECT_EQ(scene->Look().viewportColour[0], 30);
    EXPECT_EQ(scene->Look().viewportColour[2], 10);
    EXPECT_EQ(scene->Look().fogMode, 2);
    EXPECT_EQ(scene->Look().skyBox, L"Sky");
}

// Picking through the camera of a scene, over a window of 800 by 600.
class PickingTest : public testing::Test
{
protected:
    PickingTest() : m_meshes(m_scene, m_library), m_camera(m_scene) {}

    // The camera at z 10 looks along -z at the origin, so the window's centre pixel, 400,300, aims
    // at the origin.
    void SetUp() override
    {
        // Picking uses the cursor's position, so a window must be set on the scene before any
        // pick.
        m_window = CreateHeadlessWindow(L"Pick", 0, 0, 800, 600, DefWindowProcW);
        m_scene.SetWindow(m_window);
        const tagPOINT3D eye(0, 0, 10);
        const tagPOINT3D centre(0, 0, 0);
        m_camera.SetCameraPosition(0, &eye);
        m_camera.LookAt(0, &centre);
    }

    void TearDown() override
    {
        // The mesh layer was built on m_scene, so it is cleared first, then the scene, then the
        // window that was set on the scene.
        m_meshes.Clear();
        m_scene.Clear();
        DestroyWindow(m_window);
    }

    HRenderNode Cube(const wchar_t* name, const tagPOINT3D& at, unsigned int flags, HRenderEntity* entity = nullptr)
    {
        HRenderEntity made = nullptr;
        // The named mesh file does not exist, yet the node still gets bounds one unit across,
        // which the pixel numbers in these tests depend on.
        HRenderNode node = m_meshes.CreateMesh(0, name, L"NoSuchMesh.mesh", &made, false, true, false);
        m_meshes.SetQueryFlags(made, flags);
        m_scene.SetNodePosition(node, &at);
        if (entity)
            *entity = made;
        return node;
    }

    unsigned int PickAt(int x, int y, unsigned int mask, HRenderNode* node = nullptr, qeString* name = nullptr)
    {
        // Moves the cursor itself, because PickUnderCursor takes the position from the cursor and
        // has no x or y of its own.
        SetCursorPos(x, y);
        return m_scene.PickUnderCursor(0, node, name, mask);
    }

    CRenderScene m_scene;
    CMeshLibrary m_library;
    CRenderMesh m_meshes;
    CRenderCamera m_camera;
    HWND m_window = nullptr;
};

TEST_F(PickingTest, TheRayThroughTheCursorFindsTheMeshAndItsFlag)
{
    HRenderNode block = Cube(L"Block_0_0", tagPOINT3D(0, 0, 0), 2);
    HRenderNode node = nullptr;
    qeString name;
    // Mask 6 includes the cube's flag 2, and the result is that flag itself.
    EXPECT_EQ(PickAt(400, 300, 6, &node, &name), 2u);
    EXPECT_EQ(node, block);
    EXPECT_EQ(name, L"Block_0_0");

    // Nothing there: 0, and the outputs cleared.
    EXPECT_EQ(PickAt(5, 5, 6, &node, &name), 0u);
    EXPECT_EQ(node, nullptr);
    EXPECT_TRUE(name.IsEmpty());
    // A mask without the mesh's flag.
    EXPECT_EQ(PickAt(400, 300, 8), 0u);
}

TEST_F(PickingTest, OffCentreMeshesAreFoundWhereThePerspectivePutsThem)
{
    HRenderNode right = Cube(L"Right", tagPOINT3D(2, 0, 0), 4);
    // With a 45 degree view, x = 2 at distance 10 shows near pixel 545.
    HRenderNode node = nullptr;
    // The angle of view is vertical. Pixel x is 400 + (2/10) / tan 22.5° × 300, which is about 400
    // + 145 = 545, using half of the 600-pixel height.
    EXPECT_EQ(PickAt(545, 300, 0xFFFF, &node), 4u);
    EXPECT_EQ(node, right);
    // The centre pixel misses, because this cube spans x 1.5 to 2.5.
    EXPECT_EQ(PickAt(400, 300, 0xFFFF), 0u);
}

TEST_F(PickingTest, TheNearestVisibleMeshInTheSceneWins)
{
    HRenderNode back = Cube(L"Back", tagPOINT3D(0, 0, 0), 2);
    HRenderEntity frontEntity = nullptr;
    HRenderNode front = Cube(L"Front", tagPOINT3D(0, 0, 4), 4, &frontEntity);
    HRenderNode node = nullptr;
    // The front cube at z 4 is 6 units from the camera, nearer than the cube at the origin, so its
    // flag 4 is the answer.
    EXPECT_EQ(PickAt(400, 300, 6, &node), 4u);
    EXPECT_EQ(node, front);
    // A mask that leaves the front one out looks through it.
    EXPECT_EQ(PickAt(400, 300, 2, &node), 2u);
    EXPECT_EQ(node, back);

    // Hiding the front cube, or detaching it out of the scene, lets the ray reach the back cube.
    m_meshes.SetVisible(0, front, false, false, false);
    EXPECT_EQ(PickAt(400, 300, 6, &node), 2u);
    m_meshes.SetVisible(0, front, true, false, false);
    m_scene.DetachNode(0, front, false, false);
    EXPECT_EQ(PickAt(400, 300, 6, &node), 2u);
    EXPECT_EQ(node, back);
}

TEST_F(PickingTest, TurnedAndScaledMeshesUseTheirOwnBounds)
{
    HRenderNode slab = Cube(L"Slab", tagPOINT3D(0, 0, 0), 2);
    const tagPOINT3D wide(6, 1, 1);
    m_meshes.SetScale(slab, &wide);
    EXPECT_EQ(PickAt(590, 300, 2), 2u); // x = 2.5 lies on the slab
    m_scene.RotateNode(slab, 90, RENDER_AXIS_Z, RENDER_SPACE_LOCAL);
    // After 90 degrees about z, the slab spans y -3 to 3 instead of x. The same pixel now misses,
    // while row 160, about 1.8 units above centre at the slab's face, hits it.
    EXPECT_EQ(PickAt(590, 300, 2), 0u);
    EXPECT_EQ(PickAt(400, 160, 2), 2u); // now it stands upright
}

// An input script's click on an object by name aims where picking finds it:
// the oldest of the name that nothing hides.
TEST_F(PickingTest, AnObjectIsFoundWherePickingHitsIt)
{
    HRenderNode first = Cube(L"coin_1", tagPOINT3D(2, 1, 0), 8);
    HRenderNode second = Cube(L"coin_2", tagPOINT3D(-2, -1, 0), 8);
    Cube(L"coinage", tagPOINT3D(0, 3, 0), 0); // not pickable
    int x = -1;
    int y = -1;
    // Only the prefix "coin_" is given, and coin_1 is found. Its place at 2,1 is right of and
    // above the centre, so x > 400 and y < 300.
    ASSERT_TRUE(m_scene.FindObjectPixel(0, L"coin_", x, y));
    HRenderNode node = nullptr;
    EXPECT_EQ(PickAt(x, y, 0xFFFFFFFF, &node), 8u);
    EXPECT_EQ(node, first);
    EXPECT_GT(x, 400);
    EXPECT_LT(y, 300);

    // A wall in front of the first: the second is the one in view.
    HRenderNode wall = Cube(L"Wall", tagPOINT3D(1, 0.5f, 5), 2);
    const tagPOINT3D wide(3, 3, 1);
    m_meshes.SetScale(wall, &wide);
    ASSERT_TRUE(m_scene.FindObjectPixel(0, L"coin_", x, y));
    EXPECT_EQ(PickAt(x, y, 0xFFFFFFFF, &node), 8u);
    EXPECT_EQ(node, second);

    m_meshes.SetVisible(0, second, false, false, false);
    EXPECT_FALSE(m_scene.FindObjectPixel(0, L"coin_", x, y)) << "hidden, or behind the wall";
    m_scene.DetachNode(0, wall, false, false);
    // Once the wall is detached, coin_1 is in view again, so the search succeeds even though
    // coin_2 is still hidden.
    EXPECT_TRUE(m_scene.FindObjectPixel(0, L"coin_", x, y));
    EXPECT_FALSE(m_scene.FindObjectPixel(0, L"coinage", x, y)) << "it cannot be picked";
    EXPECT_FALSE(m_scene.FindObjectPixel(0, L"Nothing", x, y));
    // Where something else would take the click, the next one of the name.
    m_meshes.SetVisible(0, second, true, false, false);
    ASSERT_TRUE(m_scene.FindObjectPixel(0, L"coin_", x, y));
    const int firstX = x;
    // The last argument can refuse pixels. Refusing coin_1's x sends the search to coin_2, and
    // refusing every pixel gives false.
    ASSERT_TRUE(m_scene.FindObjectPixel(0, L"coin_", x, y, [&](int px, int) { return px != firstX; }));
    EXPECT_EQ(PickAt(x, y, 0xFFFFFFFF, &node), 8u);
    EXPECT_EQ(node, second);
    EXPECT_FALSE(m_scene.FindObjectPixel(0, L"coin_", x, y, [](int, int) { return false; }));
    const tagPOINT3D behind(0, 0, 20);
    m_scene.SetNodePosition(first, &behind);
    m_meshes.SetVisible(0, second, false, false, false);
    EXPECT_FALSE(m_scene.FindObjectPixel(0, L"coin_", x, y)) << "behind the camera";
}

TEST_F(PickingTest, TheTargetSceneIsPickedThroughItsOwnViewport)
{
    // This mesh is in scene 1 and its query flags are never set, so a hit answers with every bit
    // of the mask set.
    HRenderNode node = m_meshes.CreateMesh(1, L"Target", L"cube", nullptr, false, true, false);
    const tagPOINT3D eye(0, 0, 10);
    m_camera.SetCameraPosition(1, &eye);
    SetCursorPos(700, 100);
    EXPECT_EQ(m_scene.PickUnderCursor(1, nullptr, nullptr, 0xFFFFFFFF), 0u); // no viewport yet
    const tagPOINT2D position(0.75f, 0.0f);
    const tagPOINT2D size(0.25f, 1.0f / 3.0f);
    // The viewport covers x 600 to 800 and y 0 to 200, so 700,100 is its centre and aims at the
    // cube at scene 1's origin. Pixel 400,300 lies outside it, and once the viewport is hidden it
    // takes no picks.
    ASSERT_TRUE(m_scene.CreateViewport(&position, &size, 1, 0, 1.29999f));
    HRenderNode hit = nullptr;
    EXPECT_EQ(m_scene.PickUnderCursor(1, &hit, nullptr, 0xFFFFFFFF), 0xFFFFFFFFu);
    EXPECT_EQ(hit, node);
    SetCursorPos(400, 300);
    EXPECT_EQ(m_scene.PickUnderCursor(1, &hit, nullptr, 0xFFFFFFFF), 0u);
    m_scene.HideViewport(1);
    SetCursorPos(700, 100);
    EXPECT_EQ(m_scene.PickUnderCursor(1, &hit, nullptr, 0xFFFFFFFF), 0u);
}

TEST_F(PickingTest, RayQueryLeavesOutTheGivenMeshAndGivesTheDistance)
{
    HRenderEntity below = nullptr;
    Cube(L"Below", tagPOINT3D(0, 0, 0), 0x800, &below);
    HRenderNode above = Cube(L"Above", tagPOINT3D(0, 5, 0), 0x800);
    const tagPOINT3D from(0, 0, 0);
    const tagPOINT3D up(0, 1, 0);
    HRenderNode hit = nullptr;
    float distance = 0;
    // The ray starts inside Below, which is left out of the search. Above spans y 4.5 to 5.5, so
    // the hit is 4.5 from the origin.
    EXPECT_EQ(m_scene.RayQuery(0, &from, &up, below, 0x800, &hit, &distance), 0x800u);
    EXPECT_EQ(hit, above);
    EXPECT_NEAR(distance, 4.5f, 1e-4f);
    // Mask 0x400 does not include the 0x800 flags, so the result is 0 and the hit output is
    // cleared to null.
    EXPECT_EQ(m_scene.RayQuery(0, &from, &up, below, 0x400, &hit, &distance), 0u);
    EXPECT_EQ(hit, nullptr);
    // The distance is in world units, however long the direction given.
    const tagPOINT3D longUp(0, 10, 0);
    EXPECT_EQ(m_scene.RayQuery(0, &from, &longUp, below, 0x800, &hit, &distance), 0x800u);
    EXPECT_NEAR(distance, 4.5f, 1e-4f);
    // A ray without a direction hits nothing, not even the mesh it starts in.
    const tagPOINT3D none(0, 0, 0);
    EXPECT_EQ(m_scene.RayQuery(0, &from, &none, nullptr, 0x800, &hit, &distance), 0u);
    EXPECT_EQ(hit, nullptr);
}
}
