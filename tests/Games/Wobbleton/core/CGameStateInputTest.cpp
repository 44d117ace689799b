/*
 * Checks how the input sink of CGameStateManager routes events. Some events are forwarded to the
 * first registered state that is active, not paused and not finished. Every event is answered as
 * not handled, whether it reached a state or not. CFakeGameState writes one line for each call it
 * gets into the shared StateLog, and the fixture keeps ownership of every state in m_owned while
 * the manager is given raw pointers.
 */
#include <gtest/gtest.h>

#include "tests/Games/Wobbleton/core/FakeGameState.h"
#include "Games/Wobbleton/core/CGameStateManager.h"

namespace
{
class CGameStateInputTest : public testing::Test
{
protected:
    CFakeGameState& Add(const std::string& name, int id)
    {
        // m_manager is declared after m_owned, so it is destroyed first and never holds a freed
        // state.
        auto* state = new CFakeGameState(name, m_log);
        m_owned.emplace_back(state);
        m_manager.AddState(state, id);
        return *state;
    }

    IInputEventSink& Input() { return m_manager.GetInput(); }

    // Sends one of each input event; every answer must be "not handled".
    void SendAll()
    {
        EXPECT_FALSE(Input().OnKeyDown(30));
        EXPECT_FALSE(Input().OnKeyUp(31));
        EXPECT_FALSE(Input().OnEvent2(1));
        EXPECT_FALSE(Input().OnMouseMove(10, 20, 1, -2, 1));
        EXPECT_FALSE(Input().OnLeftButtonDown(11, 21, 1));
        EXPECT_FALSE(Input().OnLeftButtonUp(12, 22, 0));
        EXPECT_FALSE(Input().OnMiddleButtonDown(13, 23, 4));
        EXPECT_FALSE(Input().OnMiddleButtonUp(14, 24, 0));
        EXPECT_FALSE(Input().OnRightButtonDown(15, 25, 2));
        EXPECT_FALSE(Input().OnRightButtonUp(16, 26, 0));
        EXPECT_FALSE(Input().OnEvent10(17, 27, 0));
        EXPECT_FALSE(Input().OnEvent11(18, 28, 0));
        EXPECT_FALSE(Input().OnMouseWheel(120, 0));
    }

    StateLog m_log;
    std::vector<std::unique_ptr<CFakeGameState>> m_owned;
    CGameStateManager m_manager;
};
}

TEST_F(CGameStateInputTest, KeysMovesAndLeftAndRightButtonsReachTheActiveStateUnchanged)
{
    CFakeGameState& menu = Add("menu", 1002);
    // Calling the base Enter skips the fake's logging override, so the state becomes active
    // without a logged Enter and without any manager transition.
    menu.CGameState::Enter();
    SendAll();
    EXPECT_EQ(m_log, StateLog({"menu.KeyDown(30)", "menu.KeyUp(31)", "menu.MouseMove(10,20,1,-2,1)",
                               "menu.LeftDown(11,21,1)", "menu.LeftUp(12,22,0)", "menu.RightDown(15,25,2)",
                               "menu.RightUp(16,26,0)"}))
        << "middle buttons, the wheel and events 2, 10 and 11 never reach a state";
}

TEST_F(CGameStateInputTest, OnlyTheFirstActiveUnpausedUnfinishedStateGetsTheEvent)
{
    CFakeGameState& idle = Add("idle", 1);
    CFakeGameState& finished = Add("finished", 2);
    CFakeGameState& first = Add("first", 3);
    CFakeGameState& second = Add("second", 4);
    finished.CGameState::Enter();
    finished.SetFinished(true);
    first.CGameState::Enter();
    second.CGameState::Enter();
    // idle was never entered and finished is marked finished, so first is the earliest
    // registration that qualifies and second gets nothing.
    Input().OnKeyDown(1);
    EXPECT_EQ(m_log, StateLog({"first.KeyDown(1)"}));
    (void)idle;
}

TEST_F(CGameStateInputTest, PausedStateGetsNothingAndTheOverlayAfterItGetsTheEvent)
{
    CFakeGameState& stage = Add("stage", 1005);
    Add("menu", 1006);
    stage.CGameState::Enter();
    // The push pauses stage and enters menu, and the clear drops those lines so that only the
    // routed event is checked.
    m_manager.PushState(1006);
    m_log.clear();
    Input().OnLeftButtonDown(5, 6, 1);
    EXPECT_EQ(m_log, StateLog({"menu.LeftDown(5,6,1)"}));

    // Popping all resumes stage and exits menu, so stage qualifies again and gets the same event.
    m_manager.PopState(-1);
    m_log.clear();
    Input().OnLeftButtonDown(5, 6, 1);
    EXPECT_EQ(m_log, StateLog({"stage.LeftDown(5,6,1)"}));
}

TEST_F(CGameStateInputTest, NoQualifyingStateMeansNobodyIsCalled)
{
    Add("idle", 1);
    SendAll();
    EXPECT_TRUE(m_log.empty());
}

TEST_F(CGameStateInputTest, RemovedStateNoLongerGetsInput)
{
    CFakeGameState& menu = Add("menu", 1002);
    menu.CGameState::Enter();
    m_manager.RemoveState(1002);
    // Entering the state again after it was removed shows that registration, and not only the
    // state's own flags, decides who gets input.
    menu.CGameState::Enter();
    m_log.clear();
    Input().OnKeyDown(2);
    EXPECT_TRUE(m_log.empty());
}
