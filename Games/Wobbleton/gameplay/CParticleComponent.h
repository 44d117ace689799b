#pragma once

#include "foundation/CSparkKit.h"
#include "Games/Wobbleton/gameplay/CComponent.h"

// A particle system of the environment, made from the description named by
// the component's "particle"; it emits while its section is shown.
class CParticleComponent : public CComponent
{
public:
    CParticleComponent();
    ~CParticleComponent() override;

    bool Load(const wchar_t* name) override;
    void Unload() override;
    void Show(bool show) override;

    CSparkKit& GetParticles() { return m_particles; }

private:
    CSparkKit m_particles;
};
