/*
 * Forwards mesh operations (animation, placement, physics, material) to the object's model
 * interface. Each forwarder calls it without a check, so it needs an object the manager created.
 * Points and angles go as tagPOINT3D pointers.
 */
#pragma once

#include "foundation/CGameObject.h"
#include "foundation/IModelKit.h"

// A mesh object.
class CModelKit : public CTypedGameObject<IModelKit, OBJECT_MODELKIT>
{
public:
    // The node type is the one CGlideTrack::AttachNode and CopyPose take.
    HRenderNode GetNode() { return m_typed->GetNode(); }
    void SetAnimationSink(IAnimatedMeshSink* sink) { m_typed->SetAnimationSink(sink); }
    // The module's own result is passed straight back.
    bool PlayAnimationIndex(int index) { return m_typed->PlayAnimationIndex(index); }
    void StopAnimation() { m_typed->StopAnimation(); }
    void EnableAnimation(int index) { m_typed->EnableAnimation(index); }
    void SetDirection(const QuorrelGames::tagPOINT3D* angles) { m_typed->SetDirection(angles); }
    void Translate(const QuorrelGames::tagPOINT3D* delta) { m_typed->Translate(delta); }
    void Rotate(const QuorrelGames::tagPOINT3D* angles) { m_typed->Rotate(angles); }
    void CopyPose(HRenderNode source, bool a, bool b) { m_typed->CopyPose(source, a, b); }
    void CreatePhysicsBody(int physicsType) { m_typed->CreatePhysicsBody(physicsType); }
    // Both the impulse and the point it acts at go as pointers.
    void ApplyImpulse(const QuorrelGames::tagPOINT3D* impulse, const QuorrelGames::tagPOINT3D* position)
    {
        m_typed->ApplyImpulse(impulse, position);
    }
    void GetExtent(QuorrelGames::tagPOINT3D* out) { m_typed->GetExtent(out); }
    void SetMaterial(const wchar_t* name) { m_typed->SetMaterial(name); }
    // Pairs with PlayAnimationIndex and EnableAnimation, which take an index.
    int GetAnimationCount() { return m_typed->GetAnimationCount(); }
};
