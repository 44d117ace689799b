// What a built mesh does when it is moved, turned, posed and pushed, and how
// its animations reach their listener.

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/CModelKit.h"
#include "foundation/IAnimatedMeshSink.h"
#include "Objects/ModelKit/stMeshSettings.h"
#include "tests/Objects/ModelKit/ModelKitTestBed.h"

using namespace QuorrelGames;
using ModelKitTest::Near;
using testing::ElementsAre;

namespace
{
// Writes down every animation call with the mesh it came from.
class CRecordingSink : public IAnimatedMeshSink
{
public:
    // Each callback appends "<event> <mesh name>", such as "started Nurse", which is the form the
    // tests compare against.
    void OnAnimationStarted(IModelKit* mesh) override { Add(L"started", mesh); }
    void OnAnimationProgress(IModelKit* mesh) override { Add(L"progress", mesh); }
    void OnAnimationFinished(IModelKit* mesh) override { Add(L"finished", mesh); }

    // The swap hands back everything recorded since the last take and leaves the sink empty, so
    // each section of a test sees only its own calls.
    std::vector<std::wstring> TakeCalls()
    {
        std::vector<std::wstring> calls;
        calls.swap(m_calls);
        return calls;
    }

private:
    void Add(const wchar_t* what, IModelKit* mesh) { m_calls.push_back(std::wstring(what) + L" " + mesh->GetName()); }

    std::vector<std::wstring> m_calls;
};

class CModelKitOperationsTest : public ModelKitTest::CModelKitTest
{
protected:
    // Looks up the renderer's animation state by the entity on the mesh's node and the animation's
    // name; the tests read weight, time position, loop and enabled flags from it.
    HRenderAnimState State(CModelKit& mesh, const wchar_t* name)
    {
        return Animation()->GetAnimationState(Mesh()->GetEntity(mesh.GetNode()), name);
    }
};

// Which way a move goes: the body when the description has a physics type
// and the mesh has a body, its node otherwise.
TEST_F(CModelKitOperationsTest, TranslateGoesToTheBodyOrToTheNode)
{
    struct stCase
    {
        const wchar_t* mesh;
        bool laterBody; // a body made afterwards, the description having no physics type
        const wchar_t* call;
    };
    // Ball has physicsType 2 and a body, so it goes through the body. Plain has no physics type.
    // Ghost has physicsType 1 but createphysicsbody="0". Still has physicsType 0 and gets a body
    // here. The last three all fall back to the node.
    const stCase cases[] = {
        {L"Ball", false, L"TranslateBody Ball frame Ball 1,2,-3 space 1"},
        {L"Plain", false, L"TranslateNode Plain 1,2,-3 space 1"},
        {L"Ghost", false, L"TranslateNode Ghost 1,2,-3 space 1"},
        {L"Still", true, L"TranslateNode Still 1,2,-3 space 1"},
    };
    for (const stCase& c : cases)
    {
        // Names the mesh of the failing case in any failure message.
        SCOPED_TRACE(TestSupport::Narrow(c.mesh));
        CModelKit mesh;
        ASSERT_TRUE(Create(mesh, c.mesh));
        if (c.laterBody)
            mesh.CreatePhysicsBody(1);
        // The start is read before the move, and the log is cleared, so only the one call that
        // Translate makes is compared.
        const tagPOINT3D start = WorldPosition(mesh.GetNode());
        ClearCalls();
        const tagPOINT3D delta(1, 2, -3);
        mesh.Translate(&delta);
        EXPECT_THAT(Calls(), ElementsAre(c.call));
        // Both paths move the node by the same delta in world space: start plus (1, 2, -3).
        EXPECT_TRUE(Near(WorldPosition(mesh.GetNode()), tagPOINT3D(start.x + 1, start.y + 2, start.z - 3)));
    }
}

TEST_F(CModelKitOperationsTest, ABodyTurnsAboutTheVerticalOnlyAndANodeAboutEachGivenAxis)
{
    CModelKit ball, plain, still;
    ASSERT_TRUE(Create(ball, L"Ball"));
    ASSERT_TRUE(Create(plain, L"Plain"));
    ASSERT_TRUE(Create(still, L"Still"));
    still.CreatePhysicsBody(1);
    ClearCalls();

    // From (10, 20, 30), a body receives only the y component, 20, about (0,1,0). A node receives
    // one RotateNode per axis, in the order x, y, z (axis 1, 2, 3).
    const tagPOINT3D angles(10, 20, 30);
    ball.Rotate(&angles);
    EXPECT_THAT(Calls(), ElementsAre(L"RotateBody Ball axis 0,1,0 20"));
    // An up vector that still points up shows that the body turned about the vertical alone.
    EXPECT_TRUE(Near(Turned(ball.GetNode(), tagPOINT3D(0, 1, 0)), tagPOINT3D(0, 1, 0))) << "still upright";

    ClearCalls();
    plain.Rotate(&angles);
    EXPECT_THAT(Calls(), ElementsAre(L"RotateNode Plain 10 axis 1 space 3", L"RotateNode Plain 20 axis 2 space 3",
                                     L"RotateNode Plain 30 axis 3 space 3"));

    // Zero angles are left out; a body without a physics type is not used.
    ClearCalls();
    const tagPOINT3D quarter(0, 90, 0);
    still.Rotate(&quarter);
    EXPECT_THAT(Calls(), ElementsAre(L"RotateNode Still 90 axis 2 space 3"));
    // A 90 degree turn about y takes the x axis (1,0,0) to (0,0,-1).
    EXPECT_TRUE(Near(Turned(still.GetNode(), tagPOINT3D(1, 0, 0)), tagPOINT3D(0, 0, -1)));
}

TEST_F(CModelKitOperationsTest, PlacingPushingAndPosingFollowTheBody)
{
    CModelKit ball, plain;
    ASSERT_TRUE(Create(ball, L"Ball"));
    ASSERT_TRUE(Create(plain, L"Plain"));
    // This node is made straight through the scene and not as a mesh, so the log names it "?".
    HRenderNode source = Scene()->CreateNode(0, true, nullptr);
    const tagPOINT3D there(3, 4, 5);
    Scene()->SetNodePosition(source, &there);
    ClearCalls();

    const tagPOINT3D place(1, 2, 3), push(0, 5, 0);
    ball.SetPosition(&place);
    ball.ApplyImpulse(&push, &place);
    ball.CopyPose(source, true, true);
    plain.SetPosition(&place);
    plain.ApplyImpulse(&push, &place);
    plain.CopyPose(source, true, false);
    plain.CopyPose(nullptr, true, true);
    // Ball's CopyPose and Plain's ApplyImpulse write nothing. CopyPose with a null source writes
    // nothing either. Only Plain's first copy is recorded, with position 1 and orientation 0.
    EXPECT_THAT(Calls(), ElementsAre(L"SetBodyPosition Ball 1,2,3", L"ApplyImpulse Ball 0,5,0 at 1,2,3",
                                     L"SetPosition Plain 1,2,3", L"CopyNodePose Plain from ? 1,0"));
    // Ball stays where SetPosition put it after the copy. Plain ends at the source's (3, 4, 5),
    // overriding its own earlier placement.
    EXPECT_TRUE(Near(WorldPosition(ball.GetNode()), place));
    EXPECT_TRUE(Near(WorldPosition(plain.GetNode()), there));
    tagPOINT3D read;
    ball.GetPosition(&read);
    EXPECT_TRUE(Near(read, place));
    Scene()->DestroyNode(source, true);
}

TEST_F(CModelKitOperationsTest, LookAndShapeOperationsReachTheMesh)
{
    CModelKit plain, other;
    ASSERT_TRUE(Create(plain, L"Plain"));
    ASSERT_TRUE(Create(other, L"WheelC"));
    // The entity is taken before the log is cleared, so its lookup is not compared.
    HRenderEntity entity = Mesh()->GetEntity(plain.GetNode());
    IModelKit* object = plain.GetObject();
    ClearCalls();

    const tagPOINT3D angles(0, 180, 0);
    plain.SetDirection(&angles);
    object->SetTrackingNode(other.GetNode());
    object->SetTrackingNode(nullptr);
    plain.SetMaterial(L"StandardBlock3");
    // The tracking target is logged by its mesh name; a null target is logged as "-".
    EXPECT_THAT(Calls(), ElementsAre(L"SetRotation Plain 0,180,0", L"SetTrackingNode Plain to WheelC",
                                     L"SetTrackingNode Plain to -", L"SetMaterial Plain StandardBlock3"));
    // Turning 180 degrees about y takes (1,0,0) to (-1,0,0).
    EXPECT_TRUE(Near(Turned(plain.GetNode(), tagPOINT3D(1, 0, 0)), tagPOINT3D(-1, 0, 0)));
    qeString material;
    // The material is read back from the real renderer, not from the log.
    Mesh()->GetMaterial(entity, material);
    EXPECT_EQ(material, qeString(L"StandardBlock3"));

    tagPOINT3D extent;
    plain.GetExtent(&extent);
    // Plain is Block.mesh at its default scale, so its extent is (1, 1, 1).
    EXPECT_TRUE(Near(extent, tagPOINT3D(1, 1, 1)));
    // Called with no arguments, GetMeshProperty gives the entity's bounding radius.
    EXPECT_NEAR(object->GetMeshProperty(), Mesh()->GetBoundingRadius(entity), 1e-6f);
    EXPECT_GT(object->GetMeshProperty(), 0.0f);

    // Hanging a node at a point of the mesh and taking it off again.
    HRenderNode hung = other.GetNode();
    // An empty point name, a null name and a null node are each refused. Only a named point with a
    // node attaches, and it makes the mesh's node the parent.
    EXPECT_FALSE(object->SetMeshProperty(true, L"", hung, nullptr));
    EXPECT_FALSE(object->SetMeshProperty(true, nullptr, hung, nullptr));
    EXPECT_FALSE(object->SetMeshProperty(true, L"hand", nullptr, nullptr));
    EXPECT_TRUE(object->SetMeshProperty(true, L"hand", hung, nullptr));
    EXPECT_EQ(Scene()->GetNodeParent(hung), plain.GetNode());
    EXPECT_TRUE(object->SetMeshProperty(false, L"hand", hung, nullptr));
    EXPECT_NE(Scene()->GetNodeParent(hung), plain.GetNode());
}

TEST_F(CModelKitOperationsTest, CopiedSettingsBuildLikeADescription)
{
    stMeshSettings settings;
    settings.meshFile = L"WitchDoctor.mesh";
    settings.texture = L"robe.png";
    stAnimation idle;
    idle.name = L"Idle";
    idle.speed = 1.0f;
    idle.loop = true;
    settings.animations.Add(idle);
    settings.animationIndex = 0;
    settings.position = tagPOINT3D(1, 0, 2);
    settings.scale = tagPOINT3D(2, 2, 2);
    settings.queryFlags = 8;
    settings.physicsType = 3;
    settings.physics.mass = 5.0f;
    settings.subMeshNames.Add(L"WheelC");

    CModelKit copy;
    IModelKit* object = copy.GetObject();
    // A null settings pointer is accepted, and neither call builds anything.
    object->CopySettings(&settings);
    object->CopySettings(nullptr);
    EXPECT_TRUE(Calls().empty()) << "copying builds nothing";
    // The animation list is there before Build, taken from the copied settings.
    EXPECT_EQ(copy.GetAnimationCount(), 1);
    ASSERT_TRUE(object->Build());
    // The expected order is: the mesh with no name; its flags, texture, scale and position; three
    // zero rotations, which Build does not skip the way Rotate does; the submesh WheelC from its
    // own description (flags 1, though it sets no querymask); and last the body. The body's unset
    // fields arrive as friction 100, angular 1 and gravity -9.81.
    EXPECT_THAT(Calls(),
                ElementsAre(L"CreateMesh (unnamed) set 0 file WitchDoctor.mesh shadows 0 inScene 1 fixUnitY 0",
                            L"SetQueryFlags (unnamed) 8", L"SetTexture (unnamed) robe.png",
                            L"SetScale (unnamed) 2,2,2", L"SetPosition (unnamed) 1,0,2",
                            L"RotateNode (unnamed) 0 axis 1 space 1", L"RotateNode (unnamed) 0 axis 2 space 1",
                            L"RotateNode (unnamed) 0 axis 3 space 1",
                            L"CreateMesh WheelC set 0 file Block.mesh shadows 0 inScene 1 fixUnitY 0",
                            L"SetQueryFlags WheelC 1", L"AttachNode WheelC under (unnamed) set 0",
                            L"CreateBody (unnamed) type 3 elasticity 0 mass 5 friction 100 angular 1 gravity -9.81 "
                            L"size 0,0,0 radius 0"));
    // animationIndex 0 leaves Idle enabled once the build is done.
    EXPECT_TRUE(Animation()->IsAnimationEnabled(State(copy, L"Idle")));
    object->Release();
}

TEST_F(CModelKitOperationsTest, TheListenerHearsStartProgressAndOneFinish)
{
    CModelKit doctor;
    ASSERT_TRUE(Create(doctor, L"Nurse"));
    CRecordingSink sink;
    doctor.SetAnimationSink(&sink);
    IModelKit* object = doctor.GetObject();

    // An empty or null name is refused and tells the listener nothing.
    EXPECT_FALSE(object->PlayAnimation(L"", 0.0f, false, 1.0f));
    EXPECT_FALSE(object->PlayAnimation(nullptr, 0.0f, false, 1.0f));
    EXPECT_TRUE(sink.TakeCalls().empty());

    // Cheer lasts 0.8 s: its time position reaches the end in the fourth
    // update of 0.25 s, the fifth finds it there, the sixth reports it.
    ASSERT_TRUE(object->PlayAnimation(L"Cheer", 0.0f, false, 1.0f));
    EXPECT_THAT(sink.TakeCalls(), ElementsAre(L"started Nurse"));
    HRenderAnimState cheer = State(doctor, L"Cheer");
    // Four updates of 0.25 s make 1.0 s, past Cheer's 0.8 s, so on the fourth the time position is
    // held at the length. Every one of the five still reports progress.
    for (int update = 1; update <= 5; ++update)
    {
        object->Update(0.25f);
        EXPECT_THAT(sink.TakeCalls(), ElementsAre(L"progress Nurse")) << "update " << update;
        if (update == 4)
        {
            EXPECT_EQ(Animation()->GetTimePosition(cheer), Animation()->GetAnimationLength(cheer));
        }
    }
    // The sixth update reports the finish instead of progress; after it nothing is sent, not even
    // progress.
    object->Update(0.25f);
    EXPECT_THAT(sink.TakeCalls(), ElementsAre(L"finished Nurse"));
    object->Update(0.25f);
    EXPECT_TRUE(sink.TakeCalls().empty()) << "finished once, then quiet";

    // A looping animation never finishes.
    ASSERT_TRUE(object->PlayAnimation(L"Wave", 0.0f, true, 1.0f));
    for (int update = 0; update < 12; ++update)
        object->Update(0.25f);
    std::vector<std::wstring> calls = sink.TakeCalls();
    // One "started" plus twelve "progress" make 13 calls; none of them is "finished".
    EXPECT_EQ(calls.size(), 13u);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), L"finished Nurse"), 0);
    EXPECT_TRUE(Animation()->GetAnimationLoop(State(doctor, L"Wave")));

    // A stopped mesh reports progress on every update and never a finish.
    ASSERT_TRUE(object->PlayAnimation(L"Cheer", 0.0f, false, 1.0f));
    for (int update = 0; update < 5; ++update)
        object->Update(0.25f);
    // The calls from this replay are thrown away so that only those after the stop are checked.
    sink.TakeCalls();
    doctor.StopAnimation();
    EXPECT_FALSE(Animation()->IsAnimationEnabled(State(doctor, L"Cheer")));
    // Stopping both disables Cheer and rewinds it to 0.
    EXPECT_EQ(Animation()->GetTimePosition(State(doctor, L"Cheer")), 0.0f);
    for (int update = 0; update < 4; ++update)
        object->Update(0.25f);
    EXPECT_THAT(sink.TakeCalls(),
                ElementsAre(L"progress Nurse", L"progress Nurse", L"progress Nurse", L"progress Nurse"));

    // Without a listener nothing is sent.
    doctor.SetAnimationSink(nullptr);
    ASSERT_TRUE(object->PlayAnimation(L"Cheer", 0.0f, false, 1.0f));
    // The sink was detached, so this update reaches nothing it records.
    object->Update(0.25f);
    EXPECT_TRUE(sink.TakeCalls().empty());
}

TEST_F(CModelKitOperationsTest, ListEntriesPlayWithTheirOwnBlendLoopAndSpeed)
{
    CModelKit doctor;
    ASSERT_TRUE(Create(doctor, L"Doctor"));
    HRenderAnimState idle = State(doctor, L"Idle"), wave = State(doctor, L"Wave");

    // Indices count from 0. Index 2 plays Cheer and index 3 is refused, so "Dance,2,0" did not
    // enter the list.
    EXPECT_FALSE(doctor.PlayAnimationIndex(-1));
    EXPECT_FALSE(doctor.PlayAnimationIndex(3));
    // Entry 2, "Wave,1.0,0.5,2": fades in over 0.5 s and does not loop.
    ASSERT_TRUE(doctor.PlayAnimationIndex(1));
    EXPECT_TRUE(Animation()->IsAnimationEnabled(wave));
    // Wave starts at weight 0. After 0.125 s of its 0.5 s fade it has a quarter, 0.25, and Idle
    // keeps the other 0.75.
    EXPECT_EQ(Animation()->GetAnimationWeight(wave), 0.0f);
    doctor.GetObject()->Update(0.125f);
    EXPECT_FLOAT_EQ(Animation()->GetAnimationWeight(idle), 0.75f);
    EXPECT_FLOAT_EQ(Animation()->GetAnimationWeight(wave), 0.25f);

    // Speed 0 holds the fade and the animations where they are.
    ASSERT_TRUE(doctor.GetObject()->PlayAnimation(L"Wave", 0.5f, false, 0.0f));
    // The time is taken before the three updates so that speed 0 can be shown to hold it exactly.
    const float time = Animation()->GetTimePosition(wave);
    for (int update = 0; update < 3; ++update)
        doctor.GetObject()->Update(0.25f);
    EXPECT_FLOAT_EQ(Animation()->GetAnimationWeight(wave), 0.25f);
    EXPECT_EQ(Animation()->GetTimePosition(wave), time);

    // Entry 3, "Cheer,fast,slow,1", reads its two words as 0: it takes over
    // from the one fading out (half the fade or more is left) and, at speed
    // 0, never moves.
    HRenderAnimState cheer = State(doctor, L"Cheer");
    ASSERT_TRUE(doctor.PlayAnimationIndex(2));
    // Idle, which was fading out, is disabled. Cheer starts at Wave's held weight of 0.25.
    EXPECT_FALSE(Animation()->IsAnimationEnabled(idle));
    EXPECT_TRUE(Animation()->IsAnimationEnabled(cheer));
    EXPECT_FLOAT_EQ(Animation()->GetAnimationWeight(cheer), 0.25f);
    for (int update = 0; update < 3; ++update)
        doctor.GetObject()->Update(0.25f);
    EXPECT_EQ(Animation()->GetTimePosition(cheer), 0.0f);
    EXPECT_FLOAT_EQ(Animation()->GetAnimationWeight(cheer), 0.25f);
}

TEST_F(CModelKitOperationsTest, AStillPoseShowsOneAnimationAtItsStart)
{
    CModelKit doctor;
    ASSERT_TRUE(Create(doctor, L"Doctor"));
    HRenderAnimState idle = State(doctor, L"Idle"), wave = State(doctor, L"Wave");
    // Half a second of play moves Idle's time off 0, so the rewind that follows can be seen.
    doctor.GetObject()->Update(0.5f);
    doctor.EnableAnimation(1);
    EXPECT_FALSE(Animation()->IsAnimationEnabled(idle)) << "what played is stopped";
    EXPECT_EQ(Animation()->GetTimePosition(idle), 0.0f);
    EXPECT_TRUE(Animation()->IsAnimationEnabled(wave));
    // The pose is shown at full weight at once, with no fade.
    EXPECT_EQ(Animation()->GetAnimationWeight(wave), 1.0f);
    doctor.GetObject()->Update(0.5f);
    EXPECT_EQ(Animation()->GetTimePosition(wave), 0.0f) << "a still pose does not move";

    // Indices 7 and -1 lie outside the three-entry list and change nothing: Wave stays enabled.
    doctor.EnableAnimation(7);
    doctor.EnableAnimation(-1);
    EXPECT_TRUE(Animation()->IsAnimationEnabled(wave));
}
}
