/*
 * Wrappers the screens call instead of reaching engine services directly. Widgets are bound
 * through a scene marshal with per-frame updates, and state changes go through the game services'
 * factory or manager. Sound, cursor and mute calls build their accessor locally. The state, story,
 * sound, cursor and mute wrappers do nothing when their service is missing.
 */
#include "Games/Wobbleton/screens/ScreenParts.h"

#include "foundation/CPanelKit.h"
#include "foundation/CRenderer.h"
#include "foundation/CSceneMarshal.h"
#include "foundation/CSoundHub.h"
#include "foundation/IRenderGUI.h"
#include "Games/Wobbleton/core/CGameStateFactory.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/gameplay/LevelErrors.h"
#include "Games/Wobbleton/screens/CGameUI.h"

namespace ScreenParts
{
bool BindWidget(const wchar_t* name, CPanelKit& widget)
{
    CSceneMarshal sceneMarshal;
    if (sceneMarshal.CreateNamedObject(name, widget.GetObject(), OBJECT_UPDATE, true))
        return true;
    // The game does not start without its widgets: the message names the one.
    ReportMissingWidget(name);
    return false;
}

// Same bind, but a failure is reported against the settings section and key that named the widget;
// a null name prints as empty.
bool BindWidget(const wchar_t* name, CPanelKit& widget, const wchar_t* section, const wchar_t* key)
{
    CSceneMarshal sceneMarshal;
    if (sceneMarshal.CreateNamedObject(name, widget.GetObject(), OBJECT_UPDATE, true))
        return true;
    QuorrelGames::qeString problem;
    problem.Format(L"the widget layouts have no widget \"%s\"", name ? name : L"");
    ReportLevelError(section, key, problem);
    return false;
}

bool BindButton(const wchar_t* name, CPanelKit& button, IGUIEventSink* sink)
{
    if (!BindWidget(name, button))
        return false;
    // The sink is set only once the bind has succeeded.
    button.SetEventSink(sink);
    return true;
}

bool CreateObject(const wchar_t* name, IGameObject* object, int flags, const wchar_t* section, const wchar_t* key)
{
    return CreateLevelObject(name, object, flags, true, section, key);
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

void OpenInGameMenu()
{
    CGameStateFactory* factory = GameServices::GetStateFactory();
    // A menu the factory does not report as live is skipped, so the level keeps running.
    if (factory && factory->IsLive(GAME_STATE_IN_GAME_MENU))
        factory->GetStateManager().PushState(GAME_STATE_IN_GAME_MENU);
}

void Advance()
{
    if (CLevelManager* levels = GameServices::GetLevelManager())
        levels->Advance();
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
    // Needs both the renderer interface and its GUI; if either is missing, the cursor is left as
    // it is.
    if (!renderer.GetInterface())
        return;
    if (auto* gui = renderer.GetGUI())
        gui->SetMouseCursor(nullptr, visible, false);
}

void ShowMuteControl(bool visible)
{
    // Reaches the check box through the game UI's overlay.
    if (CGameUI* ui = GameServices::GetGameUI())
        ui->GetOverlay()->GetMuteControl()->SetVisible(visible);
}
}
