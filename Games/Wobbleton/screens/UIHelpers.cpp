#include "Games/Wobbleton/screens/UIHelpers.h"

#include "foundation/CPanelKit.h"
#include "foundation/CSceneMarshal.h"
#include "Games/Wobbleton/core/CGame.h"
#include "Games/Wobbleton/core/CGameAccessor.h"
#include "Games/Wobbleton/screens/CGameUI.h"
#include "platform/Utils/LoadFailure.h"

bool BindWidget(const wchar_t* name, CPanelKit& widget)
{
    CSceneMarshal sceneMarshal;
    if (sceneMarshal.CreateNamedObject(name, widget.GetObject(), OBJECT_UPDATE, true))
        return true;
    // The game does not start without its widgets: the message names the one.
    QuorrelGames::ReportMissingSetting(L"the widget layouts have no widget \"%s\"", name ? name : L"");
    return false;
}

CGameLevel* GetCurrentLevel()
{
    CGame* game = CGameAccessor::GetInstance(nullptr)->GetGame();
    return game ? game->GetStateFactory()->GetCurrentLevel() : nullptr;
}

CHUD* GetGameHUD()
{
    CGameUI* ui = CGameAccessor::GetInstance(nullptr)->GetGameUI();
    return ui ? ui->GetHUD() : nullptr;
}
