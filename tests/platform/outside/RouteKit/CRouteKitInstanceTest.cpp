/*
 * Tests CRouteKitInstance by setting a curve, starting it and then either stepping it with Update
 * or moving a test clock and reading where it stands. A logging sink records every callback it
 * gets. Routes built with Create read a settings file that the test writes to a temporary
 * directory and loads under its own package. SetUp gives each test a fresh route already wired to
 * the sink; TearDown clears the package and the library root so that nothing carries over to the
 * next test.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/CPackages.h"
#include "foundation/IRouteKitSink.h"
#include "platform/base/Utils/CLibraryLoader.h"
#include "platform/base/Windows/Windows.h"
#include "platform/outside/RouteKit/CRouteKitInstance.h"
#include "tests/support/TestSupport.h"

using namespace QuorrelGames;

namespace
{
// Package that LoadSettings loads under and TearDown clears.
const wchar_t* const PACKAGE = L"RouteKitTest";

// Records callbacks in order. A trailing "?" marks a call whose route is not expected, so
// comparing calls also checks which route sent each one.
class CRouteLog : public IRouteKitSink
{
public:
    void OnStarted(IRouteKit* route) override { calls.push_back(route == expected ? "started" : "started?"); }
    void OnProgress(IRouteKit* route, float t) override
    {
        calls.push_back(route == expected ? "progress" : "progress?");
        times.push_back(t);
    }
    void OnFinished(IRouteKit* route) override { calls.push_back(route == expected ? "finished" : "finished?"); }

    IRouteKit* expected = nullptr;
    std::vector<std::string> calls;
    std::vector<float> times;
};

class CRouteKitInstanceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CLibraryLoader::SetLibraryRoot(TestSupport::Wide(TestSupport::RunDir()).c_str());
        m_sink.expected = &m_route;
        m_route.SetSink(&m_sink);
    }

    void TearDown() override
    {
        CPackages().ClearPackage(PACKAGE);
        CLibraryLoader::SetLibraryRoot(nullptr);
    }

    // Straight route along x with no control points. The ASSERT only leaves this helper, so the
    // calling test carries on after a failure.
    void Line(float x0, float x1, int steps = 0)
    {
        const tagPOINT3D start(x0, 0.0f, 0.0f), end(x1, 0.0f, 0.0f);
        ASSERT_TRUE(m_route.SetCurve(steps, &start, &end, nullptr, nullptr));
    }

    tagPOINT3D Now()
    {
        tagPOINT3D point;
        m_route.GetCurrentPosition(&point);
        return point;
    }

    void LoadSettings(const std::string& text)
    {
        const std::string path = m_files.File("routes.xml");
        TestSupport::WriteFile(path, text);
        CPackages().GetInterface()->Load(TestSupport::Wide(path).c_str(), true, PACKAGE);
    }

    TestSupport::CTempDir m_files;
    CRouteKitInstance m_route;
    CRouteLog m_sink;
};

// The route is 1000 ms long and each update is 0.125 s. Four updates cover 0.5 s, so x is 5 of 10.
// Ten updates cover 1.25 s, yet the sink hears only one finished: updates after the end call
// nothing.
TEST_F(CRouteKitInstanceTest, MovesInItsUpdatesAndFinishesOnce)
{
    Line(0.0f, 10.0f);
    m_route.Start(1000);
    EXPECT_TRUE(m_sink.calls.empty()) << "it starts to move with its first update";
    EXPECT_EQ(Now().x, 0.0f);

    for (int frame = 0; frame < 4; ++frame)
        m_route.Update(0.125f);
    EXPECT_FLOAT_EQ(Now().x, 5.0f);
    EXPECT_TRUE(m_route.IsRunning());
    for (int frame = 0; frame < 6; ++frame)
        m_route.Update(0.125f);

    const std::vector<std::string> expected = {"started",  "progress", "progress", "progress", "progress",
                                               "progress", "progress", "progress", "finished"};
    EXPECT_EQ(m_sink.calls, expected);
    EXPECT_EQ(m_sink.times, std::vector<float>(7, 0.125f)) << "each progress carries the step's time";
    EXPECT_FALSE(m_route.IsRunning());
    EXPECT_EQ(Now().x, 10.0f);
    EXPECT_EQ(m_route.GetProgress(), 1.0f);
}

// Start with zero or a negative duration keeps the 400 ms set earlier.
TEST_F(CRouteKitInstanceTest, StartingWithoutADurationKeepsTheRoutesOwn)
{
    Line(0.0f, 10.0f);
    m_route.Start(400);
    EXPECT_EQ(m_route.GetDuration(), 400);
    m_route.Start(0);
    EXPECT_EQ(m_route.GetDuration(), 400);
    m_route.Start(-5);
    EXPECT_EQ(m_route.GetDuration(), 400);
}

TEST_F(CRouteKitInstanceTest, ARouteOfNoDurationFinishesOnItsFirstStep)
{
    // A settings file whose route has duration 0; Create(L"zero") reads section route.zero.
    LoadSettings(R"(<settings><route.zero duration="0"/></settings>)");
    CRouteKitInstance zero;
    ASSERT_TRUE(zero.Create(L"zero"));
    EXPECT_EQ(zero.GetDuration(), 0);
    m_sink.expected = &zero;
    zero.SetSink(&m_sink);
    // The first update goes straight from started to finished with no progress, and the second
    // update adds nothing.
    zero.Start(0);
    zero.Update(0.01f);
    zero.Update(0.01f);
    EXPECT_EQ(m_sink.calls, std::vector<std::string>({"started", "finished"}));
}

TEST_F(CRouteKitInstanceTest, TheSinkSurvivesAReset)
{
    Line(0.0f, 10.0f);
    m_route.Start(1000);
    m_route.Update(0.5f);
    // Reset stops the route and rewinds it to its start but keeps the sink, so the next route
    // still reports to m_sink.
    EXPECT_TRUE(m_route.Reset());
    EXPECT_FALSE(m_route.IsRunning());
    EXPECT_EQ(Now().x, 0.0f) << "rewound";
    m_sink.calls.clear();

    m_route.SetOption(false);
    Line(5.0f, 6.0f);
    // A 100 ms route given one 0.2 s update ends on that update, so the sink hears started and
    // finished with no progress between.
    m_route.Start(100);
    m_route.Update(0.2f);
    EXPECT_EQ(m_sink.calls, std::vector<std::string>({"started", "finished"}));
}

// With no updates, the position is worked out from the clock when asked. 250 of 1000 ms gives x =
// 2.5. At 1250 ms it stops at the end, x = 10, and the sink stays silent.
TEST_F(CRouteKitInstanceTest, ARouteNobodyUpdatesFollowsTheClock)
{
    CTestClock clock;
    Line(0.0f, 10.0f);
    m_route.Start(1000);
    clock.Advance(250);
    EXPECT_FLOAT_EQ(Now().x, 2.5f);
    EXPECT_TRUE(m_route.IsRunning());
    clock.Advance(1000);
    EXPECT_EQ(Now().x, 10.0f);
    EXPECT_FALSE(m_route.IsRunning());
    EXPECT_TRUE(m_sink.calls.empty()) << "only updates call the sink";
}

// Four steps from 0 to 8 make jumps of 2. At 300 ms, 0.3 of the way, the route stands at the first
// jump (x = 2); at 500 ms it stands at the second (x = 4).
TEST_F(CRouteKitInstanceTest, StepsMoveTheRouteInEqualJumps)
{
    CTestClock clock;
    Line(0.0f, 8.0f, 4);
    EXPECT_EQ(m_route.GetSteps(), 4);
    m_route.Start(1000);
    clock.Advance(300);
    EXPECT_FLOAT_EQ(Now().x, 2.0f);
    clock.Advance(200);
    EXPECT_FLOAT_EQ(Now().x, 4.0f);
}

// This is a cubic Bezier at t = 0.5, with weights 1/8, 3/8, 3/8, 1/8. x = 3·3/8 + 3·1/8 = 1.5 and
// y = 3·3/8 + 3·3/8 = 2.25.
TEST_F(CRouteKitInstanceTest, ControlPointsBendTheCurve)
{
    CTestClock clock;
    const tagPOINT3D start(0.0f, 0.0f, 0.0f), end(3.0f, 0.0f, 0.0f), c1(0.0f, 3.0f, 0.0f), c2(3.0f, 3.0f, 0.0f);
    ASSERT_TRUE(m_route.SetCurve(0, &start, &end, &c1, &c2));
    m_route.Start(1000);
    clock.Advance(500);
    EXPECT_FLOAT_EQ(Now().x, 1.5f);
    EXPECT_FLOAT_EQ(Now().y, 2.25f);
    tagPOINT3D out1, out2;
    m_route.GetControlPoints(&out1, &out2);
    EXPECT_EQ(out1.y, 3.0f);
    EXPECT_EQ(out2.x, 3.0f);

    // One control point: the quadratic curve, told as its cubic controls.
    const tagPOINT3D far(2.0f, 0.0f, 0.0f), bend(1.0f, 2.0f, 0.0f);
    // The clock still stands at 500 ms, so the new curve is read at t = 0.5. For the quadratic
    // through (0,0), (1,2), (2,0), x = 0.5·1 + 0.25·2 = 1 and y = 0.5·2 = 1. Its first cubic
    // control is start + 2/3·(bend − start) = (2/3, 4/3).
    ASSERT_TRUE(m_route.SetCurve(0, &start, &far, nullptr, &bend));
    EXPECT_FLOAT_EQ(Now().x, 1.0f);
    EXPECT_FLOAT_EQ(Now().y, 1.0f);
    m_route.GetControlPoints(&out1, nullptr);
    EXPECT_FLOAT_EQ(out1.x, 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(out1.y, 4.0f / 3.0f);
}

// A null start, a null end and negative steps are each refused, leaving the line from 1 to 2 with
// 5 steps in place.
TEST_F(CRouteKitInstanceTest, ABadCurveChangesNothing)
{
    Line(1.0f, 2.0f, 5);
    const tagPOINT3D point(7.0f, 7.0f, 7.0f);
    EXPECT_FALSE(m_route.SetCurve(5, nullptr, &point, nullptr, nullptr));
    EXPECT_FALSE(m_route.SetCurve(5, &point, nullptr, nullptr, nullptr));
    EXPECT_FALSE(m_route.SetCurve(-1, &point, &point, nullptr, nullptr));
    tagPOINT3D start, end;
    EXPECT_EQ(m_route.GetStartPoint(&start)->x, 1.0f);
    EXPECT_EQ(m_route.GetEndPoint(&end)->x, 2.0f);
    EXPECT_EQ(m_route.GetSteps(), 5);
    EXPECT_EQ(m_route.GetCurrentPosition(nullptr), nullptr);
}

// With looping on, ten updates of 0.125 s cover 1.25 s and wrap round to 0.25 s, so x = 2.5 and no
// finished is sent.
TEST_F(CRouteKitInstanceTest, ALoopingRouteStartsOverInsteadOfFinishing)
{
    Line(0.0f, 10.0f);
    m_route.SetOption(true);
    m_route.Start(1000);
    for (int frame = 0; frame < 10; ++frame)
        m_route.Update(0.125f);
    EXPECT_TRUE(m_route.IsRunning());
    EXPECT_FLOAT_EQ(Now().x, 2.5f);
    EXPECT_EQ(m_sink.calls.front(), "started");
    EXPECT_EQ(std::count(m_sink.calls.begin(), m_sink.calls.end(), "finished"), 0);
}

// Stop freezes the route at 0.25 s. The update after it neither moves the route nor calls the
// sink.
TEST_F(CRouteKitInstanceTest, StopHoldsTheRouteWhereItIs)
{
    Line(0.0f, 10.0f);
    m_route.Start(1000);
    m_route.Update(0.25f);
    m_route.Stop();
    m_route.Update(0.25f);
    EXPECT_FALSE(m_route.IsRunning());
    EXPECT_FLOAT_EQ(Now().x, 2.5f);
    EXPECT_EQ(m_sink.calls, std::vector<std::string>({"started", "progress"}));
}

// Create looks up section "route." + name and reads points as comma-separated x,y,z. With
// loop="1", twenty updates (2.5 s) pass the 2000 ms duration and the route still runs. Negative
// steps and duration fall back to 0 and 1000.
TEST_F(CRouteKitInstanceTest, CreateReadsTheDescription)
{
    LoadSettings(R"(<settings>
  <route.swoop start="1,2,3" end="10,20,30" control1="0,5,0" control2="5,5,0" steps="50" duration="2000" loop="1"/>
  <route.broken steps="-4" duration="-1"/>
</settings>)");
    CRouteKitInstance route;
    ASSERT_TRUE(route.Create(L"swoop"));
    EXPECT_STREQ(route.GetName(), L"swoop");
    EXPECT_STREQ(route.GetSection(), L"route.swoop");
    EXPECT_EQ(route.GetType(), OBJECT_ROUTEKIT);
    tagPOINT3D point, control1, control2;
    route.GetStartPoint(&point);
    EXPECT_EQ(point.z, 3.0f);
    route.GetEndPoint(&point);
    EXPECT_EQ(point.y, 20.0f);
    route.GetControlPoints(&control1, &control2);
    EXPECT_EQ(control1.y, 5.0f);
    EXPECT_EQ(control2.x, 5.0f);
    EXPECT_EQ(route.GetSteps(), 50);
    EXPECT_EQ(route.GetDuration(), 2000);
    route.Start(0);
    for (int frame = 0; frame < 20; ++frame)
        route.Update(0.125f);
    EXPECT_TRUE(route.IsRunning()) << "it loops";

    CRouteKitInstance broken;
    ASSERT_TRUE(broken.Create(L"broken"));
    EXPECT_EQ(broken.GetSteps(), 0);
    EXPECT_EQ(broken.GetDuration(), 1000);
}

// With no section, Create still succeeds and gives points at the origin, 0 steps and 1000 ms. An
// empty or null name is refused.
TEST_F(CRouteKitInstanceTest, AMissingDescriptionGivesTheDefaults)
{
    CRouteKitInstance route;
    ASSERT_TRUE(route.Create(L"nowhere"));
    tagPOINT3D start(9.0f, 9.0f, 9.0f), end(9.0f, 9.0f, 9.0f);
    route.GetStartPoint(&start);
    route.GetEndPoint(&end);
    EXPECT_EQ(start.x, 0.0f);
    EXPECT_EQ(end.x, 0.0f);
    EXPECT_EQ(route.GetSteps(), 0);
    EXPECT_EQ(route.GetDuration(), 1000);
    EXPECT_FALSE(route.IsRunning());

    EXPECT_FALSE(route.Create(L""));
    EXPECT_FALSE(route.Create(nullptr));
}

// Each Load makes a separate object with an empty name and section id -1. Unloading one leaves the
// other usable.
TEST_F(CRouteKitInstanceTest, TheLibraryMakesANewRouteOnEveryLoad)
{
    CLibraryLoader loader;
    ASSERT_TRUE(loader.Initialise(L"Objects/RouteKit"));
    auto* first = static_cast<IGameObject*>(loader.Load(nullptr));
    auto* second = static_cast<IGameObject*>(loader.Load(nullptr));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetType(), OBJECT_ROUTEKIT);
    EXPECT_STREQ(first->GetName(), L"");
    EXPECT_EQ(first->GetSectionId(), -1);

    loader.Unload(first, nullptr);
    second->SetName(L"kept");
    EXPECT_STREQ(second->GetName(), L"kept");
    loader.Unload(second, nullptr);
    loader.Unload(nullptr, nullptr); // the kill entry point ignores null
}
}
