/*
 * Small vector helpers on tagPOINT3D: component-wise arithmetic, dot and cross products, length,
 * normalisation and degree–radian conversion. Each function returns a new point and leaves its
 * arguments unchanged.
 */
#include "platform/Renderer/VectorMath.h"

#include <cmath>

namespace RendererMath
{
tagPOINT3D Add(const tagPOINT3D& a, const tagPOINT3D& b)
{
    return tagPOINT3D(a.x + b.x, a.y + b.y, a.z + b.z);
}

tagPOINT3D Subtract(const tagPOINT3D& a, const tagPOINT3D& b)
{
    return tagPOINT3D(a.x - b.x, a.y - b.y, a.z - b.z);
}

tagPOINT3D Scale(const tagPOINT3D& a, float factor)
{
    return tagPOINT3D(a.x * factor, a.y * factor, a.z * factor);
}

tagPOINT3D Multiply(const tagPOINT3D& a, const tagPOINT3D& b)
{
    return tagPOINT3D(a.x * b.x, a.y * b.y, a.z * b.z);
}

tagPOINT3D Divide(const tagPOINT3D& a, const tagPOINT3D& b)
{
    // A zero divisor component gives 0 rather than infinity or NaN: (6,4,2) / (2,0,4) is
    // (3,0,0.5).
    return tagPOINT3D(b.x != 0.0f ? a.x / b.x : 0.0f, b.y != 0.0f ? a.y / b.y : 0.0f, b.z != 0.0f ? a.z / b.z : 0.0f);
}

float Dot(const tagPOINT3D& a, const tagPOINT3D& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

tagPOINT3D Cross(const tagPOINT3D& a, const tagPOINT3D& b)
{
    // (1,0,0) × (0,1,0) gives (0,0,1); swapping the arguments flips the sign.
    return tagPOINT3D(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

float Length(const tagPOINT3D& a)
{
    return std::sqrt(Dot(a, a));
}

tagPOINT3D Normalise(const tagPOINT3D& a)
{
    const float length = Length(a);
    // A zero-length vector yields a default-constructed point instead of a division by zero.
    return length > 0.0f ? Scale(a, 1.0f / length) : tagPOINT3D();
}

float ToRadians(float degrees)
{
    // PI comes from the header; 180 degrees gives PI and 90 gives PI/2.
    return degrees * PI / 180.0f;
}

float ToDegrees(float radians)
{
    return radians * 180.0f / PI;
}
}
