/*
 * Keeps the birth times and lifetime of each emitter's particles, keyed by the id of its node.
 * SetParticles resolves the node handle through the scene, and GetEmitters drops any entry whose
 * node the scene no longer finds before handing the map out.
 */
#include "platform/outside/Renderer/CRenderParticles.h"

#include <algorithm>
#include <cmath>

#include "platform/outside/Renderer/CRenderScene.h"

namespace
{
// However many an emitter reports, no more are drawn.
const int MOST_PARTICLES = 1000;
}

CRenderParticles::CRenderParticles(CRenderScene& scene) : m_scene(scene) {}

void CRenderParticles::SetParticles(HRenderNode node, const std::uint32_t* births, int count, float lifetime)
{
    CRenderNode* target = m_scene.FindNode(node);
    if (!target)
        return;
    // A null or empty birth list, or a lifetime that is not a positive finite number, removes the
    // emitter rather than storing it.
    if (!births || count <= 0 || !std::isfinite(lifetime) || lifetime <= 0.0f)
    {
        m_emitters.erase(target->GetId());
        return;
    }
    stEmitter& emitter = m_emitters[target->GetId()];
    // Only the first MOST_PARTICLES births are kept: a count of 1500 stores 1000.
    emitter.births.assign(births, births + std::min(count, MOST_PARTICLES));
    emitter.lifetime = lifetime;
}

const std::map<unsigned long long, CRenderParticles::stEmitter>& CRenderParticles::GetEmitters()
{
    // erase returns the following iterator, so the loop moves on whether the entry stays or goes.
    for (auto it = m_emitters.begin(); it != m_emitters.end();)
        it = m_scene.FindNodeById(it->first) ? std::next(it) : m_emitters.erase(it);
    return m_emitters;
}
