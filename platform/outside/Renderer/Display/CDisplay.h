#pragma once

#include <cstdint>
#include <string>

#include "platform/outside/Renderer/Display/CDisplayWindow.h"
#include "platform/outside/Renderer/Display/CDrawList.h"
#include "platform/outside/Renderer/Display/CGuiDrawer.h"
#include "platform/outside/Renderer/Display/CQuadDrawer.h"
#include "platform/outside/Renderer/Display/CSceneDrawer.h"
#include "platform/outside/Renderer/Display/CXKeySender.h"
#include "platform/outside/Renderer/IDisplay.h"

// What the renderer shows on a display: the window, and each frame the
// scenes and the GUI drawn into it from the state the renderer keeps. The
// drawers record what they hand to OpenGL into a draw list, which is played
// into OpenGL only when it differs from the one the window shows (or the
// window lost what it showed): a still screen costs one walk of the drawers.
class CDisplay : public IDisplay
{
public:
    CDisplay();
    ~CDisplay() override;
    CDisplay(const CDisplay&) = delete;
    CDisplay& operator=(const CDisplay&) = delete;

    bool Open(const wchar_t* title, int x, int y, int width, int height, HWND window, const wchar_t* imageSetFolder,
              bool vsync, std::string& error) override;
    void PumpEvents() override { m_window.PumpEvents(); }
    bool Draw(CRenderScene& scene, CRenderParticles& particles, const CRenderGUI& gui, bool must) override;
    bool SaveScreenshot(const char* path, std::string& error) const override
    {
        return m_window.SaveScreenshot(path, error);
    }
    void Present() override;
    void SendKey(int key, bool down) override;
    void OnDialog(bool standing) override { m_window.OnDialog(standing); }
    unsigned long GetNativeId() const override { return m_window.GetNativeId(); }

private:
    CDisplayWindow m_window;
    HWND m_model;
    // Before the drawers, which record into it.
    CDrawList m_list;
    CQuadDrawer m_quads;
    CSceneDrawer m_scenes;
    CGuiDrawer m_gui;
    CXKeySender m_keys;
    bool m_keysOpen;
    // The fingerprint of the list the window shows; whether there is one.
    std::uint64_t m_shown;
    bool m_showing;
    bool m_drawn;
};
