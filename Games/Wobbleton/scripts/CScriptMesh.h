#pragma once

#include "platform/base/Utils/tagPOINT3D.h"

class CEntityList;
struct IRenderScene;
struct IGameEntity;

// The part of a script's entity object that drives the entity's mesh: its
// animations, attachments, turns and impulses. Animations are numbered from
// 1, as the scripts number them. Without an entity nothing happens.
class CScriptMesh
{
public:
    explicit CScriptMesh(IGameEntity* entity);
    virtual ~CScriptMesh();
    CScriptMesh(const CScriptMesh&) = delete;
    CScriptMesh& operator=(const CScriptMesh&) = delete;

    // The queue emptied, then as AddAnimation.
    virtual int PlayAnimation(int number);
    // Queues the animation; the game action it runs under, -1 for none.
    virtual int AddAnimation(int number);
    virtual void EnableAnimation(int number);
    virtual void ClearAnimations();
    virtual void ResetAnimations();
    // The entity of that name (from the game's entity list) hung on this one
    // or taken off; the offset places it relative to this one.
    virtual void AttachEntity(const wchar_t* name, bool attach, const QuorrelGames::tagPOINT3D* offset);
    // About the x, y and z axes, each by its angle when that is above 0.
    virtual void Rotate(const QuorrelGames::tagPOINT3D* angles);
    virtual void ApplyImpulse(const QuorrelGames::tagPOINT3D* impulse, const QuorrelGames::tagPOINT3D* position);
    // False when there is no entity of that name.
    virtual bool GetDistanceBetween(const wchar_t* name, float* distance);

    IGameEntity* GetEntity() const { return m_entity; }

protected:
    static IGameEntity* FindEntity(const wchar_t* name);
    // The rendering module's scenes; null without them.
    static IRenderScene* Scene();

    IGameEntity* m_entity;
};
