/*
 * Runs an air-balloon gathering game. Loading reads the settings and sets up the panel and play;
 * the panel's start button calls Start, and each collected item moves a counter toward the goal.
 * Reaching the goal wins at once and starts the success timer, whose end shows the exit panel. The
 * clock running out starts the fail timer, whose end pushes the game-over state. A timer id of -1
 * means the timer is idle, and Exit, Release and the destructor all stop whatever is pending.
 */
#include "Games/Wobbleton/screens/CAirBalloonPieces.h"

#include "foundation/CPackages.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/gameplay/CMediaBounds.h"
#include "Games/Wobbleton/screens/CHUD.h"
#include "Games/Wobbleton/screens/ScreenParts.h"

namespace
{
const wchar_t* const SETTINGS = L"AirBalloonPieces";
const wchar_t* const MUSIC = L"Slapdash_Music";
const wchar_t* const SUCCESS_KEY = L"successDuration";
const wchar_t* const FAIL_KEY = L"failDuration";
}

CAirBalloonPieces::CAirBalloonPieces(const wchar_t* stateName, const wchar_t* intervalName)
    : CInterval(stateName, intervalName), m_exitShown(false), m_failTimer(-1), m_successTimer(-1), m_count(0),
      m_itemGoal(0), m_collectType(0), m_failDuration(0), m_successDuration(0)
{
}

CAirBalloonPieces::~CAirBalloonPieces()
{
    // The factory releases a state before it deletes it; this is for one
    // that never got that far.
    StopTimers();
}

bool CAirBalloonPieces::LoadSettings()
{
    CPackages packages;
    IPackages* settings = packages.GetInterface();
    if (!settings)
        return false;
    // Both durations are checked before any value is read, so a bad one leaves all four settings
    // as they were.
    if (!CMediaBounds::CheckDuration(SETTINGS, SUCCESS_KEY) || !CMediaBounds::CheckDuration(SETTINGS, FAIL_KEY))
        return false;
    m_successDuration = settings->GetInt(SETTINGS, SUCCESS_KEY, 0);
    m_failDuration = settings->GetInt(SETTINGS, FAIL_KEY, 0);
    m_itemGoal = settings->GetInt(SETTINGS, L"itemgoal", 0);
    m_collectType = settings->GetInt(SETTINGS, L"collecttype", 0);
    return true;
}

bool CAirBalloonPieces::LoadLevel()
{
    // The chain stops at the first failure, so later steps never run on a partly loaded level.
    if (!CInterval::LoadLevel() || !LoadSettings() || !m_panel.Init(this) || !LoadPlay(nullptr))
        return false;
    // The view stays where it is: the items come to the player.
    GetPlayerInput()->SetCameraControl(false);
    ListenToCollects(this);
    return true;
}

void CAirBalloonPieces::ShowLevel(bool show)
{
    GetGoldPots()->Show(show);
    m_panel.ShowPanel(show, true);
    CInterval::ShowLevel(show);
}

void CAirBalloonPieces::Update(float dt)
{
    // Nothing advances while the interval is not moving, not even the base class's update.
    if (!IsMoving())
        return;
    UpdatePlay(dt);
    CInterval::Update(dt);
}

void CAirBalloonPieces::Exit()
{
    ScreenParts::StopSound(MUSIC);
    GetCollectSystem()->Stop();
    // A wait that outlived the game would open the game over, or the exit
    // panel, over whatever came next.
    StopTimers();
    CInterval::Exit();
}

void CAirBalloonPieces::Release()
{
    ReleasePlay();
    m_panel.Release();
    StopTimers();
    CInterval::Release();
}

bool CAirBalloonPieces::IsPanelShown() { return m_panel.IsShown(); }

void CAirBalloonPieces::QuickComplete()
{
    // Whatever the wanted type, the count stays at or above the goal.
    m_count = static_cast<long long>(m_itemGoal) + 1;
    OnCollectCollected(0, 0, 0);
}

void CAirBalloonPieces::OnTimeChanged(int)
{
    // Only a tick that finds the time out acts: spawning stops, the panel hides and the fail wait
    // starts.
    if (!IsTimedOut())
        return;
    GetCollectSystem()->SetSpawningEnabled(false);
    m_panel.ShowPanel(false, true);
    GameServices::StartTimer(m_failTimer, this, m_failDuration);
    ScreenParts::StopSound(MUSIC);
}

void CAirBalloonPieces::Start()
{
    // The entry panel is hidden and the counter starts at 0 out of the goal.
    m_panel.ShowPanel(false, true);
    m_panel.ShowCounter(true, 0, m_itemGoal);
    GetCollectSystem()->SetSpawningEnabled(true);
    ScreenParts::PlaySound(MUSIC);
    CTimedObject::Start();
}

void CAirBalloonPieces::OnCollectCollected(int type, int, int)
{
    // Items gathered after the exit panel is up, while paused, or while inactive are ignored.
    if (m_exitShown || IsPaused() || !IsActive())
        return;
    // An item of the wanted kind adds one and any other kind takes one away. Example: with a goal
    // of 5 at count 0, a wrong item leaves 0, and five wanted items then win.
    m_count += type == m_collectType ? 1 : -1;
    // The counter is redrawn only up to the goal and never below 0. It is shown only while time
    // remains.
    if (m_count <= m_itemGoal)
    {
        if (m_count < 0)
            m_count = 0;
        m_panel.ShowCounter(!IsTimedOut(), static_cast<int>(m_count), m_itemGoal);
    }
    if (m_count < m_itemGoal)
        return;
    // Won, whatever the success wait brings: the exit panel follows.
    Win();
    GetCollectSystem()->SetSpawningEnabled(false);
    // The clock stops and spawning ends, so nothing more arrives while the success wait runs.
    CTimedObject::Stop();
    if (CHUD* hud = GameServices::GetGameHUD())
        hud->HideAll();
    ScreenParts::StopSound(MUSIC);
    GameServices::StartTimer(m_successTimer, this, m_successDuration);
}

void CAirBalloonPieces::OnTimerComplete(int timerId)
{
    // The -1 test keeps an id of -1 from matching an idle timer. Clearing the id before acting
    // leaves StopTimers nothing to stop later.
    if (timerId == m_successTimer && timerId != -1)
    {
        m_successTimer = -1;
        m_exitShown = true;
        m_panel.ShowPanel(true, false);
        m_panel.ShowCounter(false, 0, 0);
    }
    else if (timerId == m_failTimer && timerId != -1)
    {
        m_failTimer = -1;
        GetCollectSystem()->SetSpawningEnabled(false);
        ScreenParts::PushState(GAME_STATE_GAME_OVER);
    }
}

void CAirBalloonPieces::StopTimers()
{
    GameServices::StopTimer(m_successTimer);
    GameServices::StopTimer(m_failTimer);
}
