#pragma once

#include <glm/vec3.hpp>

#include "foundation/stPhysicsData.h"

// One physics body: its kind, its settings and its speed. Its position is
// that of its node; a body whose node is gone keeps the last one.
class CPhysicsBody
{
public:
    // halfHeight: from the body's centre down to its lowest point.
    CPhysicsBody(unsigned long long node, int type, const stPhysicsData& data, float halfHeight);

    unsigned long long GetNode() const { return m_node; }
    int GetType() const { return m_type; }
    bool IsStatic() const;
    const stPhysicsData& GetData() const { return m_data; }

    const glm::vec3& GetVelocity() const { return m_velocity; }
    void SetVelocity(const glm::vec3& velocity) { m_velocity = velocity; }
    const glm::vec3& GetPosition() const { return m_position; }
    void SetPosition(const glm::vec3& position) { m_position = position; }

    // Changes the speed by impulse / mass (nothing for a static body or no mass).
    void ApplyImpulse(const glm::vec3& impulse);
    // One step of dt seconds from the current position under gravity, with
    // the ground plane y = 0 for a body that starts on or above it.
    void Step(float dt);

private:
    unsigned long long m_node;
    int m_type;
    stPhysicsData m_data;
    float m_halfHeight;
    glm::vec3 m_velocity;
    glm::vec3 m_position;
};
