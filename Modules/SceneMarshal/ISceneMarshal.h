#pragma once

#include "Modules/CGameModule.h"

struct IGameObject;

// Registration flags of the object manager.
enum
{
    OBJECT_UPDATE = 0x2,
    OBJECT_INPUT_FIRST = 0x4, // shifted left by i: input list i, in handler order
};

// The object manager: the only maker of game objects.
struct ISceneMarshal : public CGameModule
{
    virtual bool Initialise() = 0;
    virtual IGameObject* CreateObject(int type) = 0;
    virtual bool CreateNamedObject(const wchar_t* name, IGameObject* object, int flags, bool registerObject) = 0;
    virtual bool DestroyObject(IGameObject* object) = 0;
    virtual bool RegisterObject(IGameObject* object, int flags) = 0;
    virtual bool FindObject(const wchar_t* name, IGameObject*& out) = 0;
    virtual void ShowSection(int sectionId) = 0;
    virtual bool SaveWidgets(const wchar_t* path) = 0;
};
