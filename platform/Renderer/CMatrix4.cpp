/*
 * Builds 4x4 float matrices for the renderer, addressed by At(row, column) with the translation in
 * the last column, so points act as column vectors. It makes perspective projections,
 * position-rotation-scale transforms, camera views, and a projection that flattens points onto a
 * horizontal plane. Matrices compose with operator*, the right one applied first, and Apply maps a
 * point with perspective division.
 */
#include "platform/Renderer/CMatrix4.h"

#include <cmath>

#include "platform/Renderer/VectorMath.h"

using QuorrelGames::tagPOINT3D;

// Starts as identity; each builder overwrites only the entries it needs.
CMatrix4::CMatrix4() : m_values{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}

CMatrix4 CMatrix4::Perspective(float fieldOfView, float aspect, float nearPlane, float farPlane)
{
    CMatrix4 m;
    const float f = 1.0f / std::tan(RendererMath::ToRadians(fieldOfView) * 0.5f);
    m.At(0, 0) = f / aspect;
    m.At(1, 1) = f;
    // Depth is mapped in the OpenGL style, e.g. near 1 and far 3 give -2 and -3 in the third row.
    m.At(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
    m.At(2, 3) = 2.0f * farPlane * nearPlane / (nearPlane - farPlane);
    m.At(3, 2) = -1.0f;
    m.At(3, 3) = 0.0f;
    return m;
}

CMatrix4 CMatrix4::Transform(const tagPOINT3D& position, const CQuaternion& orientation, const tagPOINT3D& scale)
{
    CMatrix4 m;
    // Each column is a rotated unit axis scaled by its own factor.
    const tagPOINT3D axes[3] = {orientation.Rotate(tagPOINT3D(1, 0, 0)), orientation.Rotate(tagPOINT3D(0, 1, 0)),
                                orientation.Rotate(tagPOINT3D(0, 0, 1))};
    const float scales[3] = {scale.x, scale.y, scale.z};
    for (int column = 0; column < 3; ++column)
    {
        m.At(0, column) = axes[column].x * scales[column];
        m.At(1, column) = axes[column].y * scales[column];
        m.At(2, column) = axes[column].z * scales[column];
    }
    m.At(0, 3) = position.x;
    m.At(1, 3) = position.y;
    m.At(2, 3) = position.z;
    return m;
}

CMatrix4 CMatrix4::View(const tagPOINT3D& position, const CQuaternion& orientation)
{
    const CQuaternion back = orientation.Inverse();
    // The inverse of a camera transform: rotate by the inverse orientation, then translate by the
    // negated, rotated position.
    CMatrix4 m = Transform(tagPOINT3D(), back, tagPOINT3D(1, 1, 1));
    const tagPOINT3D moved = back.Rotate(position);
    m.At(0, 3) = -moved.x;
    m.At(1, 3) = -moved.y;
    m.At(2, 3) = -moved.z;
    return m;
}

CMatrix4 CMatrix4::FlattenOnto(float height, const tagPOINT3D& direction)
{
    // p' = p - d * (p.y - height) / d.y
    CMatrix4 m;
    // A nearly level direction is replaced by a tiny downward y so the division stays finite.
    const float dy = std::fabs(direction.y) < 1e-3f ? -1e-3f : direction.y;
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
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += At(row, k) * other.At(k, column);
            result.At(row, column) = sum;
        }
    return result;
}

tagPOINT3D CMatrix4::Apply(const tagPOINT3D& p) const
{
    const float x = At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3);
    const float y = At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3);
    const float z = At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3);
    const float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
    // A w near zero skips the division and returns the raw x, y and z.
    if (std::fabs(w) < 1e-12f)
        return tagPOINT3D(x, y, z);
    return tagPOINT3D(x / w, y / w, z / w);
}
