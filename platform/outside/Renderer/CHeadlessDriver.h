#pragma once

#include <functional>
#include <vector>

#include "platform/base/Utils/qeString.h"
#include "platform/base/Windows/Windows.h"
#include "platform/outside/Renderer/CInputScript.h"

class CRenderGUI;
class CRenderScene;

// Plays an input script into the window, frame by frame: mouse and close
// events go through the window's message queue, keys through the headless
// keyboard, just as a player's would.
class CHeadlessDriver
{
public:
    CHeadlessDriver(HWND window, CRenderGUI& gui, CRenderScene& scene, const CInputScript& script);

    // Runs the commands due in this frame, which lasts frameSeconds. False,
    // with the error, when a command cannot be carried out; the script then
    // stops.
    bool Step(float frameSeconds);
    const QuorrelGames::qeString& GetError() const { return m_error; }
    // Keys go to sender instead of the headless keyboard (a window on a
    // display sends them as real key events).
    void SetKeySender(std::function<void(int key, bool down)> sender) { m_keySender = std::move(sender); }
    // The oldest screenshot command run and not yet taken; false for none.
    bool TakeScreenshot(CInputScript::stCommand& command);
    bool HasScreenshots() const { return !m_screenshots.empty(); }

private:
    bool Run(const CInputScript::stCommand& command);
    void SendKey(const CInputScript::stCommand& command, bool down);

    HWND m_window;
    CRenderGUI& m_gui;
    CRenderScene& m_scene;
    std::vector<CInputScript::stCommand> m_commands;
    size_t m_next;
    int m_waitFrames;
    float m_waitMs;
    bool m_waitStarted;
    // The widget a "wait for" waits to see; empty when none.
    QuorrelGames::qeString m_waitWidget;
    bool m_stopped;
    QuorrelGames::qeString m_error;
    std::function<void(int key, bool down)> m_keySender;
    std::vector<CInputScript::stCommand> m_screenshots;
};
