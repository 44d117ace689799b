#include "Games/Wobbleton/screens/UIHelpers.h"

#include "foundation/CPanelKit.h"
#include "foundation/CSceneMarshal.h"
#include "Games/Wobbleton/core/CGame.h"
#include "Games/Wobbleton/core/CGameAccessor.h"
#include "Games/Wobbleton/screens/CGameUI.h"

bool BindWidget(const wchar_t* name, CPanelKit& widget)
{
    CSceneMarshal sceneMarshal;
    return sceneMarshal.CreateNamedObject(name, widget.GetObject(), OBJECT_UPDATE, true);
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
