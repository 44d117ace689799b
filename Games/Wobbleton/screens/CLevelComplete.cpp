/*
 * Closes a story level. Load binds the panel's widgets and reads the description's two texts once.
 * Enter shows the panel, saves the store, picks the text by the save's result and plays the
 * level-solved sound; Exit stops the sound and hides the panel. A click either advances the level
 * manager or switches to the main menu.
 */
#include "Games/Wobbleton/screens/CLevelComplete.h"

#include "foundation/CPackages.h"
#include "Games/Wobbleton/core/CGameStore.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/screens/ScreenParts.h"

using QuorrelGames::qeString;
using ScreenParts::BindWidget;

namespace
{
const wchar_t* const SOUND = L"General_LevelSolved";
const wchar_t* const DESCRIPTION_SECTION = L"text.lc_description_text";
}

CLevelComplete::CLevelComplete(const wchar_t* stateName) : CGameStateImpl(stateName) {}

bool CLevelComplete::Load()
{
    using ScreenParts::BindButton;
    // A single missing widget fails Load, before the texts are read.
    if (!BindWidget(L"level_complete_background", m_background) ||
        !BindButton(L"lc_next_level_button", m_nextButton, this) ||
        !BindButton(L"lc_main_menu_button", m_mainMenuButton, this) || !BindWidget(L"lc_heading_text", m_heading) ||
        !BindWidget(L"lc_description_text", m_description))
        return false;
    CPackages packages;
    if (IPackages* settings = packages.GetInterface())
    {
        // Both texts come from the description widget's own section; Enter only chooses between
        // them.
        settings->GetString(DESCRIPTION_SECTION, L"text", m_savedText);
        settings->GetString(DESCRIPTION_SECTION, L"failedtext", m_notSavedText);
    }
    return CGameStateImpl::Load();
}

void CLevelComplete::Enter()
{
    Show(true);
    // A failed write has told the player why; the screen goes on all the
    // same, and says that the progress is saved only when it was.
    CGameStore* store = GameServices::GetStore();
    // A missing store counts as not saved, and Save runs only when there is a store.
    const bool saved = store && store->Save(true);
    m_description.SetText(saved ? m_savedText : m_notSavedText);
    ScreenParts::PlaySound(SOUND);
    CGameStateImpl::Enter();
}

void CLevelComplete::Exit()
{
    ScreenParts::StopSound(SOUND);
    Show(false);
    CGameStateImpl::Exit();
}

void CLevelComplete::Show(bool show)
{
    m_background.SetVisible(show);
    m_heading.SetVisible(show);
    m_description.SetVisible(show);
    m_nextButton.SetVisible(show);
    m_nextButton.SetEnabled(show);
    CLevelManager* levels = GameServices::GetLevelManager();
    // When the level is the last of its sector, the main menu button stays hidden while "next"
    // still shows.
    const bool sectorEnds = levels && levels->IsLastLevelOfSector(-1);
    m_mainMenuButton.SetVisible(show && !sectorEnds);
    m_mainMenuButton.SetEnabled(true);
}

void CLevelComplete::OnClick(const wchar_t* name)
{
    if (!name)
        return;
    const qeString clicked(name);
    // Buttons are told apart by their widget names, as bound in Load.
    if (clicked.Compare(L"lc_next_level_button") == 0)
    {
        // One step on for a double click.
        m_nextButton.SetEnabled(false);
        CLevelManager* levels = GameServices::GetLevelManager();
        // At the end of the story nothing follows: the way back to the menu
        // stays open.
        if (!levels || !levels->Advance())
            m_mainMenuButton.SetVisible(true);
    }
    else if (clicked.Compare(L"lc_main_menu_button") == 0)
        ScreenParts::SwitchTo(GAME_STATE_MAIN_MENU);
}
