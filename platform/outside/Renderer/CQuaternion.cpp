/*
 * Gives the renderer's rotation type its arithmetic through glm. Each operation converts to
 * glm::quat, works there and converts back. Callers pass angles in degrees, which become radians
 * only at glm::angleAxis. A zero axis, a zero direction or a zero quaternion gives the identity
 * rather than a division by zero.
 */
#include "platform/outside/Renderer/CQuaternion.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/outside/Renderer/GlmPoints.h"
#include "platform/outside/Renderer/VectorMath.h"

using QuorrelGames::tagPOINT3D;

namespace
{
glm::quat ToGlm(const CQuaternion& q)
{
    // glm::quat's four-float constructor takes w first, the same order as CQuaternion's fields, so
    // the conversion keeps each part in its place.
    return glm::quat(q.w, q.x, q.y, q.z);
}

CQuaternion FromGlm(const glm::quat& q)
{
    return CQuaternion(q.w, q.x, q.y, q.z);
}
}

CQuaternion::CQuaternion() : w(1.0f), x(0.0f), y(0.0f), z(0.0f) {}

CQuaternion::CQuaternion(float pw, float px, float py, float pz) : w(pw), x(px), y(py), z(pz) {}

CQuaternion CQuaternion::FromAxisAngle(const tagPOINT3D& axis, float degrees)
{
    const tagPOINT3D unit = RendererMath::Normalise(axis);
    // A zero length after normalising means there was no axis to turn about, so no turn is
    // returned.
    if (RendererMath::Length(unit) == 0.0f)
        return CQuaternion();
    return FromGlm(glm::angleAxis(RendererMath::ToRadians(degrees), RendererMath::ToGlm(unit)));
}

CQuaternion CQuaternion::Facing(const tagPOINT3D& direction)
{
    const tagPOINT3D d = RendererMath::Normalise(direction);
    if (RendererMath::Length(d) == 0.0f)
        return CQuaternion();
    const float horizontal = std::sqrt(d.x * d.x + d.z * d.z);
    // Yaw is measured from -z, the facing axis. Example: direction 1,0,0 gives atan2(-1, -0) = -90
    // degrees, and turning -z by -90 degrees about y brings it to +x.
    const float yaw = horizontal > 1e-6f ? RendererMath::ToDegrees(std::atan2(-d.x, -d.z)) : 0.0f;
    const float pitch = RendererMath::ToDegrees(std::atan2(d.y, horizontal));
    // Pitch is applied first, about x, tipping -z up for a positive angle; then yaw turns the
    // result about y. A straight up direction gives yaw 0 and pitch 90.
    return FromAxisAngle(tagPOINT3D(0, 1, 0), yaw) * FromAxisAngle(tagPOINT3D(1, 0, 0), pitch);
}

CQuaternion CQuaternion::operator*(const CQuaternion& o) const
{
    return FromGlm(ToGlm(*this) * ToGlm(o));
}

CQuaternion CQuaternion::Inverse() const
{
    const glm::quat q = ToGlm(*this);
    // A zero quaternion has no inverse because its squared length would be divided by, so the
    // identity stands in.
    if (glm::dot(q, q) == 0.0f)
        return CQuaternion();
    return FromGlm(glm::inverse(q));
}

CQuaternion CQuaternion::Normalised() const
{
    return FromGlm(glm::normalize(ToGlm(*this)));
}

tagPOINT3D CQuaternion::Rotate(const tagPOINT3D& v) const
{
    return RendererMath::FromGlm(ToGlm(*this) * RendererMath::ToGlm(v));
}
