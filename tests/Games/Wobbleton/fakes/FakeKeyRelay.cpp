/*
 * Stands in for the KeyRelay module. It logs sink registration, input enabling and mouse resends
 * to the shared probe, under the name "KeyRelay". It keeps the registered input sinks in the probe
 * so that tests can reach them. Everything else succeeds or does nothing.
 */
#include <algorithm>

#include "tests/Games/Wobbleton/fakes/FakeModule.h"
#include "Modules/KeyRelay/IKeyRelay.h"

namespace
{
const char* const g_name = "KeyRelay";

class Fake : public IKeyRelay
{
public:
    void Shutdown() override {}
    bool Initialise(HWND, int, int, bool) override { return true; }
    void AddEventSink(IEventSink* sink, int kind) override
    {
        RecordCall(g_name, "AddEventSink(" + std::to_string(kind) + ")");
        // Every kind is logged, but only input sinks are listed in the probe.
        if (kind == EVENT_SINK_INPUT)
            GameProbe().inputSinks.push_back(sink);
    }
    void RemoveEventSink(IEventSink* sink, int kind) override
    {
        RecordCall(g_name, "RemoveEventSink(" + std::to_string(kind) + ")");
        auto& sinks = GameProbe().inputSinks;
        if (kind == EVENT_SINK_INPUT)
            sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
    }
    void Quit() override {}
    // The mouse always reads as (0, 0).
    void GetMousePosition(float& x, float& y) override { x = y = 0; }
    void FlushMessages(int) override {}
    void SetInputEnabled(bool enabled, bool flush, int flushFlags) override
    {
        // std::to_string prints the bools as 1 or 0, as in "KeyRelay.SetInputEnabled(0,0,0)".
        RecordCall(g_name, "SetInputEnabled(" + std::to_string(enabled) + "," + std::to_string(flush) + "," +
                               std::to_string(flushFlags) + ")");
    }
    void ResendMousePosition() override { RecordCall(g_name, "ResendMousePosition"); }
};
}

GAME_FAKE_MODULE_EXPORTS(IKeyRelay)
