#pragma once

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

#include "platform/base/Utils/tagPOINT3D.h"
#include "platform/outside/Renderer/CQuaternion.h"

// A 4 by 4 matrix for drawing, stored column by column as OpenGL reads it.
class CMatrix4
{
public:
    // The identity.
    CMatrix4();

    // A vertical field of view in degrees, width over height, and the near
    // and far planes.
    static CMatrix4 Perspective(float fieldOfView, float aspect, float nearPlane, float farPlane);
    // Scale first, then the turn, then the move.
    static CMatrix4 Transform(const QuorrelGames::tagPOINT3D& position, const CQuaternion& orientation,
                              const QuorrelGames::tagPOINT3D& scale);
    // The view from a camera at position turned by orientation (looking
    // along its -z): the inverse of its transform without scale.
    static CMatrix4 View(const QuorrelGames::tagPOINT3D& position, const CQuaternion& orientation);
    // Squashes every point onto the plane y = height along direction (a
    // shadow cast by a light shining along direction).
    static CMatrix4 FlattenOnto(float height, const QuorrelGames::tagPOINT3D& direction);

    // this * other: other applies first.
    CMatrix4 operator*(const CMatrix4& other) const;
    // The point moved through the matrix, divided by w.
    QuorrelGames::tagPOINT3D Apply(const QuorrelGames::tagPOINT3D& point) const;
    float& At(int row, int column) { return m_matrix[column][row]; }
    float At(int row, int column) const { return m_matrix[column][row]; }
    const float* Values() const { return glm::value_ptr(m_matrix); }

private:
    glm::mat4 m_matrix;
};
