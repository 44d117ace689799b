#pragma once

#include <cstdint>
#include <string>

#include "platform/Renderer/CDisplayWindow.h"
#include "platform/Renderer/CGuiDrawer.h"
#include "platform/Renderer/CQuadDrawer.h"
#include "platform/Renderer/CSceneDrawer.h"
#include "platform/Renderer/CXKeySender.h"

class CRenderScene;
class CRenderGUI;
class CRenderParticles;

// What the renderer shows on a display: the window, and each frame the
// scenes and the GUI drawn into it from the state the renderer keeps. A
// frame that would look exactly as the one the window shows is not drawn
// again: the drawers first only add what they would draw to a digest.
class CDisplay
{
public:
    CDisplay();
    ~CDisplay();
    CDisplay(const CDisplay&) = delete;
    CDisplay& operator=(const CDisplay&) = delete;

    // Opens the window behind the model's window; image sets are read from
    // imageSetFolder; with vsync, frames are shown at the display's refresh.
    // False, with the reason, when it cannot be drawn into.
    bool Open(const wchar_t* title, int x, int y, int width, int height, HWND window, const wchar_t* imageSetFolder,
              bool vsync, std::string& error);
    void PumpEvents() { m_window.PumpEvents(); }
    // Draws the frame, unless the window is put aside or it would look as
    // the one the window shows (always drawn when must is set, as for a
    // screenshot); Present shows it. Answers whether it was drawn.
    bool Draw(CRenderScene& scene, CRenderParticles& particles, const CRenderGUI& gui, bool must);
    bool SaveScreenshot(const char* path, std::string& error) const { return m_window.SaveScreenshot(path, error); }
    void Present();
    // Sends a key to the window as the keyboard would.
    void SendKey(int key, bool down);
    unsigned long GetNativeId() const { return m_window.GetNativeId(); }

private:
    CDisplayWindow m_window;
    HWND m_model;
    CQuadDrawer m_quads;
    CSceneDrawer m_scenes;
    CGuiDrawer m_gui;
    CXKeySender m_keys;
    bool m_keysOpen;
    // The digest of the frame the window shows; whether there is one.
    std::uint64_t m_shown;
    bool m_showing;
    bool m_drawn;
};
