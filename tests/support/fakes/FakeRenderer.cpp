// The fake rendering module: it runs the frames the log asks for, sends the
// close requests it is told to, and keeps a real GUI (widgets made, shown and
// clicked as the real module does), writing down what the game asks of the
// mouse cursor and of widget editing. It has no scenes.

#include "foundation/ICoreSink.h"
#include "foundation/IRenderer.h"
#include "foundation/IWindowEventSink.h"
#include "platform/outside/Renderer/CRenderGUI.h"
#include "tests/support/fakes/FakeModule.h"

namespace
{
const char* const NAME = "Renderer";

class CRecordingGUI : public CRenderGUI
{
public:
    void SetMouseCursor(const wchar_t* image, bool visible, bool hardware) override
    {
        RecordCall("GUI", "SetMouseCursor(" + Text(image) + "," + std::to_string(visible) + "," +
                              std::to_string(hardware) + ")");
        CRenderGUI::SetMouseCursor(image, visible, hardware);
    }
    void SetRealTimeWidgetControl(bool on) override
    {
        RecordCall("GUI", "SetRealTimeWidgetControl(" + std::to_string(on) + ")");
        CRenderGUI::SetRealTimeWidgetControl(on);
    }
};

class Fake : public IRenderer
{
public:
    FAKE_MODULE_LIFETIME(NAME)

    bool Initialise(const wchar_t* title, int position[2], int size[2], bool clientArea, bool fullscreen,
                    int options) override
    {
        RecordCall(NAME, "Initialise(" + Text(title) + "," + std::to_string(position[0]) + "," +
                             std::to_string(position[1]) + "," + std::to_string(size[0]) + "x" +
                             std::to_string(size[1]) + "," + std::to_string(clientArea) + "," +
                             std::to_string(fullscreen) + "," + std::to_string(options) + ")");
        return !CallLog().Fails("Renderer.Initialise");
    }
    void SetCoreSink(ICoreSink* sink) override
    {
        RecordCall(NAME, "SetCoreSink");
        m_sink = sink;
    }
    void SetKeyRelay(IKeyRelay*) override { RecordCall(NAME, "SetKeyRelay"); }
    void Run() override
    {
        RecordCall(NAME, "Run");
        for (int frame = 1; frame <= CallLog().frames && !m_closed; ++frame)
        {
            for (int phase = FRAME_PHASE_INPUT; phase <= FRAME_PHASE_SOUND; ++phase)
                m_sink->Update(phase, 0.02f);
            for (int i = 0; i < CallLog().closeRequests[frame]; ++i)
                CallLog().windowSink->OnWindowClose();
        }
    }
    void Reserved() override {}
    void Close() override
    {
        RecordCall(NAME, "Close");
        m_closed = true;
    }
    void* GetSubInterface(unsigned char id) override
    {
        return id == RENDER_GUI ? static_cast<IRenderGUI*>(&m_gui) : nullptr;
    }
    HWND GetWindowHandle() override { return reinterpret_cast<HWND>(0x1234); }

private:
    ICoreSink* m_sink = nullptr;
    bool m_closed = false;
    CRecordingGUI m_gui;
};
}

FAKE_MODULE_EXPORTS(NAME, IRenderer)
