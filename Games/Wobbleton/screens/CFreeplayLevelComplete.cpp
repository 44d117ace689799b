/*
 * Shows the result of a solved free-play level in stages. Enter shows the moves and the level's
 * record, then starts a reveal timer. When it completes, OnTimerComplete opens either the record
 * panel, if the moves beat the record, or the buttons for the level list, main menu and replay.
 * While the record panel is up, a repeating focus timer keeps the name box active until the record
 * button stores the typed name and redraws the results. Both timers are stopped on Enter, Exit and
 * destruction.
 */
#include "Games/Wobbleton/screens/CFreeplayLevelComplete.h"

#include "Games/Wobbleton/core/CGameStore.h"
#include "Games/Wobbleton/core/CGameTimerManager.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/screens/CHUD.h"
#include "Games/Wobbleton/screens/ScreenParts.h"

using QuorrelGames::qeString;
using ScreenParts::BindWidget;

namespace
{
const wchar_t* const SOUND = L"General_FreeplayLevelSolved";
const int REVEAL_MS = 2000;
const int FOCUS_INTERVAL_MS = 500;

// The moves of the level just played, as the HUD counted them.
int LevelMoves()
{
    // With no HUD the moves read as 0.
    CHUD* hud = GameServices::GetGameHUD();
    return hud ? hud->GetMovesCounter()->GetCount() : 0;
}
}

CFreeplayLevelComplete::CFreeplayLevelComplete(const wchar_t* stateName)
    : CGameStateImpl(stateName), m_revealTimer(-1), m_focusTimer(-1), m_bestMoves(1)
{
}

CFreeplayLevelComplete::~CFreeplayLevelComplete() { StopTimers(); }

bool CFreeplayLevelComplete::Load()
{
    using ScreenParts::BindButton;
    if (!BindWidget(L"fplc_background", m_background) || !BindWidget(L"fplc_solved_heading_text", m_solvedHeading) ||
        !BindWidget(L"fplc_moves_description_text", m_movesDescription) ||
        !BindWidget(L"fplc_beatitbackground", m_beatItBackground) ||
        !BindWidget(L"fplc_beat_heading_text", m_beatHeading) ||
        !BindWidget(L"fplc_beat_entername_text", m_enterName) ||
        !BindButton(L"fplc_choose_level_button", m_chooseLevelButton, this) ||
        !BindButton(L"fplc_main_menu_button", m_mainMenuButton, this) ||
        !BindButton(L"fplc_play_again_button", m_playAgainButton, this) ||
        !BindButton(L"fplc_the_best_button", m_theBestButton, this) ||
        !BindWidget(L"fplc_moves_text_cnt", m_movesCount) || !BindWidget(L"fplc_oldbest_text_cnt", m_oldBest) ||
        !BindWidget(L"fplc_the_best_editbox", m_nameBox))
        return false;
    return CGameStateImpl::Load();
}

void CFreeplayLevelComplete::Enter()
{
    ScreenParts::PlaySound(SOUND);
    // Timers left over from an earlier showing are stopped before the reveal timer starts again.
    StopTimers();
    GameServices::StartTimer(m_revealTimer, this, REVEAL_MS);
    ShowResultGroup(true);
    // The record panel's texts start hidden; only the reveal decides whether they appear.
    m_beatHeading.SetVisible(false);
    m_enterName.SetVisible(false);
    m_nameBox.SetActive(false);
    // The box is cleared so that a name typed for an earlier record is not offered again.
    m_nameBox.SetText(L"");
    ShowResults();
    CGameStateImpl::Enter();
}

void CFreeplayLevelComplete::Exit()
{
    ScreenParts::StopSound(SOUND);
    ShowResultGroup(false);
    ShowChoiceGroup(false);
    ShowBeatItPanel(false);
    StopTimers();
    CGameStateImpl::Exit();
}

void CFreeplayLevelComplete::ShowResults()
{
    CGameStore* store = GameServices::GetStore();
    CLevelManager* levels = GameServices::GetLevelManager();
    if (store && levels)
    {
        // A level without a record keeps the record shown last.
        qeString name;
        int moves = 0;
        if (store->GetFreeplayRecord(levels->GetFreeplayLevel(), name, moves))
        {
            m_bestName = name;
            m_bestMoves = moves;
        }
    }
    m_movesCount.SetTextInt(LevelMoves());
    qeString best;
    // The record reads as its holder's name followed by the moves in brackets, e.g. "(14)" for a
    // record of 14 moves.
    best.Format(L"%s (%d)", static_cast<const wchar_t*>(m_bestName), m_bestMoves);
    m_oldBest.SetText(best);
}

void CFreeplayLevelComplete::OnTimerProgress(int timerId, int, int)
{
    // The edit box keeps the keyboard while the record panel is up.
    if (timerId != -1 && timerId == m_focusTimer)
        m_nameBox.SetActive(true);
}

void CFreeplayLevelComplete::OnTimerComplete(int timerId)
{
    if (timerId == -1 || timerId != m_revealTimer)
        return;
    // Cleared because the reveal runs only once per showing.
    m_revealTimer = -1;
    // Only fewer moves than the record beat it.
    if (LevelMoves() < m_bestMoves)
    {
        // Example: 9 moves against a record of 12 opens the panel, while 12 against 12 shows the
        // choice buttons instead.
        ShowBeatItPanel(true);
        // The result texts are hidden while the panel is up; the record button shows them again.
        m_solvedHeading.SetVisible(false);
        m_movesDescription.SetVisible(false);
        m_movesCount.SetVisible(false);
        m_oldBest.SetVisible(false);
        // The name is typed as soon as the box shows; the timer keeps the
        // keyboard there afterwards.
        m_nameBox.SetActive(true);
        // The timer repeats every 500 ms, and each tick reaches OnTimerProgress, which makes the
        // box active again.
        CGameTimerManager::GetInstance()->StartTimer(&m_focusTimer, this, 0, FOCUS_INTERVAL_MS, true);
    }
    else
    {
        ShowChoiceGroup(true);
        m_nameBox.SetActive(false);
    }
}

void CFreeplayLevelComplete::OnClick(const wchar_t* name)
{
    if (!name)
        return;
    const qeString clicked(name);
    if (clicked.Compare(L"fplc_choose_level_button") == 0)
        ScreenParts::SwitchTo(GAME_STATE_FREE_PLAY);
    else if (clicked.Compare(L"fplc_main_menu_button") == 0)
        ScreenParts::SwitchTo(GAME_STATE_MAIN_MENU);
    else if (clicked.Compare(L"fplc_play_again_button") == 0)
    {
        // Restarting is left to the level manager; this state does not switch away by itself here.
        if (CLevelManager* levels = GameServices::GetLevelManager())
            levels->Restart();
    }
    else if (clicked.Compare(L"fplc_the_best_button") == 0)
    {
        qeString typed;
        m_nameBox.GetText(typed);
        // An empty name leaves the panel up, so a record is never stored without a holder.
        if (typed.IsEmpty())
            return;
        ShowBeatItPanel(false);
        m_solvedHeading.SetVisible(true);
        m_movesDescription.SetVisible(true);
        m_movesCount.SetVisible(true);
        m_oldBest.SetVisible(true);
        ShowChoiceGroup(true);
        m_nameBox.SetActive(false);
        CGameStore* store = GameServices::GetStore();
        CLevelManager* levels = GameServices::GetLevelManager();
        // The name is kept as typed: the store writes it safely.
        if (store && levels)
            store->SetFreeplayRecord(levels->GetFreeplayLevel(), typed, LevelMoves(), true);
        // The focus timer stops here because the name box is inactive from now on.
        GameServices::StopTimer(m_focusTimer);
        // Reading the record again makes the old-best line show the name and moves just written.
        ShowResults();
    }
}

void CFreeplayLevelComplete::ShowResultGroup(bool show)
{
    m_background.SetVisible(show);
    m_solvedHeading.SetVisible(show);
    m_movesDescription.SetVisible(show);
    m_movesCount.SetVisible(show);
    m_oldBest.SetVisible(show);
}

void CFreeplayLevelComplete::ShowChoiceGroup(bool show)
{
    m_chooseLevelButton.SetVisible(show);
    m_mainMenuButton.SetVisible(show);
    m_playAgainButton.SetVisible(show);
}

void CFreeplayLevelComplete::ShowBeatItPanel(bool show)
{
    m_beatItBackground.SetVisible(show);
    m_theBestButton.SetVisible(show);
    m_nameBox.SetVisible(show);
    m_beatHeading.SetVisible(show);
    m_enterName.SetVisible(show);
}

void CFreeplayLevelComplete::StopTimers()
{
    // Used by Enter, Exit and the destructor so that neither timer runs past one showing of this
    // screen.
    for (int* id : {&m_revealTimer, &m_focusTimer})
        GameServices::StopTimer(*id);
}
