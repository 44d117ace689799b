#pragma once
// The shared log of the host's fakes: every fake module and the fake game
// record the calls they receive here, and read which steps should fail.

#include <map>
#include <set>
#include <string>
#include <vector>

struct IWindowEventSink;

struct stHostProbe
{
    std::vector<std::string> calls;
    std::set<std::string> failures;              // e.g. "Renderer.Initialise", "KeyRelay.Null"
    std::map<std::string, std::string> settings; // "Window.size" -> "1024,768"
    int frames = 2;                              // frames the fake renderer runs
    std::map<int, int> closeRequests;            // frame -> close requests sent in it
    IWindowEventSink* windowSink = nullptr;      // what the host registered with KeyRelay

    void Record(const std::string& call) { calls.push_back(call); }
    bool Fails(const std::string& step) const { return failures.count(step) != 0; }
};

__attribute__((visibility("default"))) stHostProbe& HostProbe();
