#pragma once
// The one call log of the tests' fakes: the fake modules, the fake game and
// the recording objects write every call they receive here, one line each
// ("KeyRelay.SetInputEnabled(0,0,0)", "crate:Release"), and read from here how
// a test wants them to answer. It lives in a shared library of its own, so
// the test and every fake library loaded into it see the same log.

#include <map>
#include <set>
#include <string>
#include <vector>

struct IEventSink;
struct IWindowEventSink;

using CallList = std::vector<std::string>;

struct stCallLog
{
    CallList calls;
    // Whether the fake modules and the fake game also write down their own
    // lives: "X.Create", "X.Kill", "X.Shutdown", "X.Update(phase)". The
    // host's tests follow them; the game's tests look only at what the game
    // asks for.
    bool lifetimes = false;
    // Steps that fail: "Renderer.Initialise", or "KeyRelay.Null" for a library
    // that gives no instance.
    std::set<std::string> failures;
    // The fake settings store's values by "Section.key": "Window.size" -> "1024,768".
    std::map<std::string, std::string> settings;
    int frames = 2;                          // frames the fake renderer runs
    std::map<int, int> closeRequests;        // frame -> close requests sent in it
    IWindowEventSink* windowSink = nullptr;  // the window sink registered with KeyRelay
    std::vector<IEventSink*> inputSinks;     // the input sinks registered with KeyRelay now
    std::set<std::wstring> playing;          // sounds SoundHub reports as playing

    void Record(const std::string& call) { calls.push_back(call); }
    bool Fails(const std::string& step) const { return failures.count(step) != 0; }
    // The calls so far, forgotten here.
    CallList Take()
    {
        CallList taken;
        taken.swap(calls);
        return taken;
    }
};

__attribute__((visibility("default"))) stCallLog& CallLog();

// An empty log with the fakes' default answers.
inline void ResetCallLog()
{
    CallLog() = stCallLog();
}
