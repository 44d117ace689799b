/*
 * Reads the key presses of one window on an X display connection of its own and turns them into
 * characters. Open must come before Take: it closes any earlier connection and then asks the
 * server for the window's key presses on the new one. Take drains the queued events and maps each
 * plain press through its keysym to a Unicode code point.
 */
#include "platform/outside/Renderer/Display/CXTypedText.h"

#include <X11/keysym.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <xkbcommon/xkbcommon.h>

namespace
{
const unsigned int BACKSPACE = 8;
const unsigned int FIRST_PRINTABLE = 0x20;
const unsigned int DELETE = 0x7F;
}

CXTypedText::CXTypedText() : m_display(nullptr), m_window(0) {}

CXTypedText::~CXTypedText() { Close(); }

bool CXTypedText::Open(unsigned long window)
{
    Close();
    m_display = XOpenDisplay(nullptr);
    if (!m_display)
        return false;
    m_window = window;
    // Each client connection has its own event mask, so selecting presses here leaves the window's
    // other readers still getting them.
    XSelectInput(m_display, window, KeyPressMask);
    XFlush(m_display);
    return true;
}

void CXTypedText::Close()
{
    if (m_display)
        XCloseDisplay(m_display);
    m_display = nullptr;
    m_window = 0;
}

std::vector<unsigned int> CXTypedText::Take()
{
    std::vector<unsigned int> typed;
    if (!m_display)
        return typed;
    while (XPending(m_display) > 0)
    {
        XEvent event;
        XNextEvent(m_display, &event);
        // With Ctrl or Alt held a key is a shortcut, not text.
        if (event.type != KeyPress || (event.xkey.state & (ControlMask | Mod1Mask)))
            continue;
        // The symbol with the modifiers held (shift, caps lock) applied.
        KeySym symbol = NoSymbol;
        XLookupString(&event.xkey, nullptr, 0, &symbol, nullptr);
        if (symbol == XK_BackSpace)
        {
            typed.push_back(BACKSPACE);
            continue;
        }
        // xkb_keysym_to_utf32 gives 0 for a symbol with no character, so arrows and function keys
        // are dropped here. Control characters such as return (0x0D) and tab (9) are dropped as
        // well, while Shift+a gives XK_A, which is 0x41.
        const unsigned int character = xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(symbol));
        if (character >= FIRST_PRINTABLE && character != DELETE)
            typed.push_back(character);
    }
    return typed;
}
