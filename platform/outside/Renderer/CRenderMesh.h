/*
 * Declares the mesh interface implementation. It owns every entity it creates and borrows the
 * scene (for nodes) and the mesh library by reference. Both must outlive it, because the
 * destructor frees nodes through the scene.
 */
#pragma once

#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "foundation/IRenderMesh.h"
#include "platform/outside/Renderer/CMeshLibrary.h"
#include "platform/outside/Renderer/CRenderEntity.h"

class CRenderScene;
class CRenderNode;
class CAnimationState;

// The meshes: each entity is held by a node of the scene interface.
class CRenderMesh : public IRenderMesh
{
public:
    CRenderMesh(CRenderScene& scene, CMeshLibrary& library);
    ~CRenderMesh();
    CRenderMesh(const CRenderMesh&) = delete;
    // Not copyable, because the entities are held by unique_ptr and nodes point at them.
    CRenderMesh& operator=(const CRenderMesh&) = delete;

    CRenderEntity* FindEntity(HRenderEntity entity) const;
    // The handle is the entity's address; FindEntity turns it back only for entities still in
    // m_entities.
    static HRenderEntity Handle(CRenderEntity* entity) { return reinterpret_cast<HRenderEntity>(entity); }
    // Whether state is one of a living mesh's animation states.
    bool IsLiveState(const CAnimationState* state) const;
    // The node that holds the entity; null when it is gone.
    CRenderNode* NodeOf(const CRenderEntity* entity) const;
    // Frees every mesh.
    void Clear();

    HRenderNode CreateMesh(int renderSet, const wchar_t* name, const wchar_t* meshFile, HRenderEntity* entity,
                           bool castShadows, bool inScene, bool fixUnitY) override;
    void DestroyMesh(int renderSet, HRenderNode node, HRenderEntity entity) override;
    void SetQueryFlags(HRenderEntity entity, unsigned int flags) override;
    void SetTexture(HRenderEntity entity, const wchar_t* texture) override;
    void SetScale(HRenderNode node, const QuorrelGames::tagPOINT3D* scale) override;
    void SetPosition(HRenderNode node, const QuorrelGames::tagPOINT3D* position) override;
    void GetPosition(HRenderNode node, QuorrelGames::tagPOINT3D* out) override;
    void SetVisible(int renderSet, HRenderNode node, bool visible, bool detachOnHide, bool cascade) override;
    void SetTrackingNode(HRenderNode node, HRenderNode target) override;
    void GetSize(HRenderEntity entity, QuorrelGames::tagPOINT3D* out) override;
    void SetMaterial(HRenderEntity entity, const wchar_t* material) override;
    void SetRotation(HRenderNode node, const QuorrelGames::tagPOINT3D* angles) override;
    float GetBoundingRadius(HRenderEntity entity) override;
    // p is read as a node handle and q is not used.
    bool AttachByName(const wchar_t* point, HRenderEntity entity, void* p, void* q) override;
    bool Detach(HRenderEntity entity, void* p, void* q) override;
    HRenderEntity GetEntity(HRenderNode node) override;
    bool IsVisible(HRenderEntity entity) override;
    unsigned int GetQueryFlags(HRenderEntity entity) override;
    void GetTexture(HRenderEntity entity, QuorrelGames::qeString& out) override;
    void GetMaterial(HRenderEntity entity, QuorrelGames::qeString& out) override;

private:
    // Frees the entity's node, drops its animation states, then destroys the entity.
    void FreeEntity(CRenderEntity* entity);
    // Sets visibility recursively; only the outermost call may detach or reattach the node it is
    // given.
    void ShowNode(CRenderNode* node, bool visible, bool detachOnHide, bool cascade);
    // The bounds' size with the node's scale.
    glm::vec3 ScaledSize(const CRenderEntity* entity) const;

    CRenderScene& m_scene;
    CMeshLibrary& m_library;
    // Owning map keyed by the raw pointer, which doubles as the handle.
    std::unordered_map<CRenderEntity*, std::unique_ptr<CRenderEntity>> m_entities;
    // The animation states of the live entities, added by CreateMesh and removed by FreeEntity, so
    // IsLiveState can test a pointer without touching it.
    std::unordered_set<const CAnimationState*> m_states;
};
