#include "Games/Wobbleton/screens/CGameComplete.h"

#include "Games/Wobbleton/core/CGameStore.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/screens/ScreenParts.h"

using ScreenParts::BindWidget;

CGameComplete::CGameComplete(const wchar_t* stateName) : CGameStateImpl(stateName) {}

bool CGameComplete::Load()
{
    if (!BindWidget(L"game_complete_fadebackground", m_fadeBackground) ||
        !BindWidget(L"game_complete_background", m_background) ||
        !BindWidget(L"game_complete_picture", m_picture) || !BindWidget(L"game_complete_heading_text", m_heading) ||
        !BindWidget(L"game_complete_text", m_words) ||
        !ScreenParts::BindButton(L"gc_main_menu_button", m_mainMenuButton, this))
        return false;
    return CGameStateImpl::Load();
}

void CGameComplete::Enter()
{
    // This screen is the story's last step, due after its last level: done
    // once shown, it completes the last sector, and the world map shows the
    // story finished. Written now with the last cut scene, which is recorded
    // in memory only, or a player who quits here finds the ending unseen.
    CGameStore* store = GameServices::GetStore();
    CLevelManager* levels = GameServices::GetLevelManager();
    if (store && levels)
        store->AddIntervalCompleted(levels->GetCurrentLevel(), true);
    Show(true);
    CGameStateImpl::Enter();
}

void CGameComplete::Exit()
{
    Show(false);
    CGameStateImpl::Exit();
}

void CGameComplete::Show(bool show)
{
    m_background.SetVisible(show);
    m_fadeBackground.SetVisible(show);
    m_picture.SetVisible(show);
    m_heading.SetVisible(show);
    m_words.SetVisible(show);
    m_mainMenuButton.SetVisible(show);
}

void CGameComplete::OnClick(const wchar_t* name)
{
    if (name && QuorrelGames::qeString(name).Compare(L"gc_main_menu_button") == 0)
        ScreenParts::SwitchTo(GAME_STATE_MAIN_MENU);
}
