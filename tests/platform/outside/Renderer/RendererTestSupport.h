#pragma once
// Helpers shared by the renderer's tests.

#include <gtest/gtest.h>

#include "platform/base/Utils/tagPOINT3D.h"
#include "platform/outside/Renderer/CQuaternion.h"

namespace RendererTest
{
// Two points agree to within tolerance, component by component.
testing::AssertionResult Near(const QuorrelGames::tagPOINT3D& actual, const QuorrelGames::tagPOINT3D& expected,
                              float tolerance = 1e-4f);
// Two orientations turn every vector alike.
testing::AssertionResult SameTurn(const CQuaternion& actual, const CQuaternion& expected, float tolerance = 1e-4f);
}
