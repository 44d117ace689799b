/*
 * The game's main menu. Load binds a main panel and a new-game confirmation panel; Enter plays the
 * music and shows the main panel, and Exit stops the music and hides it. "Continue" is enabled
 * only when the store holds a profile, and "free play" only when some part is unlocked. "New game"
 * with an existing profile asks first: "yes" wipes the profile and starts the story at level 1,
 * while "no" brings the main panel back.
 */
#include "Games/Wobbleton/screens/CMainMenu.h"

#include "foundation/CRenderer.h"
#include "foundation/IRenderScene.h"
#include "Games/Wobbleton/core/CGameStore.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/screens/ScreenParts.h"

using QuorrelGames::qeString;
using ScreenParts::BindWidget;

namespace
{
const wchar_t* const MUSIC = L"MainMenu_Music";
}

CMainMenu::CMainMenu(const wchar_t* stateName) : CGameStateImpl(stateName) {}

bool CMainMenu::Load()
{
    using ScreenParts::BindButton;
    // A single missing widget fails Load; the rest are then not bound.
    if (!BindWidget(L"mainmenu_background", m_background) ||
        !BindWidget(L"mainmenu_newgame_background", m_newGameBackground) ||
        !BindButton(L"mainmenu_newgame_button", m_newGameButton, this) ||
        !BindButton(L"mainmenu_quit_button", m_quitButton, this) ||
        !BindButton(L"mainmenu_continue_button", m_continueButton, this) ||
        !BindButton(L"mainmenu_options_button", m_optionsButton, this) ||
        !BindButton(L"mainmenu_freeplay_button", m_freeplayButton, this) ||
        !BindWidget(L"mainmenu_newgame_heading_text", m_newGameHeading) ||
        !BindWidget(L"mainmenu_newgame_description_text", m_newGameDescription) ||
        !BindWidget(L"mainmenu_newgame_question_text", m_newGameQuestion) ||
        !BindButton(L"mainmenu_newgameyes_button", m_newGameYesButton, this) ||
        !BindButton(L"mainmenu_newgameno_button", m_newGameNoButton, this))
        return false;
    return CGameStateImpl::Load();
}

void CMainMenu::Enter()
{
    ScreenParts::PlaySound(MUSIC);
    ShowMainPanel(true);
    CGameStateImpl::Enter();
}

void CMainMenu::Exit()
{
    ScreenParts::StopSound(MUSIC);
    ShowMainPanel(false);
    CGameStateImpl::Exit();
}

void CMainMenu::ShowMainPanel(bool show)
{
    m_background.SetVisible(show);
    m_newGameButton.SetVisible(show);
    m_quitButton.SetVisible(show);
    m_continueButton.SetVisible(show);
    m_optionsButton.SetVisible(show);
    m_freeplayButton.SetVisible(show);
    ScreenParts::ShowMuteControl(show);
    // The enabled states are worked out only when the panel shows, so they match the store's state
    // at that moment.
    if (!show)
        return;
    CGameStore* store = GameServices::GetStore();
    // A missing store disables both buttons.
    m_continueButton.SetEnabled(store && store->HasProfile());
    m_freeplayButton.SetEnabled(store && store->GetNumFreeplayUnlockedParts() > 0);
}

void CMainMenu::ShowNewGamePanel(bool show)
{
    m_newGameBackground.SetVisible(show);
    m_newGameHeading.SetVisible(show);
    m_newGameDescription.SetVisible(show);
    m_newGameQuestion.SetVisible(show);
    m_newGameYesButton.SetVisible(show);
    m_newGameNoButton.SetVisible(show);
}

void CMainMenu::StartNewGame()
{
    CLevelManager* levels = GameServices::GetLevelManager();
    CGameStore* store = GameServices::GetStore();
    // Without both services nothing is reset, and the click has no effect.
    if (!levels || !store)
        return;
    // The level manager and the profile are reset before the story is set to begin at level 1 and
    // advanced.
    levels->Reset();
    store->ResetProfile();
    levels->SetStartLevel(1);
    levels->Advance();
}

void CMainMenu::OnClick(const wchar_t* name)
{
    if (!name)
        return;
    const qeString clicked(name);
    if (clicked.Compare(L"mainmenu_newgame_button") == 0)
    {
        CGameStore* store = GameServices::GetStore();
        // An existing profile would be wiped, so the confirmation panel replaces the main panel
        // instead.
        if (store && store->HasProfile())
        {
            ShowMainPanel(false);
            ShowNewGamePanel(true);
        }
        else
            StartNewGame();
    }
    else if (clicked.Compare(L"mainmenu_continue_button") == 0)
        ScreenParts::SwitchTo(GAME_STATE_WORLD_MAP);
    else if (clicked.Compare(L"mainmenu_quit_button") == 0)
    {
        // The quit request is sent only when the renderer's interface and its scene exist;
        // otherwise the click does nothing.
        CRenderer renderer;
        if (renderer.GetInterface())
            if (auto* scene = renderer.GetScene())
                scene->RequestQuit();
    }
    else if (clicked.Compare(L"mainmenu_freeplay_button") == 0)
        ScreenParts::SwitchTo(GAME_STATE_FREE_PLAY);
    else if (clicked.Compare(L"mainmenu_newgameyes_button") == 0)
    {
        ShowNewGamePanel(false);
        // The confirmation panel hides first; the main panel is not shown again before the new
        // game starts.
        StartNewGame();
    }
    else if (clicked.Compare(L"mainmenu_newgameno_button") == 0)
    {
        ShowNewGamePanel(false);
        // "No" brings back the main panel, and with it fresh enabled states for "continue" and
        // "free play".
        ShowMainPanel(true);
    }
}
