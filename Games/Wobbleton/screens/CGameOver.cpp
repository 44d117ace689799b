/*
 * Binds the game-over panel's widgets and reads both heading texts at load. Each entry picks the
 * heading, shows the panel, hides the HUD's menu button and plays the level-failed sound. Every
 * button reports its clicks to OnClick, which tells them apart by name: restart asks the level
 * manager for a replay, and the menu button switches to the main menu. Exit hides the panel again,
 * and Show switches all of its widgets together.
 */
#include "Games/Wobbleton/screens/CGameOver.h"

#include "foundation/CPackages.h"
#include "Games/Wobbleton/core/CGameStateFactory.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/screens/CHUD.h"
#include "Games/Wobbleton/screens/CSinkingShip.h"
#include "Games/Wobbleton/screens/ScreenParts.h"

using QuorrelGames::qeString;
using ScreenParts::BindWidget;

namespace
{
// Both heading texts come from this one settings section, under the keys "text" and "sunktext".
const wchar_t* const HEADING_SECTION = L"text.gameover_heading_text";
}

CGameOver::CGameOver(const wchar_t* stateName) : CGameStateImpl(stateName) {}

bool CGameOver::Load()
{
    using ScreenParts::BindButton;
    // A widget that cannot be bound fails the load before any heading is read.
    if (!BindWidget(L"gameover_background", m_background) ||
        !BindButton(L"gameover_restart_button", m_restartButton, this) ||
        !BindButton(L"gameover_main_menu_button", m_mainMenuButton, this) ||
        !BindWidget(L"gameover_heading_text", m_heading))
        return false;
    CPackages packages;
    if (IPackages* settings = packages.GetInterface())
    {
        // Without a settings interface neither heading is read; Enter then sets no text when the
        // chosen heading is empty.
        settings->GetString(HEADING_SECTION, L"text", m_outOfTimeHeading);
        settings->GetString(HEADING_SECTION, L"sunktext", m_sunkHeading);
    }
    return CGameStateImpl::Load();
}

void CGameOver::Enter()
{
    // A ship that went down did not run out of time.
    CGameStateFactory* factory = GameServices::GetStateFactory();
    // The dynamic_cast gives null unless the current level is a CSinkingShip, so any other level,
    // or no factory, takes the out-of-time heading.
    const auto* ship = factory ? dynamic_cast<const CSinkingShip*>(factory->GetCurrentLevel()) : nullptr;
    // A sunk ship with an empty "sunktext" also falls back, e.g. sunk plus an empty sunk heading
    // picks m_outOfTimeHeading.
    const qeString& heading = ship && ship->IsSunk() && !m_sunkHeading.IsEmpty() ? m_sunkHeading : m_outOfTimeHeading;
    if (!heading.IsEmpty())
        m_heading.SetText(heading);
    Show(true);
    // The level is lost: its menu button would pause this screen instead.
    if (CHUD* hud = GameServices::GetGameHUD())
        hud->GetMenuButton()->Show(false);
    ScreenParts::PlaySound(L"General_LevelFailed");
    CGameStateImpl::Enter();
}

void CGameOver::Exit()
{
    Show(false);
    CGameStateImpl::Exit();
}

void CGameOver::Show(bool show)
{
    m_background.SetVisible(show);
    m_restartButton.SetVisible(show);
    // Re-enabled on every show, since a restart click leaves it disabled.
    m_restartButton.SetEnabled(show);
    m_mainMenuButton.SetVisible(show);
    m_heading.SetVisible(show);
}

void CGameOver::OnClick(const wchar_t* name)
{
    if (!name)
        return;
    // Copied into a qeString so it can be compared with each button's name in turn.
    const qeString clicked(name);
    if (clicked.Compare(L"gameover_restart_button") == 0)
    {
        // One replay for a double click.
        m_restartButton.SetEnabled(false);
        if (CLevelManager* levels = GameServices::GetLevelManager())
            levels->Restart();
    }
    else if (clicked.Compare(L"gameover_main_menu_button") == 0)
        ScreenParts::SwitchTo(GAME_STATE_MAIN_MENU);
}
