/*
 * Sends key presses and releases to one X window. It maps the input library's key codes to X key
 * symbols, and those to the server's key codes. Open makes its own display connection and checks
 * for the XTest extension. With XTest, the key is faked at the server after focus is moved to the
 * window; without it, a KeyPress or KeyRelease event is sent straight to the window. Each send
 * ends with XSync, so the server has handled the event before Send returns. Send does nothing
 * before Open or for a key not in the table.
 */
#include "platform/outside/Renderer/Display/CXKeySender.h"

#include <chrono>
#include <thread>

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include "foundation/KeyCodes.h"

namespace
{
// The input library takes a release and a press of one key less than 2 ms
// apart for the keyboard's own repeat.
const std::chrono::milliseconds REPEAT_GAP(3);

struct stKeySym
{
    int key;
    KeySym symbol;
};

// The input library's key codes and the symbols they stand for.
const stKeySym KEYS[] = {
    {KEY_ESCAPE, XK_Escape},
    {KEY_1, XK_1},
    {KEY_2, XK_2},
    {KEY_3, XK_3},
    {KEY_4, XK_4},
    {KEY_5, XK_5},
    {KEY_6, XK_6},
    {KEY_7, XK_7},
    {KEY_8, XK_8},
    {KEY_9, XK_9},
    {KEY_0, XK_0},
    {KEY_MINUS, XK_minus},
    {KEY_EQUALS, XK_equal},
    {KEY_BACKSPACE, XK_BackSpace},
    {KEY_TAB, XK_Tab},
    {KEY_Q, XK_q},
    {KEY_W, XK_w},
    {KEY_E, XK_e},
    {KEY_R, XK_r},
    {KEY_T, XK_t},
    {KEY_Y, XK_y},
    {KEY_U, XK_u},
    {KEY_I, XK_i},
    {KEY_O, XK_o},
    {KEY_P, XK_p},
    {KEY_LBRACKET, XK_bracketleft},
    {KEY_RBRACKET, XK_bracketright},
    {KEY_RETURN, XK_Return},
    {KEY_LCONTROL, XK_Control_L},
    {KEY_A, XK_a},
    {KEY_S, XK_s},
    {KEY_D, XK_d},
    {KEY_F, XK_f},
    {KEY_G, XK_g},
    {KEY_H, XK_h},
    {KEY_J, XK_j},
    {KEY_K, XK_k},
    {KEY_L, XK_l},
    {KEY_SEMICOLON, XK_semicolon},
    {KEY_APOSTROPHE, XK_apostrophe},
    {KEY_GRAVE, XK_grave},
    {KEY_LSHIFT, XK_Shift_L},
    {KEY_BACKSLASH, XK_backslash},
    {KEY_Z, XK_z},
    {KEY_X, XK_x},
    {KEY_C, XK_c},
    {KEY_V, XK_v},
    {KEY_B, XK_b},
    {KEY_N, XK_n},
    {KEY_M, XK_m},
    {KEY_COMMA, XK_comma},
    {KEY_PERIOD, XK_period},
    {KEY_SLASH, XK_slash},
    {KEY_RSHIFT, XK_Shift_R},
    {KEY_LALT, XK_Alt_L},
    {KEY_SPACE, XK_space},
    {KEY_F1, XK_F1},
    {KEY_F2, XK_F2},
    {KEY_F3, XK_F3},
    {KEY_F4, XK_F4},
    {KEY_F5, XK_F5},
    {KEY_F6, XK_F6},
    {KEY_F7, XK_F7},
    {KEY_F8, XK_F8},
    {KEY_F9, XK_F9},
    {KEY_F10, XK_F10},
    {KEY_F11, XK_F11},
    {KEY_F12, XK_F12},
    {KEY_PAD_ENTER, XK_KP_Enter},
    {KEY_RCONTROL, XK_Control_R},
    {KEY_RALT, XK_Alt_R},
    {KEY_HOME, XK_Home},
    {KEY_UP, XK_Up},
    {KEY_PAGE_UP, XK_Prior},
    {KEY_LEFT, XK_Left},
    {KEY_RIGHT, XK_Right},
    {KEY_END, XK_End},
    {KEY_DOWN, XK_Down},
    {KEY_PAGE_DOWN, XK_Next},
    {KEY_INSERT, XK_Insert},
    {KEY_DELETE, XK_Delete},
    {KEY_LWIN, XK_Super_L},
    {KEY_RWIN, XK_Super_R},
};
}

CXKeySender::CXKeySender() : m_display(nullptr), m_window(0), m_fake(false), m_released(false), m_time(0) {}

CXKeySender::~CXKeySender() { Close(); }

bool CXKeySender::Open(unsigned long window)
{
    // Reopening first closes any earlier connection.
    Close();
    // A null name opens the display named by the environment.
    m_display = XOpenDisplay(nullptr);
    if (!m_display)
        return false;
    m_window = window;
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    // Decides for every later Send whether keys are faked at the server or sent as events.
    m_fake = XTestQueryExtension(m_display, &event, &error, &major, &minor);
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

// Searches the table linearly. It returns 0 when there is no display, the key is not listed, or
// the keyboard map has no key code for the symbol.
unsigned int CXKeySender::KeyCodeOf(int key) const
{
    if (!m_display)
        return 0;
    for (const stKeySym& entry : KEYS)
        if (entry.key == key)
            return XKeysymToKeycode(m_display, entry.symbol);
    return 0;
}

void CXKeySender::Send(int key, bool down)
{
    const unsigned int code = KeyCodeOf(key);
    if (!code)
        return;
    // Only a press right after a release waits, 3 ms against the 2 ms the input library counts as
    // repeat.
    if (down && m_released)
        std::this_thread::sleep_for(REPEAT_GAP);
    m_released = !down;
    if (!m_fake)
    {
        SendEvent(code, down);
        return;
    }
    Window focus = None;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    // Faked keys reach whichever window has focus, so focus is moved to this one first.
    if (focus != m_window)
        XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
    XTestFakeKeyEvent(m_display, code, down ? True : False, CurrentTime);
    // Processed by the server before the frame reads the keyboard.
    XSync(m_display, False);
}

// Used when the server lacks XTest: the event goes straight to the window, with a timestamp from
// this object's own clock.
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
    // The first event is stamped 20, and each one after adds 20 ms, well over the repeat gap.
    event.time = m_time;
    event.keycode = code;
    event.same_screen = True;
    // Propagation is on, and the mask chosen matches the event type.
    XSendEvent(m_display, m_window, True, down ? KeyPressMask : KeyReleaseMask, reinterpret_cast<XEvent*>(&event));
    XSync(m_display, False);
}
