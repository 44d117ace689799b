#pragma once
// The game window without a display: one process-wide message queue (the
// program has one thread), windows with a replaceable window procedure,
// keyboard focus, visibility, a minimised state, and the system cursor with
// its clipping rectangle. The calls keep their Windows names and meanings;
// what a display would draw is simply not drawn.
//
// The screen is a virtual desktop of DESKTOP_WIDTH by DESKTOP_HEIGHT pixels.
// A window has no frame: its client area is the whole window rectangle.

#include "platform/base/Windows/WindowMessages.h"

#pragma GCC visibility push(default)

using BOOL = int;
using UINT = unsigned int;
using HWND = HWND__*;

const LONG DESKTOP_WIDTH = 32767;
const LONG DESKTOP_HEIGHT = 32767;

// Opens a window at screen position (x, y) with the given size, visible and
// with the keyboard focus, served by procedure. Null for a size that is not
// positive or a null procedure.
HWND CreateHeadlessWindow(const wchar_t* title, int x, int y, int width, int height, WNDPROC procedure);
// Removes the window and every message still queued for it.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
// The title given when the window was made.
const wchar_t* GetHeadlessWindowTitle(HWND window);

// GWLP_WNDPROC (the window procedure) and GWLP_USERDATA; Set returns the
// previous value, 0 for an unknown window or index.
LONG_PTR GetWindowLongPtrW(HWND window, int index);
LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value);

LRESULT CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// What a window does with a message it does not handle: nothing; answers 0.
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Appends a message to the queue; false for an unknown window. A null window
// posts a message for the thread (served by every filter without a window).
BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Calls the window's current procedure at once.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The oldest queued message for window (any window when null) whose number
// lies in first..last (every number when both are 0); PM_REMOVE takes it out.
BOOL PeekMessageW(MSG* message, HWND window, UINT first, UINT last, UINT remove);
// Calls the procedure the message's window has now; 0 without a window.
LRESULT DispatchMessageW(const MSG* message);

// The window with the keyboard focus, or null.
HWND GetFocus();
// Gives the focus to window (null: to nobody); returns the previous holder.
HWND SetFocus(HWND window);

BOOL IsWindowVisible(HWND window);
// SW_HIDE, SW_SHOW, SW_SHOWNORMAL, SW_MINIMIZE, SW_SHOWMINIMIZED, SW_RESTORE.
// Hiding or minimising takes the focus away; showing, restoring and
// SW_SHOWNORMAL give it back. No activation messages are generated: a test
// posts WM_ACTIVATE itself. Answers whether the window was visible before.
BOOL ShowWindow(HWND window, int command);
BOOL IsIconic(HWND window);
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL GetClientRect(HWND window, RECT* rect);
BOOL ScreenToClient(HWND window, POINT* point);
BOOL ClientToScreen(HWND window, POINT* point);

// Keeps the cursor inside rect (null releases it); the cursor moves inside at
// once.
BOOL ClipCursor(const RECT* rect);
// The clipping rectangle, or the whole desktop while the cursor is free.
BOOL GetClipCursor(RECT* rect);
// Whether a clipping rectangle is in force.
bool IsCursorClipped();
BOOL GetCursorPos(POINT* point);
// Moves the cursor (kept inside the clipping rectangle and the desktop). Like
// on Windows, moving the cursor does not post a message by itself.
BOOL SetCursorPos(int x, int y);
// Raises (show) or lowers the cursor's display counter and returns it; the
// cursor is shown while the counter is 0 or more.
int ShowCursor(BOOL show);
#pragma GCC visibility pop
