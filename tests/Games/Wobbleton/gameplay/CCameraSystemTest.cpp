/*
 * Exercises CCameraSystem, which loads a camera's start position, look-at point, tightness, limits
 * and follow offsets from a settings section and creates a target, a follow and a look node.
 * AttachTo hangs the target and follow nodes from a tracked scene node. Each Update then moves the
 * camera and the look node towards the follow and target nodes. The share of the gap closed is
 * tightness times frame time, held between 0 and 1. The fixture loads the CAMERAS settings before
 * each test and releases the camera before destroying the test's own nodes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/IRenderCamera.h"
#include "Games/Wobbleton/gameplay/CCameraSystem.h"
#include "tests/Games/Wobbleton/gameplay/WorldTestBed.h"

using namespace QuorrelGames;
using ModelKitTest::Near;
using testing::ElementsAre;

namespace
{
// The default section gives tightness 2, a camera at (0, 10, 20) facing the origin, the roam
// offsets and the limits; the other two sections leave most keys out.
const char* const CAMERAS = R"(<settings>
  <CameraSystem DefaultTightness="2" StartPosition="0,10,20" LookAtPosition="0,0,0" RoamFollowOffset="0,5,10"
    RoamTargetOffset="0,1,0" MinPosition="-5,1,-5" MaxPosition="5,20,5"/>
  <TargetShapeViewCamera StartPosition="1,2,3"/>
  <BareCamera/>
</settings>)";

class CCameraSystemTest : public CWorldTest
{
protected:
    void SetUp() override
    {
        CWorldTest::SetUp();
        LoadMore(CAMERAS);
    }

    void TearDown() override
    {
        // The camera lets go of the pivots before they are destroyed.
        m_camera.Release();
        for (HRenderNode node : {m_pivot, m_other})
            if (node)
                Scene()->DestroyNode(node, false);
        CWorldTest::TearDown();
    }

    IRenderCamera* Camera() const { return GetTypedSubInterface<IRenderCamera>(Renderer()); }
    tagPOINT3D CameraPosition(int scene = 0) const { return WorldPosition(Camera()->GetCameraNode(scene)); }

    // A node of the main scene at position.
    HRenderNode Pivot(const tagPOINT3D& position)
    {
        HRenderNode node = Scene()->CreateNode(0, true, nullptr);
        Scene()->SetNodePosition(node, &position);
        return node;
    }

    void MovePivot(HRenderNode node, const tagPOINT3D& position) { Scene()->SetNodePosition(node, &position); }

    CCameraSystem m_camera;
    HRenderNode m_pivot = nullptr;
    HRenderNode m_other = nullptr;
};

TEST_F(CCameraSystemTest, LoadPlacesAndTurnsTheCameraAndKeepsTheLimits)
{
    // A null section reads the CameraSystem section into scene 0.
    EXPECT_TRUE(m_camera.Load(nullptr, 0));
    EXPECT_EQ(m_camera.GetTightness(), 2.0f);
    EXPECT_TRUE(Near(CameraPosition(), tagPOINT3D(0.0f, 10.0f, 20.0f)));
    // The view from the camera to the origin is (0, -10, -20), of length sqrt(500); the node's -Z
    // axis must point along it.
    const float length = std::sqrt(500.0f);
    EXPECT_TRUE(Near(Turned(Camera()->GetCameraNode(0), tagPOINT3D(0.0f, 0.0f, -1.0f)),
                     tagPOINT3D(0.0f, -10.0f / length, -20.0f / length)))
        << "facing the look-at point";

    tagPOINT3D start, low, high;
    m_camera.GetStartPosition(&start);
    m_camera.GetMinPosition(&low);
    m_camera.GetMaxPosition(&high);
    EXPECT_TRUE(Near(start, tagPOINT3D(0.0f, 10.0f, 20.0f)));
    EXPECT_TRUE(Near(low, tagPOINT3D(-5.0f, 1.0f, -5.0f)));
    EXPECT_TRUE(Near(high, tagPOINT3D(5.0f, 20.0f, 5.0f)));

    // Load makes all three nodes and puts them in the scene, but does not start tracking.
    for (HRenderNode node : {m_camera.GetTargetNode(), m_camera.GetFollowNode(), m_camera.GetLookNode()})
    {
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(Scene()->IsNodeInScene(node));
    }
    EXPECT_FALSE(m_camera.IsTracking());
}

TEST_F(CCameraSystemTest, ASectionAndSceneOfItsOwnAndMissingKeys)
{
    ASSERT_TRUE(m_camera.Load(L"TargetShapeViewCamera", 1));
    EXPECT_TRUE(Near(CameraPosition(1), tagPOINT3D(1.0f, 2.0f, 3.0f)));
    // The section has no tightness, so it reads 0.
    EXPECT_EQ(m_camera.GetTightness(), 0.0f);
    // Seeded with nines so that the zeros show the getter wrote them.
    tagPOINT3D low(9.0f, 9.0f, 9.0f);
    m_camera.GetMinPosition(&low);
    EXPECT_TRUE(Near(low, tagPOINT3D())) << "a missing key leaves zeros";
    EXPECT_TRUE(Scene()->IsNodeInScene(m_camera.GetLookNode()));

    CCameraSystem bare;
    const tagPOINT3D before = CameraPosition();
    ASSERT_TRUE(bare.Load(L"BareCamera", 0));
    // Without a StartPosition the camera node keeps its place.
    EXPECT_TRUE(Near(CameraPosition(), before)) << "no start position, no move";
    bare.Release();
}

// A point past the bounds of a position is refused before the camera moves
// or any node is made; one at the bounds is taken.
TEST_F(CCameraSystemTest, APointPastItsBoundsIsRefusedBeforeAnythingMoves)
{
    const tagPOINT3D before = CameraPosition();
    for (const char* key :
         {"StartPosition", "LookAtPosition", "RoamFollowOffset", "RoamTargetOffset", "MinPosition", "MaxPosition"})
    {
        SCOPED_TRACE(key);
        // A section of its own for each key, with a start that would move the camera.
        const std::string section = std::string("Far") + key;
        // Every other key is paired with a start position, so a camera that moved before refusing
        // would fail the position check.
        const std::string start = std::string(key) == "StartPosition" ? "" : " StartPosition='1,1,1'";
        // 1e40 is past the range of a float.
        LoadMore(("<settings><" + section + start + " " + key + "='0,1e40,0'/></settings>").c_str());
        CCameraSystem far;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(far.Load(TestSupport::Wide(section).c_str(), 0));
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find("section \"" + section + "\", key \"" + key +
                              "\": \"0,1e40,0\" is past the bounds of a position"),
                  std::string::npos)
            << errors;
        EXPECT_TRUE(Near(CameraPosition(), before));
        // The load is refused before any node is made, so there is no look node.
        EXPECT_EQ(far.GetLookNode(), nullptr);
        far.Release();
    }
    // Large values within float range load and place the camera.
    LoadMore("<settings><Edge StartPosition='10000,-10000,0' LookAtPosition='0,0,-10000'/></settings>");
    CCameraSystem edge;
    ASSERT_TRUE(edge.Load(L"Edge", 0));
    EXPECT_TRUE(Near(CameraPosition(), tagPOINT3D(10000.0f, -10000.0f, 0.0f)));
    edge.Release();
}

TEST_F(CCameraSystemTest, AttachingJumpsToTheFollowPointAndPlacesTheLookPoint)
{
    ASSERT_TRUE(m_camera.Load(nullptr, 0));
    m_pivot = Pivot(tagPOINT3D(4.0f, 0.0f, 0.0f));
    // Clears the recorded calls so that only those made by AttachTo are counted.
    ClearCalls();
    m_camera.AttachTo(m_pivot, true);
    EXPECT_EQ(m_camera.GetTrackedNode(), m_pivot);
    EXPECT_TRUE(m_camera.IsTracking());
    EXPECT_EQ(Scene()->GetNodeParent(m_camera.GetTargetNode()), m_pivot);
    EXPECT_EQ(Scene()->GetNodeParent(m_camera.GetFollowNode()), m_pivot);
    EXPECT_NE(Scene()->GetNodeParent(m_camera.GetLookNode()), m_pivot) << "the look point hangs from nothing";
    // Follow node = pivot (4, 0, 0) + RoamFollowOffset (0, 5, 10); target = pivot +
    // RoamTargetOffset (0, 1, 0). With the jump, the camera lands on the follow node and the look
    // node on the target.
    EXPECT_TRUE(Near(WorldPosition(m_camera.GetFollowNode()), tagPOINT3D(4.0f, 5.0f, 10.0f)));
    EXPECT_TRUE(Near(WorldPosition(m_camera.GetTargetNode()), tagPOINT3D(4.0f, 1.0f, 0.0f)));
    EXPECT_TRUE(Near(WorldPosition(m_camera.GetLookNode()), tagPOINT3D(4.0f, 1.0f, 0.0f)));
    EXPECT_TRUE(Near(CameraPosition(), tagPOINT3D(4.0f, 5.0f, 10.0f)));
    EXPECT_EQ(Calls({L"AttachNode"}).size(), 2u) << "the target, then the follow point";
}

TEST_F(CCameraSystemTest, TheCameraAndItsLookPointCloseTheirShareOfTheGapEachFrame)
{
    ASSERT_TRUE(m_camera.Load(nullptr, 0));
    m_pivot = Pivot(tagPOINT3D(4.0f, 0.0f, 0.0f));
    m_camera.AttachTo(m_pivot, true);
    // Moving the pivot carries the follow node to (4, 5, 0) and the target to (4, 1, -10), while
    // the camera stays at z 10.
    MovePivot(m_pivot, tagPOINT3D(4.0f, 0.0f, -10.0f));

    // Tightness 2 over 0.1 s: a fifth of what is left, each frame.
    float gap = 10.0f;
    for (int frame = 1; frame <= 6; ++frame)
    {
        m_camera.Update(0.1f);
        // The gap shrinks 10, 8, 6.4, 5.12 and so on; the camera's z equals the gap, and the look
        // node's z is -10 plus the gap.
        gap *= 0.8f;
        EXPECT_TRUE(Near(CameraPosition(), tagPOINT3D(4.0f, 5.0f, gap), 1e-3f)) << "frame " << frame;
        EXPECT_TRUE(Near(WorldPosition(m_camera.GetLookNode()), tagPOINT3D(4.0f, 1.0f, -10.0f + gap), 1e-3f))
            << "frame " << frame;
    }
    // 0.8 to the power 200 leaves far less than 1e-3.
    for (int frame = 0; frame < 200; ++frame)
        m_camera.Update(0.1f);
    EXPECT_TRUE(Near(CameraPosition(), tagPOINT3D(4.0f, 5.0f, 0.0f), 1e-3f)) << "it arrives";
}

TEST_F(CCameraSystemTest, TightnessTimesTheFrameIsTheShareWithinItsLimits)
{
    ASSERT_TRUE(m_camera.Load(nullptr, 0));
    m_pivot = Pivot(tagPOINT3D());
    const struct
    {
        float tightness;
        float dt;
        float left; // of a gap of 10
    } cases[] = {
        {0.0f, 0.1f, 10.0f}, {2.0f, 0.1f, 8.0f},  {5.0f, 0.1f, 5.0f},
        {10.0f, 0.1f, 0.0f}, {40.0f, 0.1f, 0.0f}, {-3.0f, 0.1f, 10.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.tightness);
        MovePivot(m_pivot, tagPOINT3D());
        // Each case re-attaches at the origin with a jump, so the camera starts at (0, 5, 10), 10
        // from the follow point once the pivot moves.
        m_camera.AttachTo(m_pivot, true);
        MovePivot(m_pivot, tagPOINT3D(0.0f, 0.0f, -10.0f));
        m_camera.SetTightness(c.tightness);
        m_camera.Update(c.dt);
        EXPECT_TRUE(Near(CameraPosition(), tagPOINT3D(0.0f, 5.0f, c.left), 1e-4f));
    }
}

TEST_F(CCameraSystemTest, WithoutTrackingTheCameraStaysUntilTrackingStarts)
{
    ASSERT_TRUE(m_camera.Load(nullptr, 0));
    m_pivot = Pivot(tagPOINT3D(4.0f, 0.0f, 0.0f));
    // Without tracking, the look node is still placed on the target, but the camera neither jumps
    // nor follows.
    m_camera.AttachTo(m_pivot, false);
    EXPECT_FALSE(m_camera.IsTracking());
    EXPECT_TRUE(Near(CameraPosition(), tagPOINT3D(0.0f, 10.0f, 20.0f))) << "no jump";
    EXPECT_TRUE(Near(WorldPosition(m_camera.GetLookNode()), tagPOINT3D(4.0f, 1.0f, 0.0f)));
    m_camera.Update(0.1f);
    EXPECT_TRUE(Near(CameraPosition(), tagPOINT3D(0.0f, 10.0f, 20.0f))) << "no follow";

    m_camera.SetTracking(true);
    m_camera.Update(0.1f);
    // A fifth of the way from (0, 10, 20) to (4, 5, 10).
    EXPECT_TRUE(Near(CameraPosition(), tagPOINT3D(0.8f, 9.0f, 18.0f), 1e-4f));
}

TEST_F(CCameraSystemTest, AttachingElsewhereLetsTheFirstNodeGo)
{
    ASSERT_TRUE(m_camera.Load(nullptr, 0));
    m_pivot = Pivot(tagPOINT3D(4.0f, 0.0f, 0.0f));
    m_other = Pivot(tagPOINT3D(-6.0f, 0.0f, 0.0f));
    m_camera.AttachTo(m_pivot, true);
    ClearCalls();
    m_camera.AttachTo(m_other, true);
    // Leaving the first node takes both the target and the follow node off it.
    EXPECT_EQ(Calls({L"DetachNode"}).size(), 2u);
    EXPECT_EQ(m_camera.GetTrackedNode(), m_other);
    EXPECT_EQ(Scene()->GetNodeParent(m_camera.GetFollowNode()), m_other);
    EXPECT_TRUE(Near(CameraPosition(), tagPOINT3D(-6.0f, 5.0f, 10.0f)));

    m_camera.Detach();
    EXPECT_EQ(m_camera.GetTrackedNode(), nullptr);
    EXPECT_NE(Scene()->GetNodeParent(m_camera.GetFollowNode()), m_other);
    EXPECT_NE(Scene()->GetNodeParent(m_camera.GetTargetNode()), m_other);
    // A null node leaves nothing tracked.
    m_camera.AttachTo(nullptr, true);
    EXPECT_EQ(m_camera.GetTrackedNode(), nullptr);
}

TEST_F(CCameraSystemTest, NewOffsetsWaitForTheNextAttach)
{
    ASSERT_TRUE(m_camera.Load(nullptr, 0));
    m_pivot = Pivot(tagPOINT3D());
    m_camera.AttachTo(m_pivot, true);
    const tagPOINT3D follow(0.0f, 2.0f, 3.0f);
    const tagPOINT3D target(1.0f, 0.0f, 0.0f);
    m_camera.SetFollowNodeOffset(&follow);
    m_camera.SetTargetNodeOffset(&target);
    // The null offset is ignored, so the follow offset stays (0, 2, 3).
    m_camera.SetFollowNodeOffset(nullptr);
    // Until the next AttachTo, the nodes keep their old offsets.
    EXPECT_TRUE(Near(WorldPosition(m_camera.GetFollowNode()), tagPOINT3D(0.0f, 5.0f, 10.0f)));
    m_camera.AttachTo(m_pivot, true);
    EXPECT_TRUE(Near(WorldPosition(m_camera.GetFollowNode()), follow));
    EXPECT_TRUE(Near(WorldPosition(m_camera.GetTargetNode()), target));
    EXPECT_TRUE(Near(CameraPosition(), follow));
}

TEST_F(CCameraSystemTest, ReleaseFreesTheNodesAndStopsEverything)
{
    ASSERT_TRUE(m_camera.Load(nullptr, 0));
    m_pivot = Pivot(tagPOINT3D());
    m_camera.AttachTo(m_pivot, true);
    m_camera.Release();
    EXPECT_FALSE(m_camera.IsTracking());
    EXPECT_EQ(m_camera.GetTrackedNode(), nullptr);
    EXPECT_EQ(m_camera.GetTargetNode(), nullptr);
    EXPECT_EQ(m_camera.GetFollowNode(), nullptr);
    EXPECT_EQ(m_camera.GetLookNode(), nullptr);

    const tagPOINT3D before = CameraPosition();
    // After Release there are no nodes to hang, so nothing is tracked and Update leaves the camera
    // where it was.
    m_camera.AttachTo(m_pivot, true);
    EXPECT_EQ(m_camera.GetTrackedNode(), nullptr) << "without its nodes it attaches to nothing";
    m_camera.SetTracking(true);
    MovePivot(m_pivot, tagPOINT3D(9.0f, 9.0f, 9.0f));
    m_camera.Update(0.5f);
    EXPECT_TRUE(Near(CameraPosition(), before));
}
}
