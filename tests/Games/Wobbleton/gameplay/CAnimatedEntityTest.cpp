/*
 * Tests CEntity and CPygmy on the world test bed with the sections in ENTITIES. The tests cover
 * making a mesh from a section, the errors written to stderr when that fails, and numbered names
 * for generic meshes. The animation queue, its sort keys and the actions its entries share are
 * advanced by 100 ms frames. Other tests cover moves and poses, attaching entities and particle
 * effects, and FaceTowards. Frame and Frames advance time, Calls filters the renderer's call log,
 * and Find looks up objects registered by name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/CModelKit.h"
#include "Games/Wobbleton/gameplay/CEntity.h"
#include "Games/Wobbleton/gameplay/CParticleEffect.h"
#include "Games/Wobbleton/gameplay/CPygmy.h"
#include "tests/Games/Wobbleton/gameplay/WorldTestBed.h"

using namespace QuorrelGames;
using ModelKitTest::Near;
using testing::ElementsAre;

namespace
{
// Walk lasts 0.8 s and Chant 1.6 s in the pygmy's mesh file; neither loops
// here, so each finishes.
const char* const ENTITIES = R"(<settings>
  <mesh.Chanter mesh="Pygmy.mesh" animation1="Chant,1,0,0" animation2="Walk,1,0,0"/>
  <entity.Chanter mesh="Chanter"/>
  <entity.Bare/>
  <entity.Blank mesh=""/>
  <entity.Lost mesh="NoSuchDescription"/>
  <mesh.Walker mesh="Pygmy.mesh" animation1="Chant,1,0,0" animation2="Walk,1,0,0"/>
  <pygmy.Crowd mesh="Walker" generic="1"/>
  <pygmy.Loner mesh="Chanter"/>
  <particle.Glow duration="0"/>
</settings>)";

// Indexes are 0-based: animation1 (Chant) is 0 and animation2 (Walk) is 1 in the mesh sections.
const int CHANT = 0;
const int WALK = 1;
// At 100 ms a frame, the 0.8 s walk ends on the eighth frame or soon after.
const int FRAME_MS = 100;

class CAnimatedEntityTest : public CWorldTest
{
protected:
    void SetUp() override
    {
        CWorldTest::SetUp();
        // The entity sections are added on top of what the test bed loads.
        LoadMore(ENTITIES);
    }

    // Frames until the entity plays something other than what it plays now;
    // the time that took, in ms, or -1 when nothing changed within limit.
    int UntilNextAnimation(CAnimatedEntity& entity, int limit = 5000)
    {
        const int playing = entity.GetCurrentAnimation();
        // passed counts the frame just run, so the answer is a multiple of 100: for the walk, 800
        // to 1000.
        for (int passed = FRAME_MS; passed <= limit; passed += FRAME_MS)
        {
            Frame(FRAME_MS, {&entity});
            // -1 means nothing plays, so an emptied queue is not a change and the loop runs out to
            // the limit.
            if (entity.GetCurrentAnimation() != playing && entity.GetCurrentAnimation() != -1)
                return passed;
        }
        return -1;
    }
};

TEST_F(CAnimatedEntityTest, CreateBuildsARegisteredMeshThatReportsToTheEntity)
{
    CEntity entity;
    ASSERT_TRUE(entity.Create(L"Chanter"));
    EXPECT_STREQ(entity.GetSectionName(), L"entity.Chanter");
    EXPECT_STREQ(entity.GetName(), L"Chanter");
    // The mesh is registered under its description's name, Chanter, which is also what GetName
    // reports.
    EXPECT_EQ(Find(L"Chanter"), entity.GetMesh());
    EXPECT_NE(entity.GetSceneNode(), nullptr);
    EXPECT_EQ(entity.GetAnimationCount(), 2);
    tagPOINT3D extent;
    entity.GetExtent(&extent);
    // The extent comes from Pygmy.mesh.
    EXPECT_TRUE(Near(extent, tagPOINT3D(0.5f, 1.1f, 0.4f)));

    entity.SetName(L"");
    // The name stays Chanter after the empty name.
    EXPECT_STREQ(entity.GetName(), L"Chanter") << "an empty name changes nothing";
    entity.SetName(L"Singer");
    EXPECT_STREQ(entity.GetName(), L"Singer");
}

TEST_F(CAnimatedEntityTest, CreateFailsWithoutAUsableMeshSayingWhy)
{
    const struct
    {
        const wchar_t* name;
        const char* says;
    } cases[] = {
        {L"Bare", ", section \"entity.Bare\", key \"mesh\": missing"},
        {L"Blank", ", section \"entity.Blank\", key \"mesh\": missing"},
        {L"Lost", ", section \"entity.Lost\", key \"mesh\": \"NoSuchDescription\" names nothing: the settings have "
                  "no section \"mesh.NoSuchDescription\""},
        {L"Missing", "the settings have no section \"entity.Missing\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(TestSupport::Narrow(c.name));
        CEntity entity;
        // stderr is captured around Create alone, so the message can be searched for the case's
        // text.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(entity.Create(c.name));
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
        // A failed Create leaves no scene node behind.
        EXPECT_EQ(entity.GetSceneNode(), nullptr);
    }
    CEntity nameless;
    EXPECT_FALSE(nameless.Create(L""));
    CEntity entity;
    // CreateMesh fails on a null or empty description name, whatever the flag.
    EXPECT_FALSE(entity.CreateMesh(nullptr, false));
    EXPECT_FALSE(entity.CreateMesh(L"", true));
}

TEST_F(CAnimatedEntityTest, OnlyGenericMeshesCanBeMadeTwice)
{
    CPygmy first, second, loner, copy;
    ASSERT_TRUE(first.Create(L"Crowd"));
    ASSERT_TRUE(second.Create(L"Crowd"));
    const std::wstring firstName = first.GetName();
    // Generic meshes are named Walker followed by a number.
    ASSERT_EQ(firstName.compare(0, 6, L"Walker"), 0);
    const int number = std::stoi(firstName.substr(6));
    // Each new generic mesh takes the next number: after Walker3 comes Walker4.
    EXPECT_EQ(std::wstring(second.GetName()), L"Walker" + std::to_wstring(number + 1));
    EXPECT_EQ(Find(first.GetName()), first.GetMesh());
    EXPECT_EQ(Find(second.GetName()), second.GetMesh());

    EXPECT_TRUE(loner.Create(L"Loner"));
    testing::internal::CaptureStderr();
    // Loner is not generic, so a second copy under the name Chanter fails.
    EXPECT_FALSE(copy.Create(L"Loner")) << "an object registered under the mesh name is in the way";
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("section \"pygmy.Loner\", key \"mesh\": \"Chanter\" is made already"), std::string::npos)
        << errors;
}

TEST_F(CAnimatedEntityTest, LoadBuildsTheMeshWithoutRegisteringIt)
{
    CPygmy pygmy;
    // Bare has no mesh key, so Load fails as Create does.
    EXPECT_FALSE(pygmy.Load(L"Bare"));
    ASSERT_TRUE(pygmy.Load(L"Loner"));
    EXPECT_STREQ(pygmy.GetSectionName(), L"pygmy.Loner");
    EXPECT_NE(pygmy.GetSceneNode(), nullptr);
    // Unlike Create, Load registers nothing under Chanter.
    EXPECT_EQ(Find(L"Chanter"), nullptr);
    pygmy.AddAnimation(WALK, false, 0);
    // 2000 ms is well past the walk's 800 ms.
    Frames(2000, FRAME_MS, {&pygmy});
    EXPECT_EQ(pygmy.GetCurrentAnimation(), WALK) << "nothing updates the mesh, so the walk never ends";
}

TEST_F(CAnimatedEntityTest, QueuedAnimationsPlayInTurn)
{
    CEntity entity;
    ASSERT_TRUE(entity.Create(L"Chanter"));
    // -1 while nothing has started.
    EXPECT_EQ(entity.GetCurrentAnimation(), -1);
    entity.AddAnimation(WALK, false, 0);
    entity.AddAnimation(CHANT, false, 0);
    // Adding only queues: nothing plays until the next frame.
    EXPECT_EQ(entity.GetPlayState(), ENTITY_IDLE);
    Frame(FRAME_MS, {&entity});
    EXPECT_EQ(entity.GetCurrentAnimation(), WALK);
    EXPECT_EQ(entity.GetPlayState(), ENTITY_PLAYING);

    const int walked = UntilNextAnimation(entity);
    // The 800 ms walk is seen to end at a frame boundary, between 800 and 1000 ms.
    EXPECT_GE(walked, 800);
    EXPECT_LE(walked, 1000);
    EXPECT_EQ(entity.GetCurrentAnimation(), CHANT);
    const int chanted = UntilNextAnimation(entity);
    EXPECT_EQ(chanted, -1) << "nothing follows";
    // With the chant over and nothing queued, nothing plays and the state is finished.
    EXPECT_EQ(entity.GetCurrentAnimation(), -1);
    EXPECT_EQ(entity.GetPlayState(), ENTITY_FINISHED);
}

TEST_F(CAnimatedEntityTest, SortKeysOrderTheQueueButNotWhatAlreadyPlays)
{
    CEntity ordered;
    ASSERT_TRUE(ordered.Create(L"Chanter"));
    // Of entries queued before a frame, the lower sort key plays first, so the chant with key 1
    // starts ahead of the walk with key 5.
    ordered.AddAnimation(WALK, false, 5);
    ordered.AddAnimation(CHANT, false, 1);
    Frame(FRAME_MS, {&ordered});
    EXPECT_EQ(ordered.GetCurrentAnimation(), CHANT);
    ordered.ClearAnimations();

    CPygmy started;
    ASSERT_TRUE(started.Create(L"Crowd"));
    started.AddAnimation(WALK, false, 5);
    Frame(FRAME_MS, {&started});
    // The chant's lower key comes after the walk has started, so it waits for the walk to end.
    started.AddAnimation(CHANT, false, 1);
    Frame(FRAME_MS, {&started});
    EXPECT_EQ(started.GetCurrentAnimation(), WALK) << "the walk had started";
    EXPECT_GT(UntilNextAnimation(started), 0);
    EXPECT_EQ(started.GetCurrentAnimation(), CHANT);
}

TEST_F(CAnimatedEntityTest, AnimationsQueuedTogetherShareAnActionThatEndsWithTheFirst)
{
    CEntity entity;
    ASSERT_TRUE(entity.Create(L"Chanter"));
    // AddAnimation returns the action id; a second animation queued with it joins the same action,
    // giving two entries.
    const int action = entity.AddAnimation(WALK, false, 0);
    EXPECT_NE(action, -1);
    EXPECT_EQ(entity.AddAnimation(CHANT, false, 0), action);
    EXPECT_EQ(Actions()->GetActionCount(), 2);

    Frame(FRAME_MS, {&entity});
    // The result is not needed; this runs until the chant starts.
    UntilNextAnimation(entity);
    ASSERT_EQ(entity.GetCurrentAnimation(), CHANT);
    EXPECT_EQ(entity.GetActionId(), -1) << "the entity let the action go";
    EXPECT_EQ(Actions()->FindAction(action), -1) << "both entries are gone with the finished action";
    // When the walk ended, the action was dropped with both its entries, and its id is free again.
    EXPECT_FALSE(Actions()->IsIdInUse(action));

    // A fresh action with a single entry.
    const int next = entity.AddAnimation(WALK, false, 0);
    EXPECT_NE(next, action) << "a new action";
    EXPECT_EQ(Actions()->GetActionCount(), 1);
}

TEST_F(CAnimatedEntityTest, ReplacingTheQueueStartsTheNewAnimationAtTheNextFrame)
{
    CEntity entity;
    ASSERT_TRUE(entity.Create(L"Chanter"));
    const int first = entity.AddAnimation(CHANT, false, 0);
    // Two chants on one action, the first of them playing after the frame.
    entity.AddAnimation(CHANT, false, 0);
    Frame(FRAME_MS, {&entity});
    ASSERT_EQ(entity.GetCurrentAnimation(), CHANT);

    // Replacing empties the queue, entries of the earlier action included, and leaves only the new
    // walk.
    const int replaced = entity.AddAnimation(WALK, true, 0);
    EXPECT_EQ(entity.GetQueuedCount(), 1);
    EXPECT_FALSE(Actions()->IsIdInUse(first)) << "the old action's entries went with the queue";
    EXPECT_EQ(Actions()->GetActionCount(), 1);
    // The new action sits at position 0, the only one.
    EXPECT_EQ(Actions()->FindAction(replaced), 0);
    Frame(FRAME_MS, {&entity});
    EXPECT_EQ(entity.GetCurrentAnimation(), WALK);
}

TEST_F(CAnimatedEntityTest, StopAndClear)
{
    CEntity entity;
    ASSERT_TRUE(entity.Create(L"Chanter"));
    const int action = entity.AddAnimation(CHANT, false, 0);
    entity.AddAnimation(WALK, false, 0);
    Frame(FRAME_MS, {&entity});
    // Stopping drops the playing entry of the action, leaving the walk, and sets the state to
    // idle.
    entity.StopAnimation();
    EXPECT_EQ(entity.GetPlayState(), ENTITY_IDLE);
    EXPECT_EQ(Actions()->GetActionCount(), 1) << "one entry of the action removed";
    Frame(FRAME_MS, {&entity});
    EXPECT_EQ(entity.GetCurrentAnimation(), WALK) << "the next entry starts at once";

    entity.AddAnimation(CHANT, false, 0);
    // Clearing empties the queue and frees the action's id.
    entity.ClearAnimations();
    EXPECT_EQ(entity.GetQueuedCount(), 0);
    EXPECT_FALSE(Actions()->IsIdInUse(action));
    EXPECT_EQ(entity.GetActionId(), action) << "the field keeps its value";
    EXPECT_EQ(entity.GetPlayState(), ENTITY_IDLE);
}

TEST_F(CAnimatedEntityTest, AnIndexOutsideTheListIsUsedUpWithoutEffect)
{
    CEntity entity;
    ASSERT_TRUE(entity.Create(L"Chanter"));
    // Index 7 lies beyond the two animations and -1 is negative; each is used up by one frame
    // without playing.
    entity.AddAnimation(7, false, 0);
    entity.AddAnimation(-1, false, 0);
    entity.AddAnimation(WALK, false, 0);
    Frame(FRAME_MS, {&entity});
    EXPECT_EQ(entity.GetPlayState(), ENTITY_IDLE);
    // One frame used up index 7, leaving -1 and the walk.
    EXPECT_EQ(entity.GetQueuedCount(), 2);
    Frame(FRAME_MS, {&entity});
    Frame(FRAME_MS, {&entity});
    // The second frame used up -1, and the third started the walk.
    EXPECT_EQ(entity.GetCurrentAnimation(), WALK);
    EXPECT_EQ(entity.GetPlayState(), ENTITY_PLAYING);
}

TEST_F(CAnimatedEntityTest, OtherMeshesFinishingAreIgnored)
{
    CEntity entity;
    ASSERT_TRUE(entity.Create(L"Chanter"));
    entity.AddAnimation(WALK, false, 0);
    Frame(FRAME_MS, {&entity});
    CModelKit other;
    // Only the entity's own mesh finishing changes its state; another mesh or null is ignored.
    entity.OnAnimationFinished(other.GetObject());
    entity.OnAnimationFinished(nullptr);
    EXPECT_EQ(entity.GetPlayState(), ENTITY_PLAYING);
    entity.OnAnimationFinished(entity.GetMesh());
    EXPECT_EQ(entity.GetPlayState(), ENTITY_FINISHED);
}

TEST_F(CAnimatedEntityTest, MovesAndPosesReachTheMesh)
{
    CEntity entity;
    ASSERT_TRUE(entity.Create(L"Chanter"));
    const tagPOINT3D where(1.0f, 2.0f, 3.0f);
    entity.SetPosition(&where);
    const tagPOINT3D by(1.0f, 0.0f, -1.0f);
    // Translate adds to the position: (1, 2, 3) plus (1, 0, -1) is (2, 2, 2).
    entity.Translate(&by);
    tagPOINT3D position;
    entity.GetPosition(&position);
    EXPECT_TRUE(Near(position, tagPOINT3D(2.0f, 2.0f, 2.0f)));
    EXPECT_TRUE(Near(WorldPosition(entity.GetSceneNode()), tagPOINT3D(2.0f, 2.0f, 2.0f)));

    const tagPOINT3D quarter(0.0f, 90.0f, 0.0f);
    entity.SetRotation(&quarter);
    // A 90 degree turn about y takes forward (0, 0, -1) to (-1, 0, 0); Rotate then adds another
    // 90, giving 180 and (0, 0, 1).
    EXPECT_TRUE(Near(Turned(entity.GetSceneNode(), tagPOINT3D(0.0f, 0.0f, -1.0f)), tagPOINT3D(-1.0f, 0.0f, 0.0f)));
    entity.Rotate(&quarter);
    EXPECT_TRUE(Near(Turned(entity.GetSceneNode(), tagPOINT3D(0.0f, 0.0f, -1.0f)), tagPOINT3D(0.0f, 0.0f, 1.0f)));

    // Emptied so that Calls sees only what follows.
    ClearCalls();
    entity.CopyPose(nullptr, true, true);
    EXPECT_TRUE(Calls({L"CopyNodePose"}).empty()) << "no source, nothing";
    CPygmy source;
    ASSERT_TRUE(source.Create(L"Crowd"));
    entity.CopyPose(source.GetSceneNode(), true, false);
    EXPECT_EQ(Calls({L"CopyNodePose"}).size(), 1u);
    // With these flags the entity's node ends up where the source's is.
    EXPECT_TRUE(Near(WorldPosition(entity.GetSceneNode()), WorldPosition(source.GetSceneNode())));

    entity.SetVisible(false);
    EXPECT_FALSE(entity.GetMesh()->IsVisible());
    entity.SetVisible(true);
    EXPECT_TRUE(entity.GetMesh()->IsVisible());
}

TEST_F(CAnimatedEntityTest, AnEntityIsAttachedOnceAndPlacedByTheLatestOffset)
{
    CEntity carrier;
    CPygmy rider;
    ASSERT_TRUE(carrier.Create(L"Chanter"));
    ASSERT_TRUE(rider.Create(L"Crowd"));
    const tagPOINT3D base(10.0f, 0.0f, 0.0f);
    carrier.SetPosition(&base);
    ClearCalls();

    // A null entity is ignored.
    carrier.AttachEntity(nullptr, true, nullptr);
    const tagPOINT3D first(0.0f, 1.0f, 0.0f);
    const tagPOINT3D second(0.0f, 2.0f, 0.0f);
    carrier.AttachEntity(&rider, true, &first);
    // The rider is already attached, so only its offset changes: the carrier's (10, 0, 0) plus (0,
    // 2, 0) puts it at (10, 2, 0).
    carrier.AttachEntity(&rider, true, &second);
    EXPECT_EQ(Calls({L"AttachNode"}).size(), 1u);
    EXPECT_EQ(Scene()->GetNodeParent(rider.GetSceneNode()), carrier.GetSceneNode());
    EXPECT_TRUE(Near(WorldPosition(rider.GetSceneNode()), tagPOINT3D(10.0f, 2.0f, 0.0f)));

    carrier.AttachEntity(&rider, false, nullptr);
    // The renderer knows the mesh by its description's name.
    EXPECT_THAT(Calls({L"DetachNode"}), ElementsAre(L"DetachNode Walker set 0 root 1 keep 0"));
    EXPECT_NE(Scene()->GetNodeParent(rider.GetSceneNode()), carrier.GetSceneNode());
    carrier.AttachEntity(&rider, true, nullptr);
    // The calls were not cleared after the first attach, so its AttachNode still counts, making
    // two.
    EXPECT_EQ(Calls({L"AttachNode"}).size(), 2u) << "let go, it is attached anew";
}

TEST_F(CAnimatedEntityTest, AnEffectIsHungUnderTheEntityAndPlaced)
{
    CEntity entity;
    ASSERT_TRUE(entity.Create(L"Chanter"));
    CParticleEffect glow;
    // Glow lasts 0; it is loaded under the instance name glow1.
    ASSERT_TRUE(glow.Load(L"Glow", L"glow1"));
    const HRenderNode node = static_cast<HRenderNode>(glow.GetSceneNode());
    ASSERT_NE(node, nullptr);

    // A null effect is ignored.
    entity.AttachEffect(nullptr, true, nullptr, nullptr);
    const tagPOINT3D above(0.0f, 1.5f, 0.0f);
    entity.AttachEffect(&glow, true, &above, nullptr);
    EXPECT_EQ(Scene()->GetNodeParent(node), entity.GetSceneNode());
    tagPOINT3D position;
    glow.GetObject()->GetPosition(&position);
    // The effect's position is relative to the entity and equals the offset.
    EXPECT_TRUE(Near(position, above));

    ClearCalls();
    entity.AttachEffect(&glow, false, nullptr, nullptr);
    EXPECT_EQ(Calls({L"DetachNode"}).size(), 1u);
    EXPECT_NE(Scene()->GetNodeParent(node), entity.GetSceneNode());
}

TEST_F(CAnimatedEntityTest, APygmyTurnsToFaceAPoint)
{
    CPygmy pygmy;
    ASSERT_TRUE(pygmy.Create(L"Crowd"));
    const tagPOINT3D origin(2.0f, 0.0f, 2.0f);
    pygmy.SetPosition(&origin);
    const tagPOINT3D forward(0.0f, 0.0f, -1.0f);
    // Seen from (2, 0, 2): the first target lies along +x; the second, (0, 3, 4) away, gives +z
    // because the height is ignored; the third lies along (-3, 0, -3), normalised to about
    // (-0.707, 0, -0.707).
    const struct
    {
        tagPOINT3D target;
        tagPOINT3D facing;
    } cases[] = {
        {tagPOINT3D(5.0f, 0.0f, 2.0f), tagPOINT3D(1.0f, 0.0f, 0.0f)},
        {tagPOINT3D(2.0f, 3.0f, 6.0f), tagPOINT3D(0.0f, 0.0f, 1.0f)},
        {tagPOINT3D(-1.0f, 0.0f, -1.0f), tagPOINT3D(-0.70710678f, 0.0f, -0.70710678f)},
    };
    for (const auto& c : cases)
    {
        pygmy.FaceTowards(&c.target);
        // 1e-3 allows for the rounded facing values.
        EXPECT_TRUE(Near(Turned(pygmy.GetSceneNode(), forward), c.facing, 1e-3f));
        EXPECT_TRUE(Near(WorldPosition(pygmy.GetSceneNode()), origin)) << "it turns on the spot";
    }
    pygmy.FaceTowards(nullptr);
    // A null target keeps the facing from the last case.
    EXPECT_TRUE(Near(Turned(pygmy.GetSceneNode(), forward), cases[2].facing, 1e-3f));
}
}
