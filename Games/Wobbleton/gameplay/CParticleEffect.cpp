/*
 * Wraps a particle system as an effect. Loading makes the system by name and registers it with the
 * scene under the given object name. Moves and rotations go straight to the particles. Start and
 * Stop switch the particles first, and then the base effect's own timing runs.
 */
#include "Games/Wobbleton/gameplay/CParticleEffect.h"

#include "foundation/CSceneMarshal.h"

CParticleEffect::CParticleEffect() = default;
CParticleEffect::~CParticleEffect() = default;

void CParticleEffect::Move(const QuorrelGames::tagPOINT3D* position) { m_particles.SetPosition(position); }

void CParticleEffect::SetRotation(const QuorrelGames::tagPOINT3D* angles) { m_particles.SetRotation(angles); }

void CParticleEffect::Start(bool burst)
{
    m_particles.SetActive(true, burst);
    m_particles.SetVisible(true);
    CEffect::Start(burst);
}

void CParticleEffect::Stop(bool burst)
{
    m_particles.SetActive(false, burst);
    CEffect::Stop(burst);
}

void* CParticleEffect::GetSceneNode() { return m_particles.GetNode(); }

bool CParticleEffect::Load(const wchar_t* name, const wchar_t* objectName)
{
    if (!name || !*name || !objectName || !*objectName)
        return false;
    m_section.Format(L"%s.%s", L"particle", name);
    CSceneMarshal sceneMarshal;
    if (!sceneMarshal.CreateNamedObject(name, m_particles.GetObject(), 0, false))
        return false;
    m_particles.GetObject()->SetName(objectName);
    sceneMarshal.RegisterObject(m_particles.GetObject(), 0);
    return CEffect::Load(name, objectName);
}

// Unloading is a burst stop through Stop itself, so the base effect also sees the stop.
void CParticleEffect::Unload() { Stop(true); }

CGameObject* CParticleEffect::GetObject() { return &m_particles; }
