/*
 * Declares the animation side of the renderer's interface. It owns nothing: it keeps a reference
 * to the mesh store, which owns the entities and their states, so the store must outlive it. A
 * handle it gives out stays usable while its mesh lives; afterwards, calls on it are ignored or
 * return defaults.
 */
#pragma once

#include "foundation/IRenderAnimation.h"

class CRenderMesh;
class CAnimationState;

// The meshes' animation states; a state lives as long as its mesh.
class CRenderAnimation : public IRenderAnimation
{
public:
    explicit CRenderAnimation(CRenderMesh& meshes);

    HRenderAnimState GetAnimationState(HRenderEntity entity, const wchar_t* name) override;
    void SetAnimationEnabled(HRenderAnimState state, bool enabled) override;
    void SetAnimationWeight(HRenderAnimState state, float weight) override;
    void ResetAnimation(HRenderAnimState state) override;
    void AddTime(HRenderAnimState state, float seconds) override;
    void SetAnimationLoop(HRenderAnimState state, bool loop) override;
    float GetAnimationLength(HRenderAnimState state) override;
    float GetTimePosition(HRenderAnimState state) override;
    bool IsAnimationEnabled(HRenderAnimState state) override;
    float GetAnimationWeight(HRenderAnimState state) override;
    bool GetAnimationLoop(HRenderAnimState state) override;

private:
    CAnimationState* Find(HRenderAnimState state) const;

    CRenderMesh& m_meshes;
};
