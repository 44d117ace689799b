/*
 * Forwards to the object manager. CGameObject builds one on the stack to create each object and
 * another to destroy it, so each wrapper's lifetime costs two look-ups of the module by name.
 */
#pragma once

#include "foundation/CModuleWrapper.h"
#include "foundation/ISceneMarshal.h"

// The object manager.
class CSceneMarshal : public CTypedModuleWrapper<ISceneMarshal>
{
public:
    CSceneMarshal() : CTypedModuleWrapper(L"SceneMarshal") {}

    IGameObject* CreateObject(int type) { return m_typed->CreateObject(type); }
    // object is one made already, such as the one CTypedGameObject::GetObject returns.
    bool CreateNamedObject(const wchar_t* name, IGameObject* object, int flags, bool registerObject)
    {
        return m_typed->CreateNamedObject(name, object, flags, registerObject);
    }
    bool DestroyObject(IGameObject* object) { return m_typed->DestroyObject(object); }
    bool RegisterObject(IGameObject* object, int flags) { return m_typed->RegisterObject(object, flags); }
    bool SaveWidgets(const wchar_t* path) { return m_typed->SaveWidgets(path); }
    void HoldScene(bool hold) { m_typed->HoldScene(hold); }
};
