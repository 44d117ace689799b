#pragma once

struct _XDisplay;

// Presses and releases keys of the X server's keyboard for an X11 window, as
// a player's keyboard would (the XTEST extension): an input script's keys in
// a run with a window. The window is given the keyboard focus first, as a
// player clicks a window before typing into it. Without the extension the
// events are sent to the window itself. Keys are the keyboard's scan codes as
// the input library numbers them.
class CXKeySender
{
public:
    CXKeySender();
    ~CXKeySender();
    CXKeySender(const CXKeySender&) = delete;
    CXKeySender& operator=(const CXKeySender&) = delete;

    // False when the display cannot be had.
    bool Open(unsigned long window);
    void Close();
    // An unknown key is ignored.
    void Send(int key, bool down);
    // The X key code that types key; 0 when there is none.
    unsigned int KeyCodeOf(int key) const;

private:
    void SendEvent(unsigned int code, bool down);

    _XDisplay* m_display;
    unsigned long m_window;
    bool m_fake;
    // Whether the last event was a release: a press that follows waits a
    // little, or the input library takes the two for the keyboard's repeat.
    bool m_released;
    unsigned long m_time;
};
