#pragma once

#include "platform/base/Utils/tagPOINT3D.h"

class CGameObject;

// A named visual effect, driven by id through the effect registry.
struct IEffect
{
    virtual void Move(const QuorrelGames::tagPOINT3D* position) = 0;
    virtual void SetRotation(const QuorrelGames::tagPOINT3D* angles) = 0;
    virtual void Start(bool flag) = 0;
    virtual void Stop(bool flag) = 0;
    virtual void* GetSceneNode() = 0;
    virtual ~IEffect() = default;
    virtual bool Load(const wchar_t* name, const wchar_t* objectName) = 0;
    virtual void Unload() = 0;
    virtual CGameObject* GetObject() = 0;
};
