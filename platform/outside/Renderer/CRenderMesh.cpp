/*
 * Manages mesh entities and the scene nodes that hold them, passing node transforms and visibility
 * on to the scene. CreateMesh makes an entity owned by m_entities and a node from the scene, links
 * the two, and registers the entity's animation states in m_states; FreeEntity undoes all three.
 * Handles are raw pointers cast to opaque types, and each public call looks them up first, so a
 * handle not in the maps is ignored rather than dereferenced. Non-finite points are refused before
 * they reach a node.
 */
#include "platform/outside/Renderer/CRenderMesh.h"

#include <cmath>

#include "platform/outside/Renderer/CRenderScene.h"
#include "platform/outside/Renderer/GlmPoints.h"

using GlmPoints::FromGlm;
using GlmPoints::ToGlm;
using QuorrelGames::qeString;
using QuorrelGames::tagPOINT3D;

namespace
{
bool Finite(const tagPOINT3D& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
}

CRenderMesh::CRenderMesh(CRenderScene& scene, CMeshLibrary& library) : m_scene(scene), m_library(library) {}

CRenderMesh::~CRenderMesh()
{
    // Clear frees nodes through m_scene, so the scene must still exist when a CRenderMesh is
    // destroyed.
    Clear();
}

CRenderEntity* CRenderMesh::FindEntity(HRenderEntity entity) const
{
    // The handle is the owned pointer itself and is used only as a map key, so an unknown value
    // yields null without being dereferenced.
    if (!entity)
        return nullptr;
    auto found = m_entities.find(reinterpret_cast<CRenderEntity*>(entity));
    return found != m_entities.end() ? found->second.get() : nullptr;
}

bool CRenderMesh::IsLiveState(const CAnimationState* state) const
{
    return state && m_states.count(state) != 0;
}

CRenderNode* CRenderMesh::NodeOf(const CRenderEntity* entity) const
{
    // The entity keeps its node's id rather than a pointer, so a node freed elsewhere gives null
    // here instead of a dangling pointer.
    return entity ? m_scene.FindNodeById(entity->GetNode()) : nullptr;
}

void CRenderMesh::Clear()
{
    // FreeEntity erases from m_entities, so the loop restarts from begin each time instead of
    // iterating.
    while (!m_entities.empty())
        FreeEntity(m_entities.begin()->first);
}

void CRenderMesh::FreeEntity(CRenderEntity* entity)
{
    if (CRenderNode* node = NodeOf(entity))
    {
        // The node's link to the entity is cut before the node is freed, so the node never points
        // at the entity about to be destroyed.
        node->SetEntity(nullptr);
        m_scene.FreeNode(node, true);
    }
    // The states leave m_states before the entity is erased, so IsLiveState stops reporting them.
    for (const auto& state : entity->GetAnimations())
        m_states.erase(state.get());
    // Erasing destroys the entity through its unique_ptr; the entity pointer dangles after this
    // line.
    m_entities.erase(entity);
}

glm::vec3 CRenderMesh::ScaledSize(const CRenderEntity* entity) const
{
    const CRenderNode* node = NodeOf(entity);
    // The absolute value keeps a mirrored scale from giving a negative size. For example, size
    // (2,1,1) under world scale (-3,1,2) gives (6,1,2). Without a node, the unscaled size is
    // returned.
    return node ? glm::abs(entity->GetSize() * node->GetWorldScale()) : entity->GetSize();
}

HRenderNode CRenderMesh::CreateMesh(int renderSet, const wchar_t* name, const wchar_t* meshFile, HRenderEntity* entity,
                                    bool castShadows, bool inScene, bool fixUnitY)
{
    // The out handle is nulled first, so each failure below leaves it null.
    if (entity)
        *entity = nullptr;
    // Nothing is made without a non-empty mesh file name and an existing render set.
    if (!meshFile || !*meshFile || !m_scene.GetScene(renderSet))
        return nullptr;
    auto made = std::make_unique<CRenderEntity>(name, meshFile, m_library.Find(meshFile), fixUnitY, castShadows);
    CRenderEntity* result = made.get();
    CRenderNode* node = m_scene.MakeNode(renderSet, inScene, nullptr);
    node->SetEntity(result);
    // The link runs both ways: the node holds the entity pointer, while the entity holds only the
    // node id (see NodeOf).
    result->SetNode(node->GetId());
    for (const auto& state : result->GetAnimations())
        m_states.insert(state.get());
    // The map is keyed by the entity's own address, which is also the handle given back.
    m_entities.emplace(result, std::move(made));
    if (entity)
        *entity = Handle(result);
    return CRenderScene::Handle(node);
}

void CRenderMesh::DestroyMesh(int, HRenderNode node, HRenderEntity entity)
{
    // The entity handle takes priority; when it is unknown, the entity held by the node is used
    // instead. For example, a stale entity handle plus a valid mesh node still frees that mesh.
    CRenderEntity* target = FindEntity(entity);
    CRenderNode* holder = m_scene.FindNode(node);
    if (!target && holder)
        target = holder->GetEntity();
    if (target)
    {
        FreeEntity(target);
        return;
    }
    // A plain node passed as a mesh's node goes as well.
    if (holder && !m_scene.IsCamera(holder))
        m_scene.FreeNode(holder, true);
}

void CRenderMesh::SetQueryFlags(HRenderEntity entity, unsigned int flags)
{
    if (CRenderEntity* target = FindEntity(entity))
        target->SetQueryFlags(flags);
}

void CRenderMesh::SetTexture(HRenderEntity entity, const wchar_t* texture)
{
    if (CRenderEntity* target = FindEntity(entity))
        target->SetTexture(texture);
}

void CRenderMesh::SetScale(HRenderNode node, const tagPOINT3D* scale)
{
    CRenderNode* target = m_scene.FindNode(node);
    // Non-finite scales are dropped, because a NaN here would carry into the world scale of every
    // descendant.
    if (target && scale && Finite(*scale))
        target->SetScale(ToGlm(*scale));
}

void CRenderMesh::SetPosition(HRenderNode node, const tagPOINT3D* position)
{
    CRenderNode* target = m_scene.FindNode(node);
    if (target && position && Finite(*position))
        target->SetPosition(ToGlm(*position));
}

void CRenderMesh::GetPosition(HRenderNode node, tagPOINT3D* out)
{
    CRenderNode* target = m_scene.FindNode(node);
    // Reports the world position, with every parent's transform applied.
    if (target && out)
        *out = FromGlm(target->GetWorldPosition());
}

void CRenderMesh::ShowNode(CRenderNode* node, bool visible, bool detachOnHide, bool cascade)
{
    // Entity visibility is set on this node and, with cascade, on each descendant. Children are
    // always called with detachOnHide false, so only the top node can be unhooked, and its branch
    // goes with it.
    if (CRenderEntity* entity = node->GetEntity())
        entity->SetVisible(visible);
    if (cascade)
        for (CRenderNode* child : std::vector<CRenderNode*>(node->GetChildren()))
            ShowNode(child, visible, false, true);
    // Hiding with detachOnHide unhooks the node and records its parent's id, using 0 for a root
    // parent, so a later show can put it back. A node already detached this way is left alone.
    if (!visible && detachOnHide && !node->IsDetachedByHiding() && node->GetParent())
    {
        CRenderNode* parent = node->GetParent();
        const unsigned long long parentId = parent->IsRoot() ? 0 : parent->GetId();
        node->SetParent(nullptr);
        node->SetDetachedByHiding(true, parentId);
    }
    else if (visible && node->IsDetachedByHiding())
    {
        // Back where it hung, or under the root when that node is gone.
        CRenderNode* parent = node->GetHiddenParent() ? m_scene.FindNodeById(node->GetHiddenParent()) : nullptr;
        // If this node holds the old parent, rehanging under it would make a loop. The scene root
        // is used instead, as it also is when the id was 0 or that node is gone.
        if (!parent || node->Holds(parent))
            parent = m_scene.GetScene(node->GetScene())->GetRoot();
        node->SetParent(parent);
        node->SetDetachedByHiding(false, 0);
    }
}

void CRenderMesh::SetVisible(int, HRenderNode node, bool visible, bool detachOnHide, bool cascade)
{
    if (CRenderNode* target = m_scene.FindNode(node))
        ShowNode(target, visible, detachOnHide, cascade);
}

void CRenderMesh::SetTrackingNode(HRenderNode node, HRenderNode target)
{
    // Unknown handles are passed on to the scene as null.
    m_scene.SetTracking(m_scene.FindNode(node), m_scene.FindNode(target));
}

void CRenderMesh::GetSize(HRenderEntity entity, tagPOINT3D* out)
{
    CRenderEntity* target = FindEntity(entity);
    if (target && out)
        *out = FromGlm(ScaledSize(target));
}

void CRenderMesh::SetMaterial(HRenderEntity entity, const wchar_t* material)
{
    if (CRenderEntity* target = FindEntity(entity))
        target->SetMaterial(material);
}

void CRenderMesh::SetRotation(HRenderNode node, const tagPOINT3D* angles)
{
    CRenderNode* target = m_scene.FindNode(node);
    if (!target || !angles || !Finite(*angles))
        return;
    // Degrees about x, then about the turned y, then the turned z.
    target->SetOrientation(glm::angleAxis(glm::radians(angles->x), glm::vec3(1, 0, 0)) *
                           glm::angleAxis(glm::radians(angles->y), glm::vec3(0, 1, 0)) *
                           glm::angleAxis(glm::radians(angles->z), glm::vec3(0, 0, 1)));
}

float CRenderMesh::GetBoundingRadius(HRenderEntity entity)
{
    CRenderEntity* target = FindEntity(entity);
    if (!target)
        return 0.0f;
    const CRenderNode* node = NodeOf(target);
    const glm::vec3 scale = node ? glm::abs(node->GetWorldScale()) : glm::vec3(1.0f);
    // Round the origin: the farthest corner of the bounds.
    const glm::vec3 centre = glm::abs(target->GetCentre() * scale);
    // The radius is measured from the entity's origin, not from the bounds' centre. For example,
    // centre (1,0,0), size (2,2,2) and scale 1 give |(1,0,0)+(1,1,1)| = |(2,1,1)|, about 2.45.
    return glm::length(centre + ScaledSize(target) * 0.5f);
}

bool CRenderMesh::AttachByName(const wchar_t* point, HRenderEntity entity, void* p, void*)
{
    CRenderEntity* target = FindEntity(entity);
    CRenderNode* holder = NodeOf(target);
    CRenderNode* child = m_scene.FindNode(static_cast<HRenderNode>(p));
    // Refuses an empty point name, a mesh without a node, or an unknown child. It also refuses a
    // child that is the holder or one of its ancestors, since that would make a cycle.
    if (!point || !*point || !holder || !child || child->Holds(holder))
        return false;
    m_scene.MoveUnder(child, holder, false);
    // Beyond being non-empty, the point name does not affect the result: the child is always
    // placed at the entity's bounds centre.
    child->SetPosition(target->GetCentre());
    return true;
}

bool CRenderMesh::Detach(HRenderEntity entity, void* p, void*)
{
    CRenderNode* holder = NodeOf(FindEntity(entity));
    CRenderNode* child = m_scene.FindNode(static_cast<HRenderNode>(p));
    // Only a direct child of the mesh's node can be detached; it goes to the root of its own
    // scene.
    if (!holder || !child || child->GetParent() != holder)
        return false;
    m_scene.MoveUnder(child, m_scene.GetScene(child->GetScene())->GetRoot(), true);
    return true;
}

HRenderEntity CRenderMesh::GetEntity(HRenderNode node)
{
    CRenderNode* target = m_scene.FindNode(node);
    // A node without an entity yields a null handle.
    return target ? Handle(target->GetEntity()) : nullptr;
}

bool CRenderMesh::IsVisible(HRenderEntity entity)
{
    CRenderEntity* target = FindEntity(entity);
    // Unknown handles read as hidden, with 0 query flags and empty texture and material strings,
    // in the getters below.
    return target && target->IsVisible();
}

unsigned int CRenderMesh::GetQueryFlags(HRenderEntity entity)
{
    CRenderEntity* target = FindEntity(entity);
    return target ? target->GetQueryFlags() : 0;
}

void CRenderMesh::GetTexture(HRenderEntity entity, qeString& out)
{
    CRenderEntity* target = FindEntity(entity);
    out = target ? target->GetTexture() : qeString();
}

void CRenderMesh::GetMaterial(HRenderEntity entity, qeString& out)
{
    CRenderEntity* target = FindEntity(entity);
    out = target ? target->GetMaterial() : qeString();
}
