/*
 * Builds a scene around the root it is given, and turns a viewport's window fractions into a pixel
 * rectangle.
 */
#include "platform/outside/Renderer/CScene.h"

#include <cmath>

CScene::CScene(int index, std::unique_ptr<CRenderNode> root)
    : m_index(index), m_root(std::move(root)), m_camera(nullptr), m_autoTrackTarget(0)
{
}

CScene::stPixelRect CScene::stViewport::InPixels(int windowWidth, int windowHeight) const
{
    stPixelRect rect;
    rect.left = static_cast<int>(std::lround(x * windowWidth));
    rect.top = static_cast<int>(std::lround(y * windowHeight));
    rect.width = static_cast<int>(std::lround(width * windowWidth));
    rect.height = static_cast<int>(std::lround(height * windowHeight));
    // A set ratio wins; otherwise 0.5 by 0.5 of an 800 by 600 window gives 400 by 300, aspect
    // 1.333, and an empty rectangle gets 1 rather than dividing by zero.
    rect.aspect = aspectRatio > 0.0f ? aspectRatio
                  : rect.IsEmpty()   ? 1.0f
                                     : static_cast<float>(rect.width) / static_cast<float>(rect.height);
    return rect;
}
