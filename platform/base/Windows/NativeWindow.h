#pragma once

#pragma GCC visibility push(default)
// The display's own identity of a game window. A renderer that opens a real
// X11 window records its id here, so the input library can read that window's
// keyboard; a window without a display has none.

struct HWND__;
using HWND = HWND__*;

// Records the X11 window id behind window (0 forgets it). Destroying the
// window forgets it too.
void SetNativeWindowId(HWND window, unsigned long id);
// The X11 window id behind window, 0 for a window without a display.
unsigned long GetNativeWindowId(HWND window);
#pragma GCC visibility pop
