/*
 * Checks entity paths built from track settings, and the scene operations the scripts' entity
 * binding offers, on a real entity in the world test bed. A path can be built only once, and only
 * from a track that has a line. Following the path registers one action with the action manager.
 * Each frame then moves the entity and a guide node just ahead of it until the end of the track.
 * The fixture loads the track settings and creates the Strider entity, and destroys that entity
 * before the world fixture tears down.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "Games/Wobbleton/core/CEntityPath.h"
#include "Games/Wobbleton/gameplay/CEntity.h"
#include "Games/Wobbleton/scripts/CScriptEntity.h"
#include "tests/Games/Wobbleton/gameplay/WorldTestBed.h"

using namespace QuorrelGames;
using ModelKitTest::Near;

namespace
{
// A track of length 10 along x, travelled at 5 a second, and one of a single
// point.
const char* const SETTINGS = R"(<settings>
  <mesh.Strider mesh="Pygmy.mesh" animation1="Walk,1,0,0"/>
  <entity.Strider mesh="Strider"/>
  <track.line point1="0,0,0" point2="10,0,0" speed="5"/>
  <track.dot point1="1,2,3"/>
</settings>)";

// At 100 ms a frame and speed 5, the entity moves 0.5 along the line each frame.
const int FRAME_MS = 100;

// Entity paths and the scene operations of the scripts' entity objects, on
// a real mesh in the renderer's scene.
class CEntityPathTest : public CWorldTest
{
protected:
    void SetUp() override
    {
        CWorldTest::SetUp();
        LoadMore(SETTINGS);
        m_entity = std::make_unique<CEntity>();
        // Create reads the entity.Strider section, which uses the Strider mesh declared above it.
        ASSERT_TRUE(m_entity->Create(L"Strider"));
    }

    // The entity's mesh goes while the object manager runs.
    void TearDown() override
    {
        m_entity.reset();
        CWorldTest::TearDown();
    }

    CEntity& Walker() { return *m_entity; }

    std::unique_ptr<CEntity> m_entity;
};
}

TEST_F(CEntityPathTest, TheEntityFollowsTheTrackWithItsGuideAhead)
{
    CEntityPath path(&Walker());
    // -1 means no action was started.
    EXPECT_EQ(path.Follow(), -1) << "not built";
    ASSERT_TRUE(path.Build(L"line"));
    ASSERT_NE(path.GetGuideNode(), nullptr);
    EXPECT_FALSE(path.Build(L"line")) << "built once";

    // Follow returns the id of the action that moves the entity.
    const int action = path.Follow();
    ASSERT_NE(action, -1);
    EXPECT_EQ(path.GetActionId(), action);
    EXPECT_NE(Actions()->FindAction(action), -1);
    EXPECT_EQ(path.Follow(), -1) << "it runs already";

    Frame(FRAME_MS);
    // One frame carries the entity 5 × 0.1 = 0.5, and the guide sits 0.2 ahead of it.
    EXPECT_TRUE(Near(WorldPosition(Walker().GetSceneNode()), tagPOINT3D(0.5f, 0.0f, 0.0f)));
    EXPECT_TRUE(Near(WorldPosition(path.GetGuideNode()), tagPOINT3D(0.7f, 0.0f, 0.0f)));
    // 18 more frames: 0.5 + 18 × 0.5 = 9.5, and the guide is at 9.7.
    Frames(1800, FRAME_MS);
    EXPECT_TRUE(Near(WorldPosition(Walker().GetSceneNode()), tagPOINT3D(9.5f, 0.0f, 0.0f)));
    EXPECT_TRUE(Near(WorldPosition(path.GetGuideNode()), tagPOINT3D(9.7f, 0.0f, 0.0f)));
    // This frame would carry the entity past 10, but both it and the guide stop at the end of the
    // track.
    Frame(FRAME_MS);
    EXPECT_TRUE(Near(WorldPosition(Walker().GetSceneNode()), tagPOINT3D(10.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(Near(WorldPosition(path.GetGuideNode()), tagPOINT3D(10.0f, 0.0f, 0.0f)))
        << "the guide stops where the track ends";
    EXPECT_EQ(path.GetActionId(), -1) << "the move is over";
    Frame(FRAME_MS);
    EXPECT_EQ(Actions()->FindAction(action), -1) << "the finished action is gone the frame after";

    // Once the action id is cleared, Follow starts a new action.
    EXPECT_NE(path.Follow(), -1) << "and the path can be followed again";
}

TEST_F(CEntityPathTest, OnlyATrackWithALineMakesAPath)
{
    for (const wchar_t* track : {L"dot", L"nowhere", L""})
    {
        CEntityPath path(&Walker());
        EXPECT_FALSE(path.Build(track)) << TestSupport::Narrow(track);
        EXPECT_EQ(path.Follow(), -1);
    }
}

TEST_F(CEntityPathTest, APathDroppedOnTheWayFinishesItsAction)
{
    int action = -1;
    {
        CEntityPath path(&Walker());
        ASSERT_TRUE(path.Build(L"line"));
        // The path goes out of scope after one frame, with the entity half a unit along.
        action = path.Follow();
        Frame(FRAME_MS);
    }
    // The action ends at the frame after the path is destroyed, and the entity is not moved again.
    Frame(FRAME_MS);
    EXPECT_EQ(Actions()->FindAction(action), -1);
    EXPECT_TRUE(Near(WorldPosition(Walker().GetSceneNode()), tagPOINT3D(0.5f, 0.0f, 0.0f))) << "where it was left";
}

TEST_F(CEntityPathTest, TheScriptsTurnAndShiftTheEntitysNode)
{
    CScriptEntity binding(&Walker());
    // The angles are 90 about x, 0 about y and -45 about z.
    const tagPOINT3D quarter(90.0f, 0.0f, -45.0f);
    binding.Rotate(&quarter);
    // A quarter turn about x takes the entity's y axis onto z.
    EXPECT_TRUE(Near(Turned(Walker().GetSceneNode(), tagPOINT3D(0, 1, 0)), tagPOINT3D(0, 0, 1)))
        << "a quarter turn about x; the angle below 0 is left out";

    const tagPOINT3D start(1.0f, 2.0f, 3.0f);
    Walker().SetPosition(&start);
    const tagPOINT3D up(0.0f, 2.0f, 0.0f);
    // The offset (0,2,0) in the entity's axes is (0,0,2) in the world, so (1,2,3) becomes (1,2,5).
    binding.SetRelativePosition(&up);
    EXPECT_TRUE(Near(WorldPosition(Walker().GetSceneNode()), tagPOINT3D(1.0f, 2.0f, 5.0f)))
        << "along the entity's own axes: its y now points along z";

    // With the flag set, the point is added to the current position in world axes: (1,2,5) +
    // (1,2,3) = (2,4,8).
    binding.SetPosition(&start, true);
    EXPECT_TRUE(Near(WorldPosition(Walker().GetSceneNode()), tagPOINT3D(2.0f, 4.0f, 8.0f)));
}

TEST_F(CEntityPathTest, AnEntityObjectMakesItsPathFromTheScripts)
{
    CScriptEntity binding(&Walker());
    // A track of a single point makes no path, and none is kept.
    EXPECT_FALSE(binding.CreatePath(L"dot"));
    EXPECT_EQ(binding.GetPath(), nullptr);
    ASSERT_TRUE(binding.CreatePath(L"line"));
    const int action = binding.FollowPath();
    EXPECT_NE(action, -1);
    // A second FollowPath while the first action runs starts nothing.
    EXPECT_EQ(binding.FollowPath(), -1);
    // 10 frames at 0.5 each carry the entity from 0 to x = 5.
    Frames(1000, FRAME_MS);
    EXPECT_TRUE(Near(WorldPosition(Walker().GetSceneNode()), tagPOINT3D(5.0f, 0.0f, 0.0f)));

    CScriptEntity empty(nullptr);
    EXPECT_FALSE(empty.CreatePath(L"line")) << "nothing happens without an entity";
    EXPECT_EQ(empty.FollowPath(), -1);
}
