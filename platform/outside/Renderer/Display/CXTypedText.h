#pragma once

#include <vector>

struct _XDisplay;

// The characters that the keys pressed in an X11 window type, read on a
// connection of its own so that the window's own reader of key events (the
// input library) stays the one that gets them first. Only presses are read:
// a held key types again at the keyboard's repeat, as in any text field.
class CXTypedText
{
public:
    CXTypedText();
    ~CXTypedText();
    CXTypedText(const CXTypedText&) = delete;
    CXTypedText& operator=(const CXTypedText&) = delete;

    // False when the display cannot be had.
    bool Open(unsigned long window);
    void Close();
    // The characters typed since the last call, in order: printable ones and
    // backspace (8); keys that type nothing give none.
    std::vector<unsigned int> Take();

private:
    _XDisplay* m_display;
    unsigned long m_window;
};
