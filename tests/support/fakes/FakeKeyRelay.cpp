// The fake input module: it writes down every call and keeps the sinks it is
// given where the tests can reach them.

#include <algorithm>

#include "foundation/IKeyRelay.h"
#include "foundation/IWindowEventSink.h"
#include "tests/support/fakes/FakeModule.h"

namespace
{
const char* const NAME = "KeyRelay";

// Records initialisation, sink changes and input toggles into the call log. It mirrors registered
// sinks there so tests can send events through them. Quit, GetMousePosition and FlushMessages
// write nothing.
class Fake : public IKeyRelay
{
public:
    FAKE_MODULE_LIFETIME(NAME)

    bool Initialise(HWND window, int width, int height, bool systemMouse) override
    {
        // For example, a window at 800x600 with the system mouse logs
        // "KeyRelay.Initialise(window,800x600,1)".
        RecordCall(NAME, "Initialise(" + std::string(window ? "window," : "null,") + std::to_string(width) + "x" +
                             std::to_string(height) + "," + std::to_string(systemMouse) + ")");
        return !CallLog().Fails("KeyRelay.Initialise");
    }
    void AddEventSink(IEventSink* sink, int kind) override
    {
        RecordCall(NAME, "AddEventSink(" + std::to_string(kind) + ")");
        // Only one window sink is kept, and a second registration replaces the first. Sinks of any
        // other kind are only logged.
        if (kind == EVENT_SINK_WINDOW)
            CallLog().windowSink = static_cast<IWindowEventSink*>(sink);
        else if (kind == EVENT_SINK_INPUT)
            CallLog().inputSinks.push_back(sink);
    }
    void RemoveEventSink(IEventSink* sink, int kind) override
    {
        RecordCall(NAME, "RemoveEventSink(" + std::to_string(kind) + ")");
        std::vector<IEventSink*>& sinks = CallLog().inputSinks;
        // Removing a window sink clears it whichever sink is passed. Removing an input sink erases
        // every copy of that sink.
        if (kind == EVENT_SINK_WINDOW)
            CallLog().windowSink = nullptr;
        else if (kind == EVENT_SINK_INPUT)
            sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
    }
    void Quit() override {}
    // Always reports the origin.
    void GetMousePosition(float& x, float& y) override { x = y = 0; }
    void FlushMessages(int) override {}
    void SetInputEnabled(bool enabled, bool flush, int flushFlags) override
    {
        RecordCall(NAME, "SetInputEnabled(" + std::to_string(enabled) + "," + std::to_string(flush) + "," +
                             std::to_string(flushFlags) + ")");
    }
    void ResendMousePosition() override { RecordCall(NAME, "ResendMousePosition"); }
};
}

FAKE_MODULE_EXPORTS(NAME, IKeyRelay)
