#pragma once

struct _XDisplay;

// Sends key presses to an X11 window as the keyboard would (through the X
// server's test extension), so that whatever reads that window's keys gets
// them: an input script's keys in a run with a window. Keys are the
// keyboard's scan codes as the input library numbers them.
class CXKeySender
{
public:
    CXKeySender();
    ~CXKeySender();
    CXKeySender(const CXKeySender&) = delete;
    CXKeySender& operator=(const CXKeySender&) = delete;

    // False when the display or its test extension cannot be had.
    bool Open(unsigned long window);
    void Close();
    // Gives the window the keyboard focus first; an unknown key is ignored.
    void Send(int key, bool down);
    // The X key code that types key; 0 when there is none.
    unsigned int KeyCodeOf(int key) const;

private:
    _XDisplay* m_display;
    unsigned long m_window;
};
