/*
 * Pauses the level behind an in-game menu. Entering shows the panel, mutes sound and holds the
 * game clock, scene and particles; leaving undoes all three. Escape and the resume button close
 * the menu by popping its own state. Restart asks the level manager for a replay, while quit and
 * choose-level switch states. Show also sets the mute control and steps the level's image clips
 * aside.
 */
#include "Games/Wobbleton/screens/CInGameMenu.h"

#include "foundation/CRenderer.h"
#include "foundation/CSceneMarshal.h"
#include "foundation/CSoundHub.h"
#include "foundation/IRenderParticles.h"
#include "foundation/KeyCodes.h"
#include "Games/Wobbleton/core/CGameStateManager.h"
#include "Games/Wobbleton/core/CGameTimerManager.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/core/IStageControls.h"
#include "Games/Wobbleton/screens/CGameUI.h"
#include "Games/Wobbleton/screens/ScreenParts.h"

using QuorrelGames::qeString;
using ScreenParts::BindWidget;

namespace
{
void SetSoundsMuted(bool muted)
{
    CSoundHub soundHub;
    // Without a sound interface nothing is muted, and the menu still opens.
    if (soundHub.GetInterface())
        soundHub.SetMute(muted);
}

// Nothing of the paused level moves: the game's clock (its timers, the
// collects' lifespans, the time warning, the scripts' waits), the scene's
// objects and their particles stand still until it resumes.
void HoldLevel(bool hold)
{
    // Each part is held only when it exists; a missing one is skipped and does not fail the pause.
    if (CGameTimerManager::HasInstance())
        CGameTimerManager::GetInstance()->Hold(hold);
    CSceneMarshal sceneMarshal;
    if (sceneMarshal.GetInterface())
        sceneMarshal.HoldScene(hold);
    // Particles are reached through the renderer, so both must be present.
    CRenderer renderer;
    if (renderer.GetInterface())
        if (IRenderParticles* particles = renderer.GetParticles())
            particles->Hold(hold);
}

void Close()
{
    // Removes the menu's state from the state manager; without a manager nothing happens.
    if (CGameStateManager* states = GameServices::GetStateManager())
        states->PopState(GAME_STATE_IN_GAME_MENU);
}
}

CInGameMenu::CInGameMenu(const wchar_t* stateName) : CGameStateImpl(stateName) {}

bool CInGameMenu::Load()
{
    using ScreenParts::BindButton;
    // Every button shares this object as its click sink, and OnClick tells them apart by name.
    if (!BindWidget(L"ingamemenu_background", m_background) || !BindWidget(L"ingamemenu_heading_text", m_heading) ||
        !BindButton(L"ingamemenu_resume_button", m_resumeButton, this) ||
        !BindButton(L"ingamemenu_restart_button", m_restartButton, this) ||
        !BindButton(L"ingamemenu_options_button", m_optionsButton, this) ||
        !BindButton(L"ingamemenu_quit_button", m_quitButton, this) ||
        !BindButton(L"ingamemenu_chooselevel_button", m_chooseLevelButton, this))
        return false;
    return CGameStateImpl::Load();
}

void CInGameMenu::Enter()
{
    Show(true);
    // Exit reverses each of these calls with false, so sound and the level's clock return only
    // when the menu is exited.
    SetSoundsMuted(true);
    HoldLevel(true);
    CGameStateImpl::Enter();
}

void CInGameMenu::Exit()
{
    Show(false);
    SetSoundsMuted(false);
    HoldLevel(false);
    CGameStateImpl::Exit();
}

bool CInGameMenu::OnKeyDown(int key)
{
    if (key == KEY_ESCAPE)
        Close();
    // Returns true for every key, not only for Escape.
    return true;
}

void CInGameMenu::Show(bool show)
{
    m_background.SetVisible(show);
    m_heading.SetVisible(show);
    m_resumeButton.SetVisible(show);
    m_restartButton.SetVisible(show);
    // Re-enabled on every show, since a restart click leaves it disabled.
    m_restartButton.SetEnabled(show);
    m_optionsButton.SetVisible(show);
    m_quitButton.SetVisible(show);
    // The clips step aside whenever the menu shows and return when it hides, so nothing of the
    // level's tips shows through the panel.
    ScreenParts::ShowMuteControl(show);
    // One panel at a time: a tip of the level's steps aside under the menu.
    if (CGameUI* ui = GameServices::GetGameUI())
        ui->GetOverlay()->GetImageClips()->StepAside(show);
    // Only a stage has a play mode; a mini-game never offers the level list.
    IStageControls* stage = GameServices::GetLiveStage();
    // The choose-level button is set only in free play; in any other mode it is neither shown nor
    // hidden here.
    if (stage && stage->GetPlayMode() == PLAY_MODE_FREEPLAY)
        m_chooseLevelButton.SetVisible(show);
}

void CInGameMenu::OnClick(const wchar_t* name)
{
    if (!name)
        return;
    const qeString clicked(name);
    // Resume closes the menu exactly as Escape does.
    if (clicked.Compare(L"ingamemenu_resume_button") == 0)
        Close();
    else if (clicked.Compare(L"ingamemenu_restart_button") == 0)
    {
        // One replay for a double click.
        m_restartButton.SetEnabled(false);
        if (CLevelManager* levels = GameServices::GetLevelManager())
            levels->Restart();
    }
    else if (clicked.Compare(L"ingamemenu_quit_button") == 0)
        ScreenParts::SwitchTo(GAME_STATE_MAIN_MENU);
    else if (clicked.Compare(L"ingamemenu_chooselevel_button") == 0)
        ScreenParts::SwitchTo(GAME_STATE_FREE_PLAY);
}
