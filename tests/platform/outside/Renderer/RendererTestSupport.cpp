/*
 * Assertion and rotation helpers for the renderer's tests. Points are compared component by
 * component, and orientations are compared by where they send the three unit axes, using GlmPoints
 * to cross between tagPOINT3D and glm.
 */
#include "tests/platform/outside/Renderer/RendererTestSupport.h"

#include <cmath>

#include "platform/outside/Renderer/GlmPoints.h"

using QuorrelGames::tagPOINT3D;

namespace RendererTest
{
testing::AssertionResult Near(const tagPOINT3D& actual, const tagPOINT3D& expected, float tolerance)
{
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

testing::AssertionResult SameTurn(const glm::quat& actual, const glm::quat& expected, float tolerance)
{
    // Three unit axes pin down a rotation. Because the rotations are compared rather than the
    // quaternions, q and -q, which turn every vector alike, pass. The message from the first axis
    // that differs is returned.
    const tagPOINT3D probes[] = {tagPOINT3D(1, 0, 0), tagPOINT3D(0, 1, 0), tagPOINT3D(0, 0, 1)};
    for (const tagPOINT3D& probe : probes)
    {
        testing::AssertionResult result = Near(Turned(actual, probe), Turned(expected, probe), tolerance);
        if (!result)
            return result;
    }
    return testing::AssertionSuccess();
}

glm::quat Turn(float x, float y, float z, float degrees)
{
    // glm::angleAxis uses the axis as given, so only a unit axis yields a pure rotation.
    return glm::angleAxis(glm::radians(degrees), glm::vec3(x, y, z));
}

tagPOINT3D Turned(const glm::quat& turn, const tagPOINT3D& point)
{
    return GlmPoints::FromGlm(turn * GlmPoints::ToGlm(point));
}
}
