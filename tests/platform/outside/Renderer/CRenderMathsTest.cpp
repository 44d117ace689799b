/*
 * Tests CRenderMaths, which is built over a CRenderScene: the point helpers work on plain points,
 * while GetAngleToPoint reads a node's position and orientation from the scene. Each helper is
 * expected to treat a null pointer as a missing value rather than fail.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/outside/Renderer/CRenderMaths.h"
#include "platform/outside/Renderer/CRenderScene.h"
#include "tests/platform/outside/Renderer/RendererTestSupport.h"

using QuorrelGames::tagPOINT3D;
using RendererTest::Near;

namespace
{
class RenderMathsTest : public testing::Test
{
protected:
    // m_scene is declared first, so it exists when m_maths is built over it.
    RenderMathsTest() : m_maths(m_scene) {}

    CRenderScene m_scene;
    CRenderMaths m_maths;
};

TEST_F(RenderMathsTest, OffsetPointMovesByTheOffsetTakenModeTimes)
{
    const tagPOINT3D point(1, 2, 3);
    const tagPOINT3D offset(0.5f, -0.5f, 2);
    EXPECT_TRUE(Near(m_maths.OffsetPoint(&point, &offset, 1), tagPOINT3D(1.5f, 1.5f, 5)));
    // Mode -1 takes the offset away: (1 - 0.5, 2 + 0.5, 3 - 2) = (0.5, 2.5, 1); mode 0 leaves the
    // point as it is.
    EXPECT_TRUE(Near(m_maths.OffsetPoint(&point, &offset, -1), tagPOINT3D(0.5f, 2.5f, 1)));
    EXPECT_TRUE(Near(m_maths.OffsetPoint(&point, &offset, 0), point));
    EXPECT_TRUE(Near(m_maths.OffsetPoint(&point, nullptr, 1), point));
    // A null point acts as the origin, so the result is the offset itself.
    EXPECT_TRUE(Near(m_maths.OffsetPoint(nullptr, &offset, 1), offset));
}

TEST_F(RenderMathsTest, StepTowardsTakesItsShareCappedAtTheGoal)
{
    const tagPOINT3D goal(10, 0, -4);
    const tagPOINT3D from(0, 0, 0);
    struct stCase
    {
        float share;
        tagPOINT3D step;
    };
    // The step is share times (goal - from): 0.25 gives (2.5, 0, -1). Shares above 1 stop at the
    // goal and a negative share gives no step.
    const stCase cases[] = {
        {0.0f, tagPOINT3D(0, 0, 0)},   {0.25f, tagPOINT3D(2.5f, 0, -1)}, {1.0f, tagPOINT3D(10, 0, -4)},
        {3.0f, tagPOINT3D(10, 0, -4)}, {-1.0f, tagPOINT3D(0, 0, 0)},
    };
    for (const stCase& c : cases)
        EXPECT_TRUE(Near(m_maths.GetStepTowards(&goal, &from, c.share), c.step)) << c.share;
    EXPECT_TRUE(Near(m_maths.GetStepTowards(nullptr, &from, 0.5f), tagPOINT3D()));
}

TEST_F(RenderMathsTest, AngleToPointIsTheSignedYawFromTheNodesForward)
{
    HRenderNode node = m_scene.CreateNode(0, true, nullptr);
    const tagPOINT3D at(5, 0, 5);
    m_scene.SetNodePosition(node, &at);
    struct stCase
    {
        tagPOINT3D point;
        float angle;
    };
    // The node looks along -z: ahead, left (-x), right (+x), and half left.
    const stCase cases[] = {
        {tagPOINT3D(5, 3, 0), 0.0f},
        {tagPOINT3D(0, 0, 5), 90.0f},
        {tagPOINT3D(10, 0, 5), -90.0f},
        {tagPOINT3D(0, 0, 0), 45.0f},
    };
    // From (5, 0, 5), the point (0, 0, 0) lies 5 left and 5 ahead, giving 45; the point's y is
    // ignored, so (5, 3, 0) is straight ahead.
    for (const stCase& c : cases)
        EXPECT_NEAR(m_maths.GetAngleToPoint(node, &c.point), c.angle, 1e-3f);
    const tagPOINT3D behind(5, 0, 10);
    EXPECT_NEAR(std::fabs(m_maths.GetAngleToPoint(node, &behind)), 180.0f, 1e-3f);

    // Turning by the answer about +y makes the node face the point.
    const tagPOINT3D left(0, 0, 5);
    // A positive answer turns the node left about +y, so turning by it makes the next answer 0.
    m_scene.RotateNode(node, m_maths.GetAngleToPoint(node, &left), RENDER_AXIS_Y, RENDER_SPACE_WORLD_AXES);
    EXPECT_NEAR(m_maths.GetAngleToPoint(node, &left), 0.0f, 1e-3f);

    EXPECT_EQ(m_maths.GetAngleToPoint(nullptr, &left), 0.0f);
    EXPECT_EQ(m_maths.GetAngleToPoint(node, nullptr), 0.0f);
    // A point at the node's own position has no direction and gives 0.
    EXPECT_EQ(m_maths.GetAngleToPoint(node, &at), 0.0f);
}
}
