/*
 * Quaternion rotations, stored as w plus a vector part x, y, z, with identity as the default. They
 * are built from an axis and an angle in degrees or from a facing direction, composed by the
 * Hamilton product, inverted and normalised, and applied to points. Degenerate inputs (a zero
 * axis, a zero direction or a zero norm) give identity instead of dividing by zero.
 */
#include "platform/Renderer/CQuaternion.h"

#include <cmath>

#include "platform/Renderer/VectorMath.h"

using QuorrelGames::tagPOINT3D;

CQuaternion::CQuaternion() : w(1.0f), x(0.0f), y(0.0f), z(0.0f) {}

CQuaternion::CQuaternion(float pw, float px, float py, float pz) : w(pw), x(px), y(py), z(pz) {}

CQuaternion CQuaternion::FromAxisAngle(const tagPOINT3D& axis, float degrees)
{
    const tagPOINT3D unit = RendererMath::Normalise(axis);
    if (RendererMath::Length(unit) == 0.0f)
        return CQuaternion();
    const float half = RendererMath::ToRadians(degrees) * 0.5f;
    const float s = std::sin(half);
    return CQuaternion(std::cos(half), unit.x * s, unit.y * s, unit.z * s);
}

CQuaternion CQuaternion::Facing(const tagPOINT3D& direction)
{
    const tagPOINT3D d = RendererMath::Normalise(direction);
    if (RendererMath::Length(d) == 0.0f)
        return CQuaternion();
    const float horizontal = std::sqrt(d.x * d.x + d.z * d.z);
    // Yaw is measured so that the -z direction is 0 degrees, and straight up or down gives yaw 0;
    // e.g. direction (0,0,-1) gives yaw 0 and pitch 0.
    const float yaw = horizontal > 1e-6f ? RendererMath::ToDegrees(std::atan2(-d.x, -d.z)) : 0.0f;
    const float pitch = RendererMath::ToDegrees(std::atan2(d.y, horizontal));
    // Yaw about y is applied after pitch about x, since the right factor rotates first.
    return FromAxisAngle(tagPOINT3D(0, 1, 0), yaw) * FromAxisAngle(tagPOINT3D(1, 0, 0), pitch);
}

CQuaternion CQuaternion::operator*(const CQuaternion& o) const
{
    return CQuaternion(w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
                       w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w);
}

CQuaternion CQuaternion::Inverse() const
{
    const float norm = w * w + x * x + y * y + z * z;
    if (norm == 0.0f)
        return CQuaternion();
    // Dividing the conjugate by the squared norm also inverts quaternions that are not of unit
    // length.
    return CQuaternion(w / norm, -x / norm, -y / norm, -z / norm);
}

CQuaternion CQuaternion::Normalised() const
{
    const float length = std::sqrt(w * w + x * x + y * y + z * z);
    if (length == 0.0f)
        return CQuaternion();
    return CQuaternion(w / length, x / length, y / length, z / length);
}

tagPOINT3D CQuaternion::Rotate(const tagPOINT3D& v) const
{
    // v' = v + 2w(u x v) + 2u x (u x v), u the vector part.
    const tagPOINT3D u(x, y, z);
    const tagPOINT3D t = RendererMath::Scale(RendererMath::Cross(u, v), 2.0f);
    return RendererMath::Add(RendererMath::Add(v, RendererMath::Scale(t, w)), RendererMath::Cross(u, t));
}
