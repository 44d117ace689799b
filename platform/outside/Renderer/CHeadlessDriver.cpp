/*
 * Plays a parsed input script into a window one frame at a time. Step is called each frame, runs
 * commands until one must wait or a screenshot is due, and feeds mouse, key and close messages to
 * the window through the headless input helpers. Three waits can hold it: a count of frames, a
 * count of milliseconds, and a named widget that must become visible. A widget click that finds no
 * visible widget stops the script with an error, shown by Step returning false then and on every
 * later call. Screenshot commands are queued for the caller to take once the frame is drawn.
 */
#include "platform/outside/Renderer/CHeadlessDriver.h"

#include <cmath>

#include "platform/outside/Renderer/CRenderGUI.h"
#include "platform/outside/Renderer/CRenderScene.h"

using QuorrelGames::qeString;
using QuorrelGames::tagPOINT2D;

CHeadlessDriver::CHeadlessDriver(HWND window, CRenderGUI& gui, CRenderScene& scene, const CInputScript& script)
    : m_window(window), m_gui(gui), m_scene(scene), m_commands(script.GetCommands()), m_next(0), m_waitFrames(0),
      m_waitMs(0.0f), m_waitStarted(false), m_stopped(false)
{
}

bool CHeadlessDriver::Step(float frameSeconds)
{
    if (m_stopped)
        return m_error.IsEmpty();
    // A wait counts the frames (or their time) after the one it started in.
    if (m_waitStarted)
    {
        // Frames and milliseconds both count down each frame, and the wait ends only when both are
        // used up. A wait of 3 frames set in frame k counts down in frames k+1, k+2 and k+3, and
        // commands go on in frame k+3.
        if (m_waitFrames > 0)
            --m_waitFrames;
        m_waitMs -= frameSeconds * 1000.0f;
        // The margin of a thousandth of a millisecond keeps float rounding in the subtraction from
        // holding an extra frame.
        if (m_waitFrames > 0 || m_waitMs > 1e-3f)
            return true;
        m_waitStarted = false;
    }
    // A widget wait is checked each frame and has no time limit.
    if (!m_waitWidget.IsEmpty())
    {
        if (!m_gui.FindVisible(m_waitWidget))
            return true;
        m_waitWidget.Empty();
    }
    while (m_next < m_commands.size())
    {
        const CInputScript::stCommand& command = m_commands[m_next++];
        if (command.command == CInputScript::COMMAND_WAIT_FRAMES || command.command == CInputScript::COMMAND_WAIT_MS)
        {
            m_waitFrames = command.command == CInputScript::COMMAND_WAIT_FRAMES ? command.first : 0;
            m_waitMs = command.command == CInputScript::COMMAND_WAIT_MS ? static_cast<float>(command.first) : 0.0f;
            // A wait of zero or less holds no frame; the next command runs at once.
            m_waitStarted = m_waitFrames > 0 || m_waitMs > 0.0f;
            if (m_waitStarted)
                return true;
            continue;
        }
        if (command.command == CInputScript::COMMAND_WAIT_WIDGET)
        {
            // Already visible: no wait, the next command runs in this frame.
            if (m_gui.FindVisible(command.text))
                continue;
            m_waitWidget = command.text;
            return true;
        }
        // A failed command stops the script for good; Run has set m_error.
        if (!Run(command))
        {
            m_stopped = true;
            return false;
        }
        // A screenshot shows the frame as the lines before it left it: the
        // lines after it run in the next frame.
        if (command.command == CInputScript::COMMAND_SCREENSHOT)
            return true;
    }
    return true;
}

bool CHeadlessDriver::Run(const CInputScript::stCommand& command)
{
    qeString line;
    // Each command is traced with its script line's text before it runs.
    line.Format(L"input: %s", static_cast<const wchar_t*>(command.source));
    HeadlessTrace(line);
    switch (command.command)
    {
    case CInputScript::COMMAND_MOVE:
        SimulateMouseMove(m_window, command.first, command.second);
        break;
    case CInputScript::COMMAND_PRESS:
        SimulateMouseButton(m_window, command.first, true);
        break;
    case CInputScript::COMMAND_RELEASE:
        SimulateMouseButton(m_window, command.first, false);
        break;
    case CInputScript::COMMAND_CLICK:
        // A click is a press and a release in the same frame, at the current mouse position.
        SimulateMouseButton(m_window, command.first, true);
        SimulateMouseButton(m_window, command.first, false);
        break;
    case CInputScript::COMMAND_WHEEL:
        SimulateMouseWheel(m_window, command.first);
        break;
    case CInputScript::COMMAND_KEY:
        // The down event carries the character, the up event none.
        SendKey(command, true);
        SendKey(command, false);
        break;
    case CInputScript::COMMAND_KEY_DOWN:
        SendKey(command, true);
        break;
    case CInputScript::COMMAND_KEY_UP:
        SendKey(command, false);
        break;
    case CInputScript::COMMAND_TYPE:
        // Each character goes as its own character message, with no key presses.
        for (int i = 0; i < command.text.GetLength(); ++i)
            SimulateChar(m_window, static_cast<unsigned int>(command.text.GetAt(i)));
        break;
    case CInputScript::COMMAND_CLICK_WIDGET:
    {
        CGuiWidget* widget = m_gui.FindVisible(command.text);
        if (!widget)
        {
            m_error.Format(L"input script line %d: no visible widget is named \"%s\": %s", command.line,
                           static_cast<const wchar_t*>(command.text), static_cast<const wchar_t*>(command.source));
            return false;
        }
        tagPOINT2D topLeft;
        tagPOINT2D size;
        m_gui.GetRect(*widget, topLeft, size);
        // Moves to the rectangle's centre, rounded down: top-left (300,250) with size 201x100
        // gives (400,300).
        SimulateMouseMove(m_window, static_cast<int>(std::floor(topLeft.x + size.x / 2.0f)),
                          static_cast<int>(std::floor(topLeft.y + size.y / 2.0f)));
        SimulateMouseButton(m_window, HEADLESS_BUTTON_LEFT, true);
        SimulateMouseButton(m_window, HEADLESS_BUTTON_LEFT, false);
        break;
    }
    case CInputScript::COMMAND_CLICK_OBJECT:
    {
        // Unlike a widget click, an object that is not in view is only traced and the script goes
        // on.
        int x = 0;
        int y = 0;
        // Where no widget would take the click instead.
        const auto open = [this](int px, int py)
        { return !m_gui.TopmostAt(static_cast<float>(px), static_cast<float>(py)); };
        // Asks the scene for a pixel of the named object, passing open so that pixels covered by a
        // widget can be turned down.
        if (!m_scene.FindObjectPixel(0, command.text, x, y, open))
        {
            qeString missing;
            missing.Format(L"input: no object named \"%s\" is in view", static_cast<const wchar_t*>(command.text));
            HeadlessTrace(missing);
            break;
        }
        SimulateMouseMove(m_window, x, y);
        SimulateMouseButton(m_window, HEADLESS_BUTTON_LEFT, true);
        SimulateMouseButton(m_window, HEADLESS_BUTTON_LEFT, false);
        break;
    }
    case CInputScript::COMMAND_CLOSE:
        // Posted, not sent: the window handles the close in its own message loop.
        PostMessageW(m_window, WM_CLOSE, 0, 0);
        break;
    case CInputScript::COMMAND_SCREENSHOT:
        // Taken once the frame is drawn.
        m_screenshots.push_back(command);
        break;
    default:
        break;
    }
    return true;
}

void CHeadlessDriver::SendKey(const CInputScript::stCommand& command, bool down)
{
    // A key sender set by the caller replaces the default posting; the character goes only with
    // the down event.
    if (m_keySender)
        m_keySender(command.first, down);
    else
        PostHeadlessKey(command.first, down, down ? command.character : 0);
}

bool CHeadlessDriver::TakeScreenshot(CInputScript::stCommand& command)
{
    // Screenshots come out in script order, oldest first.
    if (m_screenshots.empty())
        return false;
    command = m_screenshots.front();
    m_screenshots.erase(m_screenshots.begin());
    return true;
}
