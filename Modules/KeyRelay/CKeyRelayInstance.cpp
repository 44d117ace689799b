/*
 * Relays keyboard and mouse input to registered sinks. Initialise subclasses the game window with
 * WindowProcedure, saving the previous procedure in a file-level global. It also creates buffered
 * OIS devices: a keyboard, plus a mouse unless the system mouse is used. A window with no native
 * display id gets no devices, and its keys come from the headless queue instead. In the input
 * frame phase, Update captures the devices or drains that queue; the listener calls and the
 * window's mouse messages all reach the Deliver methods, which drop events while the window is
 * hidden or input is disabled. Shutdown restores the saved procedure and frees the devices.
 */
#include "Modules/KeyRelay/CKeyRelayInstance.h"

#include <OISException.h>
#include <OISInputManager.h>

#include <string>

#include "foundation/CSoundHub.h"
#include "foundation/IWindowEventSink.h"
#include "foundation/KeyCodes.h"
#include "platform/base/Windows/NativeWindow.h"

namespace
{
// The instance whose procedure serves the game window, and the procedure the
// window had before.
CKeyRelayInstance* g_relay = nullptr;
// While this is null, WindowProcedure falls back to DefWindowProcW.
WNDPROC g_savedProcedure = nullptr;

// These are the messages the system-mouse path turns into sink calls. Other mouse messages, such
// as double clicks, go to the window's saved procedure.
bool IsMouseMessage(UINT message)
{
    switch (message)
    {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MOUSEWHEEL:
        return true;
    default:
        return false;
    }
}
}

CKeyRelayInstance::CKeyRelayInstance()
    : m_window(nullptr), m_inputManager(nullptr), m_mouse(nullptr), m_keyboard(nullptr), m_systemMouse(false),
      m_inputEnabled(false), m_lastMouseX(0), m_lastMouseY(0)
{
}

CKeyRelayInstance::~CKeyRelayInstance()
{
    // Messages that still reach the procedure go straight to the saved one.
    if (g_relay == this)
        g_relay = nullptr;
}

bool CKeyRelayInstance::Initialise(HWND window, int width, int height, bool systemMouse)
{
    m_window = window;
    m_systemMouse = systemMouse;
    if (!window)
        return false;

    // Taking over the window a second time must not save our own procedure.
    const WNDPROC current = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
    if (current != &CKeyRelayInstance::WindowProcedure)
    {
        g_savedProcedure = current;
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CKeyRelayInstance::WindowProcedure));
    }
    g_relay = this;

    // A window without a display has no keyboard device: its keys come from
    // the headless keyboard queue.
    const unsigned long nativeWindow = GetNativeWindowId(window);
    // A zero id means no display. No devices are made, and since both device pointers stay null,
    // Update reads the headless queue instead.
    if (nativeWindow != 0 && !CreateDevices(nativeWindow, width, height))
    {
        // The window goes back as it was, and no key or mouse event follows.
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_savedProcedure));
        g_savedProcedure = nullptr;
        g_relay = nullptr;
        m_window = nullptr;
        return false;
    }

    // The cursor is kept inside the window's screen rectangle as it is now; OnActivate sets it
    // again on each activation.
    ConfineCursor();
    return true;
}

bool CKeyRelayInstance::CreateDevices(unsigned long nativeWindow, int width, int height)
{
    OIS::ParamList parameters;
    // OIS finds the window through its native id, passed as text.
    parameters.insert(std::make_pair(std::string("WINDOW"), std::to_string(nativeWindow)));
    // The player's other programs keep their keyboard.
    parameters.insert(std::make_pair(std::string("x11_keyboard_grab"), std::string("false")));
    try
    {
        m_inputManager = OIS::InputManager::createInputSystem(parameters);
        // Buffered devices: capture() reports through the listener callbacks set here.
        m_keyboard = static_cast<OIS::Keyboard*>(m_inputManager->createInputObject(OIS::OISKeyboard, true, ""));
        m_keyboard->setEventCallback(static_cast<OIS::KeyListener*>(this));
        if (!m_systemMouse)
        {
            m_mouse = static_cast<OIS::Mouse*>(m_inputManager->createInputObject(OIS::OISMouse, true, ""));
            m_mouse->setEventCallback(static_cast<OIS::MouseListener*>(this));
            const OIS::MouseState& state = m_mouse->getMouseState();
            // The width and height bound the absolute position OIS reports; the code sets them
            // through the const reference the device returns.
            state.width = width;
            state.height = height;
        }
    }
    catch (const OIS::Exception&)
    {
        // A partial set-up, such as a keyboard made before the mouse failed, is torn down so no
        // device is left behind.
        DestroyDevices();
        return false;
    }
    return true;
}

void CKeyRelayInstance::DestroyDevices()
{
    // Without a manager there are no devices to free.
    if (!m_inputManager)
        return;
    if (m_mouse)
        m_inputManager->destroyInputObject(m_mouse);
    if (m_keyboard)
        m_inputManager->destroyInputObject(m_keyboard);
    OIS::InputManager::destroyInputSystem(m_inputManager);
    m_inputManager = nullptr;
    m_mouse = nullptr;
    m_keyboard = nullptr;
}

void CKeyRelayInstance::Update(int phase, float)
{
    // Input is read once per frame, in the input phase only.
    if (phase != FRAME_PHASE_INPUT)
        return;
    // Devices come first; the headless queue is read only when there are none and a window was
    // taken over.
    if (m_keyboard || m_mouse)
        CaptureDevices();
    else if (m_window)
    {
        TakeHeadlessKeys();
    }
}

void CKeyRelayInstance::TakeHeadlessKeys()
{
    stHeadlessKey key;
    // Drains every queued key this frame, feeding each one through keyPressed or keyReleased as if
    // the device had produced it.
    while (TakeHeadlessKey(key))
    {
        // Only the keyboard's own codes are keys.
        if (key.key < 0 || key.key > 0xFF)
            continue;
        // The event has no device; keyPressed and keyReleased read only its key code.
        const OIS::KeyEvent event(nullptr, static_cast<OIS::KeyCode>(key.key), key.text);
        if (key.down)
            keyPressed(event);
        else
            keyReleased(event);
    }
}

void CKeyRelayInstance::Shutdown()
{
    if (m_window)
    {
        // With no saved procedure, the window keeps WindowProcedure, which then falls back to
        // DefWindowProcW.
        if (g_savedProcedure)
            SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_savedProcedure));
        // The cursor is the player's again once the game lets the window go.
        ClipCursor(nullptr);
        m_window = nullptr;
    }
    // Only the instance the globals point at clears them.
    if (g_relay == this)
    {
        g_relay = nullptr;
        g_savedProcedure = nullptr;
    }
    // The devices go last, after the window no longer routes messages to this instance.
    DestroyDevices();
}

// Any other kind gives null, and AddEventSink and RemoveEventSink then ignore the call.
CKeyRelayInstance::SinkList* CKeyRelayInstance::SelectList(int kind)
{
    switch (kind)
    {
    case EVENT_SINK_INPUT:
        return &m_inputSinks;
    case EVENT_SINK_WINDOW:
        return &m_windowSinks;
    default:
        return nullptr;
    }
}

void CKeyRelayInstance::AddEventSink(IEventSink* sink, int kind)
{
    SinkList* list = SelectList(kind);
    if (!sink || !list)
        return;
    // Duplicates are ignored, so a sink receives each event once however often it is added.
    for (int i = 0; i < list->GetSize(); ++i)
        if (list->GetAt(i) == sink)
            return;
    list->Add(sink);
}

void CKeyRelayInstance::RemoveEventSink(IEventSink* sink, int kind)
{
    SinkList* list = SelectList(kind);
    if (!list)
        return;
    for (int i = 0; i < list->GetSize(); ++i)
    {
        if (list->GetAt(i) == sink)
        {
            // Only the first match is removed; AddEventSink keeps the list free of duplicates.
            list->RemoveAt(i);
            return;
        }
    }
}

void CKeyRelayInstance::Quit()
{
    // The cursor is freed even when there is no window.
    ClipCursor(nullptr);
    if (!m_window)
        return;
    ShowWindow(m_window, SW_HIDE);
    // The window is hidden, then a WM_QUIT is posted to its queue for the message loop to pick up.
    PostMessageW(m_window, WM_QUIT, 0, 0);
}

void CKeyRelayInstance::GetMousePosition(float& x, float& y)
{
    // With the system mouse, the position is the OS cursor in client coordinates; otherwise it is
    // the OIS mouse's absolute axes. With neither, x and y are left as the caller passed them.
    if (m_systemMouse && m_window)
    {
        POINT point = {0, 0};
        GetCursorPos(&point);
        ScreenToClient(m_window, &point);
        x = static_cast<float>(point.x);
        y = static_cast<float>(point.y);
    }
    else if (m_mouse)
    {
        const OIS::MouseState& state = m_mouse->getMouseState();
        x = static_cast<float>(state.X.abs);
        y = static_cast<float>(state.Y.abs);
    }
}

void CKeyRelayInstance::FlushMessages(int flags)
{
    if (!m_window)
        return;
    // All of them: the keys and moves the devices hold, read on connections
    // of their own, go too (what the player did while a dialog stood).
    if (!(flags & 1))
        DropDeviceEvents();
    // Flag bit 1 narrows the flush to mouse messages and keeps the devices' buffered events.
    // Without it, every message for the window is removed, since a 0..0 range means all messages.
    const UINT first = (flags & 1) ? WM_MOUSEFIRST : 0;
    const UINT last = (flags & 1) ? WM_MOUSELAST : 0;
    MSG message;
    while (PeekMessageW(&message, m_window, first, last, PM_REMOVE))
    {
    }
}

void CKeyRelayInstance::DropDeviceEvents()
{
    // Capturing with input disabled makes the Deliver methods drop every buffered event; the
    // previous setting then returns.
    const bool enabled = m_inputEnabled;
    m_inputEnabled = false;
    CaptureDevices();
    m_inputEnabled = enabled;
}

void CKeyRelayInstance::CaptureDevices()
{
    try
    {
        if (m_keyboard)
            m_keyboard->capture();
        // The mouse device exists only without the system mouse, so this test matches how the
        // devices were created.
        if (!m_systemMouse && m_mouse)
            m_mouse->capture();
    }
    catch (const OIS::Exception&)
    {
        // A device that fails to read gives nothing, and holds nothing to drop.
    }
}

void CKeyRelayInstance::SetInputEnabled(bool enabled, bool flush, int flushFlags)
{
    // The flag is set before the flush, so DropDeviceEvents restores it to the new value.
    m_inputEnabled = enabled;
    if (flush)
        FlushMessages(flushFlags);
}

void CKeyRelayInstance::ResendMousePosition()
{
    float x = 0.0f;
    float y = 0.0f;
    GetMousePosition(x, y);
    // Sinks learn where the pointer is, with a zero delta and no buttons.
    DeliverMouseMove(static_cast<int>(x), static_cast<int>(y), 0, 0, 0);
}

bool CKeyRelayInstance::keyPressed(const OIS::KeyEvent& event)
{
    DeliverKey(event.key, true);
    return true;
}

bool CKeyRelayInstance::keyReleased(const OIS::KeyEvent& event)
{
    DeliverKey(event.key, false);
    return true;
}

bool CKeyRelayInstance::mouseMoved(const OIS::MouseEvent& event)
{
    const OIS::MouseState& state = event.state;
    // OIS reports wheel turns as mouse moves. A nonzero Z change makes this a wheel event, which
    // passes the accumulated Z position.
    if (state.Z.rel != 0)
        DeliverWheel(state.Z.abs, state.buttons);
    else
        DeliverMouseMove(state.X.abs, state.Y.abs, state.X.rel, state.Y.rel, state.buttons);
    return true;
}

// The window message an OIS button stands for: 0 left, 1 right, 2 middle.
static UINT ButtonMessage(OIS::MouseButtonID button, bool down)
{
    switch (button)
    {
    case OIS::MB_Left:
        return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case OIS::MB_Right:
        return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case OIS::MB_Middle:
        return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    default:
        // Other OIS buttons have no window message, and the callers drop them.
        return 0;
    }
}

bool CKeyRelayInstance::mousePressed(const OIS::MouseEvent& event, OIS::MouseButtonID button)
{
    if (const UINT message = ButtonMessage(button, true))
        DeliverButton(message, event.state.X.abs, event.state.Y.abs, event.state.buttons);
    return true;
}

bool CKeyRelayInstance::mouseReleased(const OIS::MouseEvent& event, OIS::MouseButtonID button)
{
    if (const UINT message = ButtonMessage(button, false))
        DeliverButton(message, event.state.X.abs, event.state.Y.abs, event.state.buttons);
    return true;
}

template <class DELIVER>
void CKeyRelayInstance::DeliverUntilHandled(DELIVER deliver)
{
    // The size is read again at every step: a handler may add or remove sinks.
    for (int i = 0; i < m_inputSinks.GetSize(); ++i)
        if (deliver(static_cast<IInputEventSink*>(m_inputSinks.GetAt(i))))
            return;
}

void CKeyRelayInstance::DeliverKey(int key, bool down)
{
    // Nothing is delivered while the window is hidden, for example after Quit.
    if (!IsWindowVisible(m_window))
        return;
    // The keys that open the desktop's start menu are never passed on.
    if (key == KEY_LWIN || key == KEY_RWIN)
    {
        // Whatever the game's state, the Windows keys only put the game aside.
        if (!down)
            ShowWindow(m_window, SW_MINIMIZE);
        return;
    }
    // The Windows-key test comes before this one, so it works even while input is disabled.
    if (!m_inputEnabled)
        return;
    // Key sinks are asked in order until one handles the key.
    if (down)
        DeliverUntilHandled([key](IInputEventSink* sink) { return sink->OnKeyDown(key); });
    else
        DeliverUntilHandled([key](IInputEventSink* sink) { return sink->OnKeyUp(key); });
}

void CKeyRelayInstance::DeliverMouseMove(int x, int y, int dx, int dy, int buttons)
{
    if (!IsWindowVisible(m_window) || !m_inputEnabled)
        return;
    // Every sink follows the pointer, whatever the others answer.
    for (int i = 0; i < m_inputSinks.GetSize(); ++i)
        static_cast<IInputEventSink*>(m_inputSinks.GetAt(i))->OnMouseMove(x, y, dx, dy, buttons);
}

void CKeyRelayInstance::DeliverButton(UINT message, int x, int y, int buttons)
{
    if (!IsWindowVisible(m_window) || !m_inputEnabled)
        return;
    // The lambda captures by value, because DeliverUntilHandled calls it once per sink.
    DeliverUntilHandled([message, x, y, buttons](IInputEventSink* sink) {
        switch (message)
        {
        case WM_LBUTTONDOWN:
            return sink->OnLeftButtonDown(x, y, buttons);
        case WM_LBUTTONUP:
            return sink->OnLeftButtonUp(x, y, buttons);
        case WM_RBUTTONDOWN:
            return sink->OnRightButtonDown(x, y, buttons);
        case WM_RBUTTONUP:
            return sink->OnRightButtonUp(x, y, buttons);
        case WM_MBUTTONDOWN:
            return sink->OnMiddleButtonDown(x, y, buttons);
        default:
            // Only middle-button-up reaches here, because both callers pass only the six button
            // messages.
            return sink->OnMiddleButtonUp(x, y, buttons);
        }
    });
}

void CKeyRelayInstance::DeliverWheel(int z, int buttons)
{
    if (!IsWindowVisible(m_window) || !m_inputEnabled)
        return;
    DeliverUntilHandled([z, buttons](IInputEventSink* sink) { return sink->OnMouseWheel(z, buttons); });
}

void CKeyRelayInstance::DeliverWindowClose()
{
    // Every window sink hears the close; no answer stops the others.
    for (int i = 0; i < m_windowSinks.GetSize(); ++i)
        static_cast<IWindowEventSink*>(m_windowSinks.GetAt(i))->OnWindowClose();
}

void CKeyRelayInstance::ConfineCursor()
{
    RECT rect;
    if (GetWindowRect(m_window, &rect))
        ClipCursor(&rect);
}

void CKeyRelayInstance::OnActivate(WPARAM wParam)
{
    // A minimised window counts as inactive even when it is being activated.
    const bool inactive = LOWORD(wParam) == WA_INACTIVE || IsIconic(m_window);
    // The sound module follows activation only when its interface is present.
    CSoundHub soundHub;
    if (soundHub.GetInterface())
        soundHub.SetApplicationActive(!inactive);
    if (inactive)
        ClipCursor(nullptr);
    else
        ConfineCursor();
}

LRESULT CALLBACK CKeyRelayInstance::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (g_relay)
        return g_relay->OnWindowMessage(window, message, wParam, lParam);
    // Once the relay has let go, messages go to the saved procedure, or to the default one when
    // there is none.
    return g_savedProcedure ? CallWindowProcW(g_savedProcedure, window, message, wParam, lParam)
                            : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CKeyRelayInstance::OnWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // System-mouse messages are taken only while the window has keyboard focus; otherwise they
    // reach the saved procedure through the switch below.
    if (IsMouseMessage(message) && m_systemMouse && GetFocus() == window)
    {
        // Signed: the pointer may stand left of or above the client area.
        const int x = GET_X_LPARAM(lParam);
        const int y = GET_Y_LPARAM(lParam);
        const int buttons = static_cast<int>(wParam);
        if (message == WM_MOUSEMOVE)
        {
            // Deltas come from the previous message's position, which starts at 0,0. A first move
            // to (100, 40) therefore reports (100, 40) as its delta.
            DeliverMouseMove(x, y, x - m_lastMouseX, y - m_lastMouseY, buttons);
            m_lastMouseX = x;
            m_lastMouseY = y;
        }
        else if (message == WM_MOUSEWHEEL)
            DeliverWheel(GET_WHEEL_DELTA_WPARAM(wParam), GET_KEYSTATE_WPARAM(wParam));
        else
            DeliverButton(message, x, y, buttons);
        // Handled mouse messages do not reach the saved procedure.
        return 0;
    }
    switch (message)
    {
    case WM_ACTIVATE:
        OnActivate(wParam);
        return 0;
    case WM_CLOSE:
    // Close and quit become window-sink calls and are not passed on, so default handling does not
    // destroy the window.
    case WM_QUIT:
        DeliverWindowClose();
        return 0;
    default:
        // Everything else goes to the procedure the window had before.
        return CallWindowProcW(g_savedProcedure, window, message, wParam, lParam);
    }
}
