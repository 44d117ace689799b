/*
 * Turns the input library's key numbers into X key codes and delivers presses and releases to one
 * window. Open connects to the display and records whether the XTest extension is there. Send then
 * either fakes the key through XTest, moving the input focus to the window first, or, without
 * XTest, posts a hand-built key event straight to the window; both paths sync with the server
 * before returning. Open must come before Send: with no display KeyCodeOf gives 0 and Send does
 * nothing. m_released carries over between calls, so a press right after a release can be held
 * back by REPEAT_GAP.
 */
#include "platform/Renderer/CXKeySender.h"

#include <chrono>
#include <thread>

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace
{
// The input library takes a release and a press of one key less than 2 ms
// apart for the keyboard's own repeat.
const std::chrono::milliseconds REPEAT_GAP(3);

// One pairing of an input-library key number with an X keysym; KeyCodeOf finds it by a linear scan
// of KEYS.
struct stKeySym
{
    int key;
    KeySym symbol;
};

// The input library's key codes and the symbols they stand for.
const stKeySym KEYS[] = {
    {1, XK_Escape},
    {2, XK_1},
    {3, XK_2},
    {4, XK_3},
    {5, XK_4},
    {6, XK_5},
    {7, XK_6},
    {8, XK_7},
    {9, XK_8},
    {10, XK_9},
    {11, XK_0},
    {12, XK_minus},
    {13, XK_equal},
    {14, XK_BackSpace},
    {15, XK_Tab},
    {16, XK_q},
    {17, XK_w},
    {18, XK_e},
    {19, XK_r},
    {20, XK_t},
    {21, XK_y},
    {22, XK_u},
    {23, XK_i},
    {24, XK_o},
    {25, XK_p},
    {26, XK_bracketleft},
    {27, XK_bracketright},
    {28, XK_Return},
    {29, XK_Control_L},
    {30, XK_a},
    {31, XK_s},
    {32, XK_d},
    {33, XK_f},
    {34, XK_g},
    {35, XK_h},
    {36, XK_j},
    {37, XK_k},
    {38, XK_l},
    {39, XK_semicolon},
    {40, XK_apostrophe},
    {41, XK_grave},
    {42, XK_Shift_L},
    {43, XK_backslash},
    {44, XK_z},
    {45, XK_x},
    {46, XK_c},
    {47, XK_v},
    {48, XK_b},
    {49, XK_n},
    {50, XK_m},
    {51, XK_comma},
    {52, XK_period},
    {53, XK_slash},
    {54, XK_Shift_R},
    {56, XK_Alt_L},
    {57, XK_space},
    {59, XK_F1},
    {60, XK_F2},
    {61, XK_F3},
    {62, XK_F4},
    {63, XK_F5},
    {64, XK_F6},
    {65, XK_F7},
    {66, XK_F8},
    {67, XK_F9},
    {68, XK_F10},
    {87, XK_F11},
    {88, XK_F12},
    {156, XK_KP_Enter},
    {157, XK_Control_R},
    {184, XK_Alt_R},
    {199, XK_Home},
    {200, XK_Up},
    {201, XK_Prior},
    {203, XK_Left},
    {205, XK_Right},
    {207, XK_End},
    {208, XK_Down},
    {209, XK_Next},
    {210, XK_Insert},
    {211, XK_Delete},
    {219, XK_Super_L},
    {220, XK_Super_R},
};
}

// With no display, KeyCodeOf returns 0 and Send does nothing until Open succeeds.
CXKeySender::CXKeySender() : m_display(nullptr), m_window(0), m_fake(false), m_released(false), m_time(0) {}

CXKeySender::~CXKeySender() { Close(); }

bool CXKeySender::Open(unsigned long window)
{
    // Closing first means a second Open drops the earlier connection before making a new one.
    Close();
    // A null name makes Xlib use the display named by the DISPLAY environment variable.
    m_display = XOpenDisplay(nullptr);
    if (!m_display)
        return false;
    m_window = window;
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    // The version and event numbers are not kept; only the extension's presence matters, because
    // it chooses the path Send takes.
    m_fake = XTestQueryExtension(m_display, &event, &error, &major, &minor);
    // Reset so that the first press after Open is never delayed.
    m_released = false;
    return true;
}

void CXKeySender::Close()
{
    if (m_display)
        XCloseDisplay(m_display);
    m_display = nullptr;
    m_window = 0;
}

unsigned int CXKeySender::KeyCodeOf(int key) const
{
    if (!m_display)
        return 0;
    // A key number missing from KEYS, or a symbol the current keyboard map cannot type
    // (XKeysymToKeycode then gives 0), yields 0.
    for (const stKeySym& entry : KEYS)
        if (entry.key == key)
            return XKeysymToKeycode(m_display, entry.symbol);
    return 0;
}

void CXKeySender::Send(int key, bool down)
{
    const unsigned int code = KeyCodeOf(key);
    // Code 0 means the key cannot be typed, so the event is dropped here, before the repeat
    // bookkeeping is touched.
    if (!code)
        return;
    // Only a press that follows a release waits; a press after a press, or any release, goes out
    // at once.
    if (down && m_released)
        std::this_thread::sleep_for(REPEAT_GAP);
    // Remembered for the next call, which decides whether that call must wait.
    m_released = !down;
    if (!m_fake)
    {
        SendEvent(code, down);
        return;
    }
    Window focus = None;
    int revert = 0;
    // XTest key events go to whichever window has the focus, so the focus is moved to the target
    // window only when it is elsewhere.
    XGetInputFocus(m_display, &focus, &revert);
    if (focus != m_window)
        XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
    // CurrentTime asks the server to apply the event now, with no delay.
    XTestFakeKeyEvent(m_display, code, down ? True : False, CurrentTime);
    // Processed by the server before the frame reads the keyboard.
    XSync(m_display, False);
}

// The path without XTest: a key event built by hand and sent to the window alone, carrying its own
// timestamp.
void CXKeySender::SendEvent(unsigned int code, bool down)
{
    XKeyEvent event = {};
    event.type = down ? KeyPress : KeyRelease;
    event.display = m_display;
    event.window = m_window;
    event.root = DefaultRootWindow(m_display);
    event.subwindow = None;
    // Apart in time, so that a release and the next press never pass for the
    // keyboard's own repeat.
    m_time += 20;
    event.time = m_time;
    event.keycode = code;
    event.same_screen = True;
    // The event mask matches the event's type, and propagation is allowed, so the window's
    // ancestors can receive it too.
    XSendEvent(m_display, m_window, True, down ? KeyPressMask : KeyReleaseMask, reinterpret_cast<XEvent*>(&event));
    // Waits until the server has handled the event, as on the XTest path.
    XSync(m_display, False);
}
