#pragma once

#include <string>

// A message box's dialog, shown by a program of its own (Modules/
// RendererDialog) that is started afresh and waited for. The toolkit shows
// its dialogs from a forked child; forked from the game, whose drawing and
// sound threads may hold the allocator's lock, the child could hang before
// the dialog showed.
class CMessageDialog
{
public:
    // The widest line of a dialog, in characters: the dialog does not wrap
    // its text, and grows past the screen's edge with a long line.
    static constexpr size_t LINE_LENGTH = 72;
    // The program that shows the dialog, below the library root.
    static constexpr const wchar_t* PROGRAM = L"Modules/RendererDialog";

    // Shows the message over the X window (on its own for 0) until the
    // player closes it; false when it could not be shown.
    static bool Show(unsigned long over, const wchar_t* text, const wchar_t* caption, unsigned int type);
    // The text laid into lines of at most LINE_LENGTH characters, broken at
    // blanks; a longer word (a path) stands on a line of its own.
    static std::wstring LayIntoLines(const std::wstring& text);
};
