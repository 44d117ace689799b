#pragma once
// The one crossing between the scene's points and the maths library's vectors.

#include <glm/vec3.hpp>

#include "platform/base/Utils/tagPOINT3D.h"

namespace GlmPoints
{
inline glm::vec3 ToGlm(const QuorrelGames::tagPOINT3D& p)
{
    return glm::vec3(p.x, p.y, p.z);
}

inline QuorrelGames::tagPOINT3D FromGlm(const glm::vec3& v)
{
    return QuorrelGames::tagPOINT3D(v.x, v.y, v.z);
}
}
