/*
 * Opens the window, builds the shaders of the quad and scene drawers, and builds the GUI drawer
 * from the image set folder. Each frame records the scenes and GUI into the draw list, then
 * replays it into OpenGL only when forced, when the window was exposed, or when the fingerprint
 * differs from the one shown. Draw marks a replayed frame so that Present swaps it once.
 */
#include "platform/outside/Renderer/Display/CDisplay.h"

#include <epoxy/gl.h>
#include <SDL2/SDL.h>

#include "platform/outside/Renderer/CRenderGUI.h"
#include "platform/outside/Renderer/CRenderScene.h"

CDisplay::CDisplay()
    : m_model(nullptr), m_quads(m_list), m_scenes(m_list), m_keysOpen(false), m_shown(0), m_showing(false),
      m_drawn(false)
{
}

CDisplay::~CDisplay()
{
    // The drawers free their textures and buffers while the context lives.
    m_gui.Clear();
}

bool CDisplay::Open(const wchar_t* title, int x, int y, int width, int height, HWND window,
                    const wchar_t* imageSetFolder, bool vsync, std::string& error)
{
    if (!m_window.Open(title, x, y, width, height, window, vsync, error))
        return false;
    if (!m_quads.Build(error) || !m_scenes.Build(error))
    {
        error = "the shaders cannot be built: " + error;
        return false;
    }
    m_gui.Build(imageSetFolder);
    m_model = window;
    return true;
}

bool CDisplay::Draw(CRenderScene& scene, CRenderParticles& particles, const CRenderGUI& gui, bool must)
{
    // Cleared first, so a hidden or skipped frame is never swapped by Present.
    m_drawn = false;
    if (!m_window.IsShowing())
    {
        // A hidden window keeps nothing, so its next shown frame is replayed whatever its
        // fingerprint.
        m_showing = false;
        return false;
    }
    const int width = m_window.GetWidth();
    const int height = m_window.GetHeight();
    POINT cursor = {0, 0};
    GetCursorPos(&cursor);
    ScreenToClient(m_model, &cursor);
    const unsigned int now = SDL_GetTicks();

    m_list.Reset();
    m_list.Viewport(0, 0, width, height);
    m_list.ClearColor(0, 0, 0, 1);
    m_list.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    m_scenes.Draw(scene, particles, m_quads, width, height);
    const bool cursorDrawn = m_gui.Draw(gui, m_quads, width, height, cursor.x, cursor.y, now);
    // Our cursor stands in for the system's, whatever the game asked for.
    m_window.ShowSystemCursor(!cursorDrawn && gui.IsCursorShown());
    // The window lost what it showed (uncovered, shown again) or still shows
    // this very frame.
    if (m_window.TakeExposed())
        m_showing = false;
    // An equal fingerprint means the same recorded calls as the frame on screen.
    const std::uint64_t fingerprint = m_list.Fingerprint();
    if (!must && m_showing && fingerprint == m_shown)
        return false;

    m_list.Replay();
    m_shown = fingerprint;
    m_showing = true;
    m_drawn = true;
    return true;
}

void CDisplay::Present()
{
    if (m_drawn && m_window.IsShowing())
        m_window.Present();
    m_drawn = false;
}

void CDisplay::SendKey(int key, bool down)
{
    // A failed open is tried again on the next key.
    if (!m_keysOpen)
        m_keysOpen = m_keys.Open(m_window.GetNativeId());
    if (m_keysOpen)
        m_keys.Send(key, down);
}
