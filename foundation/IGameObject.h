#pragma once

#include "platform/base/Utils/qeString.h"
#include "platform/base/Utils/tagPOINT3D.h"

struct IGameObjectSink;

// Object type ids: one object library each, found in "Objects" by its name.
enum
{
    OBJECT_ROUTEKIT = 1,
    OBJECT_MODELKIT = 2,
    OBJECT_GLIDETRACK = 3,
    OBJECT_LAMPKIT = 4,
    OBJECT_PANELKIT = 5,
    OBJECT_SPARKKIT = 6,
    OBJECT_FILMKIT = 7,
};

// Every object an object library makes is reached through this interface:
// the object manager creates, registers, updates and feeds input to it, and
// finally hands it back to its library, which deletes it.
struct IGameObject
{
    // Reads the object's description from its settings section and builds it.
    virtual bool Create(const wchar_t* name) = 0;
    // Makes the object's resources in the rendering module.
    virtual bool Build() = 0;
    // Frees what Build made; called before the object goes back to its library.
    virtual void Release() = 0;
    virtual void SetSink(IGameObjectSink* sink) = 0;
    // Per-frame step, dt in seconds.
    virtual void Update(float dt) = 0;
    virtual void Notify() = 0;
    virtual int GetType() = 0;
    virtual const wchar_t* GetName() = 0;
    virtual const wchar_t* GetSection() = 0;
    // Writes the object's widget-layout text; false when it has none.
    virtual bool Describe(QuorrelGames::qeString& out) = 0;
    virtual void SetName(const wchar_t* name) = 0;
    virtual void SetPosition(const QuorrelGames::tagPOINT3D* position) = 0;
    virtual void SetRotation(const QuorrelGames::tagPOINT3D* angles) = 0;
    virtual void GetPosition(QuorrelGames::tagPOINT3D* out) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool IsVisible() = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool IsEnabled() = 0;
    virtual void SetSectionId(int id) = 0;
    virtual int GetSectionId() = 0;
    virtual void GetSize(int out[2]) = 0;

    // Input, in the order of the input sinks' handlers; true means handled.
    virtual bool OnKeyDown(int key) = 0;
    virtual bool OnKeyUp(int key) = 0;
    virtual bool OnEvent2(int value) = 0;
    virtual bool OnMouseMove(int x, int y, int buttons) = 0;
    virtual bool OnLeftButtonDown(int x, int y, int buttons) = 0;
    virtual bool OnLeftButtonUp(int x, int y, int buttons) = 0;
    virtual bool OnMiddleButtonDown(int x, int y, int buttons) = 0;
    virtual bool OnMiddleButtonUp(int x, int y, int buttons) = 0;
    virtual bool OnRightButtonDown(int x, int y, int buttons) = 0;
    virtual bool OnRightButtonUp(int x, int y, int buttons) = 0;
    virtual bool OnEvent10(int x, int y, int buttons) = 0;
    virtual bool OnEvent11(int x, int y, int buttons) = 0;

    // Libraries delete their objects through this interface.
    virtual ~IGameObject() = default;
};
