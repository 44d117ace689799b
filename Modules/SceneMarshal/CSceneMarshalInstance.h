#pragma once

#include "foundation/IInputEventSink.h"
#include "foundation/ISceneMarshal.h"
#include "foundation/qeMap.h"
#include "foundation/qeStringMap.h"
#include "platform/base/Utils/CLibraryLoader.h"
#include "platform/base/Utils/qeArray.h"

// The object manager: makes objects through their libraries, keeps the named
// ones, updates those that asked for it and routes input to the objects
// registered for each kind of event. It owns no object: each object's client
// destroys it through DestroyObject.
class CSceneMarshalInstance : public ISceneMarshal, public IInputEventSink
{
public:
    CSceneMarshalInstance();
    ~CSceneMarshalInstance() override;

    void Shutdown() override;
    void Update(int phase, float frameTime) override;

    // One list per handler; none registers for the wheel.
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;
    bool OnEvent2(int value) override;
    bool OnMouseMove(int x, int y, int dx, int dy, int buttons) override;
    bool OnLeftButtonDown(int x, int y, int buttons) override;
    bool OnLeftButtonUp(int x, int y, int buttons) override;
    bool OnMiddleButtonDown(int x, int y, int buttons) override;
    bool OnMiddleButtonUp(int x, int y, int buttons) override;
    bool OnRightButtonDown(int x, int y, int buttons) override;
    bool OnRightButtonUp(int x, int y, int buttons) override;
    bool OnEvent10(int x, int y, int buttons) override;
    bool OnEvent11(int x, int y, int buttons) override;
    bool OnMouseWheel(int z, int buttons) override;

    bool Initialise() override;
    IGameObject* CreateObject(int type) override;
    bool CreateNamedObject(const wchar_t* name, IGameObject* object, int flags, bool registerObject) override;
    bool DestroyObject(IGameObject* object) override;
    bool RegisterObject(IGameObject* object, int flags) override;
    bool FindObject(const wchar_t* name, IGameObject*& out) override;
    void ShowSection(int sectionId) override;
    bool SaveWidgets(const wchar_t* path) override;
    void HoldScene(bool hold) override;

protected:
    // Binds the object library of every type id found under "Objects"; a
    // missing library only leaves its type without objects.
    void LoadObjectLibraries();

private:
    using ObjectList = QuorrelGames::qeArray<IGameObject*, IGameObject*>;

    // Hands an event to the visible, enabled objects of one list, in order;
    // with stopAtFirst the first object that handles it ends the delivery.
    template <class CALL>
    void Dispatch(EInputList list, bool stopAtFirst, CALL call);

    void DeleteLoaders();

    // The object's place in the input sinks of the input module.
    IEventSink* GetEventSink() { return static_cast<IInputEventSink*>(this); }

    QuorrelGames::qeMap<int, int, QuorrelGames::CLibraryLoader*, QuorrelGames::CLibraryLoader*> m_loaders;
    QuorrelGames::qeStringMap<IGameObject*> m_registry;
    QuorrelGames::qeArray<ObjectList, const ObjectList&> m_inputLists;
    ObjectList m_updateList;
    bool m_realTimeWidgetControl;
    bool m_sceneHeld;
};
