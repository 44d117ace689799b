#pragma once

#include "platform/base/Utils/tagPOINT3D.h"

// A rotation as a unit quaternion w + xi + yj + zk. Rotations are
// right-handed: a positive angle turns anticlockwise seen from the tip of the
// axis.
class CQuaternion
{
public:
    CQuaternion();
    CQuaternion(float w, float x, float y, float z);

    // angle in degrees about axis (normalised here; a zero axis gives no turn).
    static CQuaternion FromAxisAngle(const QuorrelGames::tagPOINT3D& axis, float degrees);
    // The orientation whose -z points along direction with +y kept up (a
    // straight up or down direction looks along it with no turn about y).
    static CQuaternion Facing(const QuorrelGames::tagPOINT3D& direction);

    // this * other: other's turn first, then this one.
    CQuaternion operator*(const CQuaternion& other) const;
    CQuaternion Inverse() const;
    CQuaternion Normalised() const;
    QuorrelGames::tagPOINT3D Rotate(const QuorrelGames::tagPOINT3D& v) const;

    float w;
    float x;
    float y;
    float z;
};
