/*
 * Declares the debug-marker interface over the scene store, whose scenes keep the markers. It
 * holds only a reference, so the store must outlive it.
 */
#pragma once

#include "foundation/IRenderDebug.h"

class CRenderScene;

// Debug markers, kept by their scenes.
class CRenderDebug : public IRenderDebug
{
public:
    explicit CRenderDebug(CRenderScene& scene);

    void AddDebugMarker(int scene, const QuorrelGames::tagPOINT3D* position, float size, int shape,
                        unsigned int colour) override;
    void ClearDebugMarkers(int scene) override;
    int GetDebugMarkerCount(int scene) override;

private:
    CRenderScene& m_scene;
};
