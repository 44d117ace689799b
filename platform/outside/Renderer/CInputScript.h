#pragma once

#include <vector>

#include "platform/base/Utils/qeString.h"

// A script of player input for a run without a display, one command a line;
// blank lines and lines starting with '#' are skipped, and command words may
// be written in any case:
//
//   wait N frames | wait N ms   go on N frames, or N milliseconds, later
//   wait for NAME               go on in the first frame in which a widget of
//                               that name is visible
//   move X Y                    move the mouse to the client pixel (X, Y)
//   press [left|right|middle]   press a mouse button (left when not named)
//   release [left|right|middle] release it
//   click [left|right|middle]   press and release it where the mouse is
//   wheel N                     turn the wheel by N (120 a notch)
//   key K | keydown K | keyup K press and release, press or release a key:
//                               a scan code (1 to 255) or a name such as
//                               escape, enter, space, a to z, 0 to 9, up,
//                               down, left, right, lwin, rwin, f1 to f10
//   type TEXT                   type the rest of the line into the window
//   clickwidget NAME            move to the middle of the visible widget of
//                               that name and click it
//   clickobject NAME            move to the oldest mesh of the main scene
//                               whose name begins with NAME and that is
//                               nearest there, with no widget over it, and
//                               click it; nothing happens when none is in
//                               view
//   close                       close the window
//   screenshot FILE             save what the window shows at the end of
//                               this frame as a PNG file (needs a window);
//                               the lines after it run in the next frame,
//                               so that it shows what the lines before it did
//
// Commands up to the first wait run in the first frame.
class CInputScript
{
public:
    enum ECommand
    {
        COMMAND_WAIT_FRAMES,
        COMMAND_WAIT_MS,
        COMMAND_MOVE,
        COMMAND_PRESS,
        COMMAND_RELEASE,
        COMMAND_CLICK,
        COMMAND_WHEEL,
        COMMAND_KEY,
        COMMAND_KEY_DOWN,
        COMMAND_KEY_UP,
        COMMAND_TYPE,
        COMMAND_CLICK_WIDGET,
        COMMAND_CLICK_OBJECT,
        COMMAND_CLOSE,
        COMMAND_SCREENSHOT,
        COMMAND_WAIT_WIDGET,
    };

    struct stCommand
    {
        ECommand command;
        // The line it came from, counted from 1, and its text.
        int line;
        QuorrelGames::qeString source;
        // Counts, coordinates, button (0 left, 1 right, 2 middle) or key code.
        int first;
        int second;
        // The character a key types (0 for none).
        unsigned int character;
        // The text to type, the widget's or the object's name or the
        // screenshot's file.
        QuorrelGames::qeString text;
    };

    // Reads a UTF-8 file; false, with the error, for a file that cannot be
    // read or a line that is not a command.
    bool Load(const wchar_t* path);
    // Reads the script from text; name stands for it in errors.
    bool Parse(const wchar_t* text, const wchar_t* name);

    const std::vector<stCommand>& GetCommands() const { return m_commands; }
    // "input script NAME, line N: what is wrong: the line".
    const QuorrelGames::qeString& GetError() const { return m_error; }

    // The scan code of a key's name or number; false for neither.
    static bool FindKey(const wchar_t* word, int& code, unsigned int& character);

private:
    bool ParseLine(const QuorrelGames::qeString& line, int number, QuorrelGames::qeString& reason);

    std::vector<stCommand> m_commands;
    QuorrelGames::qeString m_error;
};
