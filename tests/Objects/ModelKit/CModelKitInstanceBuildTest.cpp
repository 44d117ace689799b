// Mesh descriptions and what the build makes of them in the rendering module.

#include <memory>
#include <string>
#include <vector>

#include "foundation/CModelKit.h"
#include "foundation/CPackages.h"
#include "foundation/CSceneMarshal.h"
#include "tests/Objects/ModelKit/ModelKitTestBed.h"
#include "Objects/ModelKit/CModelKitInstance.h"

using namespace QuorrelGames;
using ModelKitTest::Near;
using testing::ElementsAre;

namespace
{
class CModelKitBuildTest : public ModelKitTest::CModelKitTest
{
};

// Building Crate from its description yields an object of the model-kit type whose section is the
// name prefixed with "mesh.", and the manager can then find it under that name.
TEST_F(CModelKitBuildTest, EveryDescribedKeyReachesTheBuiltMeshInOrder)
{
    CModelKit crate;
    ASSERT_TRUE(Create(crate, L"Crate"));
    IModelKit* object = crate.GetObject();
    EXPECT_EQ(object->GetType(), OBJECT_MODELKIT);
    EXPECT_STREQ(object->GetName(), L"Crate");
    EXPECT_STREQ(object->GetSection(), L"mesh.Crate");
    EXPECT_EQ(Find(L"Crate"), object);

    // The expected calls fix the build order: the mesh is created first, then query flags,
    // texture, scale, position, and last three rotations applied one axis at a time in axes 1, 2,
    // 3, with only axis 2 turned by 90.
    EXPECT_THAT(Calls(), ElementsAre(L"CreateMesh Crate set 1 file Block.mesh shadows 1 inScene 1 fixUnitY 1",
                                     L"SetQueryFlags Crate 4", L"SetTexture Crate crate.png",
                                     L"SetScale Crate 2,2,2", L"SetPosition Crate 1,2,3",
                                     L"RotateNode Crate 0 axis 1 space 1", L"RotateNode Crate 90 axis 2 space 1",
                                     L"RotateNode Crate 0 axis 3 space 1"));

    // The renderer's own state after the build.
    HRenderNode node = crate.GetNode();
    ASSERT_NE(node, nullptr);
    HRenderEntity entity = Mesh()->GetEntity(node);
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(Mesh()->GetQueryFlags(entity), 4u);
    qeString texture;
    Mesh()->GetTexture(entity, texture);
    EXPECT_EQ(texture, qeString(L"crate.png"));
    EXPECT_TRUE(Near(WorldPosition(node), tagPOINT3D(1, 2, 3)));
    // A quarter turn about y carries the x axis (1,0,0) onto (0,0,-1), which checks the 90 degrees
    // landed on axis 2 and in that direction.
    EXPECT_TRUE(Near(Turned(node, tagPOINT3D(1, 0, 0)), tagPOINT3D(0, 0, -1))) << "a quarter turn about y";
    EXPECT_TRUE(Scene()->IsNodeInScene(node));

    // Shown and hidden with the described hiding.
    ClearCalls();
    // The description's hiding detaches the node ("detach 1") without cascading, so hiding takes
    // the node out of the scene and showing it again must make the entity and object visible
    // again.
    crate.SetVisible(false);
    EXPECT_THAT(Calls(), ElementsAre(L"SetVisible Crate set 1 0 detach 1 cascade 0"));
    EXPECT_FALSE(Mesh()->IsVisible(entity));
    EXPECT_FALSE(Scene()->IsNodeInScene(node)) << "taken out of the scene while hidden";
    crate.SetVisible(true);
    EXPECT_TRUE(Mesh()->IsVisible(entity));
    EXPECT_TRUE(object->IsVisible());
}

// With no keys beyond the mesh file, the build uses render set 0, no shadows, fixUnitY 0 and query
// flags 1, and skips texture, scale, position, rotation and physics.
TEST_F(CModelKitBuildTest, MissingKeysTakeTheirDefaults)
{
    CModelKit plain;
    // Given before the build, a position does not reach a mesh whose
    // description has none.
    const tagPOINT3D early(5, 6, 7);
    // The position set on the wrapper before Create is not applied: the mesh still sits at the
    // origin afterwards.
    plain.SetPosition(&early);
    ASSERT_TRUE(Create(plain, L"Plain"));

    EXPECT_THAT(Calls(), ElementsAre(L"CreateMesh Plain set 0 file Block.mesh shadows 0 inScene 1 fixUnitY 0",
                                     L"SetQueryFlags Plain 1"));
    EXPECT_TRUE(Near(WorldPosition(plain.GetNode()), tagPOINT3D(0, 0, 0)));
    EXPECT_EQ(plain.GetAnimationCount(), 0);
    // No CreateBody call is made, since the description names no physics type.
    EXPECT_TRUE(Calls({L"CreateBody"}).empty());
}

// The table expects a querymask n from 1 to 10 to become the single bit 1 << (n - 1), for example
// 3 gives 4 and 10 gives 512; zero, negatives, 11, 32, text or no key all give 1.
TEST_F(CModelKitBuildTest, QueryMaskGivesOnePickingBit)
{
    struct stCase
    {
        const char* value; // null: no key
        unsigned int flags;
    };
    const stCase cases[] = {
        {nullptr, 1}, {"0", 1}, {"1", 1}, {"2", 2}, {"3", 4}, {"4", 8}, {"9", 256},
        {"10", 512},  {"11", 1}, {"-1", 1}, {"32", 1}, {"many", 1},
    };
    // One section per case is written, mesh.Mask0 to mesh.Mask11, each with the same mesh file;
    // the querymask attribute appears only where the case has a value.
    std::string settings = "<settings>\n";
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        settings += "<mesh.Mask" + std::to_string(i) + " mesh=\"Block.mesh\"";
        if (cases[i].value)
            settings += std::string(" querymask=\"") + cases[i].value + "\"";
        settings += "/>\n";
    }
    settings += "</settings>\n";
    LoadMore(settings.c_str());

    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].value ? cases[i].value : "no key");
        CModelKit mesh;
        const std::wstring name = L"Mask" + std::to_wstring(i);
        ASSERT_TRUE(Create(mesh, name.c_str()));
        EXPECT_EQ(Mesh()->GetQueryFlags(Mesh()->GetEntity(mesh.GetNode())), cases[i].flags);
        // The static helper is checked against the same table; atoi turns "many" into 0, the same
        // input as a missing key, and both must give 1.
        EXPECT_EQ(CModelKitInstance::QueryFlagsFor(cases[i].value ? std::atoi(cases[i].value) : 0), cases[i].flags);
    }
}

// NoMesh and EmptyMesh have no usable mesh file, and an empty or null name is refused before any
// description is read.
TEST_F(CModelKitBuildTest, WithoutAMeshFileOrASceneNothingIsBuilt)
{
    CModelKit noMesh, emptyMesh, unnamed;
    EXPECT_FALSE(Create(noMesh, L"NoMesh"));
    EXPECT_FALSE(Create(emptyMesh, L"EmptyMesh"));
    EXPECT_FALSE(unnamed.GetObject()->Create(L""));
    EXPECT_FALSE(unnamed.GetObject()->Create(nullptr));
    // A failed build makes no renderer call and registers nothing under the name.
    EXPECT_TRUE(Calls().empty()) << "nothing reaches the renderer";
    EXPECT_EQ(Find(L"NoMesh"), nullptr);

    const int shadowsBefore = ShadowCount();
    qeString shadowName;
    {
        CModelKit lost;
        // LostScene's render set 99 makes the mesh fail after its description was read: the call
        // log shows the Blot shadow created first, then the failing CreateMesh, and no node is
        // kept.
        EXPECT_FALSE(Create(lost, L"LostScene"));
        EXPECT_THAT(Calls({L"CreateMesh"}),
                    ElementsAre(L"CreateMesh Blot set 0 file CharacterShadow.mesh shadows 0 inScene 1 fixUnitY 0",
                                L"CreateMesh LostScene set 99 file Block.mesh shadows 0 inScene 1 fixUnitY 0"));
        EXPECT_EQ(lost.GetNode(), nullptr);
        // Its shadow was made while the description was read; the mesh's
        // release frees it with the rest.
        ASSERT_EQ(ShadowCount(), shadowsBefore + 1);
        shadowName.Format(L"MeshShadow_%d", LastShadowNumber());
        ASSERT_NE(Find(shadowName), nullptr);
        ClearCalls();
    }
    // Leaving the scope destroys lost; its release destroys the Blot shadow and unregisters it,
    // though the mesh itself never built.
    EXPECT_EQ(Find(shadowName), nullptr);
    EXPECT_THAT(Calls(), ElementsAre(L"DestroyMesh Blot set 0 entity Blot"));
}

TEST_F(CModelKitBuildTest, AnUnbuiltMeshTakesEveryCallWithoutReachingTheRenderer)
{
    CModelKit noMesh;
    EXPECT_FALSE(Create(noMesh, L"NoMesh"));
    // This node comes straight from the scene, not through a mesh, and serves as the other node
    // for the pose copy, tracking and mesh property calls below.
    HRenderNode other = Scene()->CreateNode(0, true, nullptr);
    const tagPOINT3D step(1, 1, 1);
    noMesh.SetPosition(&step);
    noMesh.Translate(&step);
    noMesh.Rotate(&step);
    noMesh.SetVisible(true);
    noMesh.SetDirection(&step);
    noMesh.CopyPose(other, true, true);
    noMesh.CreatePhysicsBody(1);
    noMesh.ApplyImpulse(&step, &step);
    noMesh.SetMaterial(L"Gold");
    noMesh.StopAnimation();
    noMesh.EnableAnimation(0);
    // Playing by index reports failure on an unbuilt mesh, while playing by name at 165 reports
    // success; both leave the renderer untouched.
    EXPECT_FALSE(noMesh.PlayAnimationIndex(0));
    IModelKit* object = noMesh.GetObject();
    object->SetTrackingNode(other);
    EXPECT_FALSE(object->SetMeshProperty(true, L"hand", other, nullptr));
    EXPECT_EQ(object->GetMeshProperty(), 0.0f);
    EXPECT_TRUE(object->PlayAnimation(L"Idle", 0.0f, true, 1.0f)) << "taken, though nothing plays";
    object->Update(0.5f);
    // The -1 values act as markers: the getters must leave their outputs unwritten when there is
    // no node.
    tagPOINT3D extent(-1, -1, -1);
    noMesh.GetExtent(&extent);
    EXPECT_TRUE(Near(extent, tagPOINT3D(-1, -1, -1)));
    tagPOINT3D where(-1, -1, -1);
    noMesh.GetPosition(&where);
    EXPECT_TRUE(Near(where, tagPOINT3D(-1, -1, -1)));
    EXPECT_EQ(noMesh.GetNode(), nullptr);
    EXPECT_TRUE(Calls().empty());
    // The test made this node, so the test destroys it.
    Scene()->DestroyNode(other, true);
}

// The shadow is a separate model-kit object built from mesh.Blot, registered only as MeshShadow_
// followed by a running number.
TEST_F(CModelKitBuildTest, TheShadowLiesUnderTheShownMeshAtTheGroundLevel)
{
    const int before = ShadowCount();
    CModelKit doctor;
    ASSERT_TRUE(Create(doctor, L"Doctor"));
    ASSERT_EQ(ShadowCount(), before + 1);
    const int number = LastShadowNumber();
    qeString name;
    name.Format(L"MeshShadow_%d", number);
    IGameObject* shadow = Find(name);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->GetType(), OBJECT_MODELKIT);
    EXPECT_STREQ(shadow->GetSection(), L"mesh.Blot");
    EXPECT_EQ(Find(L"Blot"), nullptr) << "registered only under its generated name";

    doctor.SetVisible(true);
    tagPOINT3D at;
    shadow->GetPosition(&at);
    // Once shown, the shadow takes the mesh's x and z with y fixed at -2.5: the built Doctor
    // stands at x 4, z -2, so the shadow is at (4, -2.5, -2).
    EXPECT_TRUE(Near(at, tagPOINT3D(4, -2.5f, -2))) << "the mesh's x and z, the environment's ground level";
    EXPECT_TRUE(shadow->IsVisible());

    const tagPOINT3D moved(7, 3, 1);
    doctor.SetPosition(&moved);
    shadow->GetPosition(&at);
    // Moving to (7, 3, 1) moves the shadow to (7, -2.5, 1); the mesh's y of 3 does not reach it.
    EXPECT_TRUE(Near(at, tagPOINT3D(7, -2.5f, 1)));

    // Translating does not take the shadow along.
    const tagPOINT3D step(1, 0, 0);
    // After a translate of one step along x the shadow stays at x 7, so only SetPosition updates
    // it.
    doctor.Translate(&step);
    shadow->GetPosition(&at);
    EXPECT_TRUE(Near(at, tagPOINT3D(7, -2.5f, 1)));

    doctor.SetVisible(false);
    EXPECT_FALSE(shadow->IsVisible());
    ClearCalls();
    // While the mesh is hidden, SetPosition only hides the shadow again, without detaching, and
    // makes no ray query for the ground.
    doctor.SetPosition(&moved);
    EXPECT_THAT(Calls({L"SetVisible"}), ElementsAre(L"SetVisible Blot set 0 0 detach 0 cascade 0"))
        << "a hidden mesh keeps its shadow hidden";
    EXPECT_TRUE(Calls({L"RayQuery"}).empty());

    // Two meshes with one shadow description get two shadows, numbered in turn.
    CModelKit nurse;
    ASSERT_TRUE(Create(nurse, L"Nurse"));
    // Each shadow gets the next number, so Nurse's shadow is one above Doctor's.
    EXPECT_EQ(LastShadowNumber(), number + 1);
}

TEST_F(CModelKitBuildTest, AShadowThatCannotBeMadeLeavesTheMeshWithout)
{
    const int before = ShadowCount();
    CModelKit lonely;
    // Lonely's shadow cannot be built, yet Lonely still builds, adds no shadow and can be shown.
    EXPECT_TRUE(Create(lonely, L"Lonely"));
    EXPECT_EQ(ShadowCount(), before);
    lonely.SetVisible(true);
    EXPECT_TRUE(Mesh()->IsVisible(Mesh()->GetEntity(lonely.GetNode())));
}

TEST_F(CModelKitBuildTest, SubMeshesHangUnderTheMeshUntilOneFails)
{
    CModelKit cart;
    // Cart lists WheelA, WheelB, Missing and WheelC; Missing fails, so WheelC is never tried.
    ASSERT_TRUE(Create(cart, L"Cart")) << "a failed sub-mesh does not fail the mesh";
    IGameObject* wheelA = Find(L"WheelA");
    IGameObject* wheelB = Find(L"WheelB");
    ASSERT_NE(wheelA, nullptr);
    ASSERT_NE(wheelB, nullptr);
    EXPECT_EQ(Find(L"Missing"), nullptr);
    EXPECT_EQ(Find(L"WheelC"), nullptr) << "the list stops at the first failure";
    // Each sub-mesh is created and at once attached under the mesh's node, in list order.
    EXPECT_THAT(Calls({L"CreateMesh", L"AttachNode"}),
                ElementsAre(L"CreateMesh Cart set 0 file Block.mesh shadows 0 inScene 1 fixUnitY 0",
                            L"CreateMesh WheelA set 0 file Block.mesh shadows 0 inScene 1 fixUnitY 0",
                            L"AttachNode WheelA under Cart set 0",
                            L"CreateMesh WheelB set 0 file Block.mesh shadows 0 inScene 1 fixUnitY 0",
                            L"AttachNode WheelB under Cart set 0"));

    HRenderNode wheelNode = static_cast<IModelKit*>(wheelA)->GetNode();
    EXPECT_EQ(Scene()->GetNodeParent(wheelNode), cart.GetNode());
    // They move and show with the mesh.
    const tagPOINT3D there(10, 0, 0);
    cart.SetPosition(&there);
    // The wheel's world x is the cart's 10 plus the wheel's own offset of 1, so the sub-mesh moves
    // with its parent node.
    EXPECT_TRUE(Near(WorldPosition(wheelNode), tagPOINT3D(11, 0, 0)));
    cart.SetVisible(true);
    EXPECT_TRUE(wheelA->IsVisible());
    EXPECT_TRUE(wheelB->IsVisible());
    // Hiding the cart hides the wheels both as game objects and as renderer entities.
    cart.SetVisible(false);
    EXPECT_FALSE(wheelA->IsVisible());
    EXPECT_FALSE(Mesh()->IsVisible(Mesh()->GetEntity(wheelNode)));
}

TEST_F(CModelKitBuildTest, ReleaseFreesSubMeshesThenShadowThenBodyThenMesh)
{
    auto wagon = std::make_unique<CModelKit>();
    ASSERT_TRUE(Create(*wagon, L"Wagon"));
    ASSERT_NE(Find(L"WheelA"), nullptr);
    const int shadow = LastShadowNumber();
    ClearCalls();
    // The wrapper's end has the object manager release the object.
    wagon.reset();
    EXPECT_THAT(Calls(), ElementsAre(L"DestroyMesh WheelA set 0 entity WheelA",
                                     L"DestroyMesh WheelB set 0 entity WheelB", L"DestroyMesh Blot set 0 entity Blot",
                                     L"DestroyBody Wagon", L"DestroyMesh Wagon set 0 entity Wagon"));
    EXPECT_EQ(Find(L"Wagon"), nullptr);
    EXPECT_EQ(Find(L"WheelA"), nullptr);
    EXPECT_EQ(Find(L"WheelB"), nullptr);
    qeString name;
    name.Format(L"MeshShadow_%d", shadow);
    EXPECT_EQ(Find(name), nullptr);
}

TEST_F(CModelKitBuildTest, ReleasingTwiceOrUnbuiltFreesNothingMore)
{
    CModelKit plain;
    ASSERT_TRUE(Create(plain, L"Plain"));
    HRenderNode node = plain.GetNode();
    // Release clears the node and removes the entity from the renderer.
    plain.GetObject()->Release();
    EXPECT_EQ(plain.GetNode(), nullptr);
    EXPECT_EQ(Mesh()->GetEntity(node), nullptr) << "the mesh is gone from the renderer";
    ClearCalls();
    // A second release finds nothing left and calls nothing, and the released mesh refuses to play
    // by index like an unbuilt one.
    plain.GetObject()->Release();
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(plain.PlayAnimationIndex(0));
}

// A description naming itself, or one being made around it, as its shadow or
// sub-mesh would be made again without end: that shadow or sub-mesh is
// refused, and the mesh builds as it would without it.
TEST_F(CModelKitBuildTest, ADescriptionThatNamesItselfIsRefused)
{
    const int shadows = ShadowCount();
    {
        // Mirror names itself as its shadow, so the shadow is refused and the count is unchanged.
        CModelKit mirror;
        ASSERT_TRUE(Create(mirror, L"Mirror"));
        EXPECT_EQ(ShadowCount(), shadows) << "no shadow";
        CModelKit echo;
        // Echo names itself as a sub-mesh; the refusal stops the sub-mesh list as a failure would,
        // so neither Echo nor WheelC is built as a sub-mesh.
        ASSERT_TRUE(Create(echo, L"Echo"));
        EXPECT_EQ(Find(L"WheelC"), nullptr) << "the refused sub-mesh stops the list";
        EXPECT_THAT(Calls({L"CreateMesh", L"AttachNode"}),
                    ElementsAre(L"CreateMesh Mirror set 0 file Block.mesh shadows 0 inScene 1 fixUnitY 0",
                                L"CreateMesh Echo set 0 file Block.mesh shadows 0 inScene 1 fixUnitY 0"));
    }
    EXPECT_EQ(Find(L"Mirror"), nullptr);
    EXPECT_EQ(Find(L"Echo"), nullptr);
}

TEST_F(CModelKitBuildTest, ACycleOfDescriptionsEndsWhereItWouldCloseItself)
{
    {
        CModelKit ping;
        // Ping lists Pong as a sub-mesh and Pong lists Ping: Pong is built and attached, and its
        // own Ping entry is refused because Ping is still being made.
        ASSERT_TRUE(Create(ping, L"Ping"));
        EXPECT_THAT(Calls({L"CreateMesh", L"AttachNode"}),
                    ElementsAre(L"CreateMesh Ping set 0 file Block.mesh shadows 0 inScene 1 fixUnitY 0",
                                L"CreateMesh Pong set 0 file Block.mesh shadows 0 inScene 1 fixUnitY 0",
                                L"AttachNode Pong under Ping set 0"));
        ClearCalls();
        const int shadows = ShadowCount();
        CModelKit tick;
        // Tick's shadow Tock lists Tick as a sub-mesh; Tock is created before Tick because the
        // shadow is made while the description is read, and its Tick entry is refused.
        ASSERT_TRUE(Create(tick, L"Tick"));
        EXPECT_EQ(ShadowCount(), shadows + 1) << "the shadow is made without its sub-mesh";
        EXPECT_THAT(Calls({L"CreateMesh", L"AttachNode"}),
                    ElementsAre(L"CreateMesh Tock set 0 file CharacterShadow.mesh shadows 0 inScene 1 fixUnitY 0",
                                L"CreateMesh Tick set 0 file Block.mesh shadows 0 inScene 1 fixUnitY 0"));
        ClearCalls();
    }
    // Four meshes were made, Ping, Pong, Tock and Tick, and leaving the scope destroys all four.
    EXPECT_EQ(Calls({L"DestroyMesh"}).size(), 4u) << "everything made is freed";
    EXPECT_EQ(Find(L"Pong"), nullptr);

    // Another mesh may still use a description that was refused in a cycle.
    CModelKit pong;
    // Built on its own, Pong is the outer mesh, so its Ping entry is no longer part of a cycle and
    // builds.
    EXPECT_TRUE(Create(pong, L"Pong"));
    EXPECT_NE(Find(L"Ping"), nullptr);
}

TEST_F(CModelKitBuildTest, PhysicsKeysAreReadOnlyForAPhysicsType)
{
    CModelKit ball, box, ghost, still;
    ASSERT_TRUE(Create(ball, L"Ball"));
    ASSERT_TRUE(Create(box, L"Box"));
    ASSERT_TRUE(Create(ghost, L"Ghost"));
    ASSERT_TRUE(Create(still, L"Still"));
    // Only Ball and Box get bodies, each with its own values; Ghost and Still are built without
    // one.
    EXPECT_THAT(Calls({L"CreateBody"}),
                ElementsAre(L"CreateBody Ball type 2 elasticity 0.5 mass 2 friction 20 angular 0.25 gravity -5 size "
                            L"1,2,3 radius 0.75",
                            L"CreateBody Box type 1 elasticity 0 mass 100 friction 100 angular 1 gravity -9.81 size "
                            L"0,0,0 radius 0"));

    // A body made later takes the record as it stands.
    ClearCalls();
    // Still's body shows the default values rather than anything in its section, since its keys
    // were not read without a physics type.
    still.CreatePhysicsBody(3);
    ghost.CreatePhysicsBody(1);
    // The second call on Ghost makes no body, as one already exists.
    ghost.CreatePhysicsBody(2);
    EXPECT_THAT(Calls({L"CreateBody"}),
                ElementsAre(L"CreateBody Still type 3 elasticity 0 mass 100 friction 100 angular 1 gravity -9.81 size "
                            L"0,0,0 radius 0",
                            L"CreateBody Ghost type 1 elasticity 0 mass 100 friction 100 angular 1 gravity -9.81 size "
                            L"0,0,0 radius 0"))
        << "one body per mesh";
}

TEST_F(CModelKitBuildTest, AnimationEntriesNeedFourParts)
{
    struct stCase
    {
        // Each case gives an entry's text, whether it parses, and the name, speed, blend time and
        // loop flag expected from it.
        const wchar_t* text;
        bool taken;
        const wchar_t* name;
        float speed;
        float blendTime;
        bool loop;
    };
    // An entry must have exactly four comma-separated parts; text that is not a number ("fast",
    // "nan", "inf") reads as 0, and the loop part is true for "1" and "01" but false for "2" and
    // "0".
    const stCase cases[] = {
        {L"Idle,1.0,0.25,1", true, L"Idle", 1.0f, 0.25f, true},
        {L"Wave,1.5,0.5,2", true, L"Wave", 1.5f, 0.5f, false},
        {L"Jump,2,0,0", true, L"Jump", 2.0f, 0.0f, false},
        {L"Cheer,fast,slow,1", true, L"Cheer", 0.0f, 0.0f, true},
        {L"Spin,nan,inf,01", true, L"Spin", 0.0f, 0.0f, true},
        {L"Dance,2,0", false, L"", 0, 0, false},
        {L"Dance,2,0,1,9", false, L"", 0, 0, false},
        {L"", false, L"", 0, 0, false},
    };
    for (const stCase& c : cases)
    {
        SCOPED_TRACE(TestSupport::Narrow(c.text));
        stAnimation animation;
        ASSERT_EQ(CModelKitInstance::ParseAnimation(c.text, animation), c.taken);
        if (!c.taken)
            continue;
        EXPECT_EQ(animation.name, qeString(c.name));
        EXPECT_EQ(animation.speed, c.speed);
        EXPECT_EQ(animation.blendTime, c.blendTime);
        EXPECT_EQ(animation.loop, c.loop);
    }

    // The described list, with the entry of three parts left out, and the
    // initial animation counted from 1.
    CModelKit doctor, nurse;
    ASSERT_TRUE(Create(doctor, L"Doctor"));
    EXPECT_EQ(doctor.GetAnimationCount(), 3);
    // Doctor's description gives the initial animation as 1, so its first entry, Idle, starts
    // enabled at full weight.
    HRenderAnimState idle = Animation()->GetAnimationState(Mesh()->GetEntity(doctor.GetNode()), L"Idle");
    ASSERT_NE(idle, nullptr);
    EXPECT_TRUE(Animation()->IsAnimationEnabled(idle)) << "\"initialAnimation\" 1 plays the first entry";
    EXPECT_EQ(Animation()->GetAnimationWeight(idle), 1.0f);

    ASSERT_TRUE(Create(nurse, L"Nurse"));
    EXPECT_EQ(nurse.GetAnimationCount(), 1);
    idle = Animation()->GetAnimationState(Mesh()->GetEntity(nurse.GetNode()), L"Idle");
    // Nurse's initial animation is 0, so Idle exists but stays disabled.
    EXPECT_FALSE(Animation()->IsAnimationEnabled(idle)) << "0 plays none";
}

TEST_F(CModelKitBuildTest, AnInitialAnimationAtTheEndsOfTheIntRangePlaysNothing)
{
    LoadMore(R"(<settings>
      <mesh.Lowest mesh="WitchDoctor.mesh" initialAnimation="-2147483648" animation1="Idle,1.0,0.25,1"/>
      <mesh.Highest mesh="WitchDoctor.mesh" initialAnimation="2147483647" animation1="Idle,1.0,0.25,1"/>
    </settings>)");
    // Neither int extreme maps to an entry: the lowest and highest values both leave Idle
    // disabled.
    for (const wchar_t* name : {L"Lowest", L"Highest"})
    {
        SCOPED_TRACE(TestSupport::Narrow(name));
        CModelKit mesh;
        ASSERT_TRUE(Create(mesh, name));
        EXPECT_EQ(mesh.GetAnimationCount(), 1);
        const HRenderAnimState idle = Animation()->GetAnimationState(Mesh()->GetEntity(mesh.GetNode()), L"Idle");
        EXPECT_FALSE(Animation()->IsAnimationEnabled(idle));
    }
}

// The game's own mesh descriptions build with the game's mesh files.
TEST_F(CModelKitBuildTest, TheGamesMeshesBuild)
{
    // The real game settings are loaded on top of the fixture's descriptions, so the cases below
    // use the game's own sections and mesh files.
    LoadMoreFile(L"Games/Wobbleton/Media/settings/settings.xml");
    ASSERT_TRUE(CPackages().HasSection(L"mesh.Block")) << "the game's settings include the mesh descriptions";
    struct stCase
    {
        const wchar_t* name;
        int renderSet;
        unsigned int flags;
        int animations;
    };
    // Each case gives the expected render set, query flags and count of entries in the animation
    // list.
    const stCase cases[] = {
        {L"Block", 0, 2, 0},         {L"TargetViewBlock", 1, 2, 0}, {L"Highlight", 0, 4, 0},
        {L"ObscuredHighlight", 0, 1, 0}, {L"HoverHighlight", 0, 1, 0}, {L"WitchDoctor", 0, 1, 4},
        {L"GoldCoin", 0, 8, 1},      {L"Pygmy", 0, 1, 2},           {L"Parrot", 0, 1, 6},
        {L"PalmTreeLeft", 0, 1, 1},  {L"PalmTreeRight", 0, 1, 1},
    };
    for (const stCase& c : cases)
    {
        SCOPED_TRACE(TestSupport::Narrow(c.name));
        CModelKit mesh;
        ASSERT_TRUE(Create(mesh, c.name));
        HRenderEntity entity = Mesh()->GetEntity(mesh.GetNode());
        EXPECT_EQ(Mesh()->GetQueryFlags(entity), c.flags);
        EXPECT_EQ(mesh.GetAnimationCount(), c.animations);
        EXPECT_EQ(Scene()->IsNodeInScene(mesh.GetNode()), true);
        const std::wstring expected = std::wstring(L"CreateMesh ") + c.name + L" set " + std::to_wstring(c.renderSet);
        // Only the start of the last CreateMesh call is compared, which checks the name and render
        // set but not the other fields.
        EXPECT_EQ(Calls({L"CreateMesh"}).back().compare(0, expected.size(), expected), 0);
        tagPOINT3D size;
        mesh.GetExtent(&size);
        // A positive product means the extent is nonzero along all three axes.
        EXPECT_GT(size.x * size.y * size.z, 0.0f);
        // Every entry of the list names an animation of the mesh file: each
        // still pose shows one more (a still pose is forgotten once shown).
        int shown = 0;
        for (int i = 0; i < c.animations; ++i)
        {
            mesh.EnableAnimation(i);
            shown = 0;
            // These names cover every animation the listed meshes use; counting enabled states
            // over all of them gives the number shown so far.
            for (const wchar_t* name : {L"Idle", L"Wave", L"Dance", L"Cheer", L"Shine", L"Chant", L"Walk", L"Flap",
                                        L"Droop", L"Perch", L"Squawk", L"Preen", L"Hop", L"Sway"})
                shown += Animation()->IsAnimationEnabled(Animation()->GetAnimationState(entity, name)) ? 1 : 0;
            EXPECT_EQ(shown, i + 1) << "entry " << i;
        }
    }
    // The character has a shadow and the coin shines from the start.
    CModelKit doctor, coin;
    const int shadows = ShadowCount();
    ASSERT_TRUE(Create(doctor, L"WitchDoctor"));
    EXPECT_EQ(ShadowCount(), shadows + 1);
    ASSERT_TRUE(Create(coin, L"GoldCoin"));
    HRenderAnimState shine = Animation()->GetAnimationState(Mesh()->GetEntity(coin.GetNode()), L"Shine");
    EXPECT_TRUE(Animation()->IsAnimationEnabled(shine));
    // An update of half a second advances the coin's Shine animation past its start.
    coin.GetObject()->Update(0.5f);
    EXPECT_GT(Animation()->GetTimePosition(shine), 0.0f);
}
}
