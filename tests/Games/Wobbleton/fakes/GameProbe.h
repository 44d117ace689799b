#pragma once
// The shared log of the game's fake modules: each records the calls the game
// makes into it, and the tests read them back and set what the fakes answer.

#include <set>
#include <string>
#include <vector>

struct IEventSink;

struct stGameProbe
{
    std::vector<std::string> calls;  // "KeyRelay.SetInputEnabled(0,0,0)", "SoundHub.Play(name)", ...
    std::set<std::wstring> playing;  // sounds SoundHub reports as playing
    std::vector<IEventSink*> inputSinks; // the input sinks registered with KeyRelay now

    void Record(const std::string& call) { calls.push_back(call); }
    // The calls so far, forgotten here.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }
    void Reset()
    {
        calls.clear();
        playing.clear();
    }
};

__attribute__((visibility("default"))) stGameProbe& GameProbe();
