#include "Games/Wobbleton/screens/CCrazyCollectsUI.h"
#include "Games/Wobbleton/core/GameStateClasses.h"

#include "Games/Wobbleton/screens/CCrazyCollects.h"
#include "Games/Wobbleton/screens/ScreenParts.h"
#include "platform/base/Utils/qeString.h"

using QuorrelGames::qeString;
using ScreenParts::BindWidget;

namespace
{
const wchar_t* const START_BUTTON = L"crazycollects_start_button";
const wchar_t* const ENTRY_MAIN_MENU_BUTTON = L"crazycollects_entry_mainmenu_button";
const wchar_t* const EXIT_MAIN_MENU_BUTTON = L"crazycollects_exit_mainmenu_button";
const wchar_t* const NEXT_LEVEL_BUTTON = L"crazycollects_nextlevel_button";
}

CCrazyCollectsUI::CCrazyCollectsUI() : m_owner(nullptr) {}

bool CCrazyCollectsUI::Init(CCrazyCollects* owner)
{
    m_owner = owner;
    return BindWidget(L"crazycollects_fade_background", m_fadeBackground) &&
           BindWidget(L"crazycollects_entry_background", m_entryBackground) &&
           BindWidget(L"crazycollects_exit_background", m_exitBackground) &&
           ScreenParts::BindButton(START_BUTTON, m_startButton, this) &&
           ScreenParts::BindButton(ENTRY_MAIN_MENU_BUTTON, m_entryMainMenuButton, this) &&
           ScreenParts::BindButton(EXIT_MAIN_MENU_BUTTON, m_exitMainMenuButton, this) &&
           ScreenParts::BindButton(NEXT_LEVEL_BUTTON, m_nextLevelButton, this) &&
           BindWidget(L"crazycollects_entry_text", m_entryText) && BindWidget(L"crazycollects_exit_text", m_exitText);
}

void CCrazyCollectsUI::ShowPanel(bool show, bool entry)
{
    const bool showEntry = show && entry;
    const bool showExit = show && !entry;
    m_fadeBackground.SetVisible(show);
    m_entryBackground.SetVisible(showEntry);
    m_startButton.SetVisible(showEntry);
    m_startButton.SetEnabled(showEntry);
    m_entryMainMenuButton.SetVisible(showEntry);
    m_entryText.SetVisible(showEntry);
    m_exitBackground.SetVisible(showExit);
    m_exitMainMenuButton.SetVisible(showExit);
    m_nextLevelButton.SetVisible(showExit);
    m_nextLevelButton.SetEnabled(showExit);
    m_exitText.SetVisible(showExit);
}

void CCrazyCollectsUI::OnClick(const wchar_t* name)
{
    if (!name)
        return;
    const qeString clicked(name);
    if (clicked.Compare(START_BUTTON) == 0)
    {
        if (!m_owner)
            return;
        m_startButton.SetEnabled(false);
        m_owner->Start();
    }
    else if (clicked.Compare(ENTRY_MAIN_MENU_BUTTON) == 0 || clicked.Compare(EXIT_MAIN_MENU_BUTTON) == 0)
        ScreenParts::SwitchTo(GAME_STATE_MAIN_MENU);
    else if (clicked.Compare(NEXT_LEVEL_BUTTON) == 0)
    {
        m_nextLevelButton.SetEnabled(false);
        ScreenParts::Advance();
    }
}
