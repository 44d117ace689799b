#pragma once

#include "foundation/tagPOINT3D.h"

// Debugging aids drawn into a scene (sub-interface 9).
struct IRenderDebug
{
    // Marks a world position of scene with a marker of the given size,
    // shape (0 cross, 1 box, 2 sphere) and colour (red in the low byte, then
    // green, then blue).
    virtual void AddDebugMarker(int scene, const QuorrelGames::tagPOINT3D* position, float size, int shape,
                                unsigned int colour) = 0;
    virtual void ClearDebugMarkers(int scene) = 0;
    virtual int GetDebugMarkerCount(int scene) = 0;
};
