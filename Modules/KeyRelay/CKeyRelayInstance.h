#pragma once

#include <OISKeyboard.h>
#include <OISMouse.h>

#include "foundation/IInputEventSink.h"
#include "foundation/IKeyRelay.h"
#include "platform/base/Utils/qeArray.h"

namespace OIS
{
class InputManager;
}

// The input module's single instance. Keys come from the keyboard device (or,
// for a window without a display, from the headless keyboard queue through
// the same listener calls); the mouse comes from the game window's messages,
// which the module takes over while it runs.
class CKeyRelayInstance : public IKeyRelay, public OIS::KeyListener, public OIS::MouseListener
{
public:
    CKeyRelayInstance();
    ~CKeyRelayInstance() override;

    void Shutdown() override;
    void Update(int phase, float frameTime) override;
    bool Initialise(HWND window, int width, int height, bool systemMouse) override;
    void AddEventSink(IEventSink* sink, int kind) override;
    void RemoveEventSink(IEventSink* sink, int kind) override;
    void Quit() override;
    void GetMousePosition(float& x, float& y) override;
    void FlushMessages(int flags) override;
    void SetInputEnabled(bool enabled, bool flush, int flushFlags) override;
    void ResendMousePosition() override;

    bool keyPressed(const OIS::KeyEvent& event) override;
    bool keyReleased(const OIS::KeyEvent& event) override;
    bool mouseMoved(const OIS::MouseEvent& event) override;
    bool mousePressed(const OIS::MouseEvent& event, OIS::MouseButtonID button) override;
    bool mouseReleased(const OIS::MouseEvent& event, OIS::MouseButtonID button) override;

    // The procedure installed on the game window.
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // Read-only views for tests and diagnostics.
    bool IsInputEnabled() const { return m_inputEnabled; }
    bool HasKeyboardDevice() const { return m_keyboard != nullptr; }

private:
    // Reads what the keyboard and mouse devices hold, and passes none of it on.
    void DropDeviceEvents();
    // Reads what the keyboard and mouse devices hold; it reaches the sinks
    // only while input is enabled.
    void CaptureDevices();
    using SinkList = QuorrelGames::qeArray<IEventSink*, IEventSink*>;

    SinkList* SelectList(int kind);
    LRESULT OnWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnActivate(WPARAM wParam);
    void ConfineCursor();
    bool CreateDevices(unsigned long nativeWindow, int width, int height);
    void DestroyDevices();
    void TakeHeadlessKeys();

    void DeliverKey(int key, bool down);
    void DeliverMouseMove(int x, int y, int dx, int dy, int buttons);
    void DeliverButton(UINT message, int x, int y, int buttons);
    void DeliverWheel(int z, int buttons);
    void DeliverWindowClose();
    // Calls deliver on each input sink in order until one returns true.
    template <class DELIVER>
    void DeliverUntilHandled(DELIVER deliver);

    SinkList m_inputSinks;
    SinkList m_windowSinks;
    HWND m_window;
    OIS::InputManager* m_inputManager;
    OIS::Mouse* m_mouse;
    OIS::Keyboard* m_keyboard;
    bool m_systemMouse;
    bool m_inputEnabled;
    int m_lastMouseX;
    int m_lastMouseY;
};
