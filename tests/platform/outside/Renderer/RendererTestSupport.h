#pragma once
// Helpers shared by the renderer's tests.

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "platform/base/Utils/tagPOINT3D.h"

namespace RendererTest
{
// Two points agree to within tolerance, component by component.
testing::AssertionResult Near(const QuorrelGames::tagPOINT3D& actual, const QuorrelGames::tagPOINT3D& expected,
                              float tolerance = 1e-4f);
// Two orientations turn every vector alike.
testing::AssertionResult SameTurn(const glm::quat& actual, const glm::quat& expected, float tolerance = 1e-4f);
// degrees about a unit axis, right-handed.
glm::quat Turn(float x, float y, float z, float degrees);
// Where the turn takes a point.
QuorrelGames::tagPOINT3D Turned(const glm::quat& turn, const QuorrelGames::tagPOINT3D& point);
}
