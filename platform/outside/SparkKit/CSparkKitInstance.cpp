#include "platform/outside/SparkKit/CSparkKitInstance.h"

#include <algorithm>

#include "foundation/CPackages.h"
#include "foundation/CRenderer.h"
#include "foundation/IRenderParticles.h"
#include "platform/base/Windows/TickCount.h"

using QuorrelGames::tagPOINT3D;

namespace
{
const float DEFAULT_RATE = 20.0f;
const float DEFAULT_LIFETIME = 1.0f;
const int DEFAULT_BURST = 10;
// However a description sets the rate, a system never holds more.
const size_t MAX_PARTICLES = 1000;

// The renderer's particles, when there is a renderer.
IRenderParticles* Particles()
{
    CRenderer renderer;
    return renderer.GetInterface() ? renderer.GetParticles() : nullptr;
}
}

CSparkKitInstance::CSparkKitInstance()
    : m_particles(Particles()), m_rate(DEFAULT_RATE), m_lifetime(DEFAULT_LIFETIME), m_burst(DEFAULT_BURST),
      m_active(false), m_pending(0.0f), m_agedTick(ParticleTime())
{
    m_type = OBJECT_SPARKKIT;
}

CSparkKitInstance::~CSparkKitInstance() = default;

bool CSparkKitInstance::Create(const wchar_t* name)
{
    if (!name || !*name)
        return false;
    m_name = name;
    m_section.Format(L"particle.%s", name);
    // Made before the renderer was there: its clock from now on.
    if (!m_particles)
    {
        m_particles = Particles();
        m_agedTick = ParticleTime();
    }

    CPackages packages;
    float position[3] = {0.0f, 0.0f, 0.0f};
    if (packages.GetVector3(m_section, L"pos", position))
        m_position = tagPOINT3D(position[0], position[1], position[2]);
    // A negative value is no value: it takes the default.
    m_rate = packages.GetFloat(m_section, L"rate", DEFAULT_RATE);
    if (m_rate < 0.0f)
        m_rate = DEFAULT_RATE;
    m_lifetime = packages.GetFloat(m_section, L"lifetime", DEFAULT_LIFETIME);
    if (m_lifetime < 0.0f)
        m_lifetime = DEFAULT_LIFETIME;
    m_burst = packages.GetInt(m_section, L"burst", DEFAULT_BURST);
    if (m_burst < 0)
        m_burst = DEFAULT_BURST;
    m_renderSet = packages.GetInt(m_section, L"renderset", 0);
    return Build();
}

bool CSparkKitInstance::Build()
{
    m_node.Destroy();
    return m_node.Create(m_renderSet, m_position, 0, m_visible);
}

void CSparkKitInstance::Release()
{
    m_active = false;
    m_births.clear();
    ShowParticles();
    m_node.Destroy();
}

// The frame time is not used: the system ages on the tick count.
void CSparkKitInstance::Update(float) { Age(); }

int CSparkKitInstance::GetParticleCount()
{
    Age();
    return static_cast<int>(m_births.size());
}

// The clock the renderer ages the particles on; the tick count without one.
std::uint32_t CSparkKitInstance::ParticleTime() const
{
    return m_particles ? m_particles->GetTime() : GetTickCount();
}

void CSparkKitInstance::Age()
{
    const std::uint32_t now = ParticleTime();
    // Unsigned differences stay right when the count wraps.
    const std::uint32_t elapsed = now - m_agedTick;
    m_agedTick = now;
    const float lifetimeMs = m_lifetime * 1000.0f;
    m_births.erase(std::remove_if(m_births.begin(), m_births.end(),
                                  [&](std::uint32_t birth) { return static_cast<float>(now - birth) >= lifetimeMs; }),
                   m_births.end());
    if (m_active)
    {
        m_pending += m_rate * static_cast<float>(elapsed) / 1000.0f;
        // However long the pause, no more than a full system is owed.
        m_pending = std::min(m_pending, static_cast<float>(MAX_PARTICLES));
        const int count = static_cast<int>(m_pending);
        m_pending -= static_cast<float>(count);
        Emit(count, now);
    }
    ShowParticles();
}

void CSparkKitInstance::ShowParticles()
{
    if (!m_node.Get())
        return;
    if (m_particles)
        m_particles->SetParticles(m_node.Get(), m_births.data(), static_cast<int>(m_births.size()), m_lifetime);
}

void CSparkKitInstance::SetPosition(const tagPOINT3D* position)
{
    CGameObjectInstance::SetPosition(position);
    m_node.SetPosition(m_position);
}

void CSparkKitInstance::SetVisible(bool visible)
{
    CGameObjectInstance::SetVisible(visible);
    m_node.Show(visible);
}

HRenderNode CSparkKitInstance::GetNode() { return m_node.Get(); }

// A burst throws out a burst of particles at once when switching on, and
// clears the live ones at once when switching off.
void CSparkKitInstance::SetActive(bool active, bool burst)
{
    // What the system owed until now is settled under the old state.
    Age();
    m_active = active;
    m_pending = 0.0f;
    if (!burst)
        return;
    if (active)
        Emit(m_burst, m_agedTick);
    else
        m_births.clear();
    ShowParticles();
}

void CSparkKitInstance::Emit(int count, std::uint32_t now)
{
    const size_t room = MAX_PARTICLES - std::min(MAX_PARTICLES, m_births.size());
    m_births.insert(m_births.end(), std::min(room, static_cast<size_t>(count)), now);
}
