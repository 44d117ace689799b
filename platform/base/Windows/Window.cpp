/*
 * Emulates Win32 windowing in process globals. g_windows lists the live handles, and most calls
 * check a handle against it before touching it. Posted messages wait in one first-in, first-out
 * queue, which PeekMessageW scans in order and DispatchMessageW hands to the window's current
 * procedure; SendMessageW skips the queue. Focus, the cursor and its clip rectangle are shared.
 * Cursor moves and clip changes both go through KeepCursorInside, so the cursor stays within the
 * clip cut to the desktop.
 */
#include "platform/base/Windows/Windows.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "platform/base/Windows/ClampedInt.h"
#include "platform/base/Windows/NativeWindow.h"
#include "platform/base/Windows/TickCount.h"

struct HWND__
{
    std::wstring title;
    // Screen coordinates. Having no frame, the window's left-top corner is also its client origin.
    RECT rect;
    WNDPROC procedure;
    LONG_PTR userData;
    bool visible;
    bool iconic;
};

namespace
{
// Live windows in creation order; Known searches it linearly.
std::vector<HWND> g_windows;
std::deque<MSG> g_queue;
HWND g_focus = nullptr;
bool g_clipped = false;
// Used only while g_clipped is set. It may reach past the desktop, which CursorBounds trims.
RECT g_clip = {0, 0, DESKTOP_WIDTH, DESKTOP_HEIGHT};
POINT g_cursor = {0, 0};
// Starts at 0, which counts as shown.
int g_cursorCount = 0;

bool Known(HWND window)
{
    return window && std::find(g_windows.begin(), g_windows.end(), window) != g_windows.end();
}

// The rectangle the cursor may stand in: the clip, cut to the desktop.
RECT CursorBounds()
{
    RECT bounds = {0, 0, DESKTOP_WIDTH, DESKTOP_HEIGHT};
    if (g_clipped)
    {
        bounds.left = std::max(bounds.left, g_clip.left);
        bounds.top = std::max(bounds.top, g_clip.top);
        bounds.right = std::min(bounds.right, g_clip.right);
        bounds.bottom = std::min(bounds.bottom, g_clip.bottom);
    }
    return bounds;
}

void KeepCursorInside()
{
    const RECT bounds = CursorBounds();
    // An empty rectangle pins the cursor to its top-left corner.
    g_cursor.x = std::max(bounds.left, std::min(g_cursor.x, std::max(bounds.left, bounds.right - 1)));
    // For example, with the desktop's bounds, a y of 40000 becomes 32766, the last pixel inside,
    // and a negative y becomes 0.
    g_cursor.y = std::max(bounds.top, std::min(g_cursor.y, std::max(bounds.top, bounds.bottom - 1)));
}

bool Matches(const MSG& message, HWND window, UINT first, UINT last)
{
    if (window && message.hwnd != window)
        return false;
    // Both bounds 0 turns off the range filter. Otherwise the range is inclusive, so a first above
    // last matches nothing.
    if (first == 0 && last == 0)
        return true;
    return message.message >= first && message.message <= last;
}
}

HWND CreateHeadlessWindow(const wchar_t* title, int x, int y, int width, int height, WNDPROC procedure)
{
    if (width <= 0 || height <= 0 || !procedure)
        return nullptr;
    HWND window = new HWND__;
    window->title = title ? title : L"";
    // A rectangle reaching past the int range ends at its last int.
    window->rect = {x, y, ClampedSum(x, width), ClampedSum(y, height)};
    window->procedure = procedure;
    window->userData = 0;
    window->visible = true;
    window->iconic = false;
    g_windows.push_back(window);
    // The newest window takes the focus from whatever held it.
    g_focus = window;
    return window;
}

BOOL DestroyWindow(HWND window)
{
    if (!Known(window))
        return FALSE;
    g_windows.erase(std::find(g_windows.begin(), g_windows.end(), window));
    // Drops the window's queued messages, so PeekMessageW never hands out this handle after the
    // delete.
    g_queue.erase(std::remove_if(g_queue.begin(), g_queue.end(), [window](const MSG& m) { return m.hwnd == window; }),
                  g_queue.end());
    if (g_focus == window)
        g_focus = nullptr;
    // A later window at the same address must not inherit the display's id.
    SetNativeWindowId(window, 0);
    delete window;
    return TRUE;
}

BOOL IsWindow(HWND window)
{
    return Known(window) ? TRUE : FALSE;
}

const wchar_t* GetHeadlessWindowTitle(HWND window)
{
    return Known(window) ? window->title.c_str() : L"";
}

LONG_PTR GetWindowLongPtrW(HWND window, int index)
{
    if (!Known(window))
        return 0;
    // Any other index reads as 0.
    if (index == GWLP_WNDPROC)
        return reinterpret_cast<LONG_PTR>(window->procedure);
    if (index == GWLP_USERDATA)
        return window->userData;
    return 0;
}

LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value)
{
    if (!Known(window))
        return 0;
    LONG_PTR previous = 0;
    if (index == GWLP_WNDPROC)
    {
        // A window always has a procedure.
        if (!value)
            return 0;
        previous = reinterpret_cast<LONG_PTR>(window->procedure);
        window->procedure = reinterpret_cast<WNDPROC>(value);
    }
    else if (index == GWLP_USERDATA)
    {
        previous = window->userData;
        window->userData = value;
    }
    // An unsupported index changes nothing and returns 0.
    return previous;
}

LRESULT CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return procedure ? procedure(window, message, wParam, lParam) : 0;
}

LRESULT DefWindowProcW(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window && !Known(window))
        return FALSE;
    // Stamped with the game's tick count and the cursor's screen position at posting time, not at
    // retrieval.
    MSG posted = {window, message, wParam, lParam, GetTickCount(), g_cursor};
    g_queue.push_back(posted);
    return TRUE;
}

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!Known(window))
        return 0;
    // Runs before any message posted earlier, since the queue is not consulted.
    return window->procedure(window, message, wParam, lParam);
}

BOOL PeekMessageW(MSG* message, HWND window, UINT first, UINT last, UINT remove)
{
    for (auto it = g_queue.begin(); it != g_queue.end(); ++it)
    {
        if (!Matches(*it, window, first, last))
            continue;
        if (message)
            *message = *it;
        // Returns right after the erase, so the erased iterator is never advanced.
        if (remove & PM_REMOVE)
            g_queue.erase(it);
        return TRUE;
    }
    return FALSE;
}

LRESULT DispatchMessageW(const MSG* message)
{
    // The window may have been destroyed after the message was peeked; such a message is not
    // delivered.
    if (!message || !Known(message->hwnd))
        return 0;
    return message->hwnd->procedure(message->hwnd, message->message, message->wParam, message->lParam);
}

HWND GetFocus()
{
    return g_focus;
}

HWND SetFocus(HWND window)
{
    if (window && !Known(window))
        return nullptr;
    HWND previous = g_focus;
    g_focus = window;
    return previous;
}

BOOL IsWindowVisible(HWND window)
{
    return Known(window) && window->visible ? TRUE : FALSE;
}

BOOL ShowWindow(HWND window, int command)
{
    if (!Known(window))
        return FALSE;
    const BOOL wasVisible = window->visible ? TRUE : FALSE;
    switch (command)
    {
    // Focus is cleared only if this window held it.
    case SW_HIDE:
        window->visible = false;
        if (g_focus == window)
            g_focus = nullptr;
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
        // A minimised window still counts as visible but loses the focus.
        window->visible = true;
        window->iconic = true;
        if (g_focus == window)
            g_focus = nullptr;
        break;
    case SW_SHOW:
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        window->visible = true;
        window->iconic = false;
        g_focus = window;
        break;
    // Any other command leaves the state alone but still reports the earlier visibility.
    default:
        break;
    }
    return wasVisible;
}

BOOL IsIconic(HWND window)
{
    return Known(window) && window->iconic ? TRUE : FALSE;
}

BOOL GetWindowRect(HWND window, RECT* rect)
{
    if (!Known(window) || !rect)
        return FALSE;
    *rect = window->rect;
    return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect)
{
    if (!Known(window) || !rect)
        return FALSE;
    *rect = {0, 0, window->rect.right - window->rect.left, window->rect.bottom - window->rect.top};
    return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point)
{
    if (!Known(window) || !point)
        return FALSE;
    point->x = ClampedDifference(point->x, window->rect.left);
    point->y = ClampedDifference(point->y, window->rect.top);
    return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point)
{
    if (!Known(window) || !point)
        return FALSE;
    point->x = ClampedSum(point->x, window->rect.left);
    point->y = ClampedSum(point->y, window->rect.top);
    return TRUE;
}

BOOL ClipCursor(const RECT* rect)
{
    // Releasing the clip also resets g_clip to the desktop.
    g_clipped = rect != nullptr;
    g_clip = rect ? *rect : RECT{0, 0, DESKTOP_WIDTH, DESKTOP_HEIGHT};
    // Applied at once. For example, a cursor at (500, 500) clipped to (0, 0)-(100, 100) moves to
    // (99, 99).
    KeepCursorInside();
    return TRUE;
}

BOOL GetClipCursor(RECT* rect)
{
    if (!rect)
        return FALSE;
    *rect = g_clipped ? g_clip : RECT{0, 0, DESKTOP_WIDTH, DESKTOP_HEIGHT};
    return TRUE;
}

bool IsCursorClipped()
{
    return g_clipped;
}

BOOL GetCursorPos(POINT* point)
{
    if (!point)
        return FALSE;
    *point = g_cursor;
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    g_cursor = {x, y};
    KeepCursorInside();
    return TRUE;
}

int ShowCursor(BOOL show)
{
    // The counter has no bounds, so two hides need two shows to get back to 0.
    g_cursorCount += show ? 1 : -1;
    return g_cursorCount;
}
