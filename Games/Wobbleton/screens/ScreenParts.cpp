#include "Games/Wobbleton/screens/ScreenParts.h"

#include "foundation/CPanelKit.h"
#include "foundation/CRenderer.h"
#include "foundation/CSoundHub.h"
#include "foundation/IRenderGUI.h"
#include "Games/Wobbleton/core/CGameStateFactory.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/screens/CGameUI.h"
#include "Games/Wobbleton/screens/UIHelpers.h"

namespace ScreenParts
{
bool BindButton(const wchar_t* name, CPanelKit& button, IGUIEventSink* sink)
{
    if (!::BindWidget(name, button))
        return false;
    button.SetEventSink(sink);
    return true;
}

void SwitchTo(int stateId)
{
    if (CGameStateFactory* factory = GameServices::GetStateFactory())
        factory->SwitchTo(stateId);
}

void PushState(int stateId)
{
    if (CGameStateManager* manager = GameServices::GetStateManager())
        manager->PushState(stateId);
}

void PlaySound(const wchar_t* name)
{
    CSoundHub soundHub;
    if (soundHub.GetInterface())
        soundHub.Play(name);
}

void StopSound(const wchar_t* name)
{
    CSoundHub soundHub;
    if (soundHub.GetInterface())
        soundHub.Stop(name);
}

void ShowMouseCursor(bool visible)
{
    CRenderer renderer;
    if (!renderer.GetInterface())
        return;
    if (auto* gui = renderer.GetGUI())
        gui->SetMouseCursor(nullptr, visible, false);
}

void ShowMuteControl(bool visible)
{
    if (CGameUI* ui = GameServices::GetGameUI())
        ui->GetOverlay()->GetMuteControl()->SetVisible(visible);
}
}
