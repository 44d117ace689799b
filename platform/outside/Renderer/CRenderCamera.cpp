/*
 * Carries out camera requests on the scenes kept by CRenderScene. The scene index picks the scene,
 * and the camera is a node of that scene, so moving or turning the camera moves or turns that
 * node. When GetScene finds no scene, each call does nothing, and GetCameraNode returns null.
 */
#include "platform/outside/Renderer/CRenderCamera.h"

#include <cmath>

#include "platform/outside/Renderer/CRenderScene.h"
#include "platform/outside/Renderer/GlmPoints.h"

using GlmPoints::ToGlm;
using QuorrelGames::tagPOINT3D;

CRenderCamera::CRenderCamera(CRenderScene& scene) : m_scene(scene) {}

void CRenderCamera::SetCameraPosition(int sceneIndex, const tagPOINT3D* point)
{
    CScene* scene = m_scene.GetScene(sceneIndex);
    if (scene && point && std::isfinite(point->x) && std::isfinite(point->y) && std::isfinite(point->z))
        scene->GetCamera()->SetPosition(ToGlm(*point));
}

void CRenderCamera::LookAt(int sceneIndex, const tagPOINT3D* point)
{
    CScene* scene = m_scene.GetScene(sceneIndex);
    if (!scene || !point)
        return;
    CRenderNode* camera = scene->GetCamera();
    // The direction runs from the camera's world position to the point.
    const glm::vec3 direction = ToGlm(*point) - camera->GetWorldPosition();
    const float length = glm::length(direction);
    // A point at the camera itself, or one giving a non-finite length, leaves the orientation as
    // it was, since no facing follows from it.
    if (length > 1e-6f && std::isfinite(length))
        camera->FaceAlong(direction);
}

void CRenderCamera::SetAutoTrack(int sceneIndex, bool on, HRenderNode target)
{
    CScene* scene = m_scene.GetScene(sceneIndex);
    if (!scene)
        return;
    CRenderNode* node = m_scene.FindNode(target);
    // Turning tracking off, or naming a node FindNode does not know, stores 0 as the target id.
    scene->SetAutoTrackTarget(on && node ? node->GetId() : 0);
}

HRenderNode CRenderCamera::GetCameraNode(int sceneIndex)
{
    CScene* scene = m_scene.GetScene(sceneIndex);
    return scene ? CRenderScene::Handle(scene->GetCamera()) : nullptr;
}
