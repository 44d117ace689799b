#include "Games/Wobbleton/gameplay/CParticleComponent.h"

#include "foundation/CPackages.h"
#include "foundation/CSceneMarshal.h"

CParticleComponent::CParticleComponent() = default;
CParticleComponent::~CParticleComponent() = default;

bool CParticleComponent::Load(const wchar_t* name)
{
    QuorrelGames::qeString section;
    section.Format(L"component.%s", name);
    QuorrelGames::qeString particle;
    if (!CPackages().GetString(section, L"particle", particle))
        return false;
    return CSceneMarshal().CreateNamedObject(particle, m_particles.GetObject(), OBJECT_UPDATE, true);
}

void CParticleComponent::Unload() { m_particles.SetActive(false, false); }

void CParticleComponent::Show(bool show)
{
    m_particles.SetVisible(show);
    m_particles.SetActive(show, false);
}
