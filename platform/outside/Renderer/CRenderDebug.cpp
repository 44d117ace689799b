/*
 * Adds, clears and counts debug markers in the marker list of the scene picked by index. An
 * unknown index or a null position is ignored, and such a scene counts zero markers. Size, shape
 * and colour are stored as given, without checks.
 */
#include "platform/outside/Renderer/CRenderDebug.h"

#include "platform/outside/Renderer/CRenderScene.h"

CRenderDebug::CRenderDebug(CRenderScene& scene) : m_scene(scene) {}

void CRenderDebug::AddDebugMarker(int sceneIndex, const QuorrelGames::tagPOINT3D* position, float size, int shape,
                                  unsigned int colour)
{
    CScene* scene = m_scene.GetScene(sceneIndex);
    if (scene && position)
        scene->Markers().push_back({*position, size, shape, colour});
}

void CRenderDebug::ClearDebugMarkers(int sceneIndex)
{
    if (CScene* scene = m_scene.GetScene(sceneIndex))
        scene->Markers().clear();
}

int CRenderDebug::GetDebugMarkerCount(int sceneIndex)
{
    CScene* scene = m_scene.GetScene(sceneIndex);
    return scene ? static_cast<int>(scene->Markers().size()) : 0;
}
