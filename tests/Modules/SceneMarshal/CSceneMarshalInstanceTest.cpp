/*
 * Tests CSceneMarshalInstance against recording objects from two test libraries added to a run
 * tree, with settings loaded into a test package. The fixture creates objects through the marshal,
 * points them all at one shared log, and names and registers them with list flags. Each test then
 * fires events or updates and compares the log with the calls it expects. Handlers() pairs each
 * input list index with a call and its log text, so loops can check every list the same way. A
 * derived fixture adds a layout file and checks how widgets are written back to it.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/CPackages.h"
#include "Modules/SceneMarshal/CSceneMarshalInstance.h"
#include "platform/base/Windows/Windows.h"
#include "tests/support/RecordingObjects/CObjectRunTree.h"
#include "tests/support/RecordingObjects/IRecordingObject.h"
#include "tests/support/TestSupport.h"

using namespace QuorrelGames;

namespace
{
// Settings are loaded under this package name, and TearDown clears it so the next test starts
// without them.
const wchar_t* const PACKAGE = L"SceneMarshalTest";

// alpha and beta carry section ids 3 and 4; gamma has a section but no sectionID key, and
// registering it gives -1.
const char* const SETTINGS = R"(<settings>
  <mesh.alpha sectionID="3"/>
  <mesh.beta sectionID="4"/>
  <mesh.gamma/>
</settings>
)";

// One input handler: the list it serves, what it writes in the log and
// whether it reaches every object whatever they answer.
struct stHandler
{
    // The flag for this list is OBJECT_INPUT_FIRST shifted left by this index.
    int list;
    const wchar_t* call;
    // True only for mouse move and left button up, which go on to later objects even after one has
    // handled them.
    bool reachesEvery;
    // Calls the marshal's handler with the fixed arguments that the call text records.
    std::function<bool(CSceneMarshalInstance&)> fire;
};

const std::vector<stHandler>& Handlers()
{
    // Built once, on the first call; entries run from list 0 to list 11.
    static const std::vector<stHandler> handlers = {
        {0, L"OnKeyDown 30", false, [](CSceneMarshalInstance& m) { return m.OnKeyDown(30); }},
        {1, L"OnKeyUp 30", false, [](CSceneMarshalInstance& m) { return m.OnKeyUp(30); }},
        {2, L"OnEvent2 7", false, [](CSceneMarshalInstance& m) { return m.OnEvent2(7); }},
        {3, L"OnMouseMove 10,20,4", true, [](CSceneMarshalInstance& m) { return m.OnMouseMove(10, 20, 1, 2, 4); }},
        {4, L"OnLeftButtonDown 10,20,1", false, [](CSceneMarshalInstance& m) { return m.OnLeftButtonDown(10, 20, 1); }},
        {5, L"OnLeftButtonUp 10,20,1", true, [](CSceneMarshalInstance& m) { return m.OnLeftButtonUp(10, 20, 1); }},
        {6, L"OnMiddleButtonDown 10,20,1", false,
         [](CSceneMarshalInstance& m) { return m.OnMiddleButtonDown(10, 20, 1); }},
        {7, L"OnMiddleButtonUp 10,20,1", false, [](CSceneMarshalInstance& m) { return m.OnMiddleButtonUp(10, 20, 1); }},
        {8, L"OnRightButtonDown 10,20,1", false,
         [](CSceneMarshalInstance& m) { return m.OnRightButtonDown(10, 20, 1); }},
        {9, L"OnRightButtonUp 10,20,1", false, [](CSceneMarshalInstance& m) { return m.OnRightButtonUp(10, 20, 1); }},
        {10, L"OnEvent10 10,20,1", false, [](CSceneMarshalInstance& m) { return m.OnEvent10(10, 20, 1); }},
        {11, L"OnEvent11 10,20,1", false, [](CSceneMarshalInstance& m) { return m.OnEvent11(10, 20, 1); }},
    };
    return handlers;
}

// An object of a type whose library is not there.
class CStrayObject : public CGameObjectInstance
{
public:
    // No library serves the lamp kit type in this tree, so the marshal has nothing to hand this
    // object back to.
    CStrayObject() { m_type = OBJECT_LAMPKIT; }
    bool Create(const wchar_t*) override { return true; }
    // Counts Release calls so a test can show that the marshal never released it.
    void Release() override { ++releases; }
    int releases = 0;
};

class CSceneMarshalInstanceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Only the mesh and widget libraries are added, so CreateObject returns nullptr for every
        // other type.
        m_tree.AddLibrary("ModelKit", std::string(RECORDING_OBJECTS_DIR) + "/RecordingMeshObjects.so");
        m_tree.AddLibrary("PanelKit", std::string(RECORDING_OBJECTS_DIR) + "/RecordingWidgetObjects.so");
        LoadSettings(SETTINGS);
        // Settings are loaded before Initialise; the widget-editing test reloads them between
        // Shutdown and Initialise.
        ASSERT_TRUE(m_marshal.Initialise());
    }

    void TearDown() override
    {
        // Only objects still tracked are destroyed here, because Destroy drops each object from
        // m_objects first.
        for (IGameObject* object : m_objects)
            m_marshal.DestroyObject(object);
        m_marshal.Shutdown();
        // A temporary CPackages wrapper clears the test package so later tests do not see these
        // settings.
        CPackages().ClearPackage(PACKAGE);
    }

    void LoadSettings(const std::string& text)
    {
        const std::string path = m_files.File("settings.xml");
        TestSupport::WriteFile(path, text);
        // The result also reports the string table, which these settings lack.
        CPackages().GetInterface()->Load(TestSupport::Wide(path).c_str(), true, PACKAGE);
    }

    // A fresh recording mesh, not yet named.
    IRecordingMesh* NewMesh()
    {
        // Returns nullptr when no library serves the type; such a result is not tracked.
        IGameObject* object = m_marshal.CreateObject(OBJECT_MODELKIT);
        if (!object)
            return nullptr;
        m_objects.push_back(object);
        // The cast relies on the mesh library returning recording meshes.
        auto* mesh = static_cast<IRecordingMesh*>(object);
        // Every object writes to the one shared log, each entry prefixed with the object's name,
        // as in "alpha:Update".
        mesh->SetLog(&m_log);
        return mesh;
    }

    IRecordingWidget* NewWidget()
    {
        IGameObject* object = m_marshal.CreateObject(OBJECT_PANELKIT);
        if (!object)
            return nullptr;
        m_objects.push_back(object);
        auto* widget = static_cast<IRecordingWidget*>(object);
        widget->SetLog(&m_log);
        return widget;
    }

    // A mesh created by name, registered with flags and shown.
    IRecordingMesh* Register(const wchar_t* name, int flags)
    {
        IRecordingMesh* mesh = NewMesh();
        // With true, CreateNamedObject both builds the object under the name and registers it.
        if (!mesh || !m_marshal.CreateNamedObject(name, mesh, flags, true))
            return nullptr;
        // Hidden objects receive no events, so the mesh is shown; the log is cleared so it holds
        // only what the test does next.
        mesh->SetVisible(true);
        m_log.clear();
        return mesh;
    }

    bool Destroy(IGameObject* object)
    {
        // Dropped from tracking first, whatever DestroyObject returns, so TearDown never destroys
        // it a second time.
        m_objects.erase(std::remove(m_objects.begin(), m_objects.end(), object), m_objects.end());
        return m_marshal.DestroyObject(object);
    }

    void FireAll()
    {
        for (const stHandler& handler : Handlers())
            handler.fire(m_marshal);
        // The wheel reaches no object, so it adds nothing to the log.
        m_marshal.OnMouseWheel(120, 0);
    }

    IGameObject* Find(const wchar_t* name)
    {
        IGameObject* found = nullptr;
        // found is read only when FindObject succeeds.
        return m_marshal.FindObject(name, found) ? found : nullptr;
    }

    // Members are destroyed in reverse order, so the marshal, declared last, goes before the run
    // tree that holds its libraries.
    CObjectRunTree m_tree;
    TestSupport::CTempDir m_files;
    RecordLog m_log;
    std::vector<IGameObject*> m_objects;
    CSceneMarshalInstance m_marshal;
};

TEST_F(CSceneMarshalInstanceTest, CreatesObjectsOfTheLibrariesFoundAndNoneOfTheMissing)
{
    IGameObject* mesh = NewMesh();
    IGameObject* widget = NewWidget();
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(mesh->GetType(), OBJECT_MODELKIT);
    EXPECT_EQ(widget->GetType(), OBJECT_PANELKIT);
    EXPECT_STREQ(mesh->GetName(), L"") << "created, not yet named";

    // Each of these, including 0 and 8, yields no object.
    for (int type : std::vector<int>{0, OBJECT_ROUTEKIT, OBJECT_GLIDETRACK, OBJECT_LAMPKIT, OBJECT_SPARKKIT, OBJECT_FILMKIT, 8})
        EXPECT_EQ(m_marshal.CreateObject(type), nullptr) << "type " << type;
}

TEST_F(CSceneMarshalInstanceTest, ShutdownForgetsTheLibraries)
{
    // After Shutdown no library is known until Initialise loads them again.
    m_marshal.Shutdown();
    EXPECT_EQ(m_marshal.CreateObject(OBJECT_MODELKIT), nullptr);
    ASSERT_TRUE(m_marshal.Initialise());
    EXPECT_NE(NewMesh(), nullptr);
}

// A held scene stands still: of the objects on the update list only the
// widgets are updated, until the scene is let go; input still reaches the
// objects.
TEST_F(CSceneMarshalInstanceTest, AHeldSceneUpdatesOnlyItsWidgets)
{
    // The log below shows that 0x40 puts alpha on the left-button-down list.
    IRecordingMesh* mesh = Register(L"alpha", OBJECT_UPDATE | 0x40);
    IRecordingWidget* widget = NewWidget();
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(m_marshal.CreateNamedObject(L"beta", widget, OBJECT_UPDATE, true));
    m_log.clear();

    // Held twice but let go once below, after which alpha updates again, so holds are not counted.
    m_marshal.HoldScene(true);
    m_marshal.HoldScene(true);
    m_marshal.Update(FRAME_PHASE_UPDATE, 0.1f);
    m_marshal.Update(FRAME_PHASE_UPDATE, 0.1f);
    // Input still reaches alpha while the scene is held.
    FireAll();
    EXPECT_EQ(m_log, RecordLog({L"beta:Update", L"beta:Update", L"alpha:OnLeftButtonDown 10,20,1"}));

    m_log.clear();
    m_marshal.HoldScene(false);
    m_marshal.Update(FRAME_PHASE_UPDATE, 0.1f);
    EXPECT_EQ(m_log, RecordLog({L"alpha:Update", L"beta:Update"}));
}

TEST_F(CSceneMarshalInstanceTest, EachFlagPutsTheObjectOnItsOwnList)
{
    for (const stHandler& handler : Handlers())
    {
        // A distinct name per round makes a leftover object visible in the log.
        const std::wstring name = L"listed" + std::to_wstring(handler.list);
        // One flag bit per list and no OBJECT_UPDATE, so the log must hold only this list's call
        // and no update.
        IRecordingMesh* mesh = Register(name.c_str(), OBJECT_INPUT_FIRST << handler.list);
        ASSERT_NE(mesh, nullptr);
        FireAll();
        m_marshal.Update(FRAME_PHASE_UPDATE, 0.1f);
        EXPECT_EQ(m_log, RecordLog({name + L":" + handler.call})) << "list " << handler.list;
        // Destroyed each round so only the current object is on any list.
        Destroy(mesh);
        m_log.clear();
    }
}

TEST_F(CSceneMarshalInstanceTest, UpdateFlagUpdatesOnPhaseTwoOnly)
{
    IRecordingMesh* mesh = Register(L"alpha", OBJECT_UPDATE | 0x40);
    ASSERT_NE(mesh, nullptr);
    // Neither the input nor the sound phase reaches the update list.
    m_marshal.Update(FRAME_PHASE_INPUT, 0.1f);
    m_marshal.Update(FRAME_PHASE_SOUND, 0.1f);
    EXPECT_TRUE(m_log.empty());
    m_marshal.Update(FRAME_PHASE_UPDATE, 0.1f);
    // Two updates give two entries.
    m_marshal.Update(FRAME_PHASE_UPDATE, 0.1f);
    FireAll();
    EXPECT_EQ(m_log, RecordLog({L"alpha:Update", L"alpha:Update", L"alpha:OnLeftButtonDown 10,20,1"}));
}

TEST_F(CSceneMarshalInstanceTest, TheFirstObjectThatHandlesAnEventEndsItsDeliveryExceptMovesAndLeftReleases)
{
    for (const stHandler& handler : Handlers())
    {
        const int flag = OBJECT_INPUT_FIRST << handler.list;
        IRecordingMesh* first = Register(L"first", flag);
        IRecordingMesh* second = Register(L"second", flag);
        ASSERT_TRUE(first && second);
        // Only the first object answers handled, and only on this list.
        first->SetReply(handler.list, true);

        // fire returns false even when an object handled the event.
        EXPECT_FALSE(handler.fire(m_marshal)) << "the event is never reported as handled";
        RecordLog expected = {std::wstring(L"first:") + handler.call};
        // On the lists that reach every object, the second one still gets the event.
        if (handler.reachesEvery)
            expected.push_back(std::wstring(L"second:") + handler.call);
        EXPECT_EQ(m_log, expected) << "list " << handler.list;

        first->SetReply(handler.list, false);
        m_log.clear();
        handler.fire(m_marshal);
        // With no object handling it, both objects receive the event.
        EXPECT_EQ(m_log.size(), 2u) << "an unhandled event goes on, list " << handler.list;

        Destroy(first);
        Destroy(second);
        m_log.clear();
    }
}

TEST_F(CSceneMarshalInstanceTest, HiddenOrDisabledObjectsReceiveNothing)
{
    // The bits of all twelve input lists, without update.
    const int everyList = 0x3ffc;
    IRecordingMesh* hidden = Register(L"hidden", everyList);
    IRecordingMesh* disabled = Register(L"disabled", everyList);
    ASSERT_TRUE(hidden && disabled);
    // hidden stays enabled but is not visible; disabled stays visible but is not enabled.
    hidden->SetVisible(false);
    disabled->SetEnabled(false);
    FireAll();
    EXPECT_TRUE(m_log.empty());

    disabled->SetEnabled(true);
    FireAll();
    // Once enabled, that object logs one entry per handler; hidden still logs nothing.
    EXPECT_EQ(m_log.size(), Handlers().size()) << "the enabled, visible one gets every event";
}

TEST_F(CSceneMarshalInstanceTest, NoObjectHearsTheWheel)
{
    // Every flag is set, yet the wheel reaches no object and returns false.
    ASSERT_NE(Register(L"alpha", 0x3ffe | 0x1), nullptr);
    EXPECT_FALSE(m_marshal.OnMouseWheel(120, 0));
    EXPECT_TRUE(m_log.empty());
}

TEST_F(CSceneMarshalInstanceTest, CreateNamedObjectRefusesBadArgumentsAndTakenNames)
{
    IRecordingMesh* mesh = NewMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_FALSE(m_marshal.CreateNamedObject(nullptr, mesh, 0, true));
    EXPECT_FALSE(m_marshal.CreateNamedObject(L"", mesh, 0, true));
    EXPECT_FALSE(m_marshal.CreateNamedObject(L"alpha", nullptr, 0, true));
    // Refused arguments never reach Create, so nothing is logged.
    EXPECT_TRUE(m_log.empty()) << "nothing was built";

    ASSERT_TRUE(m_marshal.CreateNamedObject(L"alpha", mesh, 0, true));
    IRecordingMesh* second = NewMesh();
    ASSERT_NE(second, nullptr);
    m_log.clear();
    // "ALPHA" counts as taken by "alpha", and the refused object is not built.
    EXPECT_FALSE(m_marshal.CreateNamedObject(L"ALPHA", second, 0, true)) << "names match in any case";
    EXPECT_TRUE(m_log.empty()) << "the second object is not built";
    EXPECT_EQ(Find(L"alpha"), mesh);
}

TEST_F(CSceneMarshalInstanceTest, AFailedCreateRegistersNothing)
{
    IRecordingMesh* mesh = NewMesh();
    ASSERT_NE(mesh, nullptr);
    // Create then fails; CreateNamedObject still logs that Create was called but names and lists
    // nothing, so the update below reaches no one.
    mesh->SetCreateResult(false);
    EXPECT_FALSE(m_marshal.CreateNamedObject(L"alpha", mesh, OBJECT_UPDATE, true));
    EXPECT_EQ(Find(L"alpha"), nullptr);
    m_marshal.Update(FRAME_PHASE_UPDATE, 0.1f);
    EXPECT_EQ(m_log, RecordLog({L"alpha:Create"}));
}

TEST_F(CSceneMarshalInstanceTest, CreatingWithoutRegisteringBuildsButNeitherNamesNorLists)
{
    IRecordingMesh* mesh = NewMesh();
    ASSERT_NE(mesh, nullptr);
    // With false the object is built, but it is not found by name, not updated, and keeps section
    // id -1.
    EXPECT_TRUE(m_marshal.CreateNamedObject(L"alpha", mesh, OBJECT_UPDATE, false));
    m_marshal.Update(FRAME_PHASE_UPDATE, 0.1f);
    EXPECT_EQ(m_log, RecordLog({L"alpha:Create"}));
    EXPECT_EQ(Find(L"alpha"), nullptr);
    EXPECT_EQ(mesh->GetSectionId(), -1);
}

TEST_F(CSceneMarshalInstanceTest, RegistrationGivesTheSectionIdOfTheSettings)
{
    IRecordingMesh* alpha = Register(L"alpha", 0);
    IRecordingMesh* gamma = Register(L"gamma", 0);
    // delta has no section in the settings.
    IRecordingMesh* delta = Register(L"delta", 0);
    ASSERT_TRUE(alpha && gamma && delta);
    EXPECT_EQ(alpha->GetSectionId(), 3);
    EXPECT_EQ(gamma->GetSectionId(), -1) << "no sectionID key";
    EXPECT_EQ(delta->GetSectionId(), -1) << "no section";
    // A null object is refused.
    EXPECT_FALSE(m_marshal.RegisterObject(nullptr, OBJECT_UPDATE));
}

TEST_F(CSceneMarshalInstanceTest, ShowSectionEnablesOneSectionOrAll)
{
    IRecordingMesh* alpha = Register(L"alpha", 0);
    IRecordingMesh* beta = Register(L"beta", 0);
    IRecordingMesh* gamma = Register(L"gamma", 0);
    ASSERT_TRUE(alpha && beta && gamma);
    // beta is hidden to show that ShowSection changes only the enabled state.
    beta->SetVisible(false);

    // Only objects with section id 4 are enabled; the others, gamma with -1 included, are
    // disabled.
    m_marshal.ShowSection(4);
    EXPECT_FALSE(alpha->IsEnabled());
    EXPECT_TRUE(beta->IsEnabled());
    EXPECT_FALSE(gamma->IsEnabled());
    EXPECT_FALSE(beta->IsVisible()) << "visibility is left alone";
    EXPECT_TRUE(alpha->IsVisible());

    // -1 enables every object again.
    m_marshal.ShowSection(-1);
    EXPECT_TRUE(alpha->IsEnabled());
    EXPECT_TRUE(beta->IsEnabled());
    EXPECT_TRUE(gamma->IsEnabled());
}

TEST_F(CSceneMarshalInstanceTest, DestroyReleasesThenHandsTheObjectBackToItsLibrary)
{
    IRecordingMesh* mesh = Register(L"alpha", OBJECT_UPDATE | 0x3ffc);
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(Destroy(mesh));
    // Release comes first, then "~", logged when the library takes the object back.
    EXPECT_EQ(m_log, RecordLog({L"alpha:Release", L"alpha:~"}));
    EXPECT_EQ(Find(L"alpha"), nullptr);

    m_log.clear();
    FireAll();
    m_marshal.Update(FRAME_PHASE_UPDATE, 0.1f);
    EXPECT_TRUE(m_log.empty()) << "no list holds it any more";
    // A null object is refused.
    EXPECT_FALSE(m_marshal.DestroyObject(nullptr));
}

TEST_F(CSceneMarshalInstanceTest, DestroyingAnUnnamedObjectGivesItBack)
{
    IRecordingMesh* mesh = NewMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(Destroy(mesh));
    // An unnamed object logs with an empty prefix.
    EXPECT_EQ(m_log, RecordLog({L":Release", L":~"}));
}

TEST_F(CSceneMarshalInstanceTest, AnObjectWithoutItsLibraryIsNotDestroyed)
{
    CStrayObject stray;
    // No library serves the lamp kit type, so the object is refused and never released.
    EXPECT_FALSE(m_marshal.DestroyObject(&stray));
    EXPECT_EQ(stray.releases, 0);
}

TEST_F(CSceneMarshalInstanceTest, AnObjectRegisteredTwiceLeavesNoListWhenDestroyed)
{
    IRecordingMesh* mesh = Register(L"alpha", OBJECT_UPDATE | 0x40);
    ASSERT_NE(mesh, nullptr);
    // Registering again appends a second entry to each list, so the update reaches alpha twice.
    ASSERT_TRUE(m_marshal.RegisterObject(mesh, OBJECT_UPDATE | 0x40));
    m_marshal.Update(FRAME_PHASE_UPDATE, 0.1f);
    EXPECT_EQ(m_log, RecordLog({L"alpha:Update", L"alpha:Update"})) << "a second registration appends again";

    IRecordingMesh* other = Register(L"beta", OBJECT_UPDATE | 0x40);
    ASSERT_NE(other, nullptr);
    // The log afterwards shows only beta, so every entry of the destroyed mesh was removed.
    EXPECT_TRUE(Destroy(mesh));
    m_log.clear();
    m_marshal.Update(FRAME_PHASE_UPDATE, 0.1f);
    m_marshal.OnLeftButtonDown(1, 2, 3);
    EXPECT_EQ(m_log, RecordLog({L"beta:Update", L"beta:OnLeftButtonDown 1,2,3"}));
}

TEST_F(CSceneMarshalInstanceTest, ALaterObjectTakesANameOverAndKeepsItWhenTheFirstGoes)
{
    IRecordingMesh* first = NewMesh();
    IRecordingMesh* second = NewMesh();
    ASSERT_TRUE(first && second);
    // Named through Create directly, so the taken-name check of CreateNamedObject never runs.
    ASSERT_TRUE(first->Create(L"alpha"));
    ASSERT_TRUE(second->Create(L"alpha"));
    ASSERT_TRUE(m_marshal.RegisterObject(first, OBJECT_UPDATE));
    ASSERT_TRUE(m_marshal.RegisterObject(second, OBJECT_UPDATE));
    // The later registration takes over the name.
    EXPECT_EQ(Find(L"alpha"), second);

    m_log.clear();
    m_marshal.Update(FRAME_PHASE_UPDATE, 0.1f);
    EXPECT_EQ(m_log.size(), 2u) << "the first keeps its place in the lists";

    // Destroying the first object does not free the name now held by the second.
    EXPECT_TRUE(Destroy(first));
    EXPECT_EQ(Find(L"alpha"), second) << "the name belongs to the second object";
    EXPECT_TRUE(Destroy(second));
    EXPECT_EQ(Find(L"alpha"), nullptr);
}

TEST_F(CSceneMarshalInstanceTest, ARenamedObjectLeavesNoNameBehind)
{
    IRecordingMesh* mesh = Register(L"alpha", 0);
    ASSERT_NE(mesh, nullptr);
    // Renamed after registration; destroying it must still drop the entry under "alpha".
    mesh->SetName(L"renamed");
    EXPECT_TRUE(Destroy(mesh));
    EXPECT_EQ(Find(L"alpha"), nullptr);
    m_marshal.ShowSection(-1); // would reach the deleted object through a name left behind
}

TEST_F(CSceneMarshalInstanceTest, DestroyingAnObjectKeepsTheOthersInOrder)
{
    IRecordingMesh* first = Register(L"alpha", OBJECT_UPDATE);
    IRecordingMesh* second = Register(L"beta", OBJECT_UPDATE);
    IRecordingMesh* third = Register(L"gamma", OBJECT_UPDATE);
    ASSERT_TRUE(first && second && third);
    EXPECT_TRUE(Destroy(first));
    m_log.clear();
    m_marshal.Update(FRAME_PHASE_UPDATE, 0.1f);
    // beta and gamma keep their order after alpha goes.
    EXPECT_EQ(m_log, RecordLog({L"beta:Update", L"gamma:Update"}));
}

TEST_F(CSceneMarshalInstanceTest, FindObjectNeedsAName)
{
    ASSERT_NE(Register(L"alpha", 0), nullptr);
    IGameObject* found = nullptr;
    EXPECT_FALSE(m_marshal.FindObject(L"", found));
    EXPECT_FALSE(m_marshal.FindObject(nullptr, found));
    EXPECT_EQ(found, nullptr);
    // Lookup ignores case.
    EXPECT_NE(Find(L"Alpha"), nullptr);
}

TEST_F(CSceneMarshalInstanceTest, InWidgetEditingModeEveryRegisteredObjectHearsKeys)
{
    m_marshal.Shutdown();
    // With RealTimeWidgetControl set before Initialise, alpha hears key down although it has no
    // flags; none of the other handlers reach it.
    LoadSettings(R"(<settings><General RealTimeWidgetControl="1"/></settings>)");
    ASSERT_TRUE(m_marshal.Initialise());

    ASSERT_NE(Register(L"alpha", 0), nullptr);
    FireAll();
    EXPECT_EQ(m_log, RecordLog({L"alpha:OnKeyDown 30"}));
}

// Widget layouts: widgets described in one layout file are written back to it.
class CSceneMarshalSaveTest : public CSceneMarshalInstanceTest
{
protected:
    void SetUp() override
    {
        CSceneMarshalInstanceTest::SetUp();
        m_layout = m_files.File("layout/menu.xml");
        TestSupport::WriteFile(m_layout, LAYOUT);
        // Loaded into the same package without clearing, so the test settings stay loaded.
        CPackages().GetInterface()->Load(Layout().c_str(), false, PACKAGE);
    }

    std::wstring Layout() const { return TestSupport::Wide(m_layout); }

    IRecordingWidget* Widget(const wchar_t* name, const wchar_t* text)
    {
        IRecordingWidget* widget = NewWidget();
        if (!widget || !m_marshal.CreateNamedObject(name, widget, OBJECT_UPDATE, true))
            return nullptr;
        widget->SetDescription(text);
        return widget;
    }

    // Only title carries a section; the hidden widget gives no description and so is never
    // written.
    static constexpr const char* LAYOUT = R"(<widgets>
<image.title sectionID="1"/>
<image.hidden/>
</widgets>
)";

    std::string m_layout;
};

TEST_F(CSceneMarshalSaveTest, WritesTheWidgetsOfThatFile)
{
    ASSERT_NE(Widget(L"title", L"<image.title x=\"5\"/>"), nullptr);
    ASSERT_NE(Widget(L"hidden", nullptr), nullptr) << "a widget that does not save itself";
    ASSERT_NE(Widget(L"elsewhere", L"<image.elsewhere/>"), nullptr) << "described in no file";
    IRecordingMesh* mesh = Register(L"alpha", 0);
    ASSERT_NE(mesh, nullptr);

    CMessageBoxRecorder messages;
    EXPECT_TRUE(m_marshal.SaveWidgets(Layout().c_str()));
    // Only title is written: hidden has no description, elsewhere is in no layout file, and the
    // mesh is not a widget.
    EXPECT_EQ(TestSupport::ReadFile(m_layout),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<widgets>\n\n<image.title x=\"5\"/>\n\n</widgets>\n");
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(CSceneMarshalSaveTest, LeavesTheFileAloneWhenNoWidgetOfItIsRegistered)
{
    ASSERT_NE(Widget(L"elsewhere", L"<image.elsewhere/>"), nullptr);
    ASSERT_NE(Widget(L"hidden", nullptr), nullptr);
    // With no widget of the file registered, the call fails and the file is left as it was.
    EXPECT_FALSE(m_marshal.SaveWidgets(Layout().c_str()));
    EXPECT_EQ(TestSupport::ReadFile(m_layout), LAYOUT);

    const std::string other = m_files.File("other.xml");
    // A path that no layout came from is not created.
    EXPECT_FALSE(m_marshal.SaveWidgets(TestSupport::Wide(other).c_str()));
    EXPECT_FALSE(TestSupport::FileExists(other));
    EXPECT_FALSE(m_marshal.SaveWidgets(L""));
    EXPECT_FALSE(m_marshal.SaveWidgets(nullptr));
}

TEST_F(CSceneMarshalSaveTest, AWidgetTextThatDoesNotParseSavesNothingAndSaysNothing)
{
    // The description lacks its closing bracket, so it cannot be parsed.
    ASSERT_NE(Widget(L"title", L"<image.title"), nullptr);
    CMessageBoxRecorder messages;
    EXPECT_FALSE(m_marshal.SaveWidgets(Layout().c_str()));
    EXPECT_EQ(TestSupport::ReadFile(m_layout), LAYOUT);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(CSceneMarshalSaveTest, AFailedWriteIsShownToThePlayer)
{
    ASSERT_NE(Widget(L"title", L"<image.title/>"), nullptr);
    // The layout folder is removed so that writing the file fails.
    std::filesystem::remove_all(m_files.File("layout"));

    CMessageBoxRecorder messages;
    EXPECT_FALSE(m_marshal.SaveWidgets(Layout().c_str()));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, L"Error saving widget data. Please try run as administrator.");
    EXPECT_EQ(messages.Messages()[0].caption, L"Error");
    EXPECT_EQ(messages.Messages()[0].type, MB_ICONERROR);
}
}
