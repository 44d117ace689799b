/*
 * Tests CRenderPhysics on a crate mesh made through CRenderMesh in a CRenderScene: falling,
 * resting, impulses, bounces, rotations, and keeping the body and its scene node in step. The
 * fixture places the mesh at y 5.5 and fills a record for a 1×1×1 body with mass 2, gravity -10
 * and no friction. Each test creates a body on that node from the record, drives it with Step or
 * the body calls, and reads the node's position back through the mesh layer. A passing check
 * therefore shows that the physics wrote its result into the scene graph.
 */
#include <gtest/gtest.h>

#include "platform/outside/Renderer/CMeshLibrary.h"
#include "platform/outside/Renderer/CRenderMesh.h"
#include "platform/outside/Renderer/CRenderPhysics.h"
#include "platform/outside/Renderer/CRenderScene.h"
#include "tests/platform/outside/Renderer/RendererTestSupport.h"

using QuorrelGames::tagPOINT3D;
using RendererTest::Near;

namespace
{
class RenderPhysicsTest : public testing::Test
{
protected:
    // Members are built in the order they are declared: the scene and library first, then m_meshes
    // and m_physics, which take references to them. Moving these fields in the class would pass
    // references to objects that are not built yet.
    RenderPhysicsTest() : m_meshes(m_scene, m_library), m_physics(m_scene, m_meshes)
    {
        // CreateMesh fills m_entity through the pointer, so the entity handle that later
        // CreateBody calls use exists only after this line.
        m_node = m_meshes.CreateMesh(0, L"Crate", L"Crate", &m_entity, false, true, false);
        const tagPOINT3D at(0, 5.5f, 0);
        m_meshes.SetPosition(m_node, &at);
        m_data.gravity = -10.0f;
        m_data.mass = 2.0f;
        m_data.friction = 0.0f;
        // A body one unit tall centred at y 5.5 has its lowest face 5 units above the ground at y
        // 0.
        m_data.primitiveSize = tagPOINT3D(1, 1, 1);
    }

    tagPOINT3D Where()
    {
        tagPOINT3D out;
        m_meshes.GetPosition(m_node, &out);
        return out;
    }

    CRenderScene m_scene;
    CMeshLibrary m_library;
    CRenderMesh m_meshes;
    CRenderPhysics m_physics;
    HRenderNode m_node = nullptr;
    HRenderEntity m_entity = nullptr;
    stPhysicsData m_data;
};

TEST_F(RenderPhysicsTest, BodiesFallUnderTheirGravityOntoTheGround)
{
    HRenderBody body = m_physics.CreateBody(m_node, m_entity, RENDER_BODY_BOX, &m_data);
    ASSERT_NE(body, nullptr);
    // The expected y is 5.4, not 5.5. So the step updates the speed first and then moves the body
    // by the new speed times 0.1.
    m_physics.Step(0.1f);
    // v = -1 after the step, y = 5.5 - 0.1.
    EXPECT_TRUE(Near(Where(), tagPOINT3D(0, 5.4f, 0)));
    // This is ten more simulated seconds, enough to fall 5 units and settle. The speed check
    // afterwards shows that a body on the ground has no speed left.
    for (int i = 0; i < 100; ++i)
        m_physics.Step(0.1f);
    // It rests with its lowest point on y = 0.
    EXPECT_TRUE(Near(Where(), tagPOINT3D(0, 0.5f, 0)));
    tagPOINT3D speed;
    m_physics.GetBodyVelocity(body, &speed);
    EXPECT_TRUE(Near(speed, tagPOINT3D()));
}

TEST_F(RenderPhysicsTest, TheRecordIsReadDuringTheCall)
{
    HRenderBody body = m_physics.CreateBody(m_node, m_entity, RENDER_BODY_BOX, &m_data);
    // Changing the record after CreateBody has no effect, because the body still falls. CreateBody
    // reads gravity from the record only while the call runs.
    m_data.gravity = 0.0f;
    m_physics.Step(0.1f);
    EXPECT_LT(Where().y, 5.5f);
    m_physics.DestroyBody(body);
}

TEST_F(RenderPhysicsTest, ImpulsesChangeTheSpeedByTheirShareOfTheMass)
{
    m_data.gravity = 0.0f;
    HRenderBody body = m_physics.CreateBody(m_node, m_entity, RENDER_BODY_SPHERE, &m_data);
    const tagPOINT3D push(4, 0, -2);
    const tagPOINT3D at(0, 0, 0);
    // An impulse of 4,0,-2 on mass 2 gives a speed of 2,0,-1. With gravity off, a 0.5 step then
    // moves the body by 1,0,-0.5.
    m_physics.ApplyImpulse(body, &push, &at);
    tagPOINT3D speed;
    m_physics.GetBodyVelocity(body, &speed);
    EXPECT_TRUE(Near(speed, tagPOINT3D(2, 0, -1)));
    m_physics.Step(0.5f);
    EXPECT_TRUE(Near(Where(), tagPOINT3D(1, 5.5f, -0.5f)));
}

TEST_F(RenderPhysicsTest, StaticBodiesMoveOnlyWhenTold)
{
    HRenderBody body = m_physics.CreateBody(m_node, m_entity, RENDER_BODY_STATIC, &m_data);
    const tagPOINT3D push(0, 100, 0);
    // A static body ignores both the impulse and gravity for a whole second, yet SetBodyPosition
    // still moves it and its node.
    m_physics.ApplyImpulse(body, &push, nullptr);
    m_physics.Step(1.0f);
    EXPECT_TRUE(Near(Where(), tagPOINT3D(0, 5.5f, 0)));
    const tagPOINT3D there(3, 3, 3);
    m_physics.SetBodyPosition(body, &there);
    EXPECT_TRUE(Near(Where(), there));
}

TEST_F(RenderPhysicsTest, TheNodeFollowsEveryBodyMoveAtOnce)
{
    m_data.gravity = 0.0f;
    HRenderBody body = m_physics.CreateBody(m_node, m_entity, RENDER_BODY_BOX, &m_data);
    const tagPOINT3D there(1, 2, 3);
    m_physics.SetBodyPosition(body, &there);
    EXPECT_TRUE(Near(Where(), there));

    // Turned by 90 about y, a step forward in the body's own space goes to -x.
    const tagPOINT3D up(0, 1, 0);
    // After 90 degrees about +y, local -z points along world -x, so x goes from 1 to 0. The
    // world-space step that follows moves straight along -z, so z goes from 3 to 2.
    m_physics.RotateBody(body, &up, 90);
    const tagPOINT3D forward(0, 0, -1);
    m_physics.TranslateBody(body, m_node, &forward, RENDER_SPACE_LOCAL);
    EXPECT_TRUE(Near(Where(), tagPOINT3D(0, 2, 3)));
    m_physics.TranslateBody(body, nullptr, &forward, RENDER_SPACE_WORLD);
    EXPECT_TRUE(Near(Where(), tagPOINT3D(0, 2, 2)));

    // A node moved directly carries its body along.
    const tagPOINT3D lift(0, 10, 0);
    // A move made directly through the scene must be picked up by the next Step. With gravity off,
    // the only change is the lift, so y goes from 2 to 12.
    m_scene.TranslateNode(m_node, &lift, RENDER_SPACE_WORLD);
    m_physics.Step(0.1f);
    EXPECT_TRUE(Near(Where(), tagPOINT3D(0, 12, 2)));
}

// A body turns about the direction of its axis, whatever the axis's length;
// an axis of no length turns it nothing.
TEST_F(RenderPhysicsTest, ABodyTurnsAboutItsAxisWhateverItsLength)
{
    m_data.gravity = 0.0f;
    HRenderBody body = m_physics.CreateBody(m_node, m_entity, RENDER_BODY_BOX, &m_data);
    const struct
    {
        const char* what;
        tagPOINT3D axis;
        float degrees;
        tagPOINT3D forward; // where a step along the body's -z goes afterwards
    } cases[] = {
        {"a long axis", tagPOINT3D(0, 3, 0), 90, tagPOINT3D(-1, 0, 0)},
        {"a short axis", tagPOINT3D(0, 0, 0.25f), -90, tagPOINT3D(0, 1, 0)},
        {"no axis", tagPOINT3D(0, 0, 0), 45, tagPOINT3D(0, 1, 0)},
        {"a slanting axis", tagPOINT3D(0, 2, 2), 180, tagPOINT3D(0, 0, 1)},
    };
    const tagPOINT3D forward(0, 0, -1);
    // Turns add up from case to case, so each expected direction includes all earlier turns. 90
    // about y sends -z to -x. Then -90 about z sends -x to +y. The zero axis leaves +y as it is.
    // Then 180 about the 0,1,1 direction sends +y to +z.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_physics.RotateBody(body, &c.axis, c.degrees);
        const tagPOINT3D before = Where();
        m_physics.TranslateBody(body, nullptr, &forward, RENDER_SPACE_LOCAL);
        const tagPOINT3D after = Where();
        EXPECT_TRUE(Near(tagPOINT3D(after.x - before.x, after.y - before.y, after.z - before.z), c.forward));
    }
}

TEST_F(RenderPhysicsTest, BouncesKeepTheirShareOfTheSpeed)
{
    // Elasticity 0.5 keeps half the speed of impact, so -4 becomes +2. The step would carry the
    // body from 0.6 down to 0.2, so it is put back to 0.5, with its lowest face on y 0.
    m_data.elasticity = 0.5f;
    m_data.gravity = 0.0f;
    HRenderBody body = m_physics.CreateBody(m_node, m_entity, RENDER_BODY_BOX, &m_data);
    const tagPOINT3D low(0, 0.6f, 0);
    m_physics.SetBodyPosition(body, &low);
    const tagPOINT3D down(0, -8, 0); // mass 2: speed -4
    m_physics.ApplyImpulse(body, &down, nullptr);
    m_physics.Step(0.1f);
    tagPOINT3D speed;
    m_physics.GetBodyVelocity(body, &speed);
    EXPECT_TRUE(Near(speed, tagPOINT3D(0, 2, 0)));
    EXPECT_TRUE(Near(Where(), tagPOINT3D(0, 0.5f, 0)));
}

TEST_F(RenderPhysicsTest, BadArgumentsAndDeadBodiesAreHarmless)
{
    // A null node or a null record makes no body, but type 7 still makes one.
    EXPECT_EQ(m_physics.CreateBody(nullptr, m_entity, RENDER_BODY_BOX, &m_data), nullptr);
    EXPECT_EQ(m_physics.CreateBody(m_node, m_entity, RENDER_BODY_BOX, nullptr), nullptr);
    HRenderBody body = m_physics.CreateBody(m_node, nullptr, 7, &m_data);
    ASSERT_NE(body, nullptr);
    m_physics.DestroyBody(body);
    const tagPOINT3D p(1, 1, 1);
    tagPOINT3D out(5, 5, 5);
    // Each call is made once with a null handle and once with a destroyed one. The output of
    // GetBodyVelocity stays at 5,5,5, so these calls leave it untouched.
    for (HRenderBody bad : {static_cast<HRenderBody>(nullptr), body})
    {
        m_physics.DestroyBody(bad);
        m_physics.SetBodyPosition(bad, &p);
        m_physics.TranslateBody(bad, nullptr, &p, 0);
        m_physics.RotateBody(bad, &p, 10);
        m_physics.ApplyImpulse(bad, &p, &p);
        m_physics.GetBodyVelocity(bad, &out);
    }
    EXPECT_TRUE(Near(out, tagPOINT3D(5, 5, 5)));
    // A body whose mesh is gone keeps falling on its own.
    HRenderBody orphan = m_physics.CreateBody(m_node, m_entity, RENDER_BODY_BOX, &m_data);
    // Once the mesh is destroyed, the body still steps. One step of 0.1 under gravity -10 gives a
    // speed of -1, the same as in the first test.
    m_meshes.DestroyMesh(0, m_node, m_entity);
    m_physics.Step(0.1f);
    m_physics.GetBodyVelocity(orphan, &out);
    EXPECT_TRUE(Near(out, tagPOINT3D(0, -1, 0)));
}
}
