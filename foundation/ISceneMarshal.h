#pragma once

#include "foundation/CGameModule.h"

struct IGameObject;

// Registration flags of the object manager.
enum
{
    OBJECT_UPDATE = 0x2,
    OBJECT_INPUT_FIRST = 0x4, // shifted left by an input list: the object is on that list
};

// The object manager's input lists, one for each input handler, in the order
// of IInputEventSink.
enum EInputList
{
    INPUT_LIST_KEY_DOWN,
    INPUT_LIST_KEY_UP,
    INPUT_LIST_EVENT2,
    INPUT_LIST_MOUSE_MOVE,
    INPUT_LIST_LEFT_BUTTON_DOWN,
    INPUT_LIST_LEFT_BUTTON_UP,
    INPUT_LIST_MIDDLE_BUTTON_DOWN,
    INPUT_LIST_MIDDLE_BUTTON_UP,
    INPUT_LIST_RIGHT_BUTTON_DOWN,
    INPUT_LIST_RIGHT_BUTTON_UP,
    INPUT_LIST_EVENT10,
    INPUT_LIST_EVENT11,
    INPUT_LIST_COUNT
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
    // Held, the scene stands still: of the registered objects only the
    // widgets are updated, until it is let go.
    virtual void HoldScene(bool hold) = 0;
};
