#include "platform/outside/Renderer/Display/CDisplayWindow.h"

#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

#include "platform/base/Unicode/Utf8.h"
#include "platform/base/Windows/NativeWindow.h"

namespace
{
int ButtonOf(Uint8 button)
{
    switch (button)
    {
    case SDL_BUTTON_LEFT:
        return HEADLESS_BUTTON_LEFT;
    case SDL_BUTTON_RIGHT:
        return HEADLESS_BUTTON_RIGHT;
    case SDL_BUTTON_MIDDLE:
        return HEADLESS_BUTTON_MIDDLE;
    default:
        return -1;
    }
}
}

CDisplayWindow::CDisplayWindow()
    : m_display(nullptr), m_context(nullptr), m_window(nullptr), m_nativeId(0), m_width(0), m_height(0),
      m_minimised(false), m_hidden(false), m_grabbed(false), m_focusedBeforeDialog(false), m_exposed(true),
      m_cursorShown(-1)
{
}

CDisplayWindow::~CDisplayWindow() { Close(); }

bool CDisplayWindow::Open(const wchar_t* title, int x, int y, int width, int height, HWND window, bool vsync,
                          std::string& error)
{
    Close();
    // The input library reads the keyboard of an X11 window, and the program
    // keeps its own handling of SIGINT and SIGTERM.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Once started, the video layer (and the OpenGL driver under it) stays
    // for the rest of the process: a driver unloaded and loaded again leaves
    // its memory behind.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    const int left = x == 0 && y == 0 ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : x;
    const int top = x == 0 && y == 0 ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : y;
    m_display = SDL_CreateWindow(Unicode::ToUtf8(title ? title : L"").c_str(), left, top, width, height,
                                 SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!m_display)
    {
        error = std::string("the window cannot open: ") + SDL_GetError();
        return false;
    }
    m_context = SDL_GL_CreateContext(m_display);
    if (!m_context)
    {
        error = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(m_display, m_context);
    // Frames are paced by the renderer's own clock, and by the display's
    // refresh where the driver has it (a run of fixed frames does not wait).
    if (!vsync || SDL_GL_SetSwapInterval(1) != 0)
        SDL_GL_SetSwapInterval(0);
    SDL_GL_GetDrawableSize(m_display, &m_width, &m_height);

    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(m_display, &info) && info.subsystem == SDL_SYSWM_X11)
    {
        m_nativeId = static_cast<unsigned long>(info.info.x11.window);
        // The window's keys are the input library's alone (see the class);
        // the characters they type are read on a connection of our own.
        XWindowAttributes attributes;
        if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes))
            XSelectInput(info.info.x11.display, info.info.x11.window,
                         attributes.your_event_mask & ~(KeyPressMask | KeyReleaseMask));
        XSync(info.info.x11.display, False);
        m_typed.Open(m_nativeId);
    }
    m_window = window;
    SetNativeWindowId(window, m_nativeId);
    if (m_nativeId)
        TakePointer(info.info.x11.display);
    glViewport(0, 0, m_width, m_height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
}

void CDisplayWindow::Close()
{
    if (m_window)
        SetNativeWindowId(m_window, 0);
    m_window = nullptr;
    m_nativeId = 0;
    m_typed.Close();
    if (m_context)
        SDL_GL_DeleteContext(m_context);
    m_context = nullptr;
    if (m_display)
    {
        SDL_DestroyWindow(m_display);
        m_display = nullptr;
    }
    m_minimised = m_hidden = m_grabbed = false;
    m_exposed = true;
    m_cursorShown = -1;
}

void CDisplayWindow::TakePointer(Display* display)
{
    // Until the mouse moves the display sends no motion, so the cursor
    // starts where the player's pointer stands, over the window or not.
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned int buttons = 0;
    if (!XQueryPointer(display, static_cast<Window>(m_nativeId), &root, &child, &rootX, &rootY, &x, &y, &buttons))
        return;
    POINT point = {x, y};
    ClientToScreen(m_window, &point);
    SetCursorPos(point.x, point.y);
}

void CDisplayWindow::Activate(bool active)
{
    if (active)
        SetFocus(m_window);
    else if (GetFocus() == m_window)
        SetFocus(nullptr);
    PostMessageW(m_window, WM_ACTIVATE, active ? WA_ACTIVE : WA_INACTIVE, 0);
}

void CDisplayWindow::OnWindowEvent(int event)
{
    switch (event)
    {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        m_exposed = true;
        break;
    case SDL_WINDOWEVENT_CLOSE:
        PostMessageW(m_window, WM_CLOSE, 0, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (!m_minimised)
            Activate(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        Activate(false);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        if (!m_minimised)
        {
            m_minimised = true;
            ShowWindow(m_window, SW_MINIMIZE);
            Activate(false);
        }
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        if (m_minimised)
        {
            m_minimised = false;
            ShowWindow(m_window, SW_RESTORE);
            Activate(true);
        }
        break;
    default:
        break;
    }
}

void CDisplayWindow::PumpEvents()
{
    if (!m_display || !IsWindow(m_window))
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        switch (event.type)
        {
        case SDL_QUIT:
            PostMessageW(m_window, WM_CLOSE, 0, 0);
            break;
        case SDL_WINDOWEVENT:
            OnWindowEvent(event.window.event);
            break;
        case SDL_MOUSEMOTION:
            SimulateMouseMove(m_window, event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (ButtonOf(event.button.button) >= 0)
            {
                SimulateMouseMove(m_window, event.button.x, event.button.y);
                SimulateMouseButton(m_window, ButtonOf(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        case SDL_MOUSEWHEEL:
            SimulateMouseWheel(m_window, event.wheel.y * WHEEL_DELTA);
            break;
        default:
            break;
        }
    }
    for (unsigned int character : m_typed.Take())
        SimulateChar(m_window, character);

    // What the game did to the window: put it aside, hid it, or clipped the
    // cursor (to the window while it has the focus).
    if (IsIconic(m_window) && !m_minimised)
    {
        m_minimised = true;
        SDL_MinimizeWindow(m_display);
    }
    if (!IsWindowVisible(m_window) && !m_hidden)
    {
        m_hidden = true;
        SDL_HideWindow(m_display);
    }
    const bool grab = IsCursorClipped() && GetFocus() == m_window && !m_minimised && !m_hidden;
    if (grab != m_grabbed)
    {
        m_grabbed = grab;
        SDL_SetWindowGrab(m_display, grab ? SDL_TRUE : SDL_FALSE);
    }
}

void CDisplayWindow::OnDialog(bool standing)
{
    if (!m_display)
        return;
    if (standing)
    {
        // A window that holds the pointer would take the clicks on the
        // dialog's buttons.
        m_focusedBeforeDialog = GetFocus() == m_window;
        if (m_grabbed)
            SDL_SetWindowGrab(m_display, SDL_FALSE);
        return;
    }
    // The keyboard comes back where it was; without a window manager nobody
    // else gives it back.
    if (m_focusedBeforeDialog)
    {
        SDL_SetWindowInputFocus(m_display);
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(m_display, &info) && info.subsystem == SDL_SYSWM_X11)
            XSync(info.info.x11.display, False);
    }
    // The clicks, keys and characters of the meantime, and the focus the
    // dialog took and gave back, are the dialog's.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
    SDL_FilterEvents(
        [](void*, SDL_Event* event)
        {
            return event->type == SDL_WINDOWEVENT && (event->window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                                                      event->window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                       ? 0
                       : 1;
        },
        nullptr);
    m_typed.Take();
    if (m_grabbed)
        SDL_SetWindowGrab(m_display, SDL_TRUE);
}

bool CDisplayWindow::IsShowing() const { return m_display && !m_minimised && !m_hidden; }

bool CDisplayWindow::TakeExposed()
{
    const bool exposed = m_exposed;
    m_exposed = false;
    return exposed;
}

void CDisplayWindow::ShowSystemCursor(bool shown)
{
    if (m_cursorShown == (shown ? 1 : 0))
        return;
    m_cursorShown = shown ? 1 : 0;
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

bool CDisplayWindow::SaveScreenshot(const char* path, std::string& error) const
{
    if (!m_display)
    {
        error = "there is no window to take it of";
        return false;
    }
    std::vector<unsigned char> pixels(static_cast<size_t>(m_width) * m_height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL reads from the bottom row up.
    std::vector<unsigned char> flipped(pixels.size());
    const size_t row = static_cast<size_t>(m_width) * 4;
    for (int y = 0; y < m_height; ++y)
        std::copy(pixels.begin() + (m_height - 1 - y) * row, pixels.begin() + (m_height - y) * row,
                  flipped.begin() + y * row);
    for (size_t i = 3; i < flipped.size(); i += 4)
        flipped[i] = 255;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(flipped.data(), m_width, m_height, 32,
                                                              static_cast<int>(row), SDL_PIXELFORMAT_ABGR8888);
    if (!surface)
    {
        error = SDL_GetError();
        return false;
    }
    const bool saved = IMG_SavePNG(surface, path) == 0;
    if (!saved)
        error = IMG_GetError();
    SDL_FreeSurface(surface);
    return saved;
}

void CDisplayWindow::Present()
{
    if (m_display)
        SDL_GL_SwapWindow(m_display);
}
