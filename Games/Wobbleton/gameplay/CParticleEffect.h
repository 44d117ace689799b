#pragma once

#include "foundation/CSparkKit.h"
#include "Games/Wobbleton/core/CEffect.h"

// An effect that is a particle system, described by the section
// "particle.<name>" ("duration", "destroyOnCompletion" and the particle
// library's own keys).
class CParticleEffect : public CEffect
{
public:
    CParticleEffect();
    ~CParticleEffect() override;

    void Move(const QuorrelGames::tagPOINT3D* position) override;
    void SetRotation(const QuorrelGames::tagPOINT3D* angles) override;
    // Switches the particles on and shows them, then runs the effect's time.
    void Start(bool burst) override;
    void Stop(bool burst) override;
    void* GetSceneNode() override;
    // Makes the particle system by its description's name and registers it
    // under objectName; false unless both names are given and it is made.
    bool Load(const wchar_t* name, const wchar_t* objectName) override;
    void Unload() override;
    CGameObject* GetObject() override;

private:
    CSparkKit m_particles;
};
