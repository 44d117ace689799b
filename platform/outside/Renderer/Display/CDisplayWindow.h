#pragma once

#include <string>

#include "platform/base/Windows/Windows.h"
#include "platform/outside/Renderer/Display/CXTypedText.h"

struct SDL_Window;
struct _XDisplay;

// The game window on the display (X11, through SDL) with its OpenGL 3.3
// context, standing behind a window of the window model: what the player
// does to it becomes that window's messages, and what the game does to the
// model's window (minimising, hiding, clipping the cursor) is done to it.
//
// The mouse moves the model's cursor and posts WM_MOUSEMOVE, button and wheel
// messages; typed characters and backspace post WM_CHAR; focus and
// minimising change the model's focus and state and post WM_ACTIVATE;
// closing posts WM_CLOSE. Keys are read from the window by the input library
// itself, through the window's X11 id recorded for the model's window; SDL
// does not read them, since the X server hands a key press to every reader
// of a window's keys after the first as a release and a press at the same
// moment, which the input library drops as the keyboard's own repeat.
class CDisplayWindow
{
public:
    CDisplayWindow();
    ~CDisplayWindow();
    CDisplayWindow(const CDisplayWindow&) = delete;
    CDisplayWindow& operator=(const CDisplayWindow&) = delete;

    // Opens the window, visible, with its context current; false, with the
    // reason, when the display or OpenGL 3.3 cannot be had. With vsync, a
    // frame is shown at the display's refresh where the driver can.
    bool Open(const wchar_t* title, int x, int y, int width, int height, HWND window, bool vsync,
              std::string& error);
    void Close();
    bool IsOpen() const { return m_display != nullptr; }

    // Turns the display's events into the model window's messages, and the
    // model window's state into the display's.
    void PumpEvents();
    // Whether a frame drawn now would be seen.
    bool IsShowing() const;
    // Whether the window lost what it showed since the last call (uncovered,
    // shown again), so the next frame has to be drawn whatever it shows.
    bool TakeExposed();
    // A message box's dialog stands over the window, or has been closed
    // (see IDisplay).
    void OnDialog(bool standing);
    // Shows the system's cursor over the window or hides it.
    void ShowSystemCursor(bool shown);
    // Writes what was drawn into the frame not yet presented as a PNG file.
    bool SaveScreenshot(const char* path, std::string& error) const;
    void Present();
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    unsigned long GetNativeId() const { return m_nativeId; }

private:
    // Puts the model's cursor where the display's pointer stands.
    void TakePointer(_XDisplay* display);
    void OnWindowEvent(int event);
    void Activate(bool active);

    SDL_Window* m_display;
    CXTypedText m_typed;
    void* m_context;
    HWND m_window;
    unsigned long m_nativeId;
    int m_width;
    int m_height;
    bool m_minimised;
    bool m_hidden;
    bool m_grabbed;
    // Whether the window had the keyboard when the dialog came.
    bool m_focusedBeforeDialog;
    bool m_exposed;
    int m_cursorShown;
};
