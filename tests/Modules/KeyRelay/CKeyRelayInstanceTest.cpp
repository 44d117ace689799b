/*
 * Checks how CKeyRelayInstance hands input to its sinks: which sinks get an event, in what order,
 * and when. After the fixture's Start, two input sinks ("first", "second") and two window sinks
 * ("firstWindow", "secondWindow") each write a line to m_log for every call they receive.
 * s_passedOn lists the messages the window's own procedure received. Keys go into a headless queue
 * that the relay drains on its input phase. Mouse messages go through the window procedure. Each
 * input event goes to the input sinks in registration order until one of them handles it, except
 * moves, which every sink gets. Close requests go to the window sinks.
 */
#include <gtest/gtest.h>

#include <OISMouse.h>

#include "tests/Modules/KeyRelay/KeyRelayFixture.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
using Log = std::vector<std::string>;

// Who receives input, in which order, and when.
class CKeyRelayDeliveryTest : public CKeyRelayFixture
{
};

TEST_F(CKeyRelayDeliveryTest, NoInputReachesTheSinksUntilItIsEnabled)
{
    Start();
    // Arguments are enabled, flush, flush flags, so this only turns input off and leaves the queue
    // alone.
    m_relay.SetInputEnabled(false, false, 0);

    Keys({{30, true}, {30, false}});
    SimulateMouseMove(m_window, 10, 20);
    SimulateMouseButton(m_window, HEADLESS_BUTTON_LEFT, true);
    SimulateMouseWheel(m_window, WHEEL_DELTA);
    PostMessageW(m_window, WM_CLOSE, 0, 0);
    Pump();
    // With input off, resending the position reaches no sink either.
    m_relay.ResendMousePosition();

    // The close request is not input: it still reaches the window sinks.
    EXPECT_THAT(m_log, ElementsAre("firstWindow Close", "secondWindow Close"));
    // The consumed mouse messages went nowhere, not even to the window.
    EXPECT_THAT(s_passedOn, IsEmpty());
}

TEST_F(CKeyRelayDeliveryTest, AFreshInstanceHasInputDisabled)
{
    // Initialise without Start: only m_first is registered and input has not been enabled, so the
    // key press and the move below log nothing.
    ASSERT_TRUE(m_relay.Initialise(m_window, 800, 600, true));
    m_relay.AddEventSink(&m_first, EVENT_SINK_INPUT);
    Keys({{1, true}});
    SimulateMouseMove(m_window, 5, 5);
    Pump();
    EXPECT_THAT(m_log, IsEmpty());

    // The press taken while input was off was dropped, not kept for later, so only the release
    // arrives here.
    m_relay.SetInputEnabled(true, false, 0);
    Keys({{1, false}});
    EXPECT_THAT(m_log, ElementsAre("first KeyUp 1"));
}

TEST_F(CKeyRelayDeliveryTest, AHiddenWindowReceivesNoInput)
{
    Start();
    // A hidden window loses the focus, so keys are not delivered and mouse messages go to the
    // window's own procedure.
    ShowWindow(m_window, SW_HIDE);

    Keys({{28, true}, {28, false}});
    m_relay.ResendMousePosition();
    // Without the focus the mouse messages are the window's own.
    SimulateMouseMove(m_window, 10, 20);
    PostMessageW(m_window, WM_CLOSE, 0, 0);
    Pump();

    EXPECT_THAT(m_log, ElementsAre("firstWindow Close", "secondWindow Close"));
    EXPECT_THAT(s_passedOn, ElementsAre(WM_MOUSEMOVE));

    ShowWindow(m_window, SW_SHOW);
    // Once shown, keys arrive again; the last line is second's because first does not handle.
    Keys({{28, true}});
    EXPECT_EQ(m_log.back(), "second KeyDown 28");
}

// One input event, produced the way a player produces it.
struct stHandledCase
{
    // Used as the test's name suffix by the name generator below.
    const char* name;
    std::function<void(CKeyRelayFixture&)> produce;
    // The log line each sink writes for the event, so a single check covers both the stopped and
    // the passed-on delivery.
    const char* firstSees;
    const char* secondSees;
};

class CKeyRelayHandledTest : public CKeyRelayFixture, public testing::WithParamInterface<stHandledCase>
{
public:
    // Runs the case's producer against this fixture, so each case posts its own message or key.
    void Produce() { GetParam().produce(*this); }
};

TEST_P(CKeyRelayHandledTest, TheFirstSinkThatHandlesEndsTheDelivery)
{
    Start();
    SimulateMouseMove(m_window, 30, 40);
    Pump();
    m_log.clear();

    // Handling in the first sink must stop the event, so second's line must be absent.
    m_first.handles = true;
    Produce();
    EXPECT_THAT(m_log, ElementsAre(GetParam().firstSees));

    // Unhandled, the event goes on to the next sink.
    m_log.clear();
    m_first.handles = false;
    Produce();
    EXPECT_THAT(m_log, ElementsAre(GetParam().firstSees, GetParam().secondSees));
}

// Posts to the game window and pumps, so the message goes through the relay's window procedure
// like a real one.
void PostAndPump(CKeyRelayFixture& fixture, UINT message, WPARAM wParam, LPARAM lParam)
{
    PostMessageW(fixture.m_window, message, wParam, lParam);
    fixture.Pump();
}

INSTANTIATE_TEST_SUITE_P(
    Events, CKeyRelayHandledTest,
    testing::Values(
        stHandledCase{"KeyDown",
                      [](CKeyRelayFixture& f) { f.Keys({{200, true}}); },
                      "first KeyDown 200", "second KeyDown 200"},
        stHandledCase{"KeyUp",
                      [](CKeyRelayFixture& f) { f.Keys({{208, false}}); },
                      "first KeyUp 208", "second KeyUp 208"},
        stHandledCase{"LeftDown",
                      [](CKeyRelayFixture& f) { PostAndPump(f, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 40)); },
                      "first LeftDown 30 40 1", "second LeftDown 30 40 1"},
        stHandledCase{"LeftUp", [](CKeyRelayFixture& f) { PostAndPump(f, WM_LBUTTONUP, 0, MAKELPARAM(30, 40)); },
                      "first LeftUp 30 40 0", "second LeftUp 30 40 0"},
        stHandledCase{"RightDown",
                      [](CKeyRelayFixture& f) { PostAndPump(f, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(1, 2)); },
                      "first RightDown 1 2 2", "second RightDown 1 2 2"},
        stHandledCase{"RightUp", [](CKeyRelayFixture& f) { PostAndPump(f, WM_RBUTTONUP, 0, MAKELPARAM(1, 2)); },
                      "first RightUp 1 2 0", "second RightUp 1 2 0"},
        stHandledCase{"MiddleDown",
                      [](CKeyRelayFixture& f) { PostAndPump(f, WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(7, 8)); },
                      "first MiddleDown 7 8 16", "second MiddleDown 7 8 16"},
        stHandledCase{"MiddleUp", [](CKeyRelayFixture& f) { PostAndPump(f, WM_MBUTTONUP, 0, MAKELPARAM(7, 8)); },
                      "first MiddleUp 7 8 0", "second MiddleUp 7 8 0"},
        stHandledCase{"Wheel",
                      [](CKeyRelayFixture& f) {
                          // MAKEWPARAM puts MK_SHIFT (4) in the low word and the delta in the high
                          // word, so the sinks see "Wheel -120 4". The position 130, 90 is not
                          // logged.
                          PostAndPump(f, WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, -WHEEL_DELTA), MAKELPARAM(130, 90));
                      },
                      "first Wheel -120 4", "second Wheel -120 4"}),
    [](const testing::TestParamInfo<stHandledCase>& info) { return std::string(info.param.name); });

TEST_F(CKeyRelayDeliveryTest, MouseMovesReachEverySinkWhateverTheyAnswer)
{
    Start();
    // Both sinks claim to handle, yet moves must still reach both.
    m_first.handles = true;
    m_second.handles = true;

    SimulateMouseMove(m_window, 10, 20);
    SimulateMouseMove(m_window, 13, 16);
    Pump();

    // The third and fourth numbers are the distance from the last position: the first move starts
    // from 0, 0, and the second is 13-10=3, 16-20=-4.
    EXPECT_THAT(m_log, ElementsAre("first MouseMove 10 20 10 20 0", "second MouseMove 10 20 10 20 0",
                                   "first MouseMove 13 16 3 -4 0", "second MouseMove 13 16 3 -4 0"));
}

struct stWindowsKeyCase
{
    int key;
    bool inputEnabled;
};

class CKeyRelayWindowsKeyTest : public CKeyRelayFixture, public testing::WithParamInterface<stWindowsKeyCase>
{
};

TEST_P(CKeyRelayWindowsKeyTest, WindowsKeysAreNeverPassedOnAndTheirReleaseMinimises)
{
    Start();
    // Input on or off makes no difference here: these keys never reach a sink either way.
    m_relay.SetInputEnabled(GetParam().inputEnabled, false, 0);

    Keys({{GetParam().key, true}});
    EXPECT_FALSE(IsIconic(m_window)) << "a press alone leaves the window as it is";

    // Minimising happens on the release, not on the press.
    Keys({{GetParam().key, false}});
    EXPECT_TRUE(IsIconic(m_window));
    EXPECT_THAT(m_log, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Keys, CKeyRelayWindowsKeyTest,
                         testing::Values(stWindowsKeyCase{219, true}, stWindowsKeyCase{220, true},
                                         stWindowsKeyCase{219, false}, stWindowsKeyCase{220, false}),
                         [](const testing::TestParamInfo<stWindowsKeyCase>& info) {
                             return "Key" + std::to_string(info.param.key) +
                                    (info.param.inputEnabled ? "Enabled" : "Disabled");
                         });

TEST_F(CKeyRelayDeliveryTest, KeysBesideTheWindowsKeysStillArrive)
{
    Start();
    // The 219 press is dropped, while its neighbours 218 and 221 and the release of key 1 arrive
    // in order.
    Keys({{218, true}, {219, true}, {221, true}, {1, false}});
    EXPECT_THAT(m_log, ElementsAre("first KeyDown 218", "second KeyDown 218", "first KeyDown 221",
                                   "second KeyDown 221", "first KeyUp 1", "second KeyUp 1"));
}

TEST_F(CKeyRelayDeliveryTest, FlushingWithBitZeroDropsOnlyTheMouseMessages)
{
    Start();
    HWND other = CreateHeadlessWindow(L"Other", 0, 0, 10, 10, &DefWindowProcW);
    PostMessageW(m_window, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    PostMessageW(m_window, WM_KEYDOWN, 65, 0);
    PostMessageW(m_window, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    PostMessageW(m_window, WM_CHAR, 'a', 0);
    // The mouse messages posted here include a wheel turn and a double-click of the X button, to
    // test which mouse messages the flush removes.
    PostMessageW(m_window, WM_XBUTTONDBLCLK, 0, 0);
    PostMessageW(m_window, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    PostMessageW(m_window, WM_USER, 0, 0);
    PostMessageW(m_window, WM_CLOSE, 0, 0);
    // A mouse message in another window's queue must survive the flush.
    PostMessageW(other, WM_MOUSEMOVE, 0, 0);

    // Bit 0 of the flags removes only the game window's mouse messages: its key, char, user and
    // close messages stay, as does the other window's move.
    m_relay.SetInputEnabled(true, true, 1);

    // QueuedMessages lists the messages still in the thread's queue, both windows included.
    EXPECT_THAT(QueuedMessages(), ElementsAre(WM_KEYDOWN, WM_CHAR, WM_USER, WM_CLOSE, WM_MOUSEMOVE));
    EXPECT_TRUE(m_relay.IsInputEnabled());
    DestroyWindow(other);
}

TEST_F(CKeyRelayDeliveryTest, FlushingWithoutFlagsEmptiesOnlyTheGameWindowsQueue)
{
    Start();
    HWND other = CreateHeadlessWindow(L"Other", 0, 0, 10, 10, &DefWindowProcW);
    PostMessageW(m_window, WM_KEYDOWN, 65, 0);
    PostMessageW(other, WM_USER, 0, 0);
    PostMessageW(m_window, WM_MOUSEMOVE, 0, 0);
    PostMessageW(m_window, WM_CLOSE, 0, 0);

    // Flags 0 empties the game window's whole queue, close request included, and leaves the other
    // window's message.
    m_relay.FlushMessages(0);
    EXPECT_THAT(QueuedMessages(), ElementsAre(WM_USER));

    // Without the flush flag the queue stays as it is.
    PostMessageW(m_window, WM_MOUSEMOVE, 0, 0);
    // The flush flag is false, so the flags value 1 is not applied and the new move stays queued.
    m_relay.SetInputEnabled(false, false, 1);
    EXPECT_THAT(QueuedMessages(), ElementsAre(WM_USER, WM_MOUSEMOVE));
    EXPECT_FALSE(m_relay.IsInputEnabled());
    DestroyWindow(other);
}

TEST_F(CKeyRelayDeliveryTest, TheSameSinkTwiceIsRegisteredOnce)
{
    Start();
    // m_first and m_firstWindow are already registered by Start, so both calls add duplicates that
    // the relay must ignore.
    m_relay.AddEventSink(&m_first, EVENT_SINK_INPUT);
    m_relay.AddEventSink(&m_firstWindow, EVENT_SINK_WINDOW);
    // Null sinks and unknown kinds are ignored.
    m_relay.AddEventSink(nullptr, EVENT_SINK_INPUT);
    CRecordingInputSink unknownKind(m_log, "unknownKind");
    // Kinds other than EVENT_SINK_INPUT and EVENT_SINK_WINDOW register nothing; unknownKind never
    // appears in the log.
    m_relay.AddEventSink(&unknownKind, 0);
    m_relay.AddEventSink(&unknownKind, 3);

    Keys({{17, true}});
    PostMessageW(m_window, WM_CLOSE, 0, 0);
    Pump();
    EXPECT_THAT(m_log, ElementsAre("first KeyDown 17", "second KeyDown 17", "firstWindow Close",
                                   "secondWindow Close"));

    // One removal takes it out altogether.
    m_log.clear();
    m_relay.RemoveEventSink(&m_first, EVENT_SINK_INPUT);
    // m_first was never a window sink, so this removal changes nothing.
    m_relay.RemoveEventSink(&m_first, EVENT_SINK_WINDOW);
    m_relay.RemoveEventSink(&m_secondWindow, EVENT_SINK_WINDOW);
    Keys({{17, false}});
    PostMessageW(m_window, WM_CLOSE, 0, 0);
    Pump();
    // m_first is gone after one removal despite being added twice, and only firstWindow still gets
    // the close.
    EXPECT_THAT(m_log, ElementsAre("second KeyUp 17", "firstWindow Close"));
}

TEST_F(CKeyRelayDeliveryTest, ASinkAddedByAHandlerReceivesTheSameDelivery)
{
    Start();
    CRecordingInputSink late(m_log, "late");
    // onCall runs inside first's handling, while the relay is in the middle of delivering.
    m_first.onCall = [&] { m_relay.AddEventSink(&late, EVENT_SINK_INPUT); };

    SimulateMouseMove(m_window, 4, 5);
    Pump();

    // The new sink is appended after second, and the same move reaches it.
    EXPECT_THAT(m_log, ElementsAre("first MouseMove 4 5 4 5 0", "second MouseMove 4 5 4 5 0", "late MouseMove 4 5 4 5 0"));
}

TEST_F(CKeyRelayDeliveryTest, ASinkRemovedByAHandlerMissesTheRestOfTheDelivery)
{
    Start();
    // second comes after first, so removing it in first's handler leaves nobody to log the rest of
    // the move.
    m_first.onCall = [&] { m_relay.RemoveEventSink(&m_second, EVENT_SINK_INPUT); };

    SimulateMouseMove(m_window, 4, 5);
    Pump();

    EXPECT_THAT(m_log, ElementsAre("first MouseMove 4 5 4 5 0"));
}

TEST_F(CKeyRelayDeliveryTest, ASinkRemovingItselfShiftsTheLaterSinksByOnePlace)
{
    Start();
    CRecordingInputSink third(m_log, "third");
    m_relay.AddEventSink(&third, EVENT_SINK_INPUT);
    // Self-removal during delivery: first is at index 0, so second moves into that place.
    m_first.onCall = [&] { m_relay.RemoveEventSink(&m_first, EVENT_SINK_INPUT); };

    // The list is walked by index: the sink after the removed one has moved
    // into its place and is passed over in this delivery.
    Keys({{31, true}});
    EXPECT_THAT(m_log, ElementsAre("first KeyDown 31", "third KeyDown 31"));

    m_log.clear();
    Keys({{31, false}});
    // In the next delivery the list is second, third, and both are called.
    EXPECT_THAT(m_log, ElementsAre("second KeyUp 31", "third KeyUp 31"));
}

TEST_F(CKeyRelayDeliveryTest, ResendMousePositionSendsTheCursorWithoutMovementOrButtons)
{
    Start();
    SimulateMouseMove(m_window, 120, 80);
    SimulateMouseButton(m_window, HEADLESS_BUTTON_LEFT, true);
    Pump();
    m_log.clear();

    // Sends the last tracked position with zero distance and buttons 0, although the left button
    // is still down.
    m_relay.ResendMousePosition();
    EXPECT_THAT(m_log, ElementsAre("first MouseMove 120 80 0 0 0", "second MouseMove 120 80 0 0 0"));

    float x = -1.0f;
    float y = -1.0f;
    // The relay still reports the last position it delivered.
    m_relay.GetMousePosition(x, y);
    EXPECT_FLOAT_EQ(x, 120.0f);
    EXPECT_FLOAT_EQ(y, 80.0f);
}

TEST_F(CKeyRelayDeliveryTest, MousePositionIsLeftAloneWithoutAWindowOrAMouse)
{
    // No Initialise yet: GetMousePosition leaves its output values as they were.
    float x = 7.0f;
    float y = 9.0f;
    m_relay.GetMousePosition(x, y);
    EXPECT_FLOAT_EQ(x, 7.0f);
    EXPECT_FLOAT_EQ(y, 9.0f);

    // Outside system-mouse mode only a mouse device answers, and a window
    // without a display has none.
    ASSERT_TRUE(m_relay.Initialise(m_window, 800, 600, false));
    // Moving the real cursor does not change this, because there is no mouse device to read.
    SetCursorPos(LEFT + 3, TOP + 4);
    m_relay.GetMousePosition(x, y);
    EXPECT_FLOAT_EQ(x, 7.0f);
    EXPECT_FLOAT_EQ(y, 9.0f);
}

TEST_F(CKeyRelayDeliveryTest, QueuedKeysAreTakenOnPhaseOneOnly)
{
    Start();
    PostHeadlessKey(30, true, 'a');
    PostHeadlessKey(30, false, 0);
    // Only FRAME_PHASE_INPUT drains the key queue; phases 0, 2 and 3 leave both posted keys
    // queued.
    for (int phase : {0, 2, 3})
        m_relay.Update(phase, 0.016f);
    EXPECT_THAT(m_log, IsEmpty());
    EXPECT_EQ(GetHeadlessKeyCount(), 2);

    m_relay.Update(FRAME_PHASE_INPUT, 0.016f);
    // One input phase delivers every queued key, in the order they were posted.
    EXPECT_THAT(m_log, ElementsAre("first KeyDown 30", "second KeyDown 30", "first KeyUp 30", "second KeyUp 30"));
    EXPECT_EQ(GetHeadlessKeyCount(), 0);
}

TEST_F(CKeyRelayDeliveryTest, QueuedCodesOutsideTheKeyboardAreDropped)
{
    Start();
    // Only codes 0 to 255 are delivered; -1, 256 and 100000 are taken from the queue and dropped.
    Keys({{-1, true}, {256, true}, {100000, false}, {255, true}});
    EXPECT_THAT(m_log, ElementsAre("first KeyDown 255", "second KeyDown 255"));
    EXPECT_EQ(GetHeadlessKeyCount(), 0);
}

TEST_F(CKeyRelayDeliveryTest, KeysWaitInTheQueueUntilTheModuleHasAWindow)
{
    PostHeadlessKey(1, true, 0);
    // Before Initialise, the input phase leaves the key queued instead of dropping it.
    m_relay.Update(FRAME_PHASE_INPUT, 0.016f);
    EXPECT_EQ(GetHeadlessKeyCount(), 1);

    Start();
    m_relay.Update(FRAME_PHASE_INPUT, 0.016f);
    EXPECT_THAT(m_log, ElementsAre("first KeyDown 1", "second KeyDown 1"));
}

TEST_F(CKeyRelayDeliveryTest, ListenerCallsAlwaysAnswerHandled)
{
    Start();
    m_first.handles = true;
    // KC_RETURN, which the sinks log as 28.
    const OIS::KeyEvent key(nullptr, OIS::KC_RETURN, 0);
    // Each listener call returns true, whatever the sinks answer.
    EXPECT_TRUE(m_relay.keyPressed(key));
    EXPECT_TRUE(m_relay.keyReleased(key));
    OIS::MouseState state;
    const OIS::MouseEvent mouse(nullptr, state);
    // Only the key events stop at the handling first sink; the move still reaches second.
    EXPECT_TRUE(m_relay.mouseMoved(mouse));
    EXPECT_TRUE(m_relay.mousePressed(mouse, OIS::MB_Left));
    // MB_Button3 produces no sink call at all, so the log ends at LeftDown.
    EXPECT_TRUE(m_relay.mouseReleased(mouse, OIS::MB_Button3));
    EXPECT_THAT(m_log, ElementsAre("first KeyDown 28", "first KeyUp 28", "first MouseMove 0 0 0 0 0",
                                   "second MouseMove 0 0 0 0 0", "first LeftDown 0 0 0"));
}

TEST_F(CKeyRelayDeliveryTest, MouseDeviceEventsWithoutSystemMouse)
{
    // Start(false) turns off system-mouse mode, so mouse input comes from device events like
    // these.
    Start(false);
    OIS::MouseState state;
    state.X.abs = 300;
    state.Y.abs = 200;
    state.X.rel = 6;
    state.Y.rel = -2;
    state.buttons = 1;
    // The event reads the state it was made from, as the device's events do.
    const OIS::MouseEvent event(nullptr, state);

    m_relay.mouseMoved(event);
    // Press and release events carry state.buttons (1) for whatever button is named, not the flag
    // of that button.
    m_relay.mousePressed(event, OIS::MB_Left);
    m_relay.mousePressed(event, OIS::MB_Right);
    m_relay.mouseReleased(event, OIS::MB_Middle);
    m_relay.mouseReleased(event, OIS::MB_Button3);
    // A turn of the wheel carries the wheel's accumulated value.
    state.Z.rel = 120;
    state.Z.abs = 360;
    // With Z.rel set, the same event becomes a wheel turn with Z.abs (360) and no move; see the
    // last two log lines.
    m_relay.mouseMoved(event);

    EXPECT_THAT(m_log, ElementsAre("first MouseMove 300 200 6 -2 1", "second MouseMove 300 200 6 -2 1",
                                   "first LeftDown 300 200 1", "second LeftDown 300 200 1", "first RightDown 300 200 1",
                                   "second RightDown 300 200 1", "first MiddleUp 300 200 1",
                                   "second MiddleUp 300 200 1", "first Wheel 360 1", "second Wheel 360 1"));
}
}
