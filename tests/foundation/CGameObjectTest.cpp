/*
 * Drives the typed object wrappers against the object manager held by a run tree's SceneMarshal
 * library. Each wrapper makes its own object, sets itself as that object's sink and forwards its
 * calls to it; the tests also check that a wrapper's end releases and destroys its object. The
 * ModelKit and PanelKit libraries here are recording ones that write each call into a shared log,
 * while the route, track, lamp, particle and video libraries come from the run directory. The
 * manager is initialised before each test and shut down after it.
 */
#include <type_traits>

#include <gtest/gtest.h>

#include "foundation/CGlideTrack.h"
#include "foundation/CLampKit.h"
#include "foundation/CModelKit.h"
#include "foundation/CPanelKit.h"
#include "foundation/CRouteKit.h"
#include "foundation/CSceneMarshal.h"
#include "foundation/CSparkKit.h"
#include "foundation/IGlideTrackSink.h"
#include "platform/base/Utils/qeArray.h"
#include "platform/outside/SparkKit/CSparkKitInstance.h"
#include "tests/support/RecordingObjects/CObjectRunTree.h"
#include "tests/support/RecordingObjects/IRecordingObject.h"
#include "tests/support/TestSupport.h"

using namespace QuorrelGames;

namespace
{
// A wrapper owns its object alone: copying one would destroy the object twice.
static_assert(!std::is_copy_constructible_v<CGameObject> && !std::is_copy_assignable_v<CGameObject>);
// The derived wrappers are checked on their own as well.
static_assert(!std::is_copy_constructible_v<CModelKit> && !std::is_copy_assignable_v<CModelKit>);
static_assert(!std::is_copy_constructible_v<CRouteKit> && !std::is_copy_assignable_v<CRouteKit>);

// The wrappers reach the object manager that the run tree's SceneMarshal
// library holds, with the test's recording meshes and widgets and the real
// outside libraries.
class CGameObjectTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // ModelKit and PanelKit come from the recording libraries; every other kind is added from
        // the run directory by name.
        m_tree.AddLibrary("ModelKit", std::string(RECORDING_OBJECTS_DIR) + "/RecordingMeshObjects.so");
        m_tree.AddLibrary("PanelKit", std::string(RECORDING_OBJECTS_DIR) + "/RecordingWidgetObjects.so");
        for (const char* library : {"RouteKit", "GlideTrack", "LampKit", "SparkKit", "FilmKit"})
            m_tree.AddRunLibrary(library);
        // CSceneMarshal is built afresh for each call, and each instance reaches the same manager,
        // which must exist and initialise before any wrapper is made.
        ASSERT_NE(CSceneMarshal().GetInterface(), nullptr);
        ASSERT_TRUE(CSceneMarshal().GetInterface()->Initialise());
    }

    void TearDown() override { CSceneMarshal().GetInterface()->Shutdown(); }

    IRecordingMesh* Recording(CModelKit& mesh)
    {
        // The cast holds only because ModelKit is the recording library here; the log is attached
        // from this call on, so a call made earlier leaves no entry.
        auto* object = static_cast<IRecordingMesh*>(mesh.GetObject());
        object->SetLog(&m_log);
        return object;
    }

    IRecordingWidget* Recording(CPanelKit& widget)
    {
        auto* object = static_cast<IRecordingWidget*>(widget.GetObject());
        object->SetLog(&m_log);
        return object;
    }

    static IGameObject* Find(const wchar_t* name)
    {
        IGameObject* found = nullptr;
        // Turns FindObject's false into nullptr, so tests can compare the result directly.
        return CSceneMarshal().GetInterface()->FindObject(name, found) ? found : nullptr;
    }

    CObjectRunTree m_tree;
    RecordLog m_log;
};

TEST_F(CGameObjectTest, ConstructionMakesAFreshObjectThatReportsToTheWrapper)
{
    CModelKit mesh;
    ASSERT_NE(mesh.GetObject(), nullptr);
    EXPECT_EQ(mesh.GetObject()->GetType(), OBJECT_MODELKIT);
    EXPECT_STREQ(mesh.GetObject()->GetName(), L"") << "not yet created by name";
    // The fresh object's sink is the wrapper itself.
    EXPECT_EQ(Recording(mesh)->GetSink(), static_cast<IGameObjectSink*>(&mesh));

    CModelKit other;
    EXPECT_NE(other.GetObject(), mesh.GetObject());
}

TEST_F(CGameObjectTest, AnObjectNamedThroughTheManagerIsDestroyedWithItsWrapper)
{
    {
        CModelKit mesh;
        Recording(mesh);
        ASSERT_TRUE(CSceneMarshal().CreateNamedObject(L"crate", mesh.GetObject(), OBJECT_UPDATE, true));
        EXPECT_EQ(Find(L"crate"), mesh.GetObject());
    }
    // Naming calls Create on the object; the wrapper going out of scope then logs Release followed
    // by the destructor.
    EXPECT_EQ(m_log, RecordLog({L"crate:Create", L"crate:Release", L"crate:~"}));
    EXPECT_EQ(Find(L"crate"), nullptr);
    CSceneMarshal().GetInterface()->Update(FRAME_PHASE_UPDATE, 0.1f);
    // No new entries after an update show that the destroyed object no longer gets update calls.
    EXPECT_EQ(m_log.size(), 3u) << "the update list let it go";
}

TEST_F(CGameObjectTest, AnUnnamedObjectIsDestroyedWithItsWrapperToo)
{
    {
        CModelKit mesh;
        Recording(mesh);
    }
    // The object was never named, so each entry has an empty name before the colon, yet Release
    // and the destructor still run.
    EXPECT_EQ(m_log, RecordLog({L":Release", L":~"}));
}

TEST_F(CGameObjectTest, AKeyRoutedToAWrappedObjectIsNotHandled)
{
    CModelKit first, second;
    Recording(first);
    Recording(second);
    ASSERT_TRUE(CSceneMarshal().CreateNamedObject(L"first", first.GetObject(), OBJECT_INPUT_FIRST, true));
    ASSERT_TRUE(CSceneMarshal().CreateNamedObject(L"second", second.GetObject(), OBJECT_INPUT_FIRST, true));
    first.SetVisible(true);
    second.SetVisible(true);
    m_log.clear();

    EXPECT_FALSE(CSceneMarshal().GetInterface()->OnKeyDown(30));
    // The manager offered key 30 to both objects, in the order they were named, and reports it
    // unhandled because neither wrapper handles it.
    EXPECT_EQ(m_log, RecordLog({L"first:OnKeyDown 30", L"second:OnKeyDown 30"})) << "the wrapper left it unhandled";
    // Called directly, the object also reports false, here for key 31.
    EXPECT_FALSE(first.GetObject()->OnKeyDown(31));
}

TEST_F(CGameObjectTest, CommonForwardersReachTheObject)
{
    // No log is attached here; the values read back and the flags on the object show that the
    // forwarders reached it.
    CModelKit mesh;
    const tagPOINT3D where(4.0f, 5.0f, 6.0f);
    mesh.SetPosition(&where);
    tagPOINT3D position;
    mesh.GetPosition(&position);
    EXPECT_EQ(position.x, 4.0f);
    EXPECT_EQ(position.y, 5.0f);
    EXPECT_EQ(position.z, 6.0f);
    mesh.SetVisible(true);
    mesh.SetEnabled(false);
    EXPECT_TRUE(mesh.GetObject()->IsVisible());
    EXPECT_FALSE(mesh.GetObject()->IsEnabled());
    const tagPOINT3D angles(0.0f, 90.0f, 0.0f);
    mesh.SetRotation(&angles);
}

TEST_F(CGameObjectTest, MeshForwardersPassArgumentsAndResults)
{
    CModelKit mesh, other;
    IRecordingMesh* object = Recording(mesh);
    const tagPOINT3D a(1.0f, 2.0f, 3.0f), b(4.0f, 5.0f, 6.0f);

    // The recording mesh is its own node, so GetNode gives back the object itself.
    EXPECT_EQ(static_cast<void*>(mesh.GetNode()), static_cast<void*>(object));
    mesh.SetAnimationSink(nullptr);
    EXPECT_TRUE(mesh.PlayAnimationIndex(2));
    // PlayAnimationIndex passes the object's own result back: true for 2, false for 3.
    EXPECT_FALSE(mesh.PlayAnimationIndex(3));
    mesh.StopAnimation();
    mesh.EnableAnimation(1);
    mesh.SetDirection(&a);
    mesh.Translate(&b);
    mesh.Rotate(&a);
    // other has no log attached, so its GetNode call leaves no entry; the two flags are logged as
    // 1 and 0.
    mesh.CopyPose(other.GetNode(), true, false);
    mesh.CreatePhysicsBody(2);
    mesh.ApplyImpulse(&a, &b);
    tagPOINT3D extent;
    mesh.GetExtent(&extent);
    mesh.SetMaterial(L"wood");
    EXPECT_EQ(mesh.GetAnimationCount(), 3);

    // Entries follow call order; GetAnimationCount leaves no entry, though its result 3 comes
    // back.
    EXPECT_EQ(m_log, RecordLog({L":GetNode", L":SetAnimationSink null", L":PlayAnimationIndex 2",
                                L":PlayAnimationIndex 3", L":StopAnimation", L":EnableAnimation 1",
                                L":SetDirection 1,2,3", L":Translate 4,5,6", L":Rotate 1,2,3", L":CopyPose other,1,0",
                                L":CreatePhysicsBody 2", L":ApplyImpulse 1,2,3 at 4,5,6", L":GetExtent",
                                L":SetMaterial wood"}));
    // GetExtent wrote 3 into z.
    EXPECT_EQ(extent.z, 3.0f);
    m_log.clear();
}

TEST_F(CGameObjectTest, WidgetForwardersPassArgumentsAndResults)
{
    CPanelKit widget;
    IRecordingWidget* object = Recording(widget);
    EXPECT_EQ(widget.GetObject()->GetType(), OBJECT_PANELKIT);
    EXPECT_EQ(static_cast<void*>(widget.GetWidget()), static_cast<void*>(object));
    widget.SetEventSink(nullptr);
    widget.SetTextInt(12);
    widget.SetText(L"Play");
    // The negative y passes through unchanged and is logged as -4.
    const tagPOINT2D delta(3.0f, -4.0f);
    widget.MoveBy(&delta);
    EXPECT_EQ(m_log, RecordLog({L":GetWidget", L":SetEventSink null", L":SetTextInt 12", L":SetText Play",
                                L":MoveBy 3,-4"}));
    m_log.clear();
}

TEST_F(CGameObjectTest, RouteForwardersAnswerWithTheRoutesPoints)
{
    CRouteKit route;
    ASSERT_NE(route.GetObject(), nullptr);
    EXPECT_EQ(route.GetObject()->GetType(), OBJECT_ROUTEKIT);

    EXPECT_TRUE(route.Reset());
    route.SetOption(false);
    const tagPOINT3D start(0.0f, 0.0f, 0.0f), end(30.0f, 0.0f, 0.0f);
    // With no control points given, the line from 0 to 30 gets controls at 10 and 20, one and two
    // thirds of the way along, as checked below.
    ASSERT_TRUE(route.SetCurve(30, &start, &end, nullptr, nullptr));
    EXPECT_EQ(route.GetSteps(), 30);

    tagPOINT3D point(9.0f, 9.0f, 9.0f);
    // GetStartPoint fills the point passed in and returns that same pointer.
    EXPECT_EQ(route.GetStartPoint(&point), &point);
    EXPECT_EQ(point.x, 0.0f);
    EXPECT_EQ(route.GetEndPoint(&point), &point);
    EXPECT_EQ(point.x, 30.0f);
    tagPOINT3D control1, control2;
    route.GetControlPoints(&control1, &control2);
    EXPECT_FLOAT_EQ(control1.x, 10.0f);
    EXPECT_FLOAT_EQ(control2.x, 20.0f);

    route.Start(500);
    EXPECT_TRUE(route.IsRunning());
    EXPECT_EQ(route.GetDuration(), 500);
    route.SetSink(nullptr);
    route.GetObject()->Update(0.25f);
    EXPECT_EQ(route.GetCurrentPosition(&point), &point);
    // After the update the route sits at x 15, halfway from 0 to 30, because the curve is a
    // straight line with evenly spaced controls.
    EXPECT_FLOAT_EQ(point.x, 15.0f);
}

TEST_F(CGameObjectTest, EveryOutsideLibraryGivesObjectsOfItsType)
{
    CRouteKit route;
    CGlideTrack track;
    CLampKit lamp;
    CSparkKit spark;
    ASSERT_TRUE(route.GetObject() && track.GetObject() && lamp.GetObject() && spark.GetObject());
    EXPECT_EQ(route.GetObject()->GetType(), OBJECT_ROUTEKIT);
    EXPECT_EQ(track.GetObject()->GetType(), OBJECT_GLIDETRACK);
    EXPECT_EQ(lamp.GetObject()->GetType(), OBJECT_LAMPKIT);
    EXPECT_EQ(spark.GetObject()->GetType(), OBJECT_SPARKKIT);

    // No wrapper holds a video; the manager still makes one.
    IGameObject* film = CSceneMarshal().CreateObject(OBJECT_FILMKIT);
    ASSERT_NE(film, nullptr);
    EXPECT_EQ(film->GetType(), OBJECT_FILMKIT);
    EXPECT_TRUE(CSceneMarshal().DestroyObject(film));
}

TEST_F(CGameObjectTest, TrackAndParticleForwardersReachTheirObjects)
{
    struct CSink : public IGlideTrackSink
    {
        void OnStarted(IGlideTrack*) override { ++started; }
        void OnProgress(IGlideTrack*) override {}
        void OnFinished(IGlideTrack*) override { ++finished; }
        int started = 0;
        int finished = 0;
    } sink;

    CGlideTrack track;
    track.SetSink(&sink);
    track.AttachNode(nullptr);
    track.Start();
    EXPECT_TRUE(track.GetObject()->IsRunning());
    track.GetObject()->Update(0.1f);
    EXPECT_EQ(sink.started, 1);
    // With no points, the track starts and finishes within one update and calls the sink once for
    // each.
    EXPECT_EQ(sink.finished, 1) << "a track without points ends at once";

    CSparkKit spark;
    // GetNode is null until the emitter is built.
    EXPECT_EQ(spark.GetNode(), nullptr) << "not built yet";
    auto* emitter = static_cast<CSparkKitInstance*>(spark.GetObject());
    spark.SetActive(true, true);
    EXPECT_TRUE(emitter->IsActive());
    // Activating gives 10 particles; deactivating with the same second flag brings the count to 0.
    EXPECT_EQ(emitter->GetParticleCount(), 10);
    spark.SetActive(false, true);
    EXPECT_FALSE(emitter->IsActive());
    EXPECT_EQ(emitter->GetParticleCount(), 0);
}

TEST_F(CGameObjectTest, ArraysHoldWrappersInPlace)
{
    qeArray<CModelKit, const CModelKit&> meshes;
    // SetSize constructs three wrappers, each with its own object.
    meshes.SetSize(3);
    ASSERT_NE(meshes[0].GetObject(), meshes[1].GetObject());
    ASSERT_NE(meshes[1].GetObject(), meshes[2].GetObject());
    const wchar_t* const names[] = {L"a", L"b", L"c"};
    for (int i = 0; i < 3; ++i)
    {
        Recording(meshes[i]);
        meshes[i].GetObject()->SetName(names[i]);
    }

    meshes.RemoveAt(1);
    // Only b is released and destroyed; c moves to index 1 with its object kept, as its name
    // shows.
    EXPECT_EQ(m_log, RecordLog({L"b:Release", L"b:~"}));
    EXPECT_STREQ(meshes[1].GetObject()->GetName(), L"c");
    meshes.RemoveAll();
    // RemoveAll destroys the rest in index order, a then c.
    EXPECT_EQ(m_log, RecordLog({L"b:Release", L"b:~", L"a:Release", L"a:~", L"c:Release", L"c:~"}));
}
}
