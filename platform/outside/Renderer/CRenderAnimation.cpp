/*
 * Forwards the animation interface's calls to the animation states that entities in CRenderMesh
 * own. A handle is a state's address cast to the opaque type. Each call first asks the mesh store
 * whether that address is still a live state. A handle whose mesh is gone is therefore ignored by
 * the setters, and the getters read it as 0 or false.
 */
#include "platform/outside/Renderer/CRenderAnimation.h"

#include <cmath>

#include "platform/outside/Renderer/CAnimationState.h"
#include "platform/outside/Renderer/CRenderMesh.h"

CRenderAnimation::CRenderAnimation(CRenderMesh& meshes) : m_meshes(meshes) {}

CAnimationState* CRenderAnimation::Find(HRenderAnimState state) const
{
    CAnimationState* candidate = reinterpret_cast<CAnimationState*>(state);
    // The cast alone proves nothing. The pointer is used only after IsLiveState accepts it, and it
    // is never dereferenced before that.
    return m_meshes.IsLiveState(candidate) ? candidate : nullptr;
}

HRenderAnimState CRenderAnimation::GetAnimationState(HRenderEntity entity, const wchar_t* name)
{
    CRenderEntity* target = m_meshes.FindEntity(entity);
    // An unknown entity and an animation name the mesh lacks both give a null handle.
    return target ? reinterpret_cast<HRenderAnimState>(target->FindAnimation(name)) : nullptr;
}

void CRenderAnimation::SetAnimationEnabled(HRenderAnimState state, bool enabled)
{
    if (CAnimationState* target = Find(state))
        target->SetEnabled(enabled);
}

void CRenderAnimation::SetAnimationWeight(HRenderAnimState state, float weight)
{
    CAnimationState* target = Find(state);
    // A NaN or infinite weight is dropped, and the previous weight stays.
    if (target && std::isfinite(weight))
        target->SetWeight(weight);
}

void CRenderAnimation::ResetAnimation(HRenderAnimState state)
{
    if (CAnimationState* target = Find(state))
        target->Reset();
}

void CRenderAnimation::AddTime(HRenderAnimState state, float seconds)
{
    if (CAnimationState* target = Find(state))
        target->AddTime(seconds);
}

void CRenderAnimation::SetAnimationLoop(HRenderAnimState state, bool loop)
{
    if (CAnimationState* target = Find(state))
        target->SetLoop(loop);
}

float CRenderAnimation::GetAnimationLength(HRenderAnimState state)
{
    CAnimationState* target = Find(state);
    return target ? target->GetLength() : 0.0f;
}

float CRenderAnimation::GetTimePosition(HRenderAnimState state)
{
    CAnimationState* target = Find(state);
    return target ? target->GetTimePosition() : 0.0f;
}

bool CRenderAnimation::IsAnimationEnabled(HRenderAnimState state)
{
    CAnimationState* target = Find(state);
    return target && target->IsEnabled();
}

float CRenderAnimation::GetAnimationWeight(HRenderAnimState state)
{
    CAnimationState* target = Find(state);
    return target ? target->GetWeight() : 0.0f;
}

bool CRenderAnimation::GetAnimationLoop(HRenderAnimState state)
{
    CAnimationState* target = Find(state);
    return target && target->GetLoop();
}
