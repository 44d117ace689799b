#pragma once

#include "foundation/IRenderScene.h"
#include "platform/base/Utils/tagPOINT3D.h"

struct IEffect;

// An animated character of the scene, as the scripts, the stage and the
// mini-games drive it: moved, turned, shown, attached to other entities and
// given animations to play one after the other.
struct IGameEntity
{
    virtual void SetPosition(const QuorrelGames::tagPOINT3D* position) = 0;
    virtual void Rotate(const QuorrelGames::tagPOINT3D* angles) = 0;
    virtual void Translate(const QuorrelGames::tagPOINT3D* delta) = 0;
    // Sets the orientation to the angles (degrees).
    virtual void SetRotation(const QuorrelGames::tagPOINT3D* direction) = 0;
    virtual void GetPosition(QuorrelGames::tagPOINT3D* out) = 0;
    virtual HRenderNode GetSceneNode() = 0;
    virtual const wchar_t* GetName() = 0;
    virtual bool Load(const wchar_t* name) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetupPhysics(int physicsType) = 0;
    virtual void CopyPose(HRenderNode source, bool position, bool orientation) = 0;
    // Queues the animation (its index in the mesh's list) and answers the
    // game action it runs under.
    virtual int AddAnimation(int animationIndex, bool replaceQueue, int sortKey) = 0;
    virtual void EnableAnimation(int animationIndex) = 0;
    virtual void StopAnimation() = 0;
    virtual int GetCurrentAnimation() = 0;
    virtual void ClearAnimations() = 0;
    virtual void AttachEntity(IGameEntity* other, bool attach, const QuorrelGames::tagPOINT3D* offset) = 0;
    virtual void AttachEffect(IEffect* effect, bool attach, const QuorrelGames::tagPOINT3D* position,
                              const QuorrelGames::tagPOINT3D* rotation) = 0;
    virtual void ResetAnimations() = 0;
    virtual void ApplyImpulse(const QuorrelGames::tagPOINT3D* impulse, const QuorrelGames::tagPOINT3D* position) = 0;

protected:
    // Entities are deleted as what they are, never through this interface.
    ~IGameEntity() = default;
};
