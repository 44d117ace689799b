/*
 * The panel over a solved story level that leads into a collect rain. Load binds the panel and
 * countdown widgets and reads the countdown's duration and number of images, and the rain's
 * duration, from the state's own section. "Go" hides the panel, starts the countdown timer, shows
 * the first image, sets the level's time limit to the rain's duration and shows that time on the
 * HUD. Each timer progress shows the next image and starts the rain just before the last;
 * completion hides the countdown, unblocks the stage's input, pops this state and starts the
 * level.
 */
#include "Games/Wobbleton/screens/CLevelSolved.h"

#include "foundation/CPackages.h"
#include "Games/Wobbleton/core/CGameLevel.h"
#include "Games/Wobbleton/core/CGameStateManager.h"
#include "Games/Wobbleton/core/CGameStore.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/core/IStageControls.h"
#include "Games/Wobbleton/gameplay/CCollectSpawner.h"
#include "Games/Wobbleton/gameplay/CMediaBounds.h"
#include "Games/Wobbleton/screens/CHUD.h"
#include "Games/Wobbleton/screens/ScreenParts.h"

using QuorrelGames::qeString;
using ScreenParts::BindWidget;

namespace
{
const wchar_t* const COUNTDOWN_KEY = L"countdownduration";
const wchar_t* const RAIN_KEY = L"rainduration";
}

CLevelSolved::CLevelSolved(const wchar_t* stateName)
    : CGameStateImpl(stateName), m_countdownTimer(-1), m_imageCount(0), m_nextImage(0), m_countdownDuration(0),
      m_rainDuration(0), m_rainStarted(false)
{
}

// The countdown timer is stopped here as well as in Exit.
CLevelSolved::~CLevelSolved() { GameServices::StopTimer(m_countdownTimer); }

bool CLevelSolved::Load()
{
    using ScreenParts::BindButton;
    if (!BindWidget(L"levelsolved_fadebackground", m_fadeBackground) ||
        !BindWidget(L"levelsolved_background", m_background) ||
        !BindButton(L"levelsolved_go_button", m_goButton, this) ||
        !BindButton(L"levelsolved_main_menu_button", m_menuButton, this) ||
        !BindWidget(L"levelsolved_countdown", m_countdown) || !BindWidget(L"levelsolved_heading_text", m_heading))
        return false;
    // Both durations must pass the bounds check, or Load fails; the image count is not checked.
    if (!CMediaBounds::CheckDuration(GetStateName(), COUNTDOWN_KEY) ||
        !CMediaBounds::CheckDuration(GetStateName(), RAIN_KEY))
        return false;
    CPackages packages;
    if (IPackages* settings = packages.GetInterface())
    {
        // A missing settings interface leaves all three at 0, and an image count of 0 means the
        // countdown never rains.
        m_countdownDuration = settings->GetInt(GetStateName(), COUNTDOWN_KEY, 0);
        m_imageCount = settings->GetInt(GetStateName(), L"countdownnumimages", 0);
        m_rainDuration = settings->GetInt(GetStateName(), RAIN_KEY, 0);
    }
    return CGameStateImpl::Load();
}

void CLevelSolved::Enter()
{
    ShowPanel(true);
    // The level is over: its menu button would pause this screen instead.
    if (CHUD* hud = GameServices::GetGameHUD())
        hud->GetMenuButton()->Show(false);
    CGameStateImpl::Enter();
}

void CLevelSolved::Exit()
{
    ShowPanel(false);
    GameServices::StopTimer(m_countdownTimer);
    CGameStateImpl::Exit();
}

void CLevelSolved::OnClick(const wchar_t* name)
{
    if (!name)
        return;
    const qeString clicked(name);
    if (clicked.Compare(L"levelsolved_go_button") == 0)
    {
        // The flag is reset before the timer starts, so each countdown may start its rain once.
        m_rainStarted = false;
        GameServices::StartTimer(m_countdownTimer, this, m_countdownDuration);
        // The image index restarts at 0: the call below shows frame 0 and moves on to 1.
        m_nextImage = 0;
        NextCountdownImage();
        m_countdown.SetVisible(true);
        ShowPanel(false);
        // The time limit is set before the HUD reads the remaining time below, so the HUD shows
        // the rain's time.
        if (CGameLevel* level = GameServices::GetCurrentLevel())
            level->SetTimeLimit(m_rainDuration);
        // The rain's time shows, and none of it is for sale.
        if (CHUD* hud = GameServices::GetGameHUD())
        {
            CTimeCounter* time = hud->GetTimeCounter();
            CGameLevel* level = GameServices::GetCurrentLevel();
            time->UpdateTimeText(level ? level->GetRemainingTime() : 0);
            time->Show(true);
            time->SetTimePurchaseAllowed(false);
        }
    }
    else if (clicked.Compare(L"levelsolved_main_menu_button") == 0)
    {
        // The level is won: leaving now keeps it, as the level-complete
        // screen that the rain leads to does. A failed write has told the
        // player.
        if (CGameStore* store = GameServices::GetStore())
            store->Save(true);
        ScreenParts::SwitchTo(GAME_STATE_MAIN_MENU);
    }
}

void CLevelSolved::NextCountdownImage()
{
    // With 3 images, frames 0, 1 and 2 show; any further call does nothing.
    if (m_nextImage >= m_imageCount)
        return;
    m_countdown.SetFrame(m_nextImage);
    ++m_nextImage;
}

void CLevelSolved::OnTimerProgress(int timerId, int, int)
{
    // Progress from any other timer, or with an id of -1, is ignored.
    if (timerId == -1 || timerId != m_countdownTimer)
        return;
    // The last image is about to show: the rain begins with it.
    if (m_nextImage + 1 == m_imageCount)
        StartRain();
    NextCountdownImage();
}

void CLevelSolved::OnTimerComplete(int timerId)
{
    if (timerId == -1 || timerId != m_countdownTimer)
        return;
    m_countdown.SetVisible(false);
    // A countdown too short for its images, or of one image, still rains; one
    // without images never does.
    if (m_imageCount > 0)
        StartRain();
    IStageControls* stage = GameServices::GetLiveStage();
    // The stage's input is unblocked before this state is popped and the level starts.
    if (stage)
        stage->SetBlockInputEnabled(false);
    if (CGameStateManager* states = GameServices::GetStateManager())
        states->PopState(-1);
    if (CGameLevel* level = GameServices::GetCurrentLevel())
        level->Start();
    GameServices::StopTimer(m_countdownTimer);
}

void CLevelSolved::ShowPanel(bool show)
{
    m_fadeBackground.SetVisible(show);
    m_background.SetVisible(show);
    m_heading.SetVisible(show);
    m_goButton.SetVisible(show);
    m_menuButton.SetVisible(show);
}

void CLevelSolved::StartRain()
{
    // The rain starts once, whether progress or completion reaches this first.
    if (m_rainStarted)
        return;
    m_rainStarted = true;
    // The level offers no second rain.
    if (CGameLevel* level = GameServices::GetCurrentLevel())
    {
        CCollectSpawner* spawner = level->GetCollectSystem()->GetSpawner();
        spawner->StartRain();
        spawner->SetRainEnabled(false);
    }
}
