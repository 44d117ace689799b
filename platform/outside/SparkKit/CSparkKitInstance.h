#pragma once

#include <cstdint>
#include <vector>

#include "foundation/IRenderParticles.h"
#include "foundation/ISparkKit.h"
#include "platform/outside/CKitNode.h"

// A particle system: an emitter on a scene node of its own, in the scene
// while the system is shown. While active it throws out particles at its rate;
// each lives for its lifetime. Time is the renderer's particle clock (the
// tick count, less the stretches the scene was held), so every system ages,
// whether the object manager updates it or not: a burst of a system made
// without the update flag dies out too.
//
// Description, section "particle.<name>": "pos" (three numbers), "rate"
// (particles per second, default 20), "lifetime" (seconds, default 1),
// "burst" (particles of one burst, default 10), "renderset" (scene index,
// default 0). A missing section or key takes the default.
class CSparkKitInstance : public ISparkKit
{
public:
    CSparkKitInstance();
    ~CSparkKitInstance() override;

    bool Create(const wchar_t* name) override;
    bool Build() override;
    void Release() override;
    void Update(float dt) override;
    void SetPosition(const QuorrelGames::tagPOINT3D* position) override;
    void SetVisible(bool visible) override;

    HRenderNode GetNode() override;
    void SetActive(bool active, bool burst) override;

    bool IsActive() const { return m_active; }
    // The live particles, aged to now.
    int GetParticleCount();

private:
    // Brings the system to the particle clock: particles past their lifetime go,
    // and an active system throws out what its rate owes since the last time.
    void Age();
    void Emit(int count, std::uint32_t now);
    // Tells the renderer what to draw of the live particles.
    void ShowParticles();
    std::uint32_t ParticleTime() const;

    // The renderer's particles, kept from construction so that no frame looks
    // the renderer up; null without a renderer.
    IRenderParticles* m_particles;
    CKitNode m_node;
    float m_rate;
    float m_lifetime;
    int m_burst;
    bool m_active;
    float m_pending;                     // particles owed to the rate, below one
    std::uint32_t m_agedTick;            // the particle clock's time the system was last aged to
    std::vector<std::uint32_t> m_births; // the particle clock's times of the live particles
};
