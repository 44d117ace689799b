/*
 * Manages game objects made by per-type object libraries: Initialise binds the libraries, joins
 * the input sinks and reads the widget-control setting, then CreateObject, CreateNamedObject and
 * RegisterObject make objects, name them and place them in the update list and the per-event input
 * lists. In each frame's update phase the update list is stepped, only PANELKIT objects while the
 * scene is held, and each input event walks its own list through Dispatch. DestroyObject takes an
 * object out of the registry and every list before its library unloads it, and Shutdown deletes
 * the loaders and leaves the input sinks. SaveWidgets rebuilds one widget file from the registered
 * panel objects that name it.
 */
#include "Modules/SceneMarshal/CSceneMarshalInstance.h"

#include "foundation/CKeyRelay.h"
#include "foundation/CPackages.h"
#include "foundation/CRenderer.h"
#include "foundation/IGameObject.h"
#include "platform/base/Utils/CXMLParser.h"
#include "platform/base/Windows/Windows.h"

using QuorrelGames::CLibraryLoader;
using QuorrelGames::qePosition;
using QuorrelGames::qeString;

namespace
{
// The object libraries by type id, 1 first.
const wchar_t* const LIBRARY_NAMES[] = {
    L"RouteKit", L"ModelKit", L"GlideTrack", L"LampKit", L"PanelKit", L"SparkKit", L"FilmKit",
};

// Removes every occurrence: an object registered twice sits in a list twice.
void RemoveFromList(QuorrelGames::qeArray<IGameObject*, IGameObject*>& list, IGameObject* object)
{
    // Walks backwards so RemoveAt never shifts an unvisited entry under the index; e.g. [A, B, A]
    // with A loses index 2, then index 0, leaving [B].
    for (int i = list.GetSize() - 1; i >= 0; --i)
        if (list[i] == object)
            list.RemoveAt(i);
}
}

// m_sceneHeld starts false, so every object in the update list is stepped until HoldScene(true).
CSceneMarshalInstance::CSceneMarshalInstance() : m_realTimeWidgetControl(false), m_sceneHeld(false)
{
    m_loaders.InitHashTable(255);
    m_registry.InitHashTable(255);
    // Sized up front so that RegisterObject and Dispatch can index the lists by number without
    // growing the array.
    m_inputLists.SetSize(INPUT_LIST_COUNT);
}

// Loaders left by a module that was never shut down are still owned here.
CSceneMarshalInstance::~CSceneMarshalInstance()
{
    DeleteLoaders();
}

bool CSceneMarshalInstance::Initialise()
{
    LoadObjectLibraries();

    // The relay is made on the stack only to reach the input module; the sink registered here is
    // taken off again in Shutdown.
    CKeyRelay keyRelay;
    keyRelay.AddEventSink(GetEventSink(), EVENT_SINK_INPUT);

    CPackages packages;
    // Missing settings leave widget control off; Initialise reports success even when no object
    // library could be bound.
    m_realTimeWidgetControl = packages.GetBool(L"General", L"RealTimeWidgetControl", false);
    return true;
}

void CSceneMarshalInstance::LoadObjectLibraries()
{
    // Type t names LIBRARY_NAMES[t - 1], so with the first type id taken as 1, as the table is
    // laid out, type 1 gives the path Objects/RouteKit.
    for (int type = OBJECT_ROUTEKIT; type <= OBJECT_FILMKIT; ++type)
    {
        qeString path;
        path.Format(L"%s/%s", L"Objects", LIBRARY_NAMES[type - 1]);
        CLibraryLoader* loader = new CLibraryLoader;
        // A loader that fails to initialise is deleted and its type stays unmapped, so
        // CreateObject returns null for that type.
        if (!loader->Initialise(path))
        {
            delete loader;
            continue;
        }
        CLibraryLoader* previous = nullptr;
        // A second call replaces the loader already bound to the type and deletes it rather than
        // leaving it unowned.
        if (m_loaders.Lookup(type, previous))
            delete previous;
        m_loaders.SetAt(type, loader);
    }
}

void CSceneMarshalInstance::Shutdown()
{
    // DeleteLoaders also empties the map, so the destructor's later call finds nothing to delete
    // twice.
    DeleteLoaders();

    CKeyRelay keyRelay;
    keyRelay.RemoveEventSink(GetEventSink(), EVENT_SINK_INPUT);
}

// The objects are all destroyed by now; the libraries stay mapped.
void CSceneMarshalInstance::DeleteLoaders()
{
    // Loaders are deleted during the walk, but the map itself is only emptied after it, so the
    // positions stay valid.
    qePosition position = m_loaders.GetStartPosition();
    while (position)
    {
        int type = 0;
        CLibraryLoader* loader = nullptr;
        m_loaders.GetNextAssoc(position, type, loader);
        delete loader;
    }
    m_loaders.RemoveAll();
}

IGameObject* CSceneMarshalInstance::CreateObject(int type)
{
    CLibraryLoader* loader = nullptr;
    // A missing type or a null entry gives null; otherwise Load is passed null and its result is
    // cast straight to IGameObject.
    if (!m_loaders.Lookup(type, loader) || !loader)
        return nullptr;
    return static_cast<IGameObject*>(loader->Load(nullptr));
}

bool CSceneMarshalInstance::CreateNamedObject(const wchar_t* name, IGameObject* object, int flags,
                                              bool registerObject)
{
    // Names must be non-empty and unused: a name already in the registry fails before Create is
    // ever called.
    if (!name || !*name || !object)
        return false;
    IGameObject* existing = nullptr;
    if (FindObject(name, existing))
        return false;
    // With registerObject false the object is created but enters neither the registry nor any
    // list, so FindObject and the frame loops never reach it.
    if (!object->Create(name))
        return false;
    if (!registerObject)
        return true;
    // In widget-editing mode every registered object also hears key presses.
    if (m_realTimeWidgetControl)
        flags |= OBJECT_INPUT_FIRST;
    return RegisterObject(object, flags);
}

bool CSceneMarshalInstance::RegisterObject(IGameObject* object, int flags)
{
    if (!object)
        return false;
    // flags is a bit set: OBJECT_UPDATE adds the update list, and bit OBJECT_INPUT_FIRST << i adds
    // input list i; e.g. OBJECT_INPUT_FIRST << 2 puts the object in m_inputLists[2].
    if (flags & OBJECT_UPDATE)
        m_updateList.Add(object);
    for (int i = 0; i < INPUT_LIST_COUNT; ++i)
        if (flags & (OBJECT_INPUT_FIRST << i))
            m_inputLists[i].Add(object);

    CPackages packages;
    // sectionID defaults to -1, which ShowSection only enables when it is itself asked for -1.
    object->SetSectionId(packages.GetInt(object->GetSection(), L"sectionID", -1));

    // SetAt replaces whatever object held that name, yet list entries are never removed here, so
    // registering again adds the object to its lists once more.
    m_registry.SetAt(object->GetName(), object);
    return true;
}

bool CSceneMarshalInstance::DestroyObject(IGameObject* object)
{
    if (!object)
        return false;
    CLibraryLoader* loader = nullptr;
    // Without a loader for its type the object cannot be unloaded, so it is left untouched and the
    // call fails.
    if (!m_loaders.Lookup(object->GetType(), loader) || !loader)
        return false;

    // The registry is searched for the object itself: its name may have
    // changed since it was registered, or been taken over by another object.
    QuorrelGames::qeArray<qeString, const qeString&> names;
    qePosition position = m_registry.GetStartPosition();
    while (position)
    {
        qeString name;
        IGameObject* registered = nullptr;
        m_registry.GetNextAssoc(position, name, registered);
        if (registered == object)
            names.Add(name);
    }
    // Keys are collected first and removed after the walk, so the map never changes under
    // GetNextAssoc.
    for (int i = 0; i < names.GetSize(); ++i)
        m_registry.RemoveKey(names[i]);

    object->Release();

    // Out of every list before it is deleted, so no frame reaches it again.
    RemoveFromList(m_updateList, object);
    for (int i = 0; i < INPUT_LIST_COUNT; ++i)
        RemoveFromList(m_inputLists[i], object);

    // The library's Unload is the last step, after the object is out of the registry and every
    // list.
    loader->Unload(object, nullptr);
    return true;
}

bool CSceneMarshalInstance::FindObject(const wchar_t* name, IGameObject*& out)
{
    // Null or empty names are never looked up; they report not found and leave out unchanged.
    if (!name || !*name)
        return false;
    return m_registry.Lookup(name, out);
}

void CSceneMarshalInstance::ShowSection(int sectionId)
{
    qePosition position = m_registry.GetStartPosition();
    while (position)
    {
        qeString name;
        IGameObject* object = nullptr;
        m_registry.GetNextAssoc(position, name, object);
        // Section -1 enables every registered object; any other id enables only matching objects
        // and disables the rest, which Dispatch then skips.
        object->SetEnabled(sectionId == -1 || object->GetSectionId() == sectionId);
    }
}

bool CSceneMarshalInstance::SaveWidgets(const wchar_t* path)
{
    if (!path || !*path)
        return false;

    // The text is parsed before it is saved, so a description that is not well-formed XML stops
    // the save and leaves the file as it was.
    qeString text = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<widgets>\n\n";
    int widgets = 0;
    CPackages packages;
    qePosition position = m_registry.GetStartPosition();
    while (position)
    {
        qeString name;
        IGameObject* object = nullptr;
        m_registry.GetNextAssoc(position, name, object);
        // Only PANELKIT objects whose section names this file in filename, compared without case,
        // are written; one whose Describe fails is left out.
        if (object->GetType() != OBJECT_PANELKIT)
            continue;
        qeString file;
        if (!packages.GetString(object->GetSection(), L"filename", file) || file.CompareNoCase(path) != 0)
            continue;
        qeString widget;
        if (!object->Describe(widget))
            continue;
        text += widget;
        text += L"\n\n";
        ++widgets;
    }
    text += L"</widgets>\n";

    // Nothing of that file to save: an empty document would wipe its layout.
    if (widgets == 0)
        return false;

    QuorrelGames::CXMLParser parser;
    if (!parser.ParseXMLBlock(text))
        return false;
    // A failed write shows an error box, owned by the renderer's window when the renderer is up,
    // and returns false.
    if (parser.SaveToFile(path))
        return true;

    CRenderer renderer;
    HWND owner = renderer.GetInterface() ? renderer.GetWindowHandle() : nullptr;
    MessageBoxW(owner, L"Error saving widget data. Please try run as administrator.", L"Error", MB_ICONERROR);
    return false;
}

void CSceneMarshalInstance::Update(int phase, float frameTime)
{
    // Other phases do nothing; while the scene is held only PANELKIT objects are stepped.
    if (phase != FRAME_PHASE_UPDATE)
        return;
    // Read the size at each step: an update may create or destroy objects.
    for (int i = 0; i < m_updateList.GetSize(); ++i)
        if (!m_sceneHeld || m_updateList[i]->GetType() == OBJECT_PANELKIT)
            m_updateList[i]->Update(frameTime);
}

void CSceneMarshalInstance::HoldScene(bool hold) { m_sceneHeld = hold; }

template <class CALL>
void CSceneMarshalInstance::Dispatch(EInputList list, bool stopAtFirst, CALL call)
{
    // A reference, so objects a handler adds to or removes from this list are seen by the size
    // check on the next step.
    ObjectList& objects = m_inputLists[list];
    for (int i = 0; i < objects.GetSize(); ++i)
    {
        IGameObject* object = objects[i];
        // Hidden or disabled objects are skipped and never consume the event.
        if (!object->IsVisible() || !object->IsEnabled())
            continue;
        // A handled event ends delivery only with stopAtFirst; otherwise every object in the list
        // receives it.
        if (call(object) && stopAtFirst)
            return;
    }
}

// Every handler reports the event as not handled, so the game's own input
// sink after this one sees every event too.
bool CSceneMarshalInstance::OnKeyDown(int key)
{
    Dispatch(INPUT_LIST_KEY_DOWN, true, [&](IGameObject* object) { return object->OnKeyDown(key); });
    return false;
}

bool CSceneMarshalInstance::OnKeyUp(int key)
{
    Dispatch(INPUT_LIST_KEY_UP, true, [&](IGameObject* object) { return object->OnKeyUp(key); });
    return false;
}

bool CSceneMarshalInstance::OnEvent2(int value)
{
    Dispatch(INPUT_LIST_EVENT2, true, [&](IGameObject* object) { return object->OnEvent2(value); });
    return false;
}

bool CSceneMarshalInstance::OnMouseMove(int x, int y, int, int, int buttons)
{
    // Mouse moves, like left button releases, pass false and so reach every listening object; dx
    // and dy are not passed on.
    Dispatch(INPUT_LIST_MOUSE_MOVE, false, [&](IGameObject* object) { return object->OnMouseMove(x, y, buttons); });
    return false;
}

bool CSceneMarshalInstance::OnLeftButtonDown(int x, int y, int buttons)
{
    Dispatch(INPUT_LIST_LEFT_BUTTON_DOWN, true, [&](IGameObject* object) { return object->OnLeftButtonDown(x, y, buttons); });
    return false;
}

bool CSceneMarshalInstance::OnLeftButtonUp(int x, int y, int buttons)
{
    Dispatch(INPUT_LIST_LEFT_BUTTON_UP, false, [&](IGameObject* object) { return object->OnLeftButtonUp(x, y, buttons); });
    return false;
}

bool CSceneMarshalInstance::OnMiddleButtonDown(int x, int y, int buttons)
{
    Dispatch(INPUT_LIST_MIDDLE_BUTTON_DOWN, true, [&](IGameObject* object) { return object->OnMiddleButtonDown(x, y, buttons); });
    return false;
}

bool CSceneMarshalInstance::OnMiddleButtonUp(int x, int y, int buttons)
{
    Dispatch(INPUT_LIST_MIDDLE_BUTTON_UP, true, [&](IGameObject* object) { return object->OnMiddleButtonUp(x, y, buttons); });
    return false;
}

bool CSceneMarshalInstance::OnRightButtonDown(int x, int y, int buttons)
{
    Dispatch(INPUT_LIST_RIGHT_BUTTON_DOWN, true, [&](IGameObject* object) { return object->OnRightButtonDown(x, y, buttons); });
    return false;
}

bool CSceneMarshalInstance::OnRightButtonUp(int x, int y, int buttons)
{
    Dispatch(INPUT_LIST_RIGHT_BUTTON_UP, true, [&](IGameObject* object) { return object->OnRightButtonUp(x, y, buttons); });
    return false;
}

bool CSceneMarshalInstance::OnEvent10(int x, int y, int buttons)
{
    Dispatch(INPUT_LIST_EVENT10, true, [&](IGameObject* object) { return object->OnEvent10(x, y, buttons); });
    return false;
}

bool CSceneMarshalInstance::OnEvent11(int x, int y, int buttons)
{
    Dispatch(INPUT_LIST_EVENT11, true, [&](IGameObject* object) { return object->OnEvent11(x, y, buttons); });
    return false;
}

bool CSceneMarshalInstance::OnMouseWheel(int z, int buttons)
{
    // The wheel bypasses the input lists and goes to CGameModule's own handler, whose result is
    // returned as is.
    return CGameModule::OnMouseWheel(z, buttons);
}
