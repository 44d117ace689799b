#pragma once

#include "foundation/CRenderer.h"
#include "foundation/IRenderScene.h"

// The scene node of an outside object (a light, a particle system): made when
// the object is built, in the scene while the object is shown and a free node
// while it is hidden, freed when the object is released.
class CKitNode
{
public:
    CKitNode() : m_node(nullptr), m_scene(0), m_renderScene(nullptr) {}
    ~CKitNode() = default;
    CKitNode(const CKitNode&) = delete;
    CKitNode& operator=(const CKitNode&) = delete;

    // The rendering module's scenes; null when there is no rendering module.
    static IRenderScene* GetScene()
    {
        CRenderer renderer;
        if (!renderer.GetInterface())
            return nullptr;
        return renderer.GetScene();
    }

    bool Create(int scene, const QuorrelGames::tagPOINT3D& position, unsigned int flags, bool shown)
    {
        IRenderScene* renderScene = GetScene();
        if (!renderScene)
            return false;
        m_scene = scene;
        m_node = renderScene->CreateNode(scene, shown, nullptr);
        if (!m_node)
            return false;
        m_renderScene = renderScene;
        if (flags)
            renderScene->SetNodeFlag(m_node, flags);
        renderScene->SetNodePosition(m_node, &position);
        return true;
    }

    void Destroy()
    {
        if (!m_node)
            return;
        m_renderScene->DestroyNode(m_node, false);
        m_node = nullptr;
        m_renderScene = nullptr;
    }

    void Show(bool shown)
    {
        if (!m_node)
            return;
        if (shown)
            m_renderScene->AttachNode(m_scene, m_node, nullptr);
        else
            m_renderScene->DetachNode(m_scene, m_node, false, true);
    }

    void SetPosition(const QuorrelGames::tagPOINT3D& position)
    {
        if (m_node)
            m_renderScene->SetNodePosition(m_node, &position);
    }

    HRenderNode Get() const { return m_node; }

private:
    HRenderNode m_node;
    int m_scene;
    // The scenes that made the node, kept while it lives: a frame that moves
    // or shows it looks nothing up.
    IRenderScene* m_renderScene;
};
