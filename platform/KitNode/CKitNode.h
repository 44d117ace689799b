#pragma once

#include "foundation/CRenderer.h"
#include "foundation/IRenderScene.h"

// The scene node of an outside object (a light, a particle system): made when
// the object is built, in the scene while the object is shown and a free node
// while it is hidden, freed when the object is released.
class CKitNode
{
public:
    CKitNode() : m_hNode(nullptr), m_nScene(0) {}
    ~CKitNode() = default;
    CKitNode(const CKitNode&) = delete;
    CKitNode& operator=(const CKitNode&) = delete;

    // The rendering module's scenes; null when there is no rendering module.
    static IRenderScene* GetScene()
    {
        CRenderer renderer;
        if (!renderer.GetInterface())
            return nullptr;
        return static_cast<IRenderScene*>(renderer.GetSubInterface(RENDER_SCENE));
    }

    bool Create(int scene, const QuorrelGames::tagPOINT3D& position, unsigned int flags, bool shown)
    {
        IRenderScene* renderScene = GetScene();
        if (!renderScene)
            return false;
        m_nScene = scene;
        m_hNode = renderScene->CreateNode(scene, shown, nullptr);
        if (!m_hNode)
            return false;
        if (flags)
            renderScene->SetNodeFlag(m_hNode, flags);
        renderScene->SetNodePosition(m_hNode, &position);
        return true;
    }

    void Destroy()
    {
        if (!m_hNode)
            return;
        if (IRenderScene* renderScene = GetScene())
            renderScene->DestroyNode(m_hNode, false);
        m_hNode = nullptr;
    }

    void Show(bool shown)
    {
        IRenderScene* renderScene = m_hNode ? GetScene() : nullptr;
        if (!renderScene)
            return;
        if (shown)
            renderScene->AttachNode(m_nScene, m_hNode, nullptr);
        else
            renderScene->DetachNode(m_nScene, m_hNode, false, true);
    }

    void SetPosition(const QuorrelGames::tagPOINT3D& position)
    {
        IRenderScene* renderScene = m_hNode ? GetScene() : nullptr;
        if (renderScene)
            renderScene->SetNodePosition(m_hNode, &position);
    }

    HRenderNode Get() const { return m_hNode; }

private:
    HRenderNode m_hNode;
    int m_nScene;
};
