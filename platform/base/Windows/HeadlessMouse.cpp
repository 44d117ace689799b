/*
 * Simulates a mouse on a window. A module-wide button mask records which buttons are held, and
 * each call posts the matching message with that mask in wParam. Moves go through the window
 * layer's cursor, and button messages use the cursor's client position read back from that layer.
 */
#include "platform/base/Windows/Windows.h"

namespace
{
// MK_ flags of the held buttons. Only SimulateMouseButton and ResetSimulatedButtons change it.
unsigned int g_buttons = 0;

unsigned int ButtonFlag(int button)
{
    switch (button)
    {
    case HEADLESS_BUTTON_LEFT:
        return MK_LBUTTON;
    case HEADLESS_BUTTON_RIGHT:
        return MK_RBUTTON;
    case HEADLESS_BUTTON_MIDDLE:
        return MK_MBUTTON;
    default:
        // A zero flag makes SimulateMouseButton post nothing for an unknown button number.
        return 0;
    }
}

UINT ButtonMessage(int button, bool down)
{
    switch (button)
    {
    case HEADLESS_BUTTON_LEFT:
        return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case HEADLESS_BUTTON_RIGHT:
        return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    // Only the middle button gets here, since SimulateMouseButton rejects unknown buttons by their
    // zero flag first.
    default:
        return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    }
}

// The cursor's position in window's client coordinates.
POINT ClientCursor(HWND window)
{
    POINT point;
    GetCursorPos(&point);
    ScreenToClient(window, &point);
    return point;
}
}

void SimulateMouseMove(HWND window, int x, int y)
{
    if (!IsWindow(window))
        return;
    POINT point = {x, y};
    ClientToScreen(window, &point);
    SetCursorPos(point.x, point.y);
    // Read back rather than reusing (x, y), because SetCursorPos may have moved the point inside
    // the bounds. For example, (-5, 10) on a window at screen (0, 0) is posted as (0, 10).
    const POINT client = ClientCursor(window);
    PostMessageW(window, WM_MOUSEMOVE, g_buttons, MAKELPARAM(client.x, client.y));
}

void SimulateMouseButton(HWND window, int button, bool down)
{
    const unsigned int flag = ButtonFlag(button);
    // The held test equals down exactly when the button is already in the wanted state, as with a
    // press of a held button or a release of a free one.
    if (!IsWindow(window) || !flag || ((g_buttons & flag) != 0) == down)
        return;
    if (down)
        g_buttons |= flag;
    else
        g_buttons &= ~flag;
    const POINT client = ClientCursor(window);
    PostMessageW(window, ButtonMessage(button, down), g_buttons, MAKELPARAM(client.x, client.y));
}

void SimulateMouseWheel(HWND window, int delta)
{
    if (!IsWindow(window))
        return;
    POINT screen;
    GetCursorPos(&screen);
    // The delta goes in wParam's high word and the button mask in its low word.
    PostMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(g_buttons, delta), MAKELPARAM(screen.x, screen.y));
}

void SimulateChar(HWND window, unsigned int character)
{
    if (IsWindow(window))
        PostMessageW(window, WM_CHAR, character, 1);
}

unsigned int GetSimulatedButtons()
{
    return g_buttons;
}

void ResetSimulatedButtons()
{
    g_buttons = 0;
}
