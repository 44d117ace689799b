// Recording widgets: every typed operation writes itself down.

#include "foundation/CObjectExports.h"
#include "tests/support/RecordingObjects/CRecordingObject.h"

namespace
{
// Each override only logs the call with its arguments and changes no state.
class CRecordingWidget : public CRecordingObject<IPanelKit>
{
public:
    CRecordingWidget() : CRecordingObject(OBJECT_PANELKIT, L"image") {}

    // The object itself stands in for its widget.
    IWidget* GetWidget() override
    {
        Log(L"GetWidget");
        return reinterpret_cast<IWidget*>(this);
    }
    void SetEventSink(IGUIEventSink* sink) override { Log(sink ? L"SetEventSink" : L"SetEventSink null"); }
    // std::to_wstring prints floats with six decimals, so 2.5 logs as "SetTextFloat 2.500000".
    void SetTextFloat(float value) override { Log(L"SetTextFloat " + std::to_wstring(value)); }
    void SetTextInt64(std::int64_t value) override { Log(L"SetTextInt64 " + std::to_wstring(value)); }
    void SetTextInt(int value) override { Log(L"SetTextInt " + std::to_wstring(value)); }
    // A null text logs as "null".
    void SetText(const wchar_t* text) override { Log(std::wstring(L"SetText ") + (text ? text : L"null")); }
    void MoveBy(const QuorrelGames::tagPOINT2D* delta) override
    {
        // delta must not be null. The coordinates are truncated toward zero, so (3.9, -1.5) logs
        // "MoveBy 3,-1".
        Log(L"MoveBy " + std::to_wstring(int(delta->x)) + L"," + std::to_wstring(int(delta->y)));
    }
};
}

OBJECT_LIBRARY_EXPORTS(CRecordingWidget)
