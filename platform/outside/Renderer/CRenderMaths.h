/*
 * Declares the vector-helper implementation, which resolves node handles through a scene held by
 * reference. That scene must outlive this object.
 */
#pragma once

#include "foundation/IRenderMaths.h"

class CRenderScene;

// The vector helpers, over the scene's nodes.
class CRenderMaths : public IRenderMaths
{
public:
    explicit CRenderMaths(CRenderScene& scene);

    QuorrelGames::tagPOINT3D OffsetPoint(const QuorrelGames::tagPOINT3D* point, const QuorrelGames::tagPOINT3D* offset,
                                         int mode) override;
    QuorrelGames::tagPOINT3D GetStepTowards(const QuorrelGames::tagPOINT3D* goal, const QuorrelGames::tagPOINT3D* from,
                                            float share) override;
    float GetAngleToPoint(HRenderNode node, const QuorrelGames::tagPOINT3D* point) override;

private:
    // Not owned; only GetAngleToPoint reads it.
    CRenderScene& m_scene;
};
