#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/IInputEventSink.h"
#include "foundation/IWindowEventSink.h"
#include "Modules/KeyRelay/CKeyRelayInstance.h"
#include "platform/base/Windows/Windows.h"

// An input sink that writes every call it receives, as "<name> <call> <args>",
// into a log shared with the other sinks, and answers with a set result.
class CRecordingInputSink : public IInputEventSink
{
public:
    CRecordingInputSink(std::vector<std::string>& log, const char* name) : m_log(log), m_name(name) {}

    // The answer to every call; true means handled.
    bool handles = false;
    // Runs inside every call, after it is logged.
    std::function<void()> onCall;

    bool OnKeyDown(int key) override { return Record("KeyDown", {key}); }
    bool OnKeyUp(int key) override { return Record("KeyUp", {key}); }
    bool OnEvent2(int value) override { return Record("Event2", {value}); }
    bool OnMouseMove(int x, int y, int dx, int dy, int buttons) override
    {
        return Record("MouseMove", {x, y, dx, dy, buttons});
    }
    bool OnLeftButtonDown(int x, int y, int buttons) override { return Record("LeftDown", {x, y, buttons}); }
    bool OnLeftButtonUp(int x, int y, int buttons) override { return Record("LeftUp", {x, y, buttons}); }
    bool OnMiddleButtonDown(int x, int y, int buttons) override { return Record("MiddleDown", {x, y, buttons}); }
    bool OnMiddleButtonUp(int x, int y, int buttons) override { return Record("MiddleUp", {x, y, buttons}); }
    bool OnRightButtonDown(int x, int y, int buttons) override { return Record("RightDown", {x, y, buttons}); }
    bool OnRightButtonUp(int x, int y, int buttons) override { return Record("RightUp", {x, y, buttons}); }
    bool OnEvent10(int x, int y, int buttons) override { return Record("Event10", {x, y, buttons}); }
    bool OnEvent11(int x, int y, int buttons) override { return Record("Event11", {x, y, buttons}); }
    bool OnMouseWheel(int z, int buttons) override { return Record("Wheel", {z, buttons}); }

private:
    bool Record(const char* call, std::initializer_list<int> arguments)
    {
        std::string line = m_name + " " + call;
        for (int argument : arguments)
            line += " " + std::to_string(argument);
        m_log.push_back(line);
        if (onCall)
            onCall();
        return handles;
    }

    std::vector<std::string>& m_log;
    std::string m_name;
};

// A window sink that writes its calls into the shared log.
class CRecordingWindowSink : public IWindowEventSink
{
public:
    CRecordingWindowSink(std::vector<std::string>& log, const char* name) : m_log(log), m_name(name) {}

    void OnWindowClose() override { m_log.push_back(m_name + " Close"); }
    void OnWindowActivate(bool active) override { m_log.push_back(m_name + " Activate " + std::to_string(active)); }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

// A game window of 800 x 600 at screen position (100, 50) whose own
// procedure records what reaches it, an input module for it, two input sinks
// and two window sinks.
class CKeyRelayFixture : public testing::Test
{
public:
    static const int LEFT = 100;
    static const int TOP = 50;

    CKeyRelayFixture()
    {
        ResetModel();
        s_passedOn.clear();
        m_window = CreateHeadlessWindow(L"Game", LEFT, TOP, 800, 600, &WindowOwnProcedure);
    }

    ~CKeyRelayFixture() override
    {
        m_relay.Shutdown();
        DestroyWindow(m_window);
        ResetModel();
    }

    // Initialises the module for the window, registers the sinks (first, then
    // second) and enables input.
    void Start(bool systemMouse = true)
    {
        ASSERT_TRUE(m_relay.Initialise(m_window, 800, 600, systemMouse));
        m_relay.AddEventSink(&m_first, EVENT_SINK_INPUT);
        m_relay.AddEventSink(&m_second, EVENT_SINK_INPUT);
        m_relay.AddEventSink(&m_firstWindow, EVENT_SINK_WINDOW);
        m_relay.AddEventSink(&m_secondWindow, EVENT_SINK_WINDOW);
        m_relay.SetInputEnabled(true, false, 0);
    }

    // Dispatches every queued message, as the renderer's loop does.
    static void Pump()
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }

    // Queues key events on the headless keyboard and runs the frame's input phase.
    void Keys(std::initializer_list<std::pair<int, bool>> keys)
    {
        for (const auto& key : keys)
            PostHeadlessKey(key.first, key.second, 0);
        m_relay.Update(1, 0.016f);
    }

    // The numbers of the queued messages, oldest first.
    static std::vector<UINT> QueuedMessages()
    {
        std::vector<MSG> taken;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            taken.push_back(message);
        std::vector<UINT> numbers;
        for (const MSG& m : taken)
        {
            numbers.push_back(m.message);
            PostMessageW(m.hwnd, m.message, m.wParam, m.lParam);
        }
        return numbers;
    }

    // What the window answers to the messages the module passes on: 42 for
    // WM_USER, 0 otherwise.
    static LRESULT WindowOwnProcedure(HWND, UINT message, WPARAM, LPARAM)
    {
        s_passedOn.push_back(message);
        return message == WM_USER ? 42 : 0;
    }

    static void ResetModel()
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        {
        }
        ClearHeadlessKeys();
        ResetSimulatedButtons();
        ClipCursor(nullptr);
        SetCursorPos(0, 0);
    }

    static inline std::vector<UINT> s_passedOn;

    HWND m_window;
    CKeyRelayInstance m_relay;
    std::vector<std::string> m_log;
    CRecordingInputSink m_first{m_log, "first"};
    CRecordingInputSink m_second{m_log, "second"};
    CRecordingWindowSink m_firstWindow{m_log, "firstWindow"};
    CRecordingWindowSink m_secondWindow{m_log, "secondWindow"};
};
