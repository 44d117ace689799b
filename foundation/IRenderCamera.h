#pragma once

#include "foundation/IRenderScene.h"
#include "platform/base/Utils/tagPOINT3D.h"

// The cameras (RENDER_CAMERA): one per scene, held in a node of the scene
// (under its root), looking along the node's -z with +y up.
struct IRenderCamera
{
    // Puts the camera's node at position (relative to its parent).
    virtual void SetCameraPosition(int scene, const QuorrelGames::tagPOINT3D* point) = 0;
    // Turns the camera to face the world point, keeping +y up.
    virtual void LookAt(int scene, const QuorrelGames::tagPOINT3D* point) = 0;
    // While on, the camera is turned to face target at the end of every
    // frame (and before picking).
    virtual void SetAutoTrack(int scene, bool on, HRenderNode target) = 0;
    // The camera's node; null for an unknown scene.
    virtual HRenderNode GetCameraNode(int scene) = 0;
};
