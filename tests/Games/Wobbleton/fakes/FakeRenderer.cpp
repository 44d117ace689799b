/*
 * Fake renderer whose only sub-interface is a GUI. The GUI logs mouse-cursor and real-time widget
 * control calls under the name "GUI" and answers every other widget call with a fixed value. The
 * renderer's own methods succeed and do nothing.
 */
#include "tests/Games/Wobbleton/fakes/FakeModule.h"
#include "foundation/IRenderGUI.h"
#include "foundation/IRenderer.h"

namespace
{
const char* const g_name = "Renderer";

// Only the GUI's cursor and laying-out mode are of interest to the game core.
class CFakeGUI : public IRenderGUI
{
public:
    // No widget is ever made, so the game only holds null handles; the other widget calls accept
    // them without effect.
    HGUIWidget CreateWidget(int, const stWidgetData*) override { return nullptr; }
    void DestroyWidget(HGUIWidget) override {}
    void AddEventSink(HGUIWidget, IGUIEventSink*, int) override {}
    void ShowWidget(bool, HGUIWidget) override {}
    void EnableWidget(bool, HGUIWidget) override {}
    void SetAlpha(HGUIWidget, float) override {}
    void SetPosition(HGUIWidget, const QuorrelGames::tagPOINT2D*) override {}
    void MoveWidget(HGUIWidget, const QuorrelGames::tagPOINT2D*) override {}
    void ResizeWidget(HGUIWidget, float, int) override {}
    void SetText(HGUIWidget, const wchar_t*) override {}
    // Every widget reports text size 16.
    int GetTextSize(HGUIWidget) override { return 16; }
    void SetTextSize(HGUIWidget, int) override {}
    bool IsChecked(HGUIWidget) override { return false; }
    void SetChecked(HGUIWidget, bool) override {}
    void SetFrame(HGUIWidget, int) override {}
    int GetFrame(HGUIWidget) override { return 0; }
    void SetEditActive(HGUIWidget, bool) override {}
    // The out string is emptied, so a caller never keeps text from before the call.
    void GetEditText(HGUIWidget, QuorrelGames::qeString& out) override { out.Empty(); }
    void SetMouseCursor(const wchar_t* image, bool visible, bool hardware) override
    {
        // A null image is logged as null, for example "GUI.SetMouseCursor(null,1,0)".
        RecordCall("GUI", "SetMouseCursor(" + Text(image) + "," + std::to_string(visible) + "," +
                              std::to_string(hardware) + ")");
    }
    void SetRealTimeWidgetControl(bool on) override
    {
        // Only logged: GetRealTimeWidgetControl below still answers false, so tests check the mode
        // through the log.
        RecordCall("GUI", "SetRealTimeWidgetControl(" + std::to_string(on) + ")");
    }
    HGUIWidget FindWidget(const wchar_t*) override { return nullptr; }
    bool IsWidgetVisible(HGUIWidget) override { return false; }
    bool IsWidgetEnabled(HGUIWidget) override { return false; }
    float GetAlpha(HGUIWidget) override { return 1.0f; }
    void GetText(HGUIWidget, QuorrelGames::qeString& out) override { out.Empty(); }
    void GetWidgetRect(HGUIWidget, QuorrelGames::tagPOINT2D*, QuorrelGames::tagPOINT2D*) override {}
    // The cursor always reads as visible, whatever SetMouseCursor was given.
    bool IsMouseCursorVisible() override { return true; }
    bool GetRealTimeWidgetControl() override { return false; }
};

class Fake : public IRenderer
{
public:
    void Shutdown() override {}
    // Initialise succeeds for any title, sizes and flags.
    bool Initialise(const wchar_t*, int[2], int[2], bool, bool, int) override { return true; }
    void SetCoreSink(ICoreSink*) override {}
    void SetKeyRelay(IKeyRelay*) override {}
    void Run() override {}
    void Reserved() override {}
    void Close() override {}
    // Only RENDER_GUI yields something: the GUI member, which lives as long as this Fake. Any
    // other id gives null.
    void* GetSubInterface(unsigned char id) override { return id == RENDER_GUI ? &m_gui : nullptr; }
    // There is no window, so the handle is always null.
    HWND GetWindowHandle() override { return nullptr; }

private:
    CFakeGUI m_gui;
};
}

GAME_FAKE_MODULE_EXPORTS(IRenderer)
