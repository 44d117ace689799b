/*
 * Tests a glide track. It reads its points and speed from a settings section and maps a distance
 * along the chain of points to a position. On each Update it moves speed times elapsed time along
 * the track and reports start, progress and finish to a sink. SetUp writes two track sections,
 * loads them as one package and attaches the recording sink before any test calls Create. TearDown
 * clears the package. Progress is measured in distance, so the three-point "bend" track runs from
 * 0 to 15.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/CPackages.h"
#include "foundation/IGlideTrackSink.h"
#include "platform/base/Utils/CLibraryLoader.h"
#include "platform/outside/CKitNode.h"
#include "platform/outside/GlideTrack/CGlideTrackInstance.h"
#include "tests/support/TestSupport.h"

using namespace QuorrelGames;

namespace
{
const wchar_t* const PACKAGE = L"GlideTrackTest";

// Records the name of each sink call together with the track's progress at that moment, so a test
// can check the order of events and the distances in one comparison.
class CTrackLog : public IGlideTrackSink
{
public:
    void OnStarted(IGlideTrack* track) override { Note("started", track); }
    void OnProgress(IGlideTrack* track) override { Note("progress", track); }
    void OnFinished(IGlideTrack* track) override { Note("finished", track); }

    std::vector<std::string> calls;
    std::vector<float> progress;

private:
    void Note(const char* call, IGlideTrack* track)
    {
        calls.push_back(call);
        progress.push_back(track->GetProgress());
    }
};

class CGlideTrackInstanceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CLibraryLoader::SetLibraryRoot(TestSupport::Wide(TestSupport::RunDir()).c_str());
        const std::string path = m_files.File("tracks.xml");
        TestSupport::WriteFile(path, R"(<settings>
  <track.bend point1="0,0,0" point2="3,4,0" point3="3,4,10" speed="5"/>
  <track.backwards point1="0,0,0" point2="1,0,0" speed="-2" loop="1"/>
</settings>)");
        CPackages().GetInterface()->Load(TestSupport::Wide(path).c_str(), true, PACKAGE);
        m_track.SetSink(&m_sink);
    }

    void TearDown() override
    {
        CPackages().ClearPackage(PACKAGE);
        CLibraryLoader::SetLibraryRoot(nullptr);
    }

    // The point is preset to 9,9,9 so that a call that left it untouched would show up in the
    // result.
    tagPOINT3D At(float progress)
    {
        tagPOINT3D point(9.0f, 9.0f, 9.0f);
        m_track.GetPointAt(&point, progress);
        return point;
    }

    TestSupport::CTempDir m_files;
    CGlideTrackInstance m_track;
    CTrackLog m_sink;
};

TEST_F(CGlideTrackInstanceTest, ReadsItsPointsAndSpeed)
{
    ASSERT_TRUE(m_track.Create(L"bend"));
    EXPECT_EQ(m_track.GetType(), OBJECT_GLIDETRACK);
    EXPECT_STREQ(m_track.GetSection(), L"track.bend");
    EXPECT_EQ(m_track.GetPointCount(), 3);
    // The length is the sum of the segment lengths: (0,0,0) to (3,4,0) is 5 and (3,4,0) to
    // (3,4,10) is 10, giving 15.
    EXPECT_FLOAT_EQ(m_track.GetLength(), 15.0f);
    EXPECT_EQ(m_track.GetSpeed(), 5.0f);
}

TEST_F(CGlideTrackInstanceTest, PointsAlongTheTrackAreMeasuredInDistance)
{
    ASSERT_TRUE(m_track.Create(L"bend"));
    // A progress of 2.5 lies halfway along the first segment, which is 5 long, giving x 1.5 and y
    // 2. A progress of 10 is 5 into the second segment, giving z 5.
    EXPECT_FLOAT_EQ(At(2.5f).x, 1.5f);
    EXPECT_FLOAT_EQ(At(2.5f).y, 2.0f);
    EXPECT_FLOAT_EQ(At(10.0f).z, 5.0f);
    EXPECT_EQ(At(-1.0f).x, 0.0f) << "before the start: the first point";
    EXPECT_EQ(At(99.0f).z, 10.0f) << "past the end: the last point";
    // A null output point must be accepted; nothing is checked but that the call returns.
    m_track.GetPointAt(nullptr, 1.0f);
}

TEST_F(CGlideTrackInstanceTest, RunsToTheEndAndFinishesOnce)
{
    ASSERT_TRUE(m_track.Create(L"bend"));
    m_track.Start();
    EXPECT_TRUE(m_track.IsRunning());
    // At speed 5, Start reports "started" at 0 and updates of 1 move to 5 and then 10, each
    // reported as "progress". The third update reaches 15, the length, and reports "finished"
    // instead of progress. The fourth update adds no call because the track has stopped.
    for (int frame = 0; frame < 4; ++frame)
        m_track.Update(1.0f);
    EXPECT_EQ(m_sink.calls, std::vector<std::string>({"started", "progress", "progress", "finished"}));
    EXPECT_EQ(m_sink.progress, std::vector<float>({0.0f, 5.0f, 10.0f, 15.0f}));
    EXPECT_FALSE(m_track.IsRunning());
}

TEST_F(CGlideTrackInstanceTest, PausedOrStoppedItHoldsStill)
{
    ASSERT_TRUE(m_track.Create(L"bend"));
    m_track.Start();
    m_track.Update(1.0f);
    // While paused, an update leaves the progress at 5 and makes no sink call. After Stop, an
    // update likewise changes nothing.
    m_track.Pause(true);
    m_track.Update(1.0f);
    EXPECT_EQ(m_track.GetProgress(), 5.0f);
    m_track.Pause(false);
    m_track.Update(1.0f);
    EXPECT_EQ(m_track.GetProgress(), 10.0f);
    m_track.Stop();
    m_track.Update(1.0f);
    EXPECT_EQ(m_track.GetProgress(), 10.0f);
    EXPECT_EQ(m_sink.calls, std::vector<std::string>({"started", "progress", "progress"}));

    // SetProgress clamps to the length, so 99 becomes 15.
    m_track.SetProgress(99.0f);
    EXPECT_EQ(m_track.GetProgress(), 15.0f);
}

TEST_F(CGlideTrackInstanceTest, ALoopingTrackStartsOver)
{
    ASSERT_TRUE(m_track.Create(L"bend"));
    m_track.SetLoop(true);
    m_track.Start();
    // With looping on, five updates come to 25, which wraps past the length 15 to 10. No
    // "finished" call is made and the track keeps running.
    for (int frame = 0; frame < 5; ++frame)
        m_track.Update(1.0f);
    EXPECT_TRUE(m_track.IsRunning());
    EXPECT_FLOAT_EQ(m_track.GetProgress(), 10.0f);
    EXPECT_EQ(std::count(m_sink.calls.begin(), m_sink.calls.end(), "finished"), 0);
}

TEST_F(CGlideTrackInstanceTest, ANegativeSpeedTakesTheDefault)
{
    // The section's speed of -2 is replaced by 1 on load, while SetSpeed(-3) gives 0: the two
    // paths treat a negative speed differently.
    ASSERT_TRUE(m_track.Create(L"backwards"));
    EXPECT_EQ(m_track.GetSpeed(), 1.0f);
    m_track.SetSpeed(-3.0f);
    EXPECT_EQ(m_track.GetSpeed(), 0.0f);
}

TEST_F(CGlideTrackInstanceTest, TheAttachedNodeFollowsTheTrack)
{
    IRenderScene* scene = CKitNode::GetScene();
    ASSERT_NE(scene, nullptr);
    // The node comes from the kit scene, and the test destroys it itself at the end.
    HRenderNode node = scene->CreateNode(RENDER_SCENE_MAIN, true, nullptr);
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(m_track.Create(L"bend"));
    m_track.AttachNode(node);
    EXPECT_EQ(m_track.GetNode(), node);

    tagPOINT3D position;
    m_track.Start();
    // Update(0.5) at speed 5 reaches 2.5, the same point (1.5, 2) as in the distance test.
    // Update(10) overshoots and leaves the node at the last point, z 10.
    m_track.Update(0.5f);
    scene->GetNodePosition(node, &position, RENDER_SPACE_WORLD);
    EXPECT_FLOAT_EQ(position.x, 1.5f);
    EXPECT_FLOAT_EQ(position.y, 2.0f);
    m_track.Update(10.0f);
    scene->GetNodePosition(node, &position, RENDER_SPACE_WORLD);
    EXPECT_EQ(position.z, 10.0f) << "at the end";

    // Once the node is detached, moving the progress back to 0 no longer moves it.
    m_track.DetachNode();
    m_track.SetProgress(0.0f);
    scene->GetNodePosition(node, &position, RENDER_SPACE_WORLD);
    EXPECT_EQ(position.z, 10.0f) << "a detached node stays";
    scene->DestroyNode(node, false);
}

TEST_F(CGlideTrackInstanceTest, AMissingDescriptionGivesAnEmptyTrack)
{
    // An unknown section gives an empty track of length 0. GetPointAt still writes the origin over
    // the 9 preset. Start and one update report "started" and then "finished" straight away,
    // because the progress already equals the length. An empty name fails Create.
    ASSERT_TRUE(m_track.Create(L"nowhere"));
    EXPECT_EQ(m_track.GetPointCount(), 0);
    EXPECT_EQ(m_track.GetLength(), 0.0f);
    EXPECT_EQ(At(1.0f).x, 0.0f);
    m_track.Start();
    m_track.Update(0.1f);
    EXPECT_EQ(m_sink.calls, std::vector<std::string>({"started", "finished"}));
    EXPECT_FALSE(m_track.Create(L""));
}
}
