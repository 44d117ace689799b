#pragma once

#include "foundation/CSceneMarshal.h"
#include "foundation/IGameObject.h"
#include "foundation/IGameObjectSink.h"
#include "platform/base/Utils/tagPOINT3D.h"

// The game's handle on one object of an object library: constructing it has
// the object manager make a fresh object of the type, with this wrapper as the
// object's sink; destroying it has the object manager destroy the object.
// A wrapper owns its object alone, so it cannot be copied: a copy would
// destroy the object a second time. The object knows the wrapper by its
// address, so an array of wrappers is sized while empty and never grown; only
// wrappers whose objects never call their sink may be moved by RemoveAt.
class CGameObject : public IGameObjectSink
{
public:
    explicit CGameObject(int type) : m_object(nullptr)
    {
        CSceneMarshal sceneMarshal;
        m_object = sceneMarshal.CreateObject(type);
        if (m_object)
            m_object->SetSink(this);
    }

    virtual ~CGameObject()
    {
        CSceneMarshal sceneMarshal;
        sceneMarshal.DestroyObject(m_object);
        m_object = nullptr;
    }

    CGameObject(const CGameObject&) = delete;
    CGameObject& operator=(const CGameObject&) = delete;

    bool OnKeyDown(int) override { return false; }
    bool OnLeftButtonDown(int, int, int) override { return false; }
    bool OnNotify() override { return false; }

    void SetPosition(const QuorrelGames::tagPOINT3D* position) { m_object->SetPosition(position); }
    void SetRotation(const QuorrelGames::tagPOINT3D* angles) { m_object->SetRotation(angles); }
    void GetPosition(QuorrelGames::tagPOINT3D* out) { m_object->GetPosition(out); }
    void SetVisible(bool visible) { m_object->SetVisible(visible); }
    void SetEnabled(bool enabled) { m_object->SetEnabled(enabled); }

protected:
    IGameObject* m_object; // destroyed through the object manager, never deleted here
};

// The typed part every wrapper of one object library shares: the same object
// seen through the library's own interface, null when there is none.
template <class INTERFACE, int TYPE>
class CTypedGameObject : public CGameObject
{
public:
    CTypedGameObject() : CGameObject(TYPE), m_typed(m_object ? static_cast<INTERFACE*>(m_object) : nullptr) {}

    ~CTypedGameObject() override { m_typed = nullptr; }

    // Handed to the object manager to create the object by name, and used for
    // the typed operations that have no forwarder.
    INTERFACE* GetObject() { return m_typed; }

protected:
    INTERFACE* m_typed;
};
