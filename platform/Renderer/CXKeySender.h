#pragma once

struct _XDisplay;

// Sends key events to an X11 window through the X server, so that whatever
// reads that window's keys gets them: an input script's keys in a run with a
// window. Keys are the keyboard's scan codes as the input library numbers
// them.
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
    _XDisplay* m_display;
    unsigned long m_window;
    unsigned long m_time;
};
