#include "platform/outside/Renderer/CScene.h"

CScene::CScene(int index, std::unique_ptr<CRenderNode> root)
    : m_index(index), m_root(std::move(root)), m_camera(nullptr), m_autoTrackTarget(0)
{
}
