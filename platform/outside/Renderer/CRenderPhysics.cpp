/*
 * Holds the physics bodies and ties each one to a scene node by the node's id. The map owns each
 * body, keyed by the body's own address, and that address cast to HRenderBody is the handle given
 * out. Find checks a handle against the map, so a handle it does not hold gives null and the call
 * does nothing. Step, SetBodyPosition and TranslateBody all end in Place, so the node follows the
 * body. Rotation acts on the node alone.
 */
#include "platform/outside/Renderer/CRenderPhysics.h"

#include <cmath>

#include "platform/outside/Renderer/CRenderMesh.h"
#include "platform/outside/Renderer/CRenderScene.h"
#include "platform/outside/Renderer/GlmPoints.h"

using GlmPoints::FromGlm;
using GlmPoints::ToGlm;
using QuorrelGames::tagPOINT3D;

namespace
{
bool Finite(const tagPOINT3D& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
}

CRenderPhysics::CRenderPhysics(CRenderScene& scene, CRenderMesh& meshes) : m_scene(scene), m_meshes(meshes) {}

CRenderPhysics::~CRenderPhysics() = default;

CPhysicsBody* CRenderPhysics::Find(HRenderBody body) const
{
    if (!body)
        return nullptr;
    // The cast only forms a key for the lookup; nothing is read through the handle until it is
    // found in the map.
    auto found = m_bodies.find(reinterpret_cast<CPhysicsBody*>(body));
    return found != m_bodies.end() ? found->second.get() : nullptr;
}

void CRenderPhysics::Sync(CPhysicsBody* body)
{
    // When the node is gone, the body keeps the position it last had.
    if (CRenderNode* node = m_scene.FindNodeById(body->GetNode()))
        body->SetPosition(node->GetWorldPosition());
}

void CRenderPhysics::Place(CPhysicsBody* body, const glm::vec3& position)
{
    body->SetPosition(position);
    if (CRenderNode* node = m_scene.FindNodeById(body->GetNode()))
        node->SetWorldPosition(position);
}

void CRenderPhysics::Step(float dt)
{
    for (auto& entry : m_bodies)
    {
        CPhysicsBody* body = entry.second.get();
        // Static bodies are neither read from their nodes nor moved.
        if (body->IsStatic())
            continue;
        // Reading the node first picks up any move made to it through the scene since the last
        // step, so Step does not overwrite that move with the body's stale position.
        Sync(body);
        body->Step(dt);
        Place(body, body->GetPosition());
    }
}

void CRenderPhysics::Clear()
{
    m_bodies.clear();
}

HRenderBody CRenderPhysics::CreateBody(HRenderNode node, HRenderEntity entity, int type, const stPhysicsData* data)
{
    CRenderNode* holder = m_scene.FindNode(node);
    if (!holder || !data)
        return nullptr;
    // How far the body reaches down: its primitive, else its mesh's bounds.
    tagPOINT3D size;
    CRenderEntity* mesh = m_meshes.FindEntity(entity);
    if (mesh)
        m_meshes.GetSize(entity, &size);
    // The half height comes from the sphere's radius, or from half the primitive's y size when
    // that is positive, and otherwise from the mesh bounds. For example, a box with
    // primitiveSize.y of 2 gets 1.
    float halfHeight = size.y * 0.5f;
    if (type == RENDER_BODY_SPHERE && data->radius > 0.0f)
        halfHeight = data->radius;
    else if (type != RENDER_BODY_SPHERE && data->primitiveSize.y > 0.0f)
        halfHeight = data->primitiveSize.y * 0.5f;
    auto body = std::make_unique<CPhysicsBody>(holder->GetId(), type, *data, halfHeight);
    CPhysicsBody* result = body.get();
    // The body starts at its node's world position, not at any position in data.
    result->SetPosition(holder->GetWorldPosition());
    m_bodies.emplace(result, std::move(body));
    return reinterpret_cast<HRenderBody>(result);
}

void CRenderPhysics::DestroyBody(HRenderBody body)
{
    if (CPhysicsBody* target = Find(body))
        m_bodies.erase(target);
}

void CRenderPhysics::SetBodyPosition(HRenderBody body, const tagPOINT3D* position)
{
    CPhysicsBody* target = Find(body);
    if (!target || !position || !Finite(*position))
        return;
    Place(target, ToGlm(*position));
    // Zeroing the velocity keeps a placed body from carrying on with its earlier motion.
    target->SetVelocity(glm::vec3(0.0f));
}

void CRenderPhysics::TranslateBody(HRenderBody body, HRenderNode node, const tagPOINT3D* delta, int space)
{
    CPhysicsBody* target = Find(body);
    if (!target || !delta || !Finite(*delta))
        return;
    // Syncing first makes the move start from where the node is now.
    Sync(target);
    // A null node handle means the body's own node gives the frame. A handle that does not resolve
    // leaves no frame, and the delta is then taken in world axes.
    CRenderNode* frame = node ? m_scene.FindNode(node) : m_scene.FindNodeById(target->GetNode());
    glm::vec3 move = ToGlm(*delta);
    // Local space turns the delta by the frame's world orientation, and parent space by the
    // parent's. World space, or a frame without a parent, uses the delta as given.
    if (frame && space == RENDER_SPACE_LOCAL)
        move = frame->GetWorldOrientation() * move;
    else if (frame && space == RENDER_SPACE_PARENT && frame->GetParent())
        move = frame->GetParent()->GetWorldOrientation() * move;
    Place(target, target->GetPosition() + move);
}

void CRenderPhysics::RotateBody(HRenderBody body, const tagPOINT3D* axis, float angle)
{
    CPhysicsBody* target = Find(body);
    if (!target || !axis || !Finite(*axis) || !std::isfinite(angle))
        return;
    // Only the node turns; the body's own state is left as it is.
    if (CRenderNode* node = m_scene.FindNodeById(target->GetNode()))
        node->RotateAbout(ToGlm(*axis), angle, RENDER_SPACE_WORLD);
}

void CRenderPhysics::ApplyImpulse(HRenderBody body, const tagPOINT3D* impulse, const tagPOINT3D*)
{
    CPhysicsBody* target = Find(body);
    if (target && impulse && Finite(*impulse))
        target->ApplyImpulse(ToGlm(*impulse));
}

void CRenderPhysics::GetBodyVelocity(HRenderBody body, tagPOINT3D* out)
{
    CPhysicsBody* target = Find(body);
    if (target && out)
        *out = FromGlm(target->GetVelocity());
}
