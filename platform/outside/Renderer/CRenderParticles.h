#pragma once

#include <map>
#include <vector>

#include "foundation/IRenderParticles.h"
#include "platform/base/Utils/CHoldableClock.h"

class CRenderScene;

// The emitters' live particles, by the id of their node, and the clock they
// age on; an emitter whose node is gone is forgotten.
class CRenderParticles : public IRenderParticles
{
public:
    struct stEmitter
    {
        // Times of the particles' clock.
        std::vector<std::uint32_t> births;
        float lifetime;
    };

    explicit CRenderParticles(CRenderScene& scene);

    void SetParticles(HRenderNode node, const std::uint32_t* births, int count, float lifetime) override;
    std::uint32_t GetTime() override { return m_clock.Now(); }
    void Hold(bool hold) override { m_clock.Hold(hold); }
    // The emitters whose nodes still live.
    const std::map<unsigned long long, stEmitter>& GetEmitters();
    void Clear() { m_emitters.clear(); }

private:
    CRenderScene& m_scene;
    std::map<unsigned long long, stEmitter> m_emitters;
    QuorrelGames::CHoldableClock m_clock;
};
