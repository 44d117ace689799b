#pragma once
// The player's mouse without a device: each call moves the system cursor or
// changes the button state and posts to the window the message a real mouse
// would produce, with client coordinates in lParam and the button state in
// wParam (WM_MOUSEWHEEL carries screen coordinates, as on Windows).

#include "platform/base/Windows/Window.h"

#pragma GCC visibility push(default)

enum
{
    HEADLESS_BUTTON_LEFT = 0,
    HEADLESS_BUTTON_RIGHT = 1,
    HEADLESS_BUTTON_MIDDLE = 2,
};

// Moves the cursor to the client point (x, y) of window (kept inside the
// cursor's clipping rectangle) and posts WM_MOUSEMOVE.
void SimulateMouseMove(HWND window, int x, int y);
// Presses or releases a button at the cursor's position and posts the
// matching button message. Pressing a held button or releasing a free one
// posts nothing.
void SimulateMouseButton(HWND window, int button, bool down);
// Turns the wheel by delta (WHEEL_DELTA per notch) and posts WM_MOUSEWHEEL.
void SimulateMouseWheel(HWND window, int delta);
// Posts WM_CHAR with the character, as typing it would.
void SimulateChar(HWND window, unsigned int character);
// The MK_ state of the buttons now held.
unsigned int GetSimulatedButtons();
// Lets every button go without posting anything (for a fresh start in tests).
void ResetSimulatedButtons();
#pragma GCC visibility pop
