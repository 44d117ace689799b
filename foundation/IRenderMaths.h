#pragma once

#include "foundation/IRenderScene.h"
#include "platform/base/Utils/tagPOINT3D.h"

// The rendering module's vector helpers (RENDER_MATHS).
struct IRenderMaths
{
    // point moved by offset taken mode times: mode 1 adds the offset, -1
    // takes it away, 0 leaves the point.
    virtual QuorrelGames::tagPOINT3D OffsetPoint(const QuorrelGames::tagPOINT3D* point,
                                                 const QuorrelGames::tagPOINT3D* offset, int mode) = 0;
    // The move that brings from that share of the way towards goal; the share
    // is kept within 0 to 1, so a share of 1 or more reaches the goal.
    virtual QuorrelGames::tagPOINT3D GetStepTowards(const QuorrelGames::tagPOINT3D* goal,
                                                    const QuorrelGames::tagPOINT3D* from, float share) = 0;
    // The signed turn in degrees about the vertical (+y) that would make the
    // node face point: its forward is its own -z; positive turns to the left,
    // as RotateNode turns about +y. 0 for a null node or a point straight
    // above or below it.
    virtual float GetAngleToPoint(HRenderNode node, const QuorrelGames::tagPOINT3D* point) = 0;
};
