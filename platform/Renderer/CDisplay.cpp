/*
 * Opens the display window and builds the quad, scene and GUI drawers. Each frame then clears the
 * window and draws the scene, then the GUI, with the cursor taken from the model window. Keys go
 * through a key sender that is opened on first use.
 */
#include "platform/Renderer/CDisplay.h"

#include <epoxy/gl.h>
#include <SDL2/SDL.h>

#include "platform/Renderer/CRenderGUI.h"
#include "platform/Renderer/CRenderScene.h"

CDisplay::CDisplay() : m_model(nullptr), m_keysOpen(false) {}

CDisplay::~CDisplay()
{
    // The drawers free their textures and buffers while the context lives.
    m_gui.Clear();
}

bool CDisplay::Open(const wchar_t* title, int x, int y, int width, int height, HWND window,
                    const wchar_t* imageSetFolder, std::string& error)
{
    if (!m_window.Open(title, x, y, width, height, window, error))
        return false;
    // Both shader sets must build; the error from the one that fails is prefixed with a common
    // reason.
    if (!m_quads.Build(error) || !m_scenes.Build(error))
    {
        error = "the shaders cannot be built: " + error;
        return false;
    }
    m_gui.Build(imageSetFolder);
    m_model = window;
    return true;
}

void CDisplay::Draw(CRenderScene& scene, CRenderParticles& particles, const CRenderGUI& gui)
{
    if (!m_window.IsShowing())
        return;
    const int width = m_window.GetWidth();
    const int height = m_window.GetHeight();
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    m_scenes.Draw(scene, particles, m_quads, width, height);
    POINT cursor = {0, 0};
    GetCursorPos(&cursor);
    // The cursor is converted into client coordinates of the model window, the one given to Open.
    ScreenToClient(m_model, &cursor);
    const bool drawn = m_gui.Draw(gui, m_quads, width, height, cursor.x, cursor.y, SDL_GetTicks());
    // Our cursor stands in for the system's, whatever the game asked for.
    m_window.ShowSystemCursor(!drawn && gui.IsCursorShown());
}

void CDisplay::Present()
{
    if (m_window.IsShowing())
        m_window.Present();
}

void CDisplay::SendKey(int key, bool down)
{
    // The sender is opened lazily on the first key, and opening is retried on later keys until it
    // succeeds.
    if (!m_keysOpen)
        m_keysOpen = m_keys.Open(m_window.GetNativeId());
    if (m_keysOpen)
        m_keys.Send(key, down);
}
