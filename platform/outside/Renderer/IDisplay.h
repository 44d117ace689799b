#pragma once

#include <string>

#include "platform/base/Windows/Windows.h"

class CRenderScene;
class CRenderGUI;
class CRenderParticles;

// The window side of the renderer as the renderer sees it: the library
// "Modules/RendererDisplay" hands one out (CDisplay), so a run without a
// window never loads the display, OpenGL, image and font libraries.
struct IDisplay
{
    virtual ~IDisplay() = default;

    // Opens the window behind the model's window; image sets are read from
    // imageSetFolder; with vsync, frames are shown at the display's refresh.
    // False, with the reason, when it cannot be drawn into.
    virtual bool Open(const wchar_t* title, int x, int y, int width, int height, HWND window,
                      const wchar_t* imageSetFolder, bool vsync, std::string& error) = 0;
    virtual void PumpEvents() = 0;
    // Draws the frame, unless the window is put aside or it would look as
    // the one the window shows (always drawn when must is set, as for a
    // screenshot); Present shows it. Answers whether it was drawn.
    virtual bool Draw(CRenderScene& scene, CRenderParticles& particles, const CRenderGUI& gui, bool must) = 0;
    virtual bool SaveScreenshot(const char* path, std::string& error) const = 0;
    virtual void Present() = 0;
    // Sends a key to the window as the keyboard would.
    virtual void SendKey(int key, bool down) = 0;
    // A message box's dialog stands over the window (standing) or has been
    // closed: the window lets the pointer go to the dialog, and takes it back
    // afterwards as it had it; what the player did meanwhile was meant for
    // the dialog and never reaches the game.
    virtual void OnDialog(bool standing) = 0;
    virtual unsigned long GetNativeId() const = 0;
};
