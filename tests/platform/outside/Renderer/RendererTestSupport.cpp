#include "tests/platform/outside/Renderer/RendererTestSupport.h"

#include <cmath>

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

testing::AssertionResult SameTurn(const CQuaternion& actual, const CQuaternion& expected, float tolerance)
{
    const tagPOINT3D probes[] = {tagPOINT3D(1, 0, 0), tagPOINT3D(0, 1, 0), tagPOINT3D(0, 0, 1)};
    for (const tagPOINT3D& probe : probes)
    {
        testing::AssertionResult result = Near(actual.Rotate(probe), expected.Rotate(probe), tolerance);
        if (!result)
            return result;
    }
    return testing::AssertionSuccess();
}
}
