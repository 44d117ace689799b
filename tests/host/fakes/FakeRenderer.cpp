/*
 * Fake renderer for the host's tests. Initialise logs every argument and fails on
 * "Renderer.Initialise". Run stands in for the frame loop: each frame it drives the core sink
 * through phases 1 to 3, then fires that frame's scheduled close requests through the window sink
 * the key relay stored. Close ends the loop after the current frame.
 */
#include "foundation/ICoreSink.h"
#include "foundation/IRenderer.h"
#include "foundation/IWindowEventSink.h"
#include "tests/host/fakes/FakeModule.h"
#include "platform/Unicode/Utf8.h"

namespace
{
const char* const g_name = "Renderer";

class Fake : public IRenderer
{
public:
    FAKE_MODULE_BODY(g_name)

    bool Initialise(const wchar_t* title, int position[2], int size[2], bool clientArea, bool fullscreen,
                    int options) override
    {
        RecordCall(g_name, "Initialise(" + Unicode::ToUtf8(title) + "," + std::to_string(position[0]) + "," +
                               std::to_string(position[1]) + "," + std::to_string(size[0]) + "x" +
                               std::to_string(size[1]) + "," + std::to_string(clientArea) + "," +
                               std::to_string(fullscreen) + "," + std::to_string(options) + ")");
        return !HostProbe().Fails("Renderer.Initialise");
    }
    void SetCoreSink(ICoreSink* sink) override
    {
        RecordCall(g_name, "SetCoreSink");
        m_sink = sink;
    }
    void SetKeyRelay(IKeyRelay*) override { RecordCall(g_name, "SetKeyRelay"); }
    void Run() override
    {
        RecordCall(g_name, "Run");
        // SetCoreSink must come before Run when frames is positive. With frames=2 and no closes,
        // the sink sees phases 1,2,3 twice; a Close during frame 1 stops the loop before frame 2.
        for (int frame = 1; frame <= HostProbe().frames && !m_closed; ++frame)
        {
            for (int phase = 1; phase <= 3; ++phase)
                m_sink->Update(phase, 0.02f);
            // operator[] reads 0 for frames with nothing scheduled. Any scheduled request needs a
            // window sink already registered.
            for (int i = 0; i < HostProbe().closeRequests[frame]; ++i)
                HostProbe().windowSink->OnWindowClose();
        }
    }
    void Reserved() override {}
    void Close() override
    {
        RecordCall(g_name, "Close");
        m_closed = true;
    }
    void* GetSubInterface(unsigned char) override { return nullptr; }
    HWND GetWindowHandle() override { return reinterpret_cast<HWND>(0x1234); }

private:
    ICoreSink* m_sink = nullptr;
    bool m_closed = false;
};
}

FAKE_MODULE_EXPORTS(g_name, IRenderer)
