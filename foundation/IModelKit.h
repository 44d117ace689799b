#pragma once

#include "foundation/CGameObjectInstance.h"
#include "foundation/IRenderScene.h"

struct IAnimatedMeshSink;
struct stMeshSettings;

// A 3-D mesh object (type 2): its typed operations, after those of every
// object.
struct IModelKit : public CGameObjectInstance
{
    // The mesh's scene node; null before it is built.
    virtual HRenderNode GetNode() = 0;
    // The listener of the mesh's animations; not owned, null allowed.
    virtual void SetAnimationSink(IAnimatedMeshSink* sink) = 0;
    // Cross-fades to the named animation over blendTime scaled seconds and
    // plays it at speed; false for a null or empty name.
    virtual bool PlayAnimation(const wchar_t* name, float blendTime, bool loop, float speed) = 0;
    // Plays entry index of the described animation list (counted from 0).
    virtual bool PlayAnimationIndex(int index) = 0;
    virtual void StopAnimation() = 0;
    // Shows entry index of the animation list as a still pose.
    virtual void EnableAnimation(int index) = 0;
    // Sets the node's orientation to the angles (degrees).
    virtual void SetDirection(const QuorrelGames::tagPOINT3D* angles) = 0;
    // Keeps the node turned towards target; null stops.
    virtual void SetTrackingNode(HRenderNode target) = 0;
    virtual void Translate(const QuorrelGames::tagPOINT3D* delta) = 0;
    virtual void Rotate(const QuorrelGames::tagPOINT3D* angles) = 0;
    virtual void CopyPose(HRenderNode source, bool a, bool b) = 0;
    virtual void CreatePhysicsBody(int physicsType) = 0;
    // byName: hangs the node p at the mesh's point name; otherwise takes p off
    // the mesh again. q is passed through.
    virtual bool SetMeshProperty(bool byName, const wchar_t* name, void* p, void* q) = 0;
    virtual void ApplyImpulse(const QuorrelGames::tagPOINT3D* impulse, const QuorrelGames::tagPOINT3D* position) = 0;
    // The radius of a sphere round the mesh; 0 without a mesh.
    virtual float GetMeshProperty() = 0;
    // The size of the mesh's bounds.
    virtual void GetExtent(QuorrelGames::tagPOINT3D* out) = 0;
    virtual void SetMaterial(const wchar_t* name) = 0;
    // Takes a whole description from a record instead of a settings section;
    // builds nothing.
    virtual void CopySettings(const stMeshSettings* settings) = 0;
    virtual int GetAnimationCount() = 0;
};
