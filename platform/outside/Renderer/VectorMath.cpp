/*
 * Does the scene's point arithmetic by converting each point to a glm vector, letting glm compute,
 * and converting back. Divide and Normalise handle their zero cases themselves.
 */
#include "platform/outside/Renderer/VectorMath.h"

#include <glm/geometric.hpp>

#include "platform/outside/Renderer/GlmPoints.h"

namespace RendererMath
{
tagPOINT3D Add(const tagPOINT3D& a, const tagPOINT3D& b)
{
    return FromGlm(ToGlm(a) + ToGlm(b));
}

tagPOINT3D Subtract(const tagPOINT3D& a, const tagPOINT3D& b)
{
    return FromGlm(ToGlm(a) - ToGlm(b));
}

tagPOINT3D Scale(const tagPOINT3D& a, float factor)
{
    return FromGlm(ToGlm(a) * factor);
}

tagPOINT3D Multiply(const tagPOINT3D& a, const tagPOINT3D& b)
{
    return FromGlm(ToGlm(a) * ToGlm(b));
}

tagPOINT3D Divide(const tagPOINT3D& a, const tagPOINT3D& b)
{
    // Divide works per component without glm so that each zero divisor gives 0 rather than
    // infinity or NaN: (6,4,2)/(3,0,2) gives (2,0,1).
    return tagPOINT3D(b.x != 0.0f ? a.x / b.x : 0.0f, b.y != 0.0f ? a.y / b.y : 0.0f, b.z != 0.0f ? a.z / b.z : 0.0f);
}

float Dot(const tagPOINT3D& a, const tagPOINT3D& b)
{
    return glm::dot(ToGlm(a), ToGlm(b));
}

tagPOINT3D Cross(const tagPOINT3D& a, const tagPOINT3D& b)
{
    return FromGlm(glm::cross(ToGlm(a), ToGlm(b)));
}

float Length(const tagPOINT3D& a)
{
    return glm::length(ToGlm(a));
}

tagPOINT3D Normalise(const tagPOINT3D& a)
{
    // The maths library gives NaN for the zero vector; the scene keeps it zero.
    const glm::vec3 v = ToGlm(a);
    // Only a positive squared length is normalised: (3,4,0) gives (0.6,0.8,0).
    return glm::dot(v, v) > 0.0f ? FromGlm(glm::normalize(v)) : tagPOINT3D();
}

float ToRadians(float degrees)
{
    // For example, 90 degrees gives about 1.5708.
    return degrees * PI / 180.0f;
}

float ToDegrees(float radians)
{
    return radians * 180.0f / PI;
}
}
