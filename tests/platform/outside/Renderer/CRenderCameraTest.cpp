#include <gtest/gtest.h>

#include <cmath>

#include "platform/outside/Renderer/CRenderCamera.h"
#include "platform/outside/Renderer/CRenderScene.h"
#include "tests/platform/outside/Renderer/RendererTestSupport.h"

using QuorrelGames::tagPOINT3D;
using RendererTest::Near;

namespace
{
class RenderCameraTest : public testing::Test
{
protected:
    RenderCameraTest() : m_camera(m_scene) {}

    // Where the scene's camera turns one of its own axes.
    tagPOINT3D Turned(int scene, const tagPOINT3D& axis)
    {
        return RendererTest::Turned(m_scene.FindNode(m_camera.GetCameraNode(scene))->GetWorldOrientation(), axis);
    }
    tagPOINT3D Forward(int scene) { return Turned(scene, tagPOINT3D(0, 0, -1)); }
    tagPOINT3D Side(int scene) { return Turned(scene, tagPOINT3D(1, 0, 0)); }
    tagPOINT3D Up(int scene) { return Turned(scene, tagPOINT3D(0, 1, 0)); }

    CRenderScene m_scene;
    CRenderCamera m_camera;
};

TEST_F(RenderCameraTest, EachSceneHasOneCameraNodeThatStays)
{
    HRenderNode main = m_camera.GetCameraNode(0);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(m_camera.GetCameraNode(0), main);
    EXPECT_NE(m_camera.GetCameraNode(1), main);
    EXPECT_EQ(m_camera.GetCameraNode(-1), nullptr);
    EXPECT_TRUE(m_scene.IsNodeInScene(main));
    m_scene.DestroyNode(main, false);
    EXPECT_EQ(m_scene.FindNode(main) != nullptr, true);
}

TEST_F(RenderCameraTest, PositionAndLookAtPlaceAndTurnTheCamera)
{
    const tagPOINT3D eye(10, 0, 0);
    const tagPOINT3D centre(0, 0, 0);
    m_camera.SetCameraPosition(0, &eye);
    tagPOINT3D out;
    m_scene.GetNodePosition(m_camera.GetCameraNode(0), &out, RENDER_SPACE_WORLD);
    EXPECT_TRUE(Near(out, eye));
    m_camera.LookAt(0, &centre);
    EXPECT_TRUE(Near(Forward(0), tagPOINT3D(-1, 0, 0)));

    const tagPOINT3D high(0, 10, 10);
    m_camera.SetCameraPosition(0, &high);
    m_camera.LookAt(0, &centre);
    const float half = std::sqrt(0.5f);
    EXPECT_TRUE(Near(Forward(0), tagPOINT3D(0, -half, -half)));
    // Up stays up: the camera's x axis lies level.
    EXPECT_NEAR(Side(0).y, 0.0f, 1e-5f);

    // Looking at its own position changes nothing.
    m_camera.LookAt(0, &high);
    EXPECT_TRUE(Near(Forward(0), tagPOINT3D(0, -half, -half)));
    m_camera.LookAt(0, nullptr);
    m_camera.SetCameraPosition(0, nullptr);
}

// Straight up or down there is no level side to keep: the camera tips over
// its x axis with no turn about y, so the top of its picture points along -z
// looking down and along +z looking up. A hair to one side it first turns to
// face that way, keeping its side level, however small the hair.
TEST_F(RenderCameraTest, LookingUpOrDownTheCameraTipsOverALevelSide)
{
    const struct
    {
        const char* what;
        tagPOINT3D eye;
        tagPOINT3D forward;
        tagPOINT3D side;
        tagPOINT3D up;
    } cases[] = {
        {"straight down", tagPOINT3D(0, 10, 0), tagPOINT3D(0, -1, 0), tagPOINT3D(1, 0, 0), tagPOINT3D(0, 0, -1)},
        {"straight up", tagPOINT3D(0, -10, 0), tagPOINT3D(0, 1, 0), tagPOINT3D(1, 0, 0), tagPOINT3D(0, 0, 1)},
        {"down, a hair to +x", tagPOINT3D(0.01f, 10, 0), tagPOINT3D(-0.001f, -1, 0), tagPOINT3D(0, 0, -1),
         tagPOINT3D(-1, 0.001f, 0)},
        {"up, a hair to +x", tagPOINT3D(0.01f, -10, 0), tagPOINT3D(-0.001f, 1, 0), tagPOINT3D(0, 0, -1),
         tagPOINT3D(1, 0.001f, 0)},
    };
    const tagPOINT3D centre(0, 0, 0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_camera.SetCameraPosition(0, &c.eye);
        m_camera.LookAt(0, &centre);
        EXPECT_TRUE(Near(Forward(0), c.forward));
        EXPECT_TRUE(Near(Side(0), c.side));
        EXPECT_TRUE(Near(Up(0), c.up));
    }
}

TEST_F(RenderCameraTest, AutoTrackTurnsTheCameraToItsTargetEachFrame)
{
    HRenderNode target = m_scene.CreateNode(0, true, nullptr);
    const tagPOINT3D at(0, 0, -5);
    m_scene.SetNodePosition(target, &at);
    m_camera.SetAutoTrack(0, true, target);
    const tagPOINT3D moved(5, 0, 0);
    m_scene.SetNodePosition(target, &moved);
    m_scene.ApplyTracking();
    EXPECT_TRUE(Near(Forward(0), tagPOINT3D(1, 0, 0)));

    m_camera.SetAutoTrack(0, false, target);
    m_scene.SetNodePosition(target, &at);
    m_scene.ApplyTracking();
    EXPECT_TRUE(Near(Forward(0), tagPOINT3D(1, 0, 0)));

    // A target that goes away ends the tracking.
    m_camera.SetAutoTrack(0, true, target);
    m_scene.DestroyNode(target, false);
    m_scene.ApplyTracking();
    EXPECT_EQ(m_scene.GetScene(0)->GetAutoTrackTarget(), 0u);
}
}
