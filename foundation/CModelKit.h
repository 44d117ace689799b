#pragma once

#include "foundation/CGameObject.h"
#include "Objects/ModelKit/IModelKit.h"

// A mesh object.
class CModelKit : public CTypedGameObject<IModelKit, OBJECT_MODELKIT>
{
public:
    HRenderNode GetNode() { return m_pTyped->GetNode(); }
    void SetAnimationSink(IAnimatedMeshSink* sink) { m_pTyped->SetAnimationSink(sink); }
    bool PlayAnimationIndex(int index) { return m_pTyped->PlayAnimationIndex(index); }
    void StopAnimation() { m_pTyped->StopAnimation(); }
    void EnableAnimation(int index) { m_pTyped->EnableAnimation(index); }
    void SetDirection(const QuorrelGames::tagPOINT3D* angles) { m_pTyped->SetDirection(angles); }
    void Translate(const QuorrelGames::tagPOINT3D* delta) { m_pTyped->Translate(delta); }
    void Rotate(const QuorrelGames::tagPOINT3D* angles) { m_pTyped->Rotate(angles); }
    void CopyPose(HRenderNode source, bool a, bool b) { m_pTyped->CopyPose(source, a, b); }
    void CreatePhysicsBody(int physicsType) { m_pTyped->CreatePhysicsBody(physicsType); }
    void ApplyImpulse(const QuorrelGames::tagPOINT3D* impulse, const QuorrelGames::tagPOINT3D* position)
    {
        m_pTyped->ApplyImpulse(impulse, position);
    }
    void GetExtent(QuorrelGames::tagPOINT3D* out) { m_pTyped->GetExtent(out); }
    void SetMaterial(const wchar_t* name) { m_pTyped->SetMaterial(name); }
    int GetAnimationCount() { return m_pTyped->GetAnimationCount(); }
};
