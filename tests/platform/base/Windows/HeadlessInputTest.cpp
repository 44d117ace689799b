/*
 * Checks the headless input simulation. Simulated mouse moves, buttons, wheel turns and characters
 * post Win32-style messages to a queue, and the fixture drains that queue with PeekMessageW
 * without dispatching anything. The cursor position, clip rectangle and held-button state are
 * global and outlive any one window, so the fixture resets them around each test. Two further
 * features are checked: a key queue that hands keys back in the order they were posted, and a
 * trace that either feeds a live recorder or prints frame-tagged lines to standard output.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/base/Windows/Windows.h"

namespace
{
// Window procedure that handles nothing; these tests read queued messages and never dispatch them.
LRESULT CALLBACK Quiet(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

class HeadlessMouseTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Held buttons and clipping are global, so a failed earlier test could otherwise leave a
        // button down or the cursor confined.
        ResetSimulatedButtons();
        ClipCursor(nullptr);
        // The window's top-left corner is screen (200, 100) and it is 640 by 480; the screen
        // values expected below follow from this.
        m_window = CreateHeadlessWindow(L"Mouse", 200, 100, 640, 480, Quiet);
    }

    void TearDown() override
    {
        DestroyWindow(m_window);
        ClipCursor(nullptr);
        ResetSimulatedButtons();
    }

    // A null window and a 0..0 range take every queued message, in the order they were posted.
    std::vector<MSG> Drain()
    {
        std::vector<MSG> messages;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            messages.push_back(message);
        return messages;
    }

    HWND m_window = nullptr;
};

TEST_F(HeadlessMouseTest, MoveSetsTheCursorAndPostsClientCoordinates)
{
    // Client (30, 40) plus the window origin (200, 100) gives cursor (230, 140) on the screen.
    SimulateMouseMove(m_window, 30, 40);
    POINT cursor;
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 230);
    EXPECT_EQ(cursor.y, 140);
    const std::vector<MSG> messages = Drain();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, static_cast<UINT>(WM_MOUSEMOVE));
    EXPECT_EQ(GET_X_LPARAM(messages[0].lParam), 30);
    EXPECT_EQ(GET_Y_LPARAM(messages[0].lParam), 40);
    EXPECT_EQ(messages[0].wParam, 0u);
}

TEST_F(HeadlessMouseTest, ButtonsCarryTheirStateAndIgnoreRepeats)
{
    SimulateMouseMove(m_window, 10, 10);
    SimulateMouseButton(m_window, HEADLESS_BUTTON_LEFT, true);
    // The second left press changes no state, so the list below expects one WM_LBUTTONDOWN, not
    // two.
    SimulateMouseButton(m_window, HEADLESS_BUTTON_LEFT, true);
    SimulateMouseButton(m_window, HEADLESS_BUTTON_RIGHT, true);
    SimulateMouseMove(m_window, 12, 10);
    SimulateMouseButton(m_window, HEADLESS_BUTTON_LEFT, false);
    SimulateMouseButton(m_window, HEADLESS_BUTTON_RIGHT, false);
    // Releasing a button that was never pressed posts nothing.
    SimulateMouseButton(m_window, HEADLESS_BUTTON_MIDDLE, false);

    const std::vector<MSG> messages = Drain();
    const std::vector<UINT> expected = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP,
                                        WM_RBUTTONUP};
    ASSERT_EQ(messages.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(messages[i].message, expected[i]) << i;
    // A button message's wParam holds the state after the change: a left press gives MK_LBUTTON,
    // and a left release with right still held gives MK_RBUTTON.
    EXPECT_EQ(messages[1].wParam, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_EQ(messages[3].wParam, static_cast<WPARAM>(MK_LBUTTON | MK_RBUTTON));
    EXPECT_EQ(messages[4].wParam, static_cast<WPARAM>(MK_RBUTTON));
    EXPECT_EQ(GET_X_LPARAM(messages[4].lParam), 12);
    // Every press was matched by a release, so no held bits remain.
    EXPECT_EQ(GetSimulatedButtons(), 0u);
}

TEST_F(HeadlessMouseTest, ClippedCursorStaysInsideTheWindow)
{
    RECT rect;
    GetWindowRect(m_window, &rect);
    ClipCursor(&rect);
    // The clip is the window rectangle (200,100)-(840,580) with exclusive right and bottom edges:
    // x 1000 becomes screen 839, which is client 639, and y -50 becomes screen 50, is raised to
    // 100, and is client 0.
    SimulateMouseMove(m_window, 1000, -50);
    const std::vector<MSG> messages = Drain();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(messages[0].lParam), 639);
    EXPECT_EQ(GET_Y_LPARAM(messages[0].lParam), 0);
}

TEST_F(HeadlessMouseTest, WheelAndCharacters)
{
    SimulateMouseMove(m_window, 5, 6);
    // The wheel message carries the cursor in screen coordinates: client x 5 plus window left 200
    // gives 205.
    SimulateMouseWheel(m_window, -WHEEL_DELTA);
    SimulateChar(m_window, L'x');
    const std::vector<MSG> messages = Drain();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[1].message, static_cast<UINT>(WM_MOUSEWHEEL));
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(messages[1].wParam), -WHEEL_DELTA);
    EXPECT_EQ(GET_X_LPARAM(messages[1].lParam), 205); // screen coordinates
    EXPECT_EQ(messages[2].message, static_cast<UINT>(WM_CHAR));
    EXPECT_EQ(messages[2].wParam, static_cast<WPARAM>(L'x'));
}

TEST(HeadlessKeyboardTest, KeysComeOutInOrder)
{
    // The key queue is global and separate from windows, so it is cleared first and leftovers are
    // not counted.
    ClearHeadlessKeys();
    PostHeadlessKey(30, true, L'a');
    PostHeadlessKey(30, false, 0);
    PostHeadlessKey(1, true, 0);
    EXPECT_EQ(GetHeadlessKeyCount(), 3);
    stHeadlessKey key;
    ASSERT_TRUE(TakeHeadlessKey(key));
    EXPECT_EQ(key.key, 30);
    EXPECT_TRUE(key.down);
    EXPECT_EQ(key.text, static_cast<unsigned int>(L'a'));
    ASSERT_TRUE(TakeHeadlessKey(key));
    EXPECT_FALSE(key.down);
    ASSERT_TRUE(TakeHeadlessKey(key));
    EXPECT_EQ(key.key, 1);
    // An empty queue makes TakeHeadlessKey return false.
    EXPECT_FALSE(TakeHeadlessKey(key));
    PostHeadlessKey(28, true, 0);
    // Clearing also drops keys that were never taken.
    ClearHeadlessKeys();
    EXPECT_EQ(GetHeadlessKeyCount(), 0);
}

TEST(HeadlessTraceTest, RecorderCollectsLinesAndPrintingCarriesTheFrame)
{
    {
        // While a recorder lives, trace lines go to it; a null line adds nothing, so only one is
        // kept.
        CHeadlessTraceRecorder recorder;
        HeadlessTrace(L"shown button \"play\"");
        HeadlessTrace(nullptr);
        ASSERT_EQ(recorder.Lines().size(), 1u);
        EXPECT_EQ(recorder.Lines()[0], L"shown button \"play\"");
    }

    testing::internal::CaptureStdout();
    // With the trace off nothing is printed. With it on, each line is prefixed "[frame N] ",
    // converted to UTF-8 (é becomes C3 A9) and ends with a newline.
    HeadlessTrace(L"not shown while the trace is off");
    EnableHeadlessTrace(true);
    SetHeadlessTraceFrame(12);
    HeadlessTrace(L"sound started \"Click\" \u00e9");
    EnableHeadlessTrace(false);
    // Trace and frame go back to their defaults so that later tests print nothing.
    SetHeadlessTraceFrame(0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[frame 12] sound started \"Click\" \xC3\xA9\n");
}
}
