#include <gtest/gtest.h>

#include "platform/outside/Renderer/CRenderParticles.h"
#include "platform/outside/Renderer/CRenderScene.h"

TEST(RenderParticlesTest, AnEmitterKeepsItsLiveParticlesWhileItsNodeLives)
{
    CRenderScene scene;
    CRenderParticles particles(scene);
    HRenderNode node = scene.CreateNode(0, true, nullptr);
    const unsigned long long id = scene.FindNode(node)->GetId();
    const std::uint32_t births[3] = {100, 500, 900};
    particles.SetParticles(node, births, 3, 1.0f);
    ASSERT_EQ(particles.GetEmitters().count(id), 1u);
    EXPECT_EQ(particles.GetEmitters().at(id).births, std::vector<std::uint32_t>(births, births + 3));
    EXPECT_FLOAT_EQ(particles.GetEmitters().at(id).lifetime, 1.0f);

    // A new report replaces the old one; none at all, or a bad lifetime,
    // forgets the emitter.
    particles.SetParticles(node, births, 1, 2.0f);
    EXPECT_EQ(particles.GetEmitters().at(id).births.size(), 1u);
    particles.SetParticles(node, births, 0, 1.0f);
    EXPECT_TRUE(particles.GetEmitters().empty());
    particles.SetParticles(node, births, 2, -1.0f);
    EXPECT_TRUE(particles.GetEmitters().empty());

    // Unknown nodes are ignored, and a freed node's emitter is forgotten.
    particles.SetParticles(nullptr, births, 3, 1.0f);
    particles.SetParticles(reinterpret_cast<HRenderNode>(0x1234), births, 3, 1.0f);
    EXPECT_TRUE(particles.GetEmitters().empty());
    particles.SetParticles(node, births, 3, 1.0f);
    scene.DestroyNode(node, true);
    EXPECT_TRUE(particles.GetEmitters().empty());
}
