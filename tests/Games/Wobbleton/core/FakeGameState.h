/*
 * Test double for CGameStateImpl whose Load, Enter, Exit, Pause and Resume log first and then
 * defer to the base class, while Update only logs and runs its hook and Release only logs. Tests
 * steer it through the public loadResult, onLoad and onUpdate members and read the order of calls
 * from the StateLog they pass in. The log is held by reference and the destructor writes to it, so
 * the log must outlive every state that uses it.
 */
#pragma once
// A game state that writes what happens to it into a shared log as
// "<name>.<call>", on top of the default state behaviour.

#include <functional>
#include <string>
#include <vector>

#include "Games/Wobbleton/core/CGameStateImpl.h"
#include "tests/support/TestSupport.h"

using StateLog = std::vector<std::string>;

class CFakeGameState : public CGameStateImpl
{
public:
    // stateName goes to the base class, while name only prefixes the log entries, so two fakes can
    // share one state name and still be told apart.
    CFakeGameState(const std::string& name, StateLog& log, const wchar_t* stateName = L"state_fake")
        : CGameStateImpl(stateName), m_name(name), m_log(log)
    {
    }

    ~CFakeGameState() override { Write("Deleted"); }

    // onLoad runs after the entry is logged and before the result is decided; a false loadResult
    // short-circuits, so the base Load is then not called.
    bool Load() override
    {
        Write("Load");
        if (onLoad)
            onLoad();
        return loadResult && CGameStateImpl::Load();
    }
    void Enter() override
    {
        Write("Enter");
        CGameStateImpl::Enter();
    }
    void Exit() override
    {
        Write("Exit");
        CGameStateImpl::Exit();
    }
    void Pause() override
    {
        Write("Pause");
        CGameStateImpl::Pause();
    }
    void Resume() override
    {
        Write("Resume");
        CGameStateImpl::Resume();
    }
    // The frame time is ignored.
    void Update(float) override
    {
        Write("Update");
        if (onUpdate)
            onUpdate();
    }
    void Release() override { Write("Release"); }

    bool OnKeyDown(int key) override { return Input("KeyDown", {key}); }
    bool OnKeyUp(int key) override { return Input("KeyUp", {key}); }
    bool OnMouseMove(int x, int y, int dx, int dy, int buttons) override
    {
        return Input("MouseMove", {x, y, dx, dy, buttons});
    }
    bool OnLeftButtonDown(int x, int y, int buttons) override { return Input("LeftDown", {x, y, buttons}); }
    bool OnLeftButtonUp(int x, int y, int buttons) override { return Input("LeftUp", {x, y, buttons}); }
    bool OnRightButtonDown(int x, int y, int buttons) override { return Input("RightDown", {x, y, buttons}); }
    bool OnRightButtonUp(int x, int y, int buttons) override { return Input("RightUp", {x, y, buttons}); }

    const std::string& Name() const { return m_name; }

    // By default loading succeeds and no hooks are set.
    bool loadResult = true;
    std::function<void()> onLoad;
    std::function<void()> onUpdate;

private:
    void Write(const std::string& call) { m_log.push_back(m_name + "." + call); }

    // The state answers true, which the router must not pass on.
    bool Input(const std::string& event, std::vector<int> args)
    {
        // Arguments are joined by commas with no spaces; for example, MouseMove with 1, 2, 3, 4, 0
        // logs MouseMove(1,2,3,4,0).
        std::string call = event + "(";
        for (size_t i = 0; i < args.size(); ++i)
            call += (i ? "," : "") + std::to_string(args[i]);
        Write(call + ")");
        return true;
    }

    std::string m_name;
    StateLog& m_log;
};
