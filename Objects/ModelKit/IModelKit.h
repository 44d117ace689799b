#pragma once

#include "foundation/IRenderScene.h"
#include "Objects/CGameObjectInstance.h"

struct IAnimatedMeshSink;

// A 3-D mesh object (type 2): the typed operations its clients call, after
// those of every object.
struct IModelKit : public CGameObjectInstance
{
    // The mesh's scene node; null before it is built.
    virtual HRenderNode GetNode() = 0;
    virtual void SetAnimationSink(IAnimatedMeshSink* sink) = 0;
    virtual bool PlayAnimationIndex(int index) = 0;
    virtual void StopAnimation() = 0;
    virtual void EnableAnimation(int index) = 0;
    virtual void SetDirection(const QuorrelGames::tagPOINT3D* angles) = 0;
    virtual void Translate(const QuorrelGames::tagPOINT3D* delta) = 0;
    virtual void Rotate(const QuorrelGames::tagPOINT3D* angles) = 0;
    virtual void CopyPose(HRenderNode source, bool a, bool b) = 0;
    virtual void CreatePhysicsBody(int physicsType) = 0;
    virtual void ApplyImpulse(const QuorrelGames::tagPOINT3D* impulse, const QuorrelGames::tagPOINT3D* position) = 0;
    virtual void GetExtent(QuorrelGames::tagPOINT3D* out) = 0;
    virtual void SetMaterial(const wchar_t* name) = 0;
    virtual int GetAnimationCount() = 0;
};
