#pragma once

#include "platform/base/Utils/tagPOINT3D.h"

// Shapes of debug markers.
enum
{
    RENDER_MARKER_CROSS = 0,
    RENDER_MARKER_BOX = 1,
    RENDER_MARKER_SPHERE = 2,
};

// Debugging aids drawn into a scene (RENDER_DEBUG).
struct IRenderDebug
{
    // Marks a world position of scene with a marker of the given size, shape
    // (RENDER_MARKER_*) and colour (red in the low byte, then green, then
    // blue).
    virtual void AddDebugMarker(int scene, const QuorrelGames::tagPOINT3D* position, float size, int shape,
                                unsigned int colour) = 0;
    virtual void ClearDebugMarkers(int scene) = 0;
    virtual int GetDebugMarkerCount(int scene) = 0;
};
