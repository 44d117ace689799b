#pragma once

#include <functional>
#include <map>
#include <memory>
#include <unordered_map>

#include "foundation/IRenderScene.h"
#include "platform/base/Windows/Windows.h"
#include "platform/outside/Renderer/CRenderNode.h"
#include "platform/outside/Renderer/CScene.h"

struct IRenderer;
class CRenderEntity;

// The scenes and their nodes, the viewports, picking and quitting. The other
// sub-interfaces reach nodes and scenes through it.
class CRenderScene : public IRenderScene
{
public:
    // Scenes 0 to SCENE_COUNT - 1 exist, each made when first used.
    static constexpr int SCENE_COUNT = 16;
    // The camera's vertical field of view, degrees.
    static constexpr float FIELD_OF_VIEW = 45.0f;

    CRenderScene();
    ~CRenderScene();
    CRenderScene(const CRenderScene&) = delete;
    CRenderScene& operator=(const CRenderScene&) = delete;

    // The window the viewports cover and the cursor is read from; renderer
    // ends the loop on a quit request.
    void SetWindow(HWND window);
    void SetRenderer(IRenderer* renderer) { m_renderer = renderer; }
    // The window's client size in pixels (800 by 600 without a window).
    void GetWindowSize(int& width, int& height) const;

    // Internal access for the other sub-interfaces.
    CScene* GetScene(int index);
    CRenderNode* FindNode(HRenderNode node) const;
    CRenderNode* FindNodeById(unsigned long long id) const;
    static HRenderNode Handle(CRenderNode* node) { return reinterpret_cast<HRenderNode>(node); }
    CRenderNode* MakeNode(int scene, bool inScene, CRenderNode* parent);
    // Frees a node; its children go to the scene's root or become free,
    // keeping their place in the world.
    void FreeNode(CRenderNode* node, bool toSceneRoot);
    bool IsCamera(const CRenderNode* node);
    bool IsInScene(CRenderNode* node);
    void MoveUnder(CRenderNode* node, CRenderNode* parent, bool keepWorldTransform);
    // Makes node turn to face goal at each frame; a null goal, or the node
    // itself, stops it.
    void SetTracking(CRenderNode* node, CRenderNode* goal);
    // Turns the tracking cameras and nodes to their targets.
    void ApplyTracking();
    // The nearest mesh hit along a ray (see PickUnderCursor).
    unsigned int CastRay(int scene, const glm::vec3& origin, const glm::vec3& direction, const CRenderEntity* ignore,
                         unsigned int mask, CRenderNode** hitNode, float* distance);
    // The ray from the scene's camera through the client pixel (x, y);
    // false when the scene's viewport is missing, hidden or not under it.
    bool RayThroughPixel(int scene, float x, float y, glm::vec3& origin, glm::vec3& direction);
    // The client pixel under which the oldest visible mesh of the scene whose
    // name begins with prefix is the nearest pickable mesh, aimed at the
    // middle of its bounds, at a pixel that open (when given) lets through;
    // false when no such mesh is in front at such a pixel.
    bool FindObjectPixel(int scene, const wchar_t* prefix, int& x, int& y,
                         const std::function<bool(int x, int y)>& open = nullptr);
    // Frees every node and scene.
    void Clear();
    // For drawing: the scenes made so far by index, and every node.
    const std::map<int, std::unique_ptr<CScene>>& GetScenes() const { return m_scenes; }
    template <class VISIT>
    void ForEachNode(VISIT visit) const
    {
        for (const auto& entry : m_nodes)
            visit(entry.second.get());
    }

    // IRenderScene
    HRenderNode CreateNode(int scene, bool inScene, HRenderNode parent) override;
    void DestroyNode(HRenderNode node, bool toSceneRoot) override;
    void AttachNode(int scene, HRenderNode child, HRenderNode parent) override;
    void DetachNode(int scene, HRenderNode node, bool toSceneRoot, bool keepWorldTransform) override;
    void SetNodePosition(HRenderNode node, const QuorrelGames::tagPOINT3D* position) override;
    void GetNodePosition(HRenderNode node, QuorrelGames::tagPOINT3D* out, int space) override;
    void TranslateNode(HRenderNode node, const QuorrelGames::tagPOINT3D* delta, int space) override;
    void RotateNode(HRenderNode node, float angle, int axis, int space) override;
    void CopyNodePose(HRenderNode node, HRenderNode source, bool position, bool orientation) override;
    void SetNodeFlag(HRenderNode node, unsigned int flags) override;
    bool CreateViewport(const QuorrelGames::tagPOINT2D* position, const QuorrelGames::tagPOINT2D* size, int scene,
                        int zOrder, float aspectRatio) override;
    void HideViewport(int scene) override;
    void DestroyViewport(int scene) override;
    void GetViewportSize(int scene, int* width, int* height) override;
    void SetSkyBox(int scene, const wchar_t* image, bool enabled, float distance) override;
    void SetFog(int scene, int mode, const unsigned char colour[4], float density, float nearDistance,
                float farDistance) override;
    void SetAmbientLight(int scene, const unsigned char colour[4]) override;
    void SetShadowColour(int scene, const unsigned char colour[4]) override;
    void SetViewportColour(int scene, const unsigned char colour[4]) override;
    unsigned int PickUnderCursor(int scene, HRenderNode* node, QuorrelGames::qeString* name,
                                 unsigned int mask) override;
    unsigned int RayQuery(int scene, const QuorrelGames::tagPOINT3D* origin, const QuorrelGames::tagPOINT3D* direction,
                          HRenderEntity ignore, unsigned int mask, HRenderNode* node, float* distance) override;
    void RequestQuit() override;
    void GetNodeOrientation(HRenderNode node, float out[4], int space) override;
    HRenderNode GetNodeParent(HRenderNode node) override;
    bool IsNodeInScene(HRenderNode node) override;
    unsigned int GetNodeFlags(HRenderNode node) override;
    bool IsViewportVisible(int scene) override;

private:
    void FaceTowards(CRenderNode* node, const glm::vec3& point);

    HWND m_window;
    IRenderer* m_renderer;
    unsigned long long m_nextId;
    std::map<int, std::unique_ptr<CScene>> m_scenes;
    std::unordered_map<CRenderNode*, std::unique_ptr<CRenderNode>> m_nodes;
    std::unordered_map<unsigned long long, CRenderNode*> m_byId;
    // The few nodes that track a target, by id, so a frame turns them
    // without a walk over every node.
    std::map<unsigned long long, CRenderNode*> m_trackers;
};
