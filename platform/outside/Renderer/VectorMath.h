#pragma once
// Vector arithmetic on the scene's points.

#include "platform/base/Utils/tagPOINT3D.h"

namespace RendererMath
{
using QuorrelGames::tagPOINT3D;

tagPOINT3D Add(const tagPOINT3D& a, const tagPOINT3D& b);
tagPOINT3D Subtract(const tagPOINT3D& a, const tagPOINT3D& b);
tagPOINT3D Scale(const tagPOINT3D& a, float factor);
// Component by component.
tagPOINT3D Multiply(const tagPOINT3D& a, const tagPOINT3D& b);
// Component by component; a component divided by 0 gives 0.
tagPOINT3D Divide(const tagPOINT3D& a, const tagPOINT3D& b);
float Dot(const tagPOINT3D& a, const tagPOINT3D& b);
tagPOINT3D Cross(const tagPOINT3D& a, const tagPOINT3D& b);
float Length(const tagPOINT3D& a);
// The unit vector along a; the zero vector stays zero.
tagPOINT3D Normalise(const tagPOINT3D& a);

const float PI = 3.14159265358979323846f;
float ToRadians(float degrees);
float ToDegrees(float radians);
}
