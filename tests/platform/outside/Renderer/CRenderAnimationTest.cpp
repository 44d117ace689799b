/*
 * Tests CAnimationState, which steps a time position that clamps or wraps and ignores zero lengths
 * and non-finite steps. It also tests CRenderAnimation, which hands out one state handle per mesh
 * instance and animation name and answers every call on a null or dead handle with zeros. The
 * fixture creates one "Pygmy" mesh from a written description with Idle (length 2) and Walk
 * (length 1, loop='0').
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/outside/Renderer/CAnimationState.h"
#include "platform/outside/Renderer/CMeshLibrary.h"
#include "platform/outside/Renderer/CRenderAnimation.h"
#include "platform/outside/Renderer/CRenderMesh.h"
#include "platform/outside/Renderer/CRenderScene.h"
#include "tests/support/TestSupport.h"

namespace
{
TEST(AnimationStateTest, NonLoopingClampsAndLoopingWraps)
{
    struct stCase
    {
        bool loop;
        float steps[3];
        float expected;
    };
    // With length 1.2, non-looping: 0.5 plus 0.4 gives 0.9. Adding 0.3 stops at 1.2. A step of 2
    // clamps to 1.2, and 0.5 minus 1 clamps to 0. Looping: 0.5 plus 0.4 plus 0.6 is 1.5, which
    // wraps to 0.3. A step of 2.4, exactly two lengths, wraps to 0. 0.2 minus 0.5 is -0.3, which
    // wraps to 0.9.
    const stCase cases[] = {
        {false, {0.5f, 0.4f, 0.0f}, 0.9f},  {false, {0.5f, 0.4f, 0.3f}, 1.2f}, {false, {2.0f, 0.0f, 0.0f}, 1.2f},
        {false, {0.5f, -1.0f, 0.0f}, 0.0f}, {true, {0.5f, 0.4f, 0.6f}, 0.3f},  {true, {2.4f, 0.0f, 0.0f}, 0.0f},
        {true, {0.2f, -0.5f, 0.0f}, 0.9f},
    };
    for (const stCase& c : cases)
    {
        CAnimationState state(L"Roll", 1.2f, c.loop);
        for (float step : c.steps)
            state.AddTime(step);
        EXPECT_NEAR(state.GetTimePosition(), c.expected, 1e-5f) << c.loop << " " << c.steps[0];
    }
}

TEST(AnimationStateTest, AClampedStateReachesItsLengthExactly)
{
    // A non-looping mesh animation ends when its time reaches its length.
    CAnimationState state(L"Wave", 0.5f, false);
    // Seven steps of 0.1 in float pass 0.5 with rounding error, yet the position must equal the
    // length exactly, not just nearly.
    for (int i = 0; i < 7; ++i)
        state.AddTime(0.1f);
    EXPECT_EQ(state.GetTimePosition(), state.GetLength());
    state.Reset();
    EXPECT_EQ(state.GetTimePosition(), 0.0f);
}

TEST(AnimationStateTest, EmptyLengthsAndNonNumbersStayPut)
{
    // A length of 0 ignores added time even when looping, and NaN and infinite steps leave the
    // position at 0.25.
    CAnimationState empty(L"Still", 0.0f, true);
    empty.AddTime(0.7f);
    EXPECT_EQ(empty.GetTimePosition(), 0.0f);
    CAnimationState state(L"Walk", 1.0f, true);
    state.AddTime(0.25f);
    state.AddTime(std::numeric_limits<float>::quiet_NaN());
    state.AddTime(std::numeric_limits<float>::infinity());
    EXPECT_EQ(state.GetTimePosition(), 0.25f);
}

class RenderAnimationTest : public testing::Test
{
protected:
    // Members are built in declaration order: the folder first, then the scene and library that
    // the meshes take, then the meshes that the animation takes. The folder must be set before
    // CreateMesh reads Pygmy.xml.
    RenderAnimationTest() : m_meshes(m_scene, m_library), m_animation(m_meshes)
    {
        TestSupport::WriteFile(m_folder.File("Pygmy.xml"),
                               "<mesh size='1,1,1'><animation name='Idle' length='2'/>"
                               "<animation name='Walk' length='1' loop='0'/></mesh>");
        m_library.SetFolder(TestSupport::Wide(m_folder.Path()).c_str());
        m_meshes.CreateMesh(0, L"Pygmy", L"Pygmy.mesh", &m_entity, false, true, false);
    }

    TestSupport::CTempDir m_folder;
    CRenderScene m_scene;
    CMeshLibrary m_library;
    CRenderMesh m_meshes;
    CRenderAnimation m_animation;
    HRenderEntity m_entity = nullptr;
};

TEST_F(RenderAnimationTest, OneHandlePerMeshAndNameAndNullForUnknownNames)
{
    HRenderAnimState idle = m_animation.GetAnimationState(m_entity, L"Idle");
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(m_animation.GetAnimationState(m_entity, L"Idle"), idle);
    EXPECT_NE(m_animation.GetAnimationState(m_entity, L"Walk"), idle);
    EXPECT_EQ(m_animation.GetAnimationState(m_entity, L"Jump"), nullptr);
    EXPECT_EQ(m_animation.GetAnimationState(m_entity, nullptr), nullptr);
    EXPECT_EQ(m_animation.GetAnimationState(nullptr, L"Idle"), nullptr);

    HRenderEntity other = nullptr;
    m_meshes.CreateMesh(0, L"Pygmy", L"Pygmy.mesh", &other, false, true, false);
    // A second instance of the same mesh gets its own Idle handle.
    EXPECT_NE(m_animation.GetAnimationState(other, L"Idle"), idle);
}

TEST_F(RenderAnimationTest, StatesKeepWhatTheyAreTold)
{
    HRenderAnimState walk = m_animation.GetAnimationState(m_entity, L"Walk");
    // Walk starts disabled and not looping, as loop='0' says, with its length of 1 read from the
    // file.
    EXPECT_FALSE(m_animation.IsAnimationEnabled(walk));
    EXPECT_FALSE(m_animation.GetAnimationLoop(walk));
    EXPECT_EQ(m_animation.GetAnimationLength(walk), 1.0f);
    m_animation.SetAnimationEnabled(walk, true);
    m_animation.SetAnimationWeight(walk, 0.25f);
    m_animation.AddTime(walk, 0.75f);
    // Two steps of 0.75 clamp at 1.0. Once looping is on, 1.0 plus 0.5 wraps to 0.5.
    m_animation.AddTime(walk, 0.75f);
    EXPECT_TRUE(m_animation.IsAnimationEnabled(walk));
    EXPECT_EQ(m_animation.GetAnimationWeight(walk), 0.25f);
    EXPECT_EQ(m_animation.GetTimePosition(walk), 1.0f);
    m_animation.SetAnimationLoop(walk, true);
    m_animation.AddTime(walk, 0.5f);
    EXPECT_NEAR(m_animation.GetTimePosition(walk), 0.5f, 1e-6f);
    m_animation.ResetAnimation(walk);
    EXPECT_EQ(m_animation.GetTimePosition(walk), 0.0f);
}

TEST_F(RenderAnimationTest, EveryCallAcceptsANullOrDeadState)
{
    HRenderAnimState idle = m_animation.GetAnimationState(m_entity, L"Idle");
    // Destroying the mesh leaves idle pointing at a state that no longer exists. Each call must
    // then behave as it does for null: setters change nothing and getters return 0 or false.
    m_meshes.DestroyMesh(0, nullptr, m_entity);
    for (HRenderAnimState state : {static_cast<HRenderAnimState>(nullptr), idle})
    {
        m_animation.SetAnimationEnabled(state, true);
        m_animation.SetAnimationWeight(state, 1.0f);
        m_animation.ResetAnimation(state);
        m_animation.AddTime(state, 1.0f);
        m_animation.SetAnimationLoop(state, false);
        EXPECT_EQ(m_animation.GetAnimationLength(state), 0.0f);
        EXPECT_EQ(m_animation.GetTimePosition(state), 0.0f);
        EXPECT_FALSE(m_animation.IsAnimationEnabled(state));
        EXPECT_EQ(m_animation.GetAnimationWeight(state), 0.0f);
        EXPECT_FALSE(m_animation.GetAnimationLoop(state));
    }
}
}
