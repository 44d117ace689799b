/*
 * Vector helpers that take and return the interface's point type, converting to GLM vectors for
 * the arithmetic and back again. Only the angle query needs the scene, which it uses to resolve a
 * node handle to that node's world position and orientation. The other two helpers work on the
 * given points alone and fall back to a default point when they get null input.
 */
#include "platform/outside/Renderer/CRenderMaths.h"

#include <algorithm>
#include <cmath>

#include "platform/outside/Renderer/CRenderScene.h"
#include "platform/outside/Renderer/GlmPoints.h"

using GlmPoints::FromGlm;
using GlmPoints::ToGlm;
using QuorrelGames::tagPOINT3D;

CRenderMaths::CRenderMaths(CRenderScene& scene) : m_scene(scene) {}

// The offset is scaled by mode as a float, so mode 1 adds it, -1 subtracts it and 0 leaves the
// point unchanged. For example, point (1,0,0), offset (0,2,0) and mode -1 give (1,-2,0). A null
// point starts from a default point, and a null offset returns that start.
tagPOINT3D CRenderMaths::OffsetPoint(const tagPOINT3D* point, const tagPOINT3D* offset, int mode)
{
    const tagPOINT3D start = point ? *point : tagPOINT3D();
    if (!offset)
        return start;
    return FromGlm(ToGlm(start) + ToGlm(*offset) * static_cast<float>(mode));
}

// Returns the step, not the new position: the given share of the way from 'from' to 'goal',
// clamped to 0..1. From (0,0,0) to (10,0,0), share 0.3 gives (3,0,0) and share 2 gives (10,0,0). A
// NaN or infinite share gives a default point.
tagPOINT3D CRenderMaths::GetStepTowards(const tagPOINT3D* goal, const tagPOINT3D* from, float share)
{
    if (!goal || !from || !std::isfinite(share))
        return tagPOINT3D();
    return FromGlm((ToGlm(*goal) - ToGlm(*from)) * std::clamp(share, 0.0f, 1.0f));
}

float CRenderMaths::GetAngleToPoint(HRenderNode node, const tagPOINT3D* point)
{
    CRenderNode* target = m_scene.FindNode(node);
    if (!target || !point)
        return 0.0f;
    // The node's local -z is taken as its forward direction.
    const glm::vec3 forward = target->GetWorldOrientation() * glm::vec3(0.0f, 0.0f, -1.0f);
    const glm::vec3 toPoint = ToGlm(*point) - target->GetWorldPosition();
    // Both on the ground plane: the turn is about +y only.
    const float fx = forward.x;
    const float fz = forward.z;
    const float px = toPoint.x;
    const float pz = toPoint.z;
    // A forward pointing straight up or down, or a point directly above, below or at the node, has
    // no direction on the plane.
    if ((fx == 0.0f && fz == 0.0f) || (px == 0.0f && pz == 0.0f))
        return 0.0f;
    const float cross = fz * px - fx * pz; // the y part of forward x toPoint
    const float dot = fx * px + fz * pz;
    // Signed degrees from atan2. With forward (0,0,-1) and the point off to +x (1,0,0), cross =
    // -1·1 - 0·0 = -1 and dot = 0, giving -90. Turning -z by -90 degrees about +y does point it
    // along +x.
    return glm::degrees(std::atan2(cross, dot));
}
