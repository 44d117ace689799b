#pragma once

#include <memory>
#include <unordered_map>

#include "foundation/IRenderPhysics.h"
#include "platform/outside/Renderer/CPhysicsBody.h"

class CRenderScene;
class CRenderMesh;

// The physics bodies, each moving its node.
class CRenderPhysics : public IRenderPhysics
{
public:
    CRenderPhysics(CRenderScene& scene, CRenderMesh& meshes);
    ~CRenderPhysics();
    CRenderPhysics(const CRenderPhysics&) = delete;
    CRenderPhysics& operator=(const CRenderPhysics&) = delete;

    // Moves every body by dt seconds, and their nodes with them.
    void Step(float dt);
    void Clear();

    HRenderBody CreateBody(HRenderNode node, HRenderEntity entity, int type, const stPhysicsData* data) override;
    void DestroyBody(HRenderBody body) override;
    void SetBodyPosition(HRenderBody body, const QuorrelGames::tagPOINT3D* position) override;
    void TranslateBody(HRenderBody body, HRenderNode node, const QuorrelGames::tagPOINT3D* delta, int space) override;
    void RotateBody(HRenderBody body, const QuorrelGames::tagPOINT3D* axis, float angle) override;
    void ApplyImpulse(HRenderBody body, const QuorrelGames::tagPOINT3D* impulse,
                      const QuorrelGames::tagPOINT3D* position) override;
    void GetBodyVelocity(HRenderBody body, QuorrelGames::tagPOINT3D* out) override;

private:
    CPhysicsBody* Find(HRenderBody body) const;
    // Takes the body's position from its node, when the node is there.
    void Sync(CPhysicsBody* body);
    // Puts the body and its node at position.
    void Place(CPhysicsBody* body, const glm::vec3& position);

    CRenderScene& m_scene;
    CRenderMesh& m_meshes;
    std::unordered_map<CPhysicsBody*, std::unique_ptr<CPhysicsBody>> m_bodies;
};
