/*
 * Builds and drives the two panels around a mini-game. The constructor creates the optional
 * widgets and the text lists from the kind, SetNames stores a game's names, and Init binds every
 * widget by those names, so SetNames has to run before Init. ShowPanel and StepAside decide which
 * widgets are visible. The next-level button appears either at once or when a timer finishes,
 * which arrives in OnTimerComplete. Clicks are routed by matching the clicked name against the
 * kind's button names, and Release stops any pending wait.
 */
#include "Games/Wobbleton/screens/CMiniGamePanel.h"

#include <algorithm>
#include <utility>

#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/screens/ScreenParts.h"

using QuorrelGames::qeString;
using ScreenParts::BindWidget;

namespace
{
// A widget for a name, none for none.
template <typename Widget>
std::optional<Widget> Named(const wchar_t* name)
{
    // std::in_place default-constructs a widget inside the optional; a null name leaves the
    // optional empty, and the helpers below then skip it.
    return name ? std::optional<Widget>(std::in_place) : std::nullopt;
}

// Binds the widget, when there is one.
template <typename Widget>
bool BindIfAny(const qeString& name, std::optional<Widget>& widget)
{
    // An absent widget counts as bound, so a kind that lacks it does not make Init fail.
    return !widget || BindWidget(name, *widget);
}

template <typename Widget>
void SetVisibleIfAny(std::optional<Widget>& widget, bool visible)
{
    if (widget)
        widget->SetVisible(visible);
}

// A null button name never matches, so an exit main-menu button the kind did not name can never
// take a click.
bool IsButton(const qeString& clicked, const wchar_t* button) { return button && clicked.Compare(button) == 0; }
}

// m_nextLevelTimer starts at -1, meaning no wait is pending; m_entry starts true.
CMiniGamePanel::CMiniGamePanel(const stKind& kind)
    : m_buttons(kind.buttons), m_cues(kind.cues), m_nextLevelWaits(kind.nextLevelWaits), m_owner(nullptr),
      m_background(Named<CImageWidget>(kind.background)), m_itemIcon(Named<CImageWidget>(kind.itemIcon)),
      m_exitMainMenuButton(Named<CButtonWidget>(kind.buttons.exitMainMenu)),
      m_itemCounter(Named<CTextWidget>(kind.itemCounter)), m_backgroundName(kind.background),
      m_itemIconName(kind.itemIcon), m_itemCounterName(kind.itemCounter), m_shown(false), m_entry(true),
      m_nextLevelTimer(-1)
{
    // The counts are clamped to the sizes of the name arrays. A kind asking for 6 entry texts gets
    // 4 and a negative count gets none, so Init never reads beyond m_entryTextNames.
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
    // Every slot is copied, including those beyond the kind's count; Init reads only as many names
    // as the deques hold.
    for (int i = 0; i < MOST_ENTRY_TEXTS; ++i)
        m_entryTextNames[i] = names.entryTexts[i];
    for (int i = 0; i < MOST_EXIT_TEXTS; ++i)
        m_exitTextNames[i] = names.exitTexts[i];
}

bool CMiniGamePanel::Init(CInterval* owner, std::function<void()> start)
{
    m_owner = owner;
    m_start = std::move(start);
    // Short-circuiting stops binding at the first failure; the exit main-menu button is bound only
    // when the kind named it.
    if (!BindIfAny(m_backgroundName, m_background) || !BindWidget(m_entryBackgroundName, m_entryBackground) ||
        !BindWidget(m_exitBackgroundName, m_exitBackground) || !BindIfAny(m_itemIconName, m_itemIcon) ||
        !ScreenParts::BindButton(m_buttons.start, m_startButton, this) ||
        !ScreenParts::BindButton(m_buttons.mainMenu, m_mainMenuButton, this) ||
        (m_exitMainMenuButton && !ScreenParts::BindButton(m_buttons.exitMainMenu, *m_exitMainMenuButton, this)) ||
        !ScreenParts::BindButton(m_buttons.nextLevel, m_nextLevelButton, this) ||
        !BindIfAny(m_itemCounterName, m_itemCounter))
        return false;
    // Text i binds to name i, so the heading, which is listed first, goes to the first text
    // widget.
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
    // With show false both flags are false and both panels hide.
    const bool showExit = show && !entry;
    ShowWidgets(show && entry, showExit);
    // This runs on hide as well, where it hides and disables the button without starting a wait.
    OfferNextLevel(showExit);
    if (show && m_cues)
        ScreenParts::PlaySound(entry ? L"General_PreInterval" : L"General_PostInterval");
    // Leaving either panel hides the item counter; ShowCounter returns early for a kind without
    // one.
    if (!show)
        ShowCounter(false, 0, 0);
    // StepAside later restores visibility from these two flags.
    m_shown = show;
    m_entry = entry;
}

void CMiniGamePanel::StepAside(bool aside)
{
    const bool show = m_shown && !aside;
    ShowWidgets(show && m_entry, show && !m_entry);
    // The next-level button comes back only when it was offered.
    const bool offered = show && !m_entry && m_nextLevelTimer == -1;
    // While the wait still runs the button stays hidden; OnTimerComplete shows it.
    m_nextLevelButton.SetVisible(offered);
    m_nextLevelButton.SetEnabled(offered);
}

void CMiniGamePanel::ShowWidgets(bool showEntry, bool showExit)
{
    // The shared background stays up under whichever panel is shown.
    SetVisibleIfAny(m_background, showEntry || showExit);
    m_entryBackground.SetVisible(showEntry);
    for (CTextWidget& text : m_entryTexts)
        text.SetVisible(showEntry);
    m_exitBackground.SetVisible(showExit);
    for (CTextWidget& text : m_exitTexts)
        text.SetVisible(showExit);
    m_mainMenuButton.SetVisible(showEntry);
    SetVisibleIfAny(m_exitMainMenuButton, showExit);
    m_startButton.SetVisible(showEntry);
    m_startButton.SetEnabled(showEntry);
}

void CMiniGamePanel::OfferNextLevel(bool exitShown)
{
    // For a kind that waits, the button stays hidden here and appears NEXT_LEVEL_DELAY_MS (2000
    // ms) later.
    const bool now = exitShown && !m_nextLevelWaits;
    m_nextLevelButton.SetVisible(now);
    m_nextLevelButton.SetEnabled(now);
    // Otherwise offered only when the exit panel's wait is over.
    if (exitShown && m_nextLevelWaits)
        GameServices::StartTimer(m_nextLevelTimer, this, NEXT_LEVEL_DELAY_MS);
}

void CMiniGamePanel::ShowCounter(bool show, int count, int goal)
{
    if (!m_itemIcon || !m_itemCounter)
        return;
    m_itemIcon->SetVisible(show);
    m_itemCounter->SetVisible(show);
    if (!show)
        return;
    // Example: a count of 3 and a goal of 10 show "3/10".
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
        // Without an owner the click is ignored, which also keeps an unset m_start from being
        // called.
        if (!m_owner)
            return;
        m_startButton.SetEnabled(false);
        m_start();
    }
    else if (IsButton(clicked, m_buttons.mainMenu) || IsButton(clicked, m_buttons.exitMainMenu))
        ScreenParts::SwitchTo(GAME_STATE_MAIN_MENU);
    else if (clicked.Compare(m_buttons.nextLevel) == 0)
    {
        m_nextLevelButton.SetEnabled(false);
        ScreenParts::Advance();
    }
}

void CMiniGamePanel::OnTimerComplete(int timerId)
{
    // Completions from other timers are ignored.
    if (timerId != m_nextLevelTimer)
        return;
    // Resetting to -1 marks the button as offered, so a later StepAside(false) shows it again.
    m_nextLevelTimer = -1;
    m_nextLevelButton.SetVisible(true);
    m_nextLevelButton.SetEnabled(true);
}
