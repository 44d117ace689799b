/*
 * Runs a particle emitter that tracks only each particle's age. Create reads the description
 * section, puts negative values back to their defaults and builds the scene node. Update ages
 * every particle and removes the dead ones on each call, then, while the emitter is active, emits
 * whole particles at the rate and keeps the fraction in m_fPending. Emit caps the total at
 * MAX_PARTICLES for both the rate and bursts. Release clears everything and destroys the node.
 */
#include "platform/SparkKit/CSparkKitInstance.h"

#include <algorithm>

#include "foundation/CPackages.h"

using QuorrelGames::tagPOINT3D;

namespace
{
const float DEFAULT_RATE = 20.0f;
const float DEFAULT_LIFETIME = 1.0f;
const int DEFAULT_BURST = 10;
// However a description sets the rate, a system never holds more.
const size_t MAX_PARTICLES = 1000;
}

CSparkKitInstance::CSparkKitInstance()
    : m_fRate(DEFAULT_RATE), m_fLifetime(DEFAULT_LIFETIME), m_nBurst(DEFAULT_BURST), m_bActive(false),
      m_fPending(0.0f)
{
    m_nType = OBJECT_SPARKKIT;
}

CSparkKitInstance::~CSparkKitInstance() = default;

bool CSparkKitInstance::Create(const wchar_t* name)
{
    if (!name || !*name)
        return false;
    m_strName = name;
    // The name "smoke", for example, gives the section "particle.smoke".
    m_strSection.Format(L"particle.%s", name);

    CPackages packages;
    float position[3] = {0.0f, 0.0f, 0.0f};
    // The position is replaced only when "pos" reads; otherwise the current m_position is kept.
    if (packages.GetVector3(m_strSection, L"pos", position))
        m_position = tagPOINT3D(position[0], position[1], position[2]);
    // A negative value is no value: it takes the default.
    m_fRate = packages.GetFloat(m_strSection, L"rate", DEFAULT_RATE);
    if (m_fRate < 0.0f)
        m_fRate = DEFAULT_RATE;
    m_fLifetime = packages.GetFloat(m_strSection, L"lifetime", DEFAULT_LIFETIME);
    if (m_fLifetime < 0.0f)
        m_fLifetime = DEFAULT_LIFETIME;
    m_nBurst = packages.GetInt(m_strSection, L"burst", DEFAULT_BURST);
    if (m_nBurst < 0)
        m_nBurst = DEFAULT_BURST;
    m_nRenderSet = packages.GetInt(m_strSection, L"renderset", 0);
    return Build();
}

bool CSparkKitInstance::Build()
{
    // Destroying first lets Build be called again without leaving the old node behind.
    m_node.Destroy();
    return m_node.Create(m_nRenderSet, m_position, 0, m_bVisible);
}

void CSparkKitInstance::Release()
{
    m_bActive = false;
    m_ages.clear();
    m_node.Destroy();
}

void CSparkKitInstance::Update(float dt)
{
    for (float& age : m_ages)
        age += dt;
    // A particle dies when its age reaches the lifetime, so with a lifetime of 0 every particle
    // goes at the next Update.
    m_ages.erase(std::remove_if(m_ages.begin(), m_ages.end(), [this](float age) { return age >= m_fLifetime; }),
                 m_ages.end());
    if (!m_bActive)
        return;
    // At rate 20 and dt 0.016, 0.32 is owed; after four such frames 1.28 is owed, so 1 is emitted
    // and 0.28 is carried over.
    m_fPending += m_fRate * dt;
    const int count = static_cast<int>(m_fPending);
    m_fPending -= static_cast<float>(count);
    Emit(count);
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

HRenderNode CSparkKitInstance::GetNode()
{
    return m_node.Get();
}

// A burst throws out a burst of particles at once when switching on, and
// clears the live ones at once when switching off.
void CSparkKitInstance::SetActive(bool active, bool burst)
{
    m_bActive = active;
    // Reset so that switching on or off never emits a leftover fraction.
    m_fPending = 0.0f;
    if (!burst)
        return;
    if (active)
        Emit(m_nBurst);
    else
        m_ages.clear();
}

void CSparkKitInstance::Emit(int count)
{
    // Written so the room never wraps below zero: with 995 live particles, a burst of 10 adds only
    // 5.
    const size_t room = MAX_PARTICLES - std::min(MAX_PARTICLES, m_ages.size());
    m_ages.insert(m_ages.end(), std::min(room, static_cast<size_t>(count)), 0.0f);
}
