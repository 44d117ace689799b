#pragma once

#include "foundation/IRenderScene.h"

struct RenderAnimState;
using HRenderAnimState = RenderAnimState*;

// The animation states of meshes (RENDER_ANIMATION): one state per named
// animation of a mesh, holding its time position, weight, enabled and loop
// flags. Times are in seconds. Every operation accepts a null state.
struct IRenderAnimation
{
    // The same handle for the same mesh and name on every call; null for a
    // name the mesh does not have.
    virtual HRenderAnimState GetAnimationState(HRenderEntity entity, const wchar_t* name) = 0;
    virtual void SetAnimationEnabled(HRenderAnimState state, bool enabled) = 0;
    virtual void SetAnimationWeight(HRenderAnimState state, float weight) = 0;
    // Back to its start (time position 0).
    virtual void ResetAnimation(HRenderAnimState state) = 0;
    // Moves the time position on: a looping state wraps around its length, a
    // non-looping one stops at 0 and at its length.
    virtual void AddTime(HRenderAnimState state, float seconds) = 0;
    virtual void SetAnimationLoop(HRenderAnimState state, bool loop) = 0;
    virtual float GetAnimationLength(HRenderAnimState state) = 0;
    virtual float GetTimePosition(HRenderAnimState state) = 0;

    // Reading a state back (for tests and tools).
    virtual bool IsAnimationEnabled(HRenderAnimState state) = 0;
    virtual float GetAnimationWeight(HRenderAnimState state) = 0;
    virtual bool GetAnimationLoop(HRenderAnimState state) = 0;
};
