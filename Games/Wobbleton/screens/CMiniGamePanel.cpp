#include "Games/Wobbleton/screens/CMiniGamePanel.h"

#include <algorithm>
#include <utility>

#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/screens/ScreenParts.h"
#include "Games/Wobbleton/screens/UIHelpers.h"

using QuorrelGames::qeString;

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
    IntervalParts::ShowPanelButtons(show, entry, m_startButton, m_mainMenuButton, m_nextLevelButton, m_nextLevelTimer,
                                    this);
    if (!show)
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
    IntervalParts::OnPanelClick(name, m_buttons, m_owner, m_start, m_startButton, m_nextLevelButton);
}

void CMiniGamePanel::OnTimerComplete(int timerId)
{
    IntervalParts::OnPanelWaitOver(timerId, m_nextLevelTimer, m_nextLevelButton);
}
