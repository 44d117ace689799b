/*
 * Fake key relay for the host's tests: it logs Initialise with whether a window came, the size and
 * the mouse flag, and logs each sink added or removed. A window sink is stored in the shared
 * probe, where the fake renderer finds it to send close requests.
 */
#include "foundation/IWindowEventSink.h"
#include "tests/host/fakes/FakeModule.h"
#include "Modules/KeyRelay/IKeyRelay.h"

namespace
{
const char* const g_name = "KeyRelay";

class Fake : public IKeyRelay
{
public:
    FAKE_MODULE_BODY(g_name)

    bool Initialise(HWND window, int width, int height, bool systemMouse) override
    {
        RecordCall(g_name, "Initialise(" + std::string(window ? "window," : "null,") + std::to_string(width) +
                               "x" + std::to_string(height) + "," + std::to_string(systemMouse) + ")");
        return !HostProbe().Fails("KeyRelay.Initialise");
    }
    void AddEventSink(IEventSink* sink, int kind) override
    {
        RecordCall(g_name, "AddEventSink(" + std::to_string(kind) + ")");
        // Only window sinks are stored; other kinds are just logged. Removal clears the stored
        // sink whichever window sink is passed.
        if (kind == EVENT_SINK_WINDOW)
            HostProbe().windowSink = static_cast<IWindowEventSink*>(sink);
    }
    void RemoveEventSink(IEventSink*, int kind) override
    {
        RecordCall(g_name, "RemoveEventSink(" + std::to_string(kind) + ")");
        if (kind == EVENT_SINK_WINDOW)
            HostProbe().windowSink = nullptr;
    }
    void Quit() override {}
    void GetMousePosition(float&, float&) override {}
    void FlushMessages(int) override {}
    void SetInputEnabled(bool, bool, int) override {}
    void ResendMousePosition() override {}
};
}

FAKE_MODULE_EXPORTS(g_name, IKeyRelay)
