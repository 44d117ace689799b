/*
 * Runs the free-play level picker. Load binds one CFreeplayPage for each sector the level manager
 * reports, plus the paging, menu and loading widgets, and fails if any of them is missing. Show
 * and ChangePage keep at most one page visible, clamped to the parts the store has unlocked. A
 * slot click on a page calls StartLevel, which hides the picker, shows the loading screen and
 * starts a timer. OnTimerComplete then asks the level manager to start the chosen level.
 */
#include "Games/Wobbleton/screens/CFreeplay.h"

#include "Games/Wobbleton/core/CGameStore.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/screens/ScreenParts.h"

using QuorrelGames::qeString;
using ScreenParts::BindWidget;

namespace
{
const wchar_t* const MUSIC = L"Freeplay_Music";
const int START_DELAY_MS = 1000;
}

CFreeplay::CFreeplay(const wchar_t* stateName)
    : CGameStateImpl(stateName), m_currentPage(0), m_startTimer(-1), m_chosenLevel(0)
{
}

// A level start that is still pending is stopped along with the state.
CFreeplay::~CFreeplay() { GameServices::StopTimer(m_startTimer); }

bool CFreeplay::Load()
{
    if (!LoadPages() || !ScreenParts::BindButton(L"freeplay_mainmenu_button", m_menuButton, this) ||
        !ScreenParts::BindButton(L"freeplay_previous_page_button", m_previousButton, this) ||
        !ScreenParts::BindButton(L"freeplay_next_page_button", m_nextButton, this) ||
        !BindWidget(L"freeplayloadingscreen", m_loadingScreen))
        return false;
    return CGameStateImpl::Load();
}

bool CFreeplay::LoadPages()
{
    CLevelManager* levels = GameServices::GetLevelManager();
    // A missing level manager counts as zero sectors, so Load fails instead of showing an empty
    // picker.
    const int sectors = levels ? levels->GetSectorCount() : 0;
    if (sectors <= 0)
        return false;
    // The array is sized before any page loads, because each page binds its widgets in place.
    m_pages.SetSize(sectors);
    for (int i = 0; i < sectors; ++i)
        if (!m_pages[i].Load(this, i, LEVELS_PER_PAGE))
            return false;
    return true;
}

void CFreeplay::Enter()
{
    ScreenParts::PlaySound(MUSIC);
    Show(true);
    CGameStateImpl::Enter();
}

void CFreeplay::Exit()
{
    ScreenParts::StopSound(MUSIC);
    Show(false);
    // A level chosen here hid the cursor; whatever comes next shows its own.
    ScreenParts::ShowMouseCursor(true);
    CGameStateImpl::Exit();
}

void CFreeplay::Release()
{
    for (int i = 0; i < m_pages.GetSize(); ++i)
        m_pages[i].Release();
    m_pages.RemoveAll();
    GameServices::StopTimer(m_startTimer);
    CGameStateImpl::Release();
}

void CFreeplay::OnClick(const wchar_t* name)
{
    if (!name)
        return;
    const qeString clicked(name);
    if (clicked.Compare(L"freeplay_mainmenu_button") == 0)
        ScreenParts::SwitchTo(GAME_STATE_MAIN_MENU);
    else if (clicked.Compare(L"freeplay_previous_page_button") == 0)
        ChangePage(-1);
    else if (clicked.Compare(L"freeplay_next_page_button") == 0)
        ChangePage(1);
}

void CFreeplay::Show(bool show)
{
    m_menuButton.SetVisible(show);
    // ChangePage(0) clamps the current page to the unlocked range again and shows it, so the
    // picker reopens on the page last viewed.
    if (show)
        ChangePage(0);
    else
    {
        for (int i = 0; i < m_pages.GetSize(); ++i)
            m_pages[i].Show(false);
        m_previousButton.SetVisible(false);
        m_nextButton.SetVisible(false);
        m_loadingScreen.SetVisible(false);
    }
    ScreenParts::ShowMuteControl(show);
}

void CFreeplay::ChangePage(int delta)
{
    CGameStore* store = GameServices::GetStore();
    int unlocked = store ? store->GetNumFreeplayUnlockedParts() : 0;
    // A store may count more parts than there are pages.
    if (unlocked > m_pages.GetSize())
        unlocked = m_pages.GetSize();
    // Example: with 3 parts unlocked and page 2 shown, a delta of +1 gives 3, which is clamped
    // back to 2. Next is hidden because 3 < 3 fails, and previous stays visible. With nothing
    // unlocked the page becomes -1 and no page is shown.
    m_currentPage += delta;
    if (m_currentPage < 0)
        m_currentPage = 0;
    else if (m_currentPage > unlocked - 1)
        m_currentPage = unlocked - 1;
    for (int i = 0; i < m_pages.GetSize(); ++i)
        m_pages[i].Show(false);
    if (m_currentPage >= 0 && m_currentPage < m_pages.GetSize())
        m_pages[m_currentPage].Show(true);
    m_previousButton.SetVisible(m_currentPage >= 1);
    m_nextButton.SetVisible(m_currentPage + 1 < unlocked);
}

void CFreeplay::StartLevel(int slotNumber)
{
    // Slots and store levels both count from 1. Page index 1, slot 3 gives 1 * 8 + 3 = 11, the
    // same level whose record that page's third slot shows.
    m_chosenLevel = m_currentPage * LEVELS_PER_PAGE + slotNumber;
    Show(false);
    m_loadingScreen.SetVisible(true);
    ScreenParts::ShowMouseCursor(false);
    // The level starts only when this timer completes; until then the loading screen stays up.
    GameServices::StartTimer(m_startTimer, this, START_DELAY_MS);
}

void CFreeplay::OnTimerComplete(int timerId)
{
    // Timers other than the pending start are ignored, and so is a start that was already cleared.
    if (timerId == -1 || timerId != m_startTimer)
        return;
    // Cleared so that Release and the destructor see no pending start.
    m_startTimer = -1;
    if (CLevelManager* levels = GameServices::GetLevelManager())
        levels->StartFreeplayLevel(m_chosenLevel);
}
