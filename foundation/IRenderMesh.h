#pragma once

#include "foundation/IRenderScene.h"
#include "platform/base/Utils/tagPOINT3D.h"

// The meshes (RENDER_MESH): a mesh entity with its bounds, query flags,
// look and animations, shown through a scene node made with it. A mesh's
// description comes from its mesh file (see the renderer's mesh library); a
// mesh without a file is a unit cube without animations.
struct IRenderMesh
{
    // Makes a mesh from meshFile in scene renderSet, named name (many meshes
    // may share a name), and a node to hold it: under the scene's root when
    // inScene, otherwise free. The entity goes to *entity (may be null).
    // fixUnitY scales the bounds evenly so that the mesh is one unit high.
    // Answers the node; null for an unknown scene or an empty mesh file.
    virtual HRenderNode CreateMesh(int renderSet, const wchar_t* name, const wchar_t* meshFile,
                                   HRenderEntity* entity, bool castShadows, bool inScene, bool fixUnitY) = 0;
    // Frees the entity and its node, also while the node hangs under another
    // or holds children (they go to the scene's root, keeping where they are).
    virtual void DestroyMesh(int renderSet, HRenderNode node, HRenderEntity entity) = 0;
    // The picking flags of the mesh (PickUnderCursor, RayQuery).
    virtual void SetQueryFlags(HRenderEntity entity, unsigned int flags) = 0;
    virtual void SetTexture(HRenderEntity entity, const wchar_t* texture) = 0;
    virtual void SetScale(HRenderNode node, const QuorrelGames::tagPOINT3D* scale) = 0;
    // The node's position relative to its parent.
    virtual void SetPosition(HRenderNode node, const QuorrelGames::tagPOINT3D* position) = 0;
    // The node's world position, wherever node or body moves put it.
    virtual void GetPosition(HRenderNode node, QuorrelGames::tagPOINT3D* out) = 0;
    // Shows or hides the mesh held by node (with cascade, the meshes of its
    // children too). detachOnHide takes a hidden node out of the scene and
    // puts it back under its parent when shown.
    virtual void SetVisible(int renderSet, HRenderNode node, bool visible, bool detachOnHide, bool cascade) = 0;
    // Keeps node turned to face target at the end of every frame; null stops.
    virtual void SetTrackingNode(HRenderNode node, HRenderNode target) = 0;
    // The size of the mesh's bounds, with its node's scale.
    virtual void GetSize(HRenderEntity entity, QuorrelGames::tagPOINT3D* out) = 0;
    virtual void SetMaterial(HRenderEntity entity, const wchar_t* material) = 0;
    // Sets the node's orientation to the angles (degrees): turned about x,
    // then its own y, then its own z.
    virtual void SetRotation(HRenderNode node, const QuorrelGames::tagPOINT3D* angles) = 0;
    // The radius of a sphere round the mesh's bounds, with its node's scale.
    virtual float GetBoundingRadius(HRenderEntity entity) = 0;
    // Hangs the node p (an HRenderNode) at the point of the mesh named point;
    // q is unused. The mesh's bounds have no named points of their own: any
    // name is a point at the mesh's centre. False when not attached.
    virtual bool AttachByName(const wchar_t* point, HRenderEntity entity, void* p, void* q) = 0;
    // Takes the node p from the mesh's node again; false when it did not hang there.
    virtual bool Detach(HRenderEntity entity, void* p, void* q) = 0;

    // Reading a mesh back (for tests and tools).
    virtual HRenderEntity GetEntity(HRenderNode node) = 0;
    virtual bool IsVisible(HRenderEntity entity) = 0;
    virtual unsigned int GetQueryFlags(HRenderEntity entity) = 0;
    virtual void GetTexture(HRenderEntity entity, QuorrelGames::qeString& out) = 0;
    virtual void GetMaterial(HRenderEntity entity, QuorrelGames::qeString& out) = 0;
};
