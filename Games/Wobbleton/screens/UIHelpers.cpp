#include "Games/Wobbleton/screens/UIHelpers.h"

#include "foundation/CPanelKit.h"
#include "foundation/CSceneMarshal.h"
#include "platform/base/Utils/LoadFailure.h"

bool BindWidget(const wchar_t* name, CPanelKit& widget)
{
    CSceneMarshal sceneMarshal;
    if (sceneMarshal.CreateNamedObject(name, widget.GetObject(), OBJECT_UPDATE, true))
        return true;
    // The game does not start without its widgets: the message names the one.
    QuorrelGames::ReportMissingSetting(L"the widget layouts have no widget \"%s\"", name ? name : L"");
    return false;
}
