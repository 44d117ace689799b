/*
 * Checks the headless window emulation: placement, visibility and focus at creation, swapping
 * procedures through GWLP_WNDPROC with chaining via CallWindowProcW, queue filtering, ShowWindow
 * states, focus, cursor clipping, coordinate conversion near the int limits, the ShowCursor
 * counter and the word-packing macros. The logging procedures append to global vectors, which the
 * fixture clears before each test. After each test it destroys the window, empties the queue and
 * releases the clip, because the queue and the cursor are shared.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/base/Windows/Windows.h"

namespace
{
// One call received by a logging procedure, with its arguments unchanged.
struct stSeen
{
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

std::vector<stSeen> g_original;
std::vector<stSeen> g_subclass;
// The procedure SubclassProcedure chains to; it must be set before any message reaches the
// subclass.
WNDPROC g_saved = nullptr;

LRESULT CALLBACK OriginalProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    g_original.push_back({window, message, wParam, lParam});
    // Returns 7 so that a result shows the original procedure handled the message.
    return 7;
}

// Consumes mouse moves and passes everything else on, like an input module.
LRESULT CALLBACK SubclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    g_subclass.push_back({window, message, wParam, lParam});
    // Mouse moves stop here with 0 and never reach g_saved.
    if (message == WM_MOUSEMOVE)
        return 0;
    return CallWindowProcW(g_saved, window, message, wParam, lParam);
}

class WindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_original.clear();
        g_subclass.clear();
        ClipCursor(nullptr);
        // Top-left (100, 50) with size 800 by 600 puts the window at (100,50)-(900,650) on the
        // screen.
        m_window = CreateHeadlessWindow(L"Test", 100, 50, 800, 600, OriginalProcedure);
        ASSERT_NE(m_window, nullptr);
    }

    void TearDown() override
    {
        DestroyWindow(m_window);
        MSG message;
        // Leftover posted messages are thrown away so the next test starts with an empty queue.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        {
        }
        ClipCursor(nullptr);
    }

    HWND m_window = nullptr;
};

TEST_F(WindowTest, NewWindowIsVisibleFocusedAndPlaced)
{
    EXPECT_TRUE(IsWindow(m_window));
    EXPECT_TRUE(IsWindowVisible(m_window));
    EXPECT_FALSE(IsIconic(m_window));
    EXPECT_EQ(GetFocus(), m_window);
    EXPECT_STREQ(GetHeadlessWindowTitle(m_window), L"Test");
    RECT rect;
    ASSERT_TRUE(GetWindowRect(m_window, &rect));
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(rect.top, 50);
    EXPECT_EQ(rect.right, 900);
    EXPECT_EQ(rect.bottom, 650);
    // The client rectangle starts at 0,0 and spans the whole window, with no frame.
    ASSERT_TRUE(GetClientRect(m_window, &rect));
    EXPECT_EQ(rect.right, 800);
    EXPECT_EQ(rect.bottom, 600);
}

TEST_F(WindowTest, BadSizesAndProceduresMakeNoWindow)
{
    // A zero width, a negative height or a null procedure each create no window.
    EXPECT_EQ(CreateHeadlessWindow(L"x", 0, 0, 0, 600, OriginalProcedure), nullptr);
    EXPECT_EQ(CreateHeadlessWindow(L"x", 0, 0, 800, -1, OriginalProcedure), nullptr);
    EXPECT_EQ(CreateHeadlessWindow(L"x", 0, 0, 800, 600, nullptr), nullptr);
}

TEST_F(WindowTest, SubclassingReplacesTheProcedureAndChainsToTheSavedOne)
{
    g_saved = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(m_window, GWLP_WNDPROC));
    EXPECT_EQ(g_saved, &OriginalProcedure);
    // The setter returns the old value, which is the original procedure.
    const LONG_PTR previous = SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProcedure));
    EXPECT_EQ(previous, reinterpret_cast<LONG_PTR>(OriginalProcedure));

    PostMessageW(m_window, WM_MOUSEMOVE, 0, MAKELPARAM(10, 20));
    PostMessageW(m_window, WM_CLOSE, 0, 0);
    MSG message;
    std::vector<LRESULT> results;
    // Each dispatch result is kept: the mouse move stopped by the subclass gives 0, and WM_CLOSE
    // chained to the original gives 7.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        results.push_back(DispatchMessageW(&message));

    ASSERT_EQ(g_subclass.size(), 2u);
    EXPECT_EQ(g_subclass[0].message, static_cast<UINT>(WM_MOUSEMOVE));
    EXPECT_EQ(GET_X_LPARAM(g_subclass[0].lParam), 10);
    EXPECT_EQ(GET_Y_LPARAM(g_subclass[0].lParam), 20);
    ASSERT_EQ(g_original.size(), 1u);
    EXPECT_EQ(g_original[0].message, static_cast<UINT>(WM_CLOSE));
    EXPECT_EQ(results, (std::vector<LRESULT>{0, 7}));

    // Putting the saved procedure back restores the original behaviour.
    SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_saved));
    // SendMessageW calls the restored original directly, which logs the move and answers 7.
    EXPECT_EQ(SendMessageW(m_window, WM_MOUSEMOVE, 0, 0), 7);
}

TEST_F(WindowTest, UserDataAndUnknownIndexes)
{
    // User data starts at 0, which the first set returns as the previous value.
    EXPECT_EQ(SetWindowLongPtrW(m_window, GWLP_USERDATA, 1234), 0);
    EXPECT_EQ(GetWindowLongPtrW(m_window, GWLP_USERDATA), 1234);
    EXPECT_EQ(GetWindowLongPtrW(m_window, 99), 0);
    // A null procedure is refused: 0 comes back and the original stays.
    EXPECT_EQ(SetWindowLongPtrW(m_window, GWLP_WNDPROC, 0), 0);
    EXPECT_EQ(GetWindowLongPtrW(m_window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(OriginalProcedure));
    EXPECT_EQ(GetWindowLongPtrW(nullptr, GWLP_WNDPROC), 0);
}

TEST_F(WindowTest, PeekFiltersByWindowAndRangeAndKeepsOrder)
{
    HWND other = CreateHeadlessWindow(L"Other", 0, 0, 10, 10, OriginalProcedure);
    PostMessageW(m_window, WM_KEYDOWN, 1, 0);
    PostMessageW(other, WM_MOUSEMOVE, 2, 0);
    PostMessageW(m_window, WM_LBUTTONDOWN, 3, 0);
    PostMessageW(m_window, WM_MOUSEWHEEL, 4, 0);

    MSG message;
    // The window and mouse-range filters skip the key-down (out of range) and the other window's
    // move; PM_NOREMOVE leaves the match queued, so the next call with PM_REMOVE returns the same
    // message.
    ASSERT_TRUE(PeekMessageW(&message, m_window, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE));
    EXPECT_EQ(message.wParam, 3u);
    ASSERT_TRUE(PeekMessageW(&message, m_window, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE));
    EXPECT_EQ(message.wParam, 3u);
    ASSERT_TRUE(PeekMessageW(&message, m_window, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE));
    EXPECT_EQ(message.wParam, 4u);
    EXPECT_FALSE(PeekMessageW(&message, m_window, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE));

    // Destroying a window drops its queued messages.
    DestroyWindow(other);
    // Only the key-down remains, because the other window's move went with it.
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    // Posting to a destroyed window fails.
    EXPECT_FALSE(PostMessageW(other, WM_CLOSE, 0, 0));
}

TEST_F(WindowTest, ShowCommandsDriveVisibilityMinimisedStateAndFocus)
{
    struct stCase
    {
        int command;
        bool visible;
        bool iconic;
        bool focused;
    };
    // Minimised windows stay visible but lose focus; hiding clears both the minimised state and
    // focus; restoring or showing brings focus back.
    const stCase cases[] = {
        {SW_MINIMIZE, true, true, false},
        {SW_RESTORE, true, false, true},
        {SW_HIDE, false, false, false},
        {SW_SHOW, true, false, true},
        {SW_SHOWMINIMIZED, true, true, false},
        {SW_SHOWNORMAL, true, false, true},
    };
    for (const stCase& c : cases)
    {
        ShowWindow(m_window, c.command);
        EXPECT_EQ(IsWindowVisible(m_window) != FALSE, c.visible) << c.command;
        EXPECT_EQ(IsIconic(m_window) != FALSE, c.iconic) << c.command;
        EXPECT_EQ(GetFocus() == m_window, c.focused) << c.command;
    }
    // ShowWindow returns whether the window was visible before the call: it was visible after
    // SW_SHOWNORMAL, then hidden.
    EXPECT_TRUE(ShowWindow(m_window, SW_HIDE));
    EXPECT_FALSE(ShowWindow(m_window, SW_SHOW));
}

TEST_F(WindowTest, FocusMovesAndNullMeansNobody)
{
    // SetFocus returns the window that had focus before.
    EXPECT_EQ(SetFocus(nullptr), m_window);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(SetFocus(m_window), nullptr);
    EXPECT_EQ(GetFocus(), m_window);
}

TEST_F(WindowTest, ClippingKeepsTheCursorInsideUntilReleased)
{
    SetCursorPos(5, 5);
    RECT rect;
    GetWindowRect(m_window, &rect);
    // Clipping moves the cursor inside at once: (5, 5) becomes the corner (100, 50).
    ClipCursor(&rect);
    EXPECT_TRUE(IsCursorClipped());
    POINT point;
    GetCursorPos(&point);
    EXPECT_EQ(point.x, 100);
    EXPECT_EQ(point.y, 50);
    // The right and bottom edges are exclusive, so 5000 stops at 900 - 1 = 899 and 650 - 1 = 649.
    SetCursorPos(5000, 5000);
    GetCursorPos(&point);
    EXPECT_EQ(point.x, 899);
    EXPECT_EQ(point.y, 649);
    RECT clip;
    GetClipCursor(&clip);
    EXPECT_EQ(clip.left, 100);
    EXPECT_EQ(clip.bottom, 650);

    ClipCursor(nullptr);
    EXPECT_FALSE(IsCursorClipped());
    GetClipCursor(&clip);
    // Without a clip, GetClipCursor reports the whole desktop.
    EXPECT_EQ(clip.right, DESKTOP_WIDTH);
    SetCursorPos(5, 5);
    GetCursorPos(&point);
    EXPECT_EQ(point.x, 5);
    // Screen (5, 5) less the origin (100, 50) gives (-95, -45).
    ScreenToClient(m_window, &point);
    EXPECT_EQ(point.x, -95);
    EXPECT_EQ(point.y, -45);
}

// Expected results for an 800 by 600 window placed near the ends of the int range.
struct stFarWindow
{
    const char* name;
    int x;
    int y;
    RECT rect;         // the window's rectangle on the screen
    RECT client;       // its client rectangle
    POINT toClient;    // the screen point (5, 5) in the window
    POINT toScreen;    // the window's point (5, 5) on the screen
};

// At INT_MIN, 5 - INT_MIN does not fit and stops at INT_MAX. At INT_MAX, the right and bottom
// edges cannot grow, so the client becomes empty and INT_MAX + 5 stays INT_MAX. The last window
// ends exactly at INT_MAX, so nothing is cut: 5 - (INT_MAX - 800) is 805 - INT_MAX.
const stFarWindow FAR_WINDOWS[] = {
    {"at the lowest ints", INT_MIN, INT_MIN, {INT_MIN, INT_MIN, INT_MIN + 800, INT_MIN + 600}, {0, 0, 800, 600},
     {INT_MAX, INT_MAX}, {INT_MIN + 5, INT_MIN + 5}},
    {"at the highest ints", INT_MAX, INT_MAX, {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {0, 0, 0, 0},
     {5 - INT_MAX, 5 - INT_MAX}, {INT_MAX, INT_MAX}},
    {"ending just at the highest ints", INT_MAX - 800, INT_MAX - 600, {INT_MAX - 800, INT_MAX - 600, INT_MAX, INT_MAX},
     {0, 0, 800, 600}, {805 - INT_MAX, 605 - INT_MAX}, {INT_MAX - 795, INT_MAX - 595}},
};

TEST(WindowFarAwayTest, APositionAtTheEndsOfTheIntRangeKeepsEveryRectangleInside)
{
    for (const stFarWindow& c : FAR_WINDOWS)
    {
        HWND window = CreateHeadlessWindow(L"Far", c.x, c.y, 800, 600, OriginalProcedure);
        ASSERT_NE(window, nullptr) << c.name;
        RECT rect;
        ASSERT_TRUE(GetWindowRect(window, &rect));
        EXPECT_EQ(std::vector<LONG>({rect.left, rect.top, rect.right, rect.bottom}),
                  std::vector<LONG>({c.rect.left, c.rect.top, c.rect.right, c.rect.bottom}))
            << c.name;
        ASSERT_TRUE(GetClientRect(window, &rect));
        EXPECT_EQ(std::vector<LONG>({rect.left, rect.top, rect.right, rect.bottom}),
                  std::vector<LONG>({c.client.left, c.client.top, c.client.right, c.client.bottom}))
            << c.name;
        POINT point = {5, 5};
        ASSERT_TRUE(ScreenToClient(window, &point));
        EXPECT_EQ(point.x, c.toClient.x) << c.name;
        EXPECT_EQ(point.y, c.toClient.y) << c.name;
        point = {5, 5};
        ASSERT_TRUE(ClientToScreen(window, &point));
        EXPECT_EQ(point.x, c.toScreen.x) << c.name;
        EXPECT_EQ(point.y, c.toScreen.y) << c.name;
        DestroyWindow(window);
    }
}

TEST_F(WindowTest, ShowCursorCountsLikeWindows)
{
    // ShowCursor returns the counter after the change, so one less than the first result is the
    // count before. The four calls add up to zero and leave the counter where it was.
    const int start = ShowCursor(TRUE) - 1;
    EXPECT_EQ(ShowCursor(FALSE), start);
    EXPECT_EQ(ShowCursor(FALSE), start - 1);
    EXPECT_EQ(ShowCursor(TRUE), start);
}

TEST(WindowMacrosTest, PackAndUnpackWordsWithSigns)
{
    // MAKELPARAM packs two 16-bit words. GET_X_LPARAM sign-extends the low word back to -5, while
    // LOWORD reads the same bits unsigned as 0xFFFB.
    const LPARAM packed = MAKELPARAM(-5, 300);
    EXPECT_EQ(GET_X_LPARAM(packed), -5);
    EXPECT_EQ(GET_Y_LPARAM(packed), 300);
    EXPECT_EQ(LOWORD(packed), 0xFFFBu);
    EXPECT_EQ(HIWORD(packed), 300u);
    // The wheel delta sits in the high word of wParam and the key state in the low word, so
    // -WHEEL_DELTA reads back as -120.
    const WPARAM wheel = MAKEWPARAM(MK_LBUTTON, -WHEEL_DELTA);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheel), -120);
    EXPECT_EQ(GET_KEYSTATE_WPARAM(wheel), MK_LBUTTON);
}
}
