/*
 * Checks how CGameStateManager moves registered states between entered, paused and exited, by
 * comparing the calls each CFakeGameState logs, in order. A transition visits states in
 * registration order, so the expected logs follow the order of the Add calls. Activate marks a
 * state active without logging anything, which lets each test start from a chosen set of active
 * states. The tests also pin down unknown ids, a failing Load and two registrations that share one
 * id.
 */
#include <gtest/gtest.h>

#include "tests/Games/Wobbleton/core/FakeGameState.h"
#include "Games/Wobbleton/core/CGameStateManager.h"

namespace
{
class CGameStateManagerTest : public testing::Test
{
protected:
    CFakeGameState& Add(const std::string& name, int id)
    {
        // m_owned frees the states; m_manager is declared later and so is destroyed first, while
        // they still exist.
        auto* state = new CFakeGameState(name, m_log);
        m_owned.emplace_back(state);
        EXPECT_TRUE(m_manager.AddState(state, id));
        return *state;
    }

    // Enters a state without going through the manager, and forgets the log.
    void Activate(CFakeGameState& state)
    {
        // The base Enter bypasses the fake's logging override, so no Enter line appears in the
        // log.
        state.CGameState::Enter();
    }

    StateLog Take()
    {
        // Swapping hands over the log and leaves m_log empty, so each Take returns just the calls
        // made since the previous one.
        StateLog taken;
        taken.swap(m_log);
        return taken;
    }

    StateLog m_log;
    std::vector<std::unique_ptr<CFakeGameState>> m_owned;
    CGameStateManager m_manager;
};
}

TEST_F(CGameStateManagerTest, AddStateGivesTheIdAndRefusesNull)
{
    // A null state is refused, and no id is given to it.
    EXPECT_FALSE(m_manager.AddState(nullptr, 5));
    CFakeGameState& menu = Add("menu", 1002);
    EXPECT_EQ(menu.GetID(), 1002);
    EXPECT_EQ(m_manager.GetStateCount(), 1);
    EXPECT_EQ(m_manager.GetInput().GetStateCount(), 1);
    EXPECT_FALSE(menu.IsActive()) << "registration does not enter";
    EXPECT_TRUE(m_log.empty());
}

TEST_F(CGameStateManagerTest, ChangeStateExitsTheOtherActiveStatesAndEntersTheTarget)
{
    CFakeGameState& logos = Add("logos", 1001);
    CFakeGameState& menu = Add("menu", 1002);
    Add("map", 3000);
    Activate(logos);

    EXPECT_TRUE(m_manager.ChangeState(1002, false));
    // logos was active and is exited before the target is entered; map was never entered and gets
    // no Exit.
    EXPECT_EQ(Take(), StateLog({"logos.Exit", "menu.Enter"}));
    EXPECT_TRUE(menu.IsActive());
    EXPECT_FALSE(logos.IsActive());

    EXPECT_TRUE(m_manager.ChangeState(3000, true));
    // Passing true asks for a Load before Enter, so map logs Load first.
    EXPECT_EQ(Take(), StateLog({"menu.Exit", "map.Load", "map.Enter"}));
}

TEST_F(CGameStateManagerTest, ChangeStateToTheActiveStateEntersItAgain)
{
    CFakeGameState& menu = Add("menu", 1002);
    Activate(menu);
    // An active target is not exited; it only gets Enter again.
    EXPECT_TRUE(m_manager.ChangeState(1002, false));
    EXPECT_EQ(Take(), StateLog({"menu.Enter"}));
}

TEST_F(CGameStateManagerTest, ChangeStateToAnUnknownIdExitsEverythingAndEntersNothing)
{
    CFakeGameState& logos = Add("logos", 1001);
    Add("menu", 1002);
    Activate(logos);
    // No state has id 4242, so nothing is entered and the result is false, but the Exit of logos
    // has already been made.
    EXPECT_FALSE(m_manager.ChangeState(4242, true));
    EXPECT_EQ(Take(), StateLog({"logos.Exit"}));
}

TEST_F(CGameStateManagerTest, ChangeStateWithAFailingLoadDoesNotEnter)
{
    CFakeGameState& logos = Add("logos", 1001);
    CFakeGameState& menu = Add("menu", 1002);
    menu.loadResult = false;
    Activate(logos);
    EXPECT_FALSE(m_manager.ChangeState(1002, true));
    // A failing Load stops the change before Enter and returns false, and the earlier Exit of
    // logos is not undone.
    EXPECT_EQ(Take(), StateLog({"logos.Exit", "menu.Load"}));
    EXPECT_FALSE(menu.IsActive());
}

TEST_F(CGameStateManagerTest, SameIdTwiceChangeEntersTheLaterOthersActOnTheEarlier)
{
    CFakeGameState& first = Add("first", 7);
    CFakeGameState& second = Add("second", 7);

    // Of the two states under id 7, ChangeState enters the later registration.
    EXPECT_TRUE(m_manager.ChangeState(7, false));
    EXPECT_EQ(Take(), StateLog({"second.Enter"}));

    m_manager.PushState(7);
    // The push pauses the active second and enters the earlier registration of id 7.
    EXPECT_EQ(Take(), StateLog({"second.Pause", "first.Enter"}));

    // Resumes the paused second, exits the first; with its id PopState also
    // exits every other registration with it.
    m_manager.PopState(7);
    EXPECT_EQ(Take(), StateLog({"second.Resume", "first.Exit"}));

    EXPECT_TRUE(m_manager.RemoveState(7));
    // RemoveState exits and drops only the earlier registration, so second stays registered and
    // active.
    EXPECT_EQ(Take(), StateLog({"first.Exit"}));
    EXPECT_EQ(m_manager.GetStateCount(), 1);
    EXPECT_TRUE(second.IsActive());
    (void)first;
}

TEST_F(CGameStateManagerTest, PopWithAnIdExitsEveryRegistrationOfItButTheResumedOne)
{
    Add("first", 7);
    Add("second", 7);
    CFakeGameState& stage = Add("stage", 1005);
    Activate(stage);
    m_manager.PushState(7);
    Take();
    m_manager.PopState(7);
    // The push paused stage; popping with id 7 resumes it and then exits both registrations of 7
    // in the order they were added.
    EXPECT_EQ(Take(), StateLog({"stage.Resume", "first.Exit", "second.Exit"}));
}

TEST_F(CGameStateManagerTest, PushPausesOnlyTheFirstActiveStateAndEntersTheOverlayWithoutLoading)
{
    CFakeGameState& stage = Add("stage", 1005);
    CFakeGameState& hudLike = Add("other", 1003);
    CFakeGameState& menu = Add("menu", 1006);
    Activate(stage);
    Activate(hudLike);

    m_manager.PushState(1006);
    // Only stage, the first active state in registration order, is paused, while other stays
    // active and unpaused; the overlay is entered with no Load.
    EXPECT_EQ(Take(), StateLog({"stage.Pause", "menu.Enter"}));
    EXPECT_TRUE(stage.IsPaused());
    EXPECT_TRUE(stage.IsActive());
    EXPECT_FALSE(hudLike.IsPaused());
    EXPECT_TRUE(menu.IsActive());
}

TEST_F(CGameStateManagerTest, PushWithNothingActiveStillEntersAndPushOfAnUnknownIdOnlyPauses)
{
    CFakeGameState& stage = Add("stage", 1005);
    Add("menu", 1006);
    m_manager.PushState(1006);
    EXPECT_EQ(Take(), StateLog({"menu.Enter"}));

    Activate(stage);
    m_manager.PushState(9999);
    // No state has id 9999, so nothing is entered, yet the pause is still made.
    EXPECT_EQ(Take(), StateLog({"stage.Pause"})) << "the first active state in registration order";
}

TEST_F(CGameStateManagerTest, PopAllResumesTheFirstPausedStateAndExitsEveryOther)
{
    CFakeGameState& stage = Add("stage", 1005);
    Add("idle", 1002);
    Add("menu", 1006);
    Activate(stage);
    m_manager.PushState(1006);
    Take();

    m_manager.PopState(-1);
    EXPECT_EQ(Take(), StateLog({"stage.Resume", "idle.Exit", "menu.Exit"}))
        << "active or not, every other state is exited";
    EXPECT_TRUE(stage.IsActive());
    EXPECT_FALSE(stage.IsPaused());
}

TEST_F(CGameStateManagerTest, PopAllWithNothingPausedExitsEveryState)
{
    Add("a", 1);
    Add("b", 2);
    m_manager.PopState(-1);
    // With nothing paused there is nothing to resume, so every registered state is exited in
    // order.
    EXPECT_EQ(Take(), StateLog({"a.Exit", "b.Exit"}));
}

TEST_F(CGameStateManagerTest, RemoveStateExitsAndUnregisters)
{
    CFakeGameState& menu = Add("menu", 1002);
    Add("map", 3000);
    // An unknown id returns false and makes no calls.
    EXPECT_FALSE(m_manager.RemoveState(4242));
    EXPECT_TRUE(m_manager.RemoveState(1002));
    EXPECT_EQ(Take(), StateLog({"menu.Exit"}));
    EXPECT_EQ(m_manager.GetStateCount(), 1);
    EXPECT_EQ(m_manager.GetInput().GetStateCount(), 1);
    EXPECT_FALSE(m_manager.ChangeState(1002, false)) << "no longer registered";
    (void)menu;
}

TEST_F(CGameStateManagerTest, ClearForgetsEveryStateWithoutExitingAny)
{
    CFakeGameState& menu = Add("menu", 1002);
    Activate(menu);
    // Clear makes no calls, so menu stays active; the fixture still owns it.
    m_manager.Clear();
    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ(m_manager.GetStateCount(), 0);
    EXPECT_EQ(m_manager.GetInput().GetStateCount(), 0);
    EXPECT_TRUE(menu.IsActive());
}
