#pragma once

#include "foundation/IRenderCamera.h"

class CRenderScene;

// The scenes' cameras, each held in a node of its scene.
class CRenderCamera : public IRenderCamera
{
public:
    explicit CRenderCamera(CRenderScene& scene);

    void SetCameraPosition(int scene, const QuorrelGames::tagPOINT3D* point) override;
    void LookAt(int scene, const QuorrelGames::tagPOINT3D* point) override;
    void SetAutoTrack(int scene, bool on, HRenderNode target) override;
    HRenderNode GetCameraNode(int scene) override;

private:
    CRenderScene& m_scene;
};
