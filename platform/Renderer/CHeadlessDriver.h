#pragma once

#include "platform/Renderer/CInputScript.h"
#include "platform/Utils/qeString.h"
#include "platform/Windows/Windows.h"

class CRenderGUI;

// Plays an input script into the window, frame by frame: mouse and close
// events go through the window's message queue, keys through the headless
// keyboard, just as a player's would.
class CHeadlessDriver
{
public:
    CHeadlessDriver(HWND window, CRenderGUI& gui, const CInputScript& script);

    // Runs the commands due in this frame, which lasts frameSeconds. False,
    // with the error, when a command cannot be carried out; the script then
    // stops.
    bool Step(float frameSeconds);
    const QuorrelGames::qeString& GetError() const { return m_error; }

private:
    bool Run(const CInputScript::stCommand& command);

    HWND m_window;
    CRenderGUI& m_gui;
    std::vector<CInputScript::stCommand> m_commands;
    size_t m_next;
    int m_waitFrames;
    float m_waitMs;
    bool m_waitStarted;
    bool m_stopped;
    QuorrelGames::qeString m_error;
};
