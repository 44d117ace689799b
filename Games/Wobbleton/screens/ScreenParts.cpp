#include "Games/Wobbleton/screens/ScreenParts.h"

#include "foundation/CPanelKit.h"
#include "foundation/CRenderer.h"
#include "foundation/CSoundHub.h"
#include "foundation/IRenderGUI.h"
#include "Games/Wobbleton/core/CGame.h"
#include "Games/Wobbleton/core/CGameAccessor.h"
#include "Games/Wobbleton/core/CGameState.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/core/IStageControls.h"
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

CGameStateFactory* GetStateFactory()
{
    CGame* game = CGameAccessor::GetInstance(nullptr)->GetGame();
    return game ? game->GetStateFactory() : nullptr;
}

CGameStateManager* GetStateManager()
{
    CGameStateFactory* factory = GetStateFactory();
    return factory ? &factory->GetStateManager() : nullptr;
}

CGameStore* GetStore()
{
    CGameData* data = CGameAccessor::GetInstance(nullptr)->GetGameData();
    return data ? data->GetStore() : nullptr;
}

CLevelManager* GetLevelManager()
{
    CGameContext* context = CGameAccessor::GetInstance(nullptr)->GetGameContext();
    return context ? context->GetLevelManager() : nullptr;
}

IStageControls* GetLiveStage()
{
    CGameStateFactory* factory = GetStateFactory();
    CGameState* state = factory ? factory->GetCurrentLevelState() : nullptr;
    // A mini-game is a level too, without a play mode.
    if (!state || state->GetID() != GAME_STATE_STAGE)
        return nullptr;
    return dynamic_cast<IStageControls*>(state);
}

void SwitchTo(int stateId)
{
    if (CGameStateFactory* factory = GetStateFactory())
        factory->SwitchTo(stateId);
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
    if (CGameUI* ui = CGameAccessor::GetInstance(nullptr)->GetGameUI())
        ui->GetOverlay()->GetMuteControl()->SetVisible(visible);
}
}
