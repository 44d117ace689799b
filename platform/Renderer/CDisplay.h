#pragma once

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
// scenes and the GUI drawn into it from the state the renderer keeps.
class CDisplay
{
public:
    CDisplay();
    ~CDisplay();
    CDisplay(const CDisplay&) = delete;
    CDisplay& operator=(const CDisplay&) = delete;

    // Opens the window behind the model's window; image sets are read from
    // imageSetFolder. False, with the reason, when it cannot be drawn into.
    bool Open(const wchar_t* title, int x, int y, int width, int height, HWND window, const wchar_t* imageSetFolder,
              std::string& error);
    void PumpEvents() { m_window.PumpEvents(); }
    // Draws the frame (unless the window is put aside); Present shows it.
    void Draw(CRenderScene& scene, CRenderParticles& particles, const CRenderGUI& gui);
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
};
