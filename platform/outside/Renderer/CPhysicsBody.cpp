#include "platform/outside/Renderer/CPhysicsBody.h"

#include <cmath>

#include "foundation/IRenderPhysics.h"

namespace
{
// A bounce slower than this comes to rest instead.
const float REST_SPEED = 0.05f;

// Takes amount off the length of the horizontal speed, stopping at 0.
void SlowDown(glm::vec3& velocity, float amount)
{
    const float speed = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
    if (speed <= amount || speed == 0.0f)
    {
        velocity.x = 0.0f;
        velocity.z = 0.0f;
        return;
    }
    const float factor = (speed - amount) / speed;
    velocity.x *= factor;
    velocity.z *= factor;
}
}

CPhysicsBody::CPhysicsBody(unsigned long long node, int type, const stPhysicsData& data, float halfHeight)
    : m_node(node), m_type(type), m_data(data), m_halfHeight(halfHeight > 0.0f ? halfHeight : 0.0f), m_velocity(0.0f),
      m_position(0.0f)
{
}

bool CPhysicsBody::IsStatic() const
{
    return m_type == RENDER_BODY_STATIC;
}

void CPhysicsBody::ApplyImpulse(const glm::vec3& impulse)
{
    if (IsStatic() || !(m_data.mass > 0.0f))
        return;
    m_velocity += impulse * (1.0f / m_data.mass);
}

void CPhysicsBody::Step(float dt)
{
    if (IsStatic() || !(dt > 0.0f))
        return;
    const bool aboveGround = m_position.y - m_halfHeight >= -1e-4f;
    if (std::isfinite(m_data.gravity))
        m_velocity.y += m_data.gravity * dt;
    m_position += m_velocity * dt;
    if (!aboveGround || m_position.y - m_halfHeight >= 0.0f)
        return;
    // On the ground: stand on it, bounce back by the elasticity, and slow down.
    m_position.y = m_halfHeight;
    if (m_velocity.y < 0.0f)
    {
        m_velocity.y = -m_velocity.y * (m_data.elasticity > 0.0f ? m_data.elasticity : 0.0f);
        if (m_velocity.y < REST_SPEED)
            m_velocity.y = 0.0f;
    }
    if (m_data.friction > 0.0f)
        SlowDown(m_velocity, m_data.friction * dt);
}
