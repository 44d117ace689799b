/*
 * Makes a particle system from the description that a component section names, and ties both its
 * visibility and its emission to whether the owning section is shown; unloading only switches
 * emission off.
 */
#include "Games/Wobbleton/gameplay/CParticleComponent.h"

#include "foundation/CPackages.h"
#include "Games/Wobbleton/gameplay/LevelErrors.h"

CParticleComponent::CParticleComponent() = default;
CParticleComponent::~CParticleComponent() = default;

bool CParticleComponent::Load(const wchar_t* name)
{
    QuorrelGames::qeString section;
    section.Format(L"component.%s", name);
    QuorrelGames::qeString particle;
    CPackages().GetString(section, L"particle", particle);
    // Whether the component loads is whether this object is made from the name read above.
    return CreateLevelObject(particle, m_particles.GetObject(), OBJECT_UPDATE, true, section, L"particle");
}

void CParticleComponent::Unload() { m_particles.SetActive(false, false); }

void CParticleComponent::Show(bool show)
{
    m_particles.SetVisible(show);
    m_particles.SetActive(show, false);
}
