#include "Games/Wobbleton/screens/CMiniGamePanel.h"

#include <algorithm>
#include <utility>

#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/screens/CInterval.h"
#include "Games/Wobbleton/screens/ScreenParts.h"

using QuorrelGames::qeString;
using ScreenParts::BindWidget;

CMiniGamePanel::CMiniGamePanel(const stKind& kind)
    : m_buttons(kind.buttons), m_owner(nullptr),
      m_itemIcon(kind.itemIcon ? std::optional<CImageWidget>(std::in_place) : std::nullopt),
      m_itemCounter(kind.itemCounter ? std::optional<CTextWidget>(std::in_place) : std::nullopt),
      m_itemIconName(kind.itemIcon), m_itemCounterName(kind.itemCounter), m_shown(false), m_nextLevelTimer(-1)
{
    for (int i = 0; i < std::clamp(kind.entryTexts, 0, MOST_ENTRY_TEXTS); ++i)
        m_entryTexts.emplace_back();
    for (int i = 0; i < std::clamp(kind.exitTexts, 0, MOST_EXIT_TEXTS); ++i)
        m_exitTexts.emplace_back();
}

CMiniGamePanel::~CMiniGamePanel() { Release(); }

void CMiniGamePanel::SetNames(const stNames& names)
{
    m_entryBackgroundName = names.entryBackground;
    m_exitBackgroundName = names.exitBackground;
    for (int i = 0; i < MOST_ENTRY_TEXTS; ++i)
        m_entryTextNames[i] = names.entryTexts[i];
    for (int i = 0; i < MOST_EXIT_TEXTS; ++i)
        m_exitTextNames[i] = names.exitTexts[i];
}

bool CMiniGamePanel::Init(CInterval* owner, std::function<void()> start)
{
    m_owner = owner;
    m_start = std::move(start);
    if (!BindWidget(m_entryBackgroundName, m_entryBackground) || !BindWidget(m_exitBackgroundName, m_exitBackground) ||
        (m_itemIcon && !BindWidget(m_itemIconName, *m_itemIcon)) ||
        !ScreenParts::BindButton(m_buttons.start, m_startButton, this) ||
        !ScreenParts::BindButton(m_buttons.mainMenu, m_mainMenuButton, this) ||
        !ScreenParts::BindButton(m_buttons.nextLevel, m_nextLevelButton, this) ||
        (m_itemCounter && !BindWidget(m_itemCounterName, *m_itemCounter)))
        return false;
    for (size_t i = 0; i < m_entryTexts.size(); ++i)
        if (!BindWidget(m_entryTextNames[i], m_entryTexts[i]))
            return false;
    for (size_t i = 0; i < m_exitTexts.size(); ++i)
        if (!BindWidget(m_exitTextNames[i], m_exitTexts[i]))
            return false;
    return true;
}

void CMiniGamePanel::ShowPanel(bool show, bool entry)
{
    const bool showEntry = show && entry;
    const bool showExit = show && !entry;
    m_entryBackground.SetVisible(showEntry);
    for (CTextWidget& text : m_entryTexts)
        text.SetVisible(showEntry);
    m_exitBackground.SetVisible(showExit);
    for (CTextWidget& text : m_exitTexts)
        text.SetVisible(showExit);
    m_mainMenuButton.SetVisible(showEntry);
    m_startButton.SetVisible(showEntry);
    m_startButton.SetEnabled(showEntry);
    // Offered only when the exit panel's wait is over.
    m_nextLevelButton.SetVisible(false);
    m_nextLevelButton.SetEnabled(false);
    if (showExit)
        GameServices::StartTimer(m_nextLevelTimer, this, NEXT_LEVEL_DELAY_MS);
    if (show)
        ScreenParts::PlaySound(entry ? L"General_PreInterval" : L"General_PostInterval");
    else
        ShowCounter(false, 0, 0);
    m_shown = show;
}

void CMiniGamePanel::ShowCounter(bool show, int count, int goal)
{
    if (!m_itemIcon || !m_itemCounter)
        return;
    m_itemIcon->SetVisible(show);
    m_itemCounter->SetVisible(show);
    if (!show)
        return;
    qeString text;
    text.Format(L"%d/%d", count, goal);
    m_itemCounter->SetText(text);
}

void CMiniGamePanel::Release() { GameServices::StopTimer(m_nextLevelTimer); }

void CMiniGamePanel::OnClick(const wchar_t* name)
{
    if (!name)
        return;
    const qeString clicked(name);
    if (clicked.Compare(m_buttons.start) == 0)
    {
        if (!m_owner)
            return;
        m_startButton.SetEnabled(false);
        m_start();
    }
    else if (clicked.Compare(m_buttons.mainMenu) == 0)
    {
        if (m_owner)
            m_owner->RecordCompletion();
        ScreenParts::SwitchTo(GAME_STATE_MAIN_MENU);
    }
    else if (clicked.Compare(m_buttons.nextLevel) == 0)
    {
        if (m_owner)
            m_owner->RecordCompletion();
        m_nextLevelButton.SetEnabled(false);
        ScreenParts::Advance();
    }
}

void CMiniGamePanel::OnTimerComplete(int timerId)
{
    if (timerId != m_nextLevelTimer)
        return;
    m_nextLevelTimer = -1;
    m_nextLevelButton.SetVisible(true);
    m_nextLevelButton.SetEnabled(true);
}
