#include "Games/Wobbleton/screens/CAirBalloonPiecesUI.h"
#include "Games/Wobbleton/core/GameServices.h"

#include "Games/Wobbleton/screens/CAirBalloonPieces.h"
#include "Games/Wobbleton/screens/IntervalParts.h"
#include "Games/Wobbleton/screens/ScreenParts.h"
#include "Games/Wobbleton/screens/UIHelpers.h"

using QuorrelGames::qeString;

namespace
{
const wchar_t* const START_BUTTON = L"airballoonpieces_start_button";
const wchar_t* const MAIN_MENU_BUTTON = L"airballoonpieces_mainmenu_button";
const wchar_t* const NEXT_LEVEL_BUTTON = L"airballoonpieces_nextlevel_button";
const IntervalParts::stPanelButtons BUTTONS = {START_BUTTON, MAIN_MENU_BUTTON, NEXT_LEVEL_BUTTON};
}

CAirBalloonPiecesUI::CAirBalloonPiecesUI() : m_owner(nullptr), m_shown(false), m_nextLevelTimer(-1) {}

CAirBalloonPiecesUI::~CAirBalloonPiecesUI() { Release(); }

void CAirBalloonPiecesUI::SetNames(const stNames& names)
{
    m_entryBackgroundName = names.entryBackground;
    m_exitBackgroundName = names.exitBackground;
    m_entryHeadingName = names.entryHeading;
    m_entryDescription1Name = names.entryDescription1;
    m_entryDescription2Name = names.entryDescription2;
    m_entryDescription3Name = names.entryDescription3;
    m_exitHeadingName = names.exitHeading;
    m_exitDescription1Name = names.exitDescription1;
}

bool CAirBalloonPiecesUI::Init(CAirBalloonPieces* owner)
{
    m_owner = owner;
    return BindWidget(m_entryBackgroundName, m_entryBackground) && BindWidget(m_exitBackgroundName, m_exitBackground) &&
           BindWidget(L"airballoonpieces_itemicon", m_itemIcon) &&
           ScreenParts::BindButton(START_BUTTON, m_startButton, this) &&
           ScreenParts::BindButton(MAIN_MENU_BUTTON, m_mainMenuButton, this) &&
           ScreenParts::BindButton(NEXT_LEVEL_BUTTON, m_nextLevelButton, this) &&
           BindWidget(L"airballoonpieces_itemcounter", m_itemCounter) &&
           BindWidget(m_entryHeadingName, m_entryHeading) && BindWidget(m_entryDescription1Name, m_entryDescription1) &&
           BindWidget(m_entryDescription2Name, m_entryDescription2) &&
           BindWidget(m_entryDescription3Name, m_entryDescription3) && BindWidget(m_exitHeadingName, m_exitHeading) &&
           BindWidget(m_exitDescription1Name, m_exitDescription1);
}

void CAirBalloonPiecesUI::ShowPanel(bool show, bool entry)
{
    const bool showEntry = show && entry;
    const bool showExit = show && !entry;
    m_entryBackground.SetVisible(showEntry);
    m_entryHeading.SetVisible(showEntry);
    m_entryDescription1.SetVisible(showEntry);
    m_entryDescription2.SetVisible(showEntry);
    m_entryDescription3.SetVisible(showEntry);
    m_exitBackground.SetVisible(showExit);
    m_exitHeading.SetVisible(showExit);
    m_exitDescription1.SetVisible(showExit);
    IntervalParts::ShowPanelButtons(show, entry, m_startButton, m_mainMenuButton, m_nextLevelButton, m_nextLevelTimer,
                                    this);
    if (!show)
        ShowCounter(false, 0, 0);
    m_shown = show;
}

void CAirBalloonPiecesUI::ShowCounter(bool show, int count, int goal)
{
    m_itemIcon.SetVisible(show);
    m_itemCounter.SetVisible(show);
    if (!show)
        return;
    qeString text;
    text.Format(L"%d/%d", count, goal);
    m_itemCounter.SetText(text);
}

void CAirBalloonPiecesUI::Release() { GameServices::StopTimer(m_nextLevelTimer); }

void CAirBalloonPiecesUI::OnClick(const wchar_t* name)
{
    IntervalParts::OnPanelClick(
        name, BUTTONS, m_owner, [this] { m_owner->Start(); }, m_startButton, m_nextLevelButton);
}

void CAirBalloonPiecesUI::OnTimerComplete(int timerId)
{
    IntervalParts::OnPanelWaitOver(timerId, m_nextLevelTimer, m_nextLevelButton);
}
