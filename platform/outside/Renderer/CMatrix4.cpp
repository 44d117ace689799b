/*
 * Builds the matrices the renderer draws with on top of glm, and moves points through them.
 * Perspective, Transform and View give the projection, an object's placement and the camera's
 * undone placement; operator* composes them, with the right-hand matrix applying first.
 * FlattenOnto writes single entries through At to make a matrix for flat shadows. Apply runs a
 * point through a matrix and divides by w.
 */
#include "platform/outside/Renderer/CMatrix4.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/outside/Renderer/GlmPoints.h"
#include "platform/outside/Renderer/VectorMath.h"

using QuorrelGames::tagPOINT3D;

CMatrix4::CMatrix4() : m_matrix(1.0f) {}

CMatrix4 CMatrix4::Perspective(float fieldOfView, float aspect, float nearPlane, float farPlane)
{
    CMatrix4 m;
    m.m_matrix = glm::perspective(RendererMath::ToRadians(fieldOfView), aspect, nearPlane, farPlane);
    return m;
}

CMatrix4 CMatrix4::Transform(const tagPOINT3D& position, const CQuaternion& orientation, const tagPOINT3D& scale)
{
    CMatrix4 m;
    // glm::quat takes w first; the parts are passed by name.
    const glm::quat turn(orientation.w, orientation.x, orientation.y, orientation.z);
    // Read right to left: a point is scaled, then turned, then moved.
    m.m_matrix = glm::translate(glm::mat4(1.0f), RendererMath::ToGlm(position)) * glm::mat4_cast(turn) *
                 glm::scale(glm::mat4(1.0f), RendererMath::ToGlm(scale));
    return m;
}

CMatrix4 CMatrix4::View(const tagPOINT3D& position, const CQuaternion& orientation)
{
    CMatrix4 m;
    // Undoing the camera's transform reverses its order: first move back by -position, then turn
    // back by the inverse.
    const CQuaternion back = orientation.Inverse();
    m.m_matrix = glm::mat4_cast(glm::quat(back.w, back.x, back.y, back.z)) *
                 glm::translate(glm::mat4(1.0f), -RendererMath::ToGlm(position));
    return m;
}

CMatrix4 CMatrix4::FlattenOnto(float height, const tagPOINT3D& direction)
{
    // p' = p - d * (p.y - height) / d.y
    CMatrix4 m;
    // A direction that is nearly level would divide by almost zero, so one under 0.001 in y is
    // treated as -0.001. For (1, 0, 0) this gives x' = x + 1000 * (y - height).
    const float dy = std::fabs(direction.y) < 1e-3f ? -1e-3f : direction.y;
    // Column 1 carries y into x and z, and row 1 replaces y with height. Straight down, (0, -1,
    // 0), keeps x and z and sets y to height.
    m.At(0, 1) = -direction.x / dy;
    m.At(1, 1) = 0.0f;
    m.At(2, 1) = -direction.z / dy;
    m.At(0, 3) = direction.x / dy * height;
    m.At(1, 3) = height;
    m.At(2, 3) = direction.z / dy * height;
    return m;
}

CMatrix4 CMatrix4::operator*(const CMatrix4& other) const
{
    CMatrix4 result;
    result.m_matrix = m_matrix * other.m_matrix;
    return result;
}

tagPOINT3D CMatrix4::Apply(const tagPOINT3D& p) const
{
    const glm::vec4 moved = m_matrix * glm::vec4(p.x, p.y, p.z, 1.0f);
    // A w near zero cannot be divided by, so x, y and z come back as they are.
    if (std::fabs(moved.w) < 1e-12f)
        return tagPOINT3D(moved.x, moved.y, moved.z);
    return tagPOINT3D(moved.x / moved.w, moved.y / moved.w, moved.z / moved.w);
}
