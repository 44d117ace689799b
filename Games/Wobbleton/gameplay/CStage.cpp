#include "Games/Wobbleton/gameplay/CStage.h"

#include <new>

#include "foundation/CPackages.h"
#include "foundation/CSoundHub.h"
#include "foundation/KeyCodes.h"
#include "Games/Wobbleton/core/CGame.h"
#include "Games/Wobbleton/core/CGameContext.h"
#include "Games/Wobbleton/core/CGameStore.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/gameplay/CMediaBounds.h"
#include "Games/Wobbleton/gameplay/LevelErrors.h"
#include "Games/Wobbleton/screens/CGameUI.h"
#include "Games/Wobbleton/screens/ScreenParts.h"
#include "platform/base/Utils/LoadFailure.h"

using QuorrelGames::qeString;
using QuorrelGames::tagPOINT3D;

namespace
{
const wchar_t* const PACKAGE = L"Stage";
const wchar_t* const SECTION = L"Stage";
const wchar_t* const COMPLETE_DURATION_KEY = L"levelcompleteduration";
const wchar_t* const INSTRUCTOR_KEY = L"instructor";
// The time counter warns from here on.
const int CRITICAL_MS = 10000;
const int REMINDER_MS = 30000;

void HideImageClips()
{
    if (CGameUI* ui = GameServices::GetGameUI())
        ui->GetOverlay()->GetImageClips()->HideAll();
}

void SetTimeWarning(bool on)
{
    if (CHUD* hud = GameServices::GetGameHUD())
        hud->GetTimeCounter()->SetWarning(on);
}
}

CStage::CStage(const wchar_t* stateName)
    : CGameStateImpl(stateName), m_introShown(false), m_hasInstructor(false), m_allowTimePurchases(false),
      m_playStopped(false), m_quickComplete(false), m_rainPending(false), m_completionTimerId(-1),
      m_levelCompleteDuration(0), m_playMode(PLAY_MODE_STORY), m_registered(false), m_exited(false)
{
}

CStage::~CStage() = default;

CGameState* CStage::Create(const wchar_t* stateName, int playMode)
{
    CStage* stage = new (std::nothrow) CStage(stateName);
    if (stage)
        stage->SetPlayMode(playMode);
    return stage;
}

CStage* CStage::GetLiveStage()
{
    CGameStateFactory* factory = GameServices::GetStateFactory();
    return factory ? dynamic_cast<CStage*>(factory->GetCurrentLevelState()) : nullptr;
}

// A level that cannot be played is dropped by the state factory, which tells
// the player why and takes them back.
bool CStage::Load()
{
    const bool loaded = LoadSteps();
    SetLoadingLevelFile(nullptr);
    return loaded;
}

bool CStage::LoadSteps()
{
    if (!LoadLevelPackage())
        return false;
    if (!LoadSettings() || !LoadTimeLimit(SECTION))
        return false;
    if (!GetCameraSystem()->Load(nullptr, RENDER_SCENE_MAIN))
        return false;
    if (!GetPlayerInput()->Load(true))
        return false;
    if (!m_arrangement.Load())
        return false;
    if (!m_targetView.Load())
        return false;
    m_arrangement.SetTargetBlocks(m_targetView.GetBlockSet());
    if (!GetEnvironment()->Load())
        return false;
    if (!GetCollectSystem()->Load(&m_arrangement.GetBlockSet()))
        return false;
    if (!GetGoldPots()->Load())
        return false;
    if (!LoadInstructor())
        return false;
    if (!m_sampleRandomiser.LoadSettings())
        return false;
    if (CGameStateFactory* factory = GameServices::GetStateFactory())
        factory->QueueState(GAME_STATE_INTRO_SCENE, PLAY_MODE_STORY);
    if (CGameEvents* events = GameServices::GetEvents())
    {
        events->Register(GAME_EVENTS_STATES, static_cast<IStateEventsSink*>(this));
        events->Register(GAME_EVENTS_STAGE, static_cast<IStageEventsSink*>(this));
        m_registered = true;
    }
    CPackages packages;
    m_quickComplete =
        packages.GetInterface() && packages.GetInterface()->GetBool(L"General", L"LevelQuickComplete", false);
    return CGameStateImpl::Load();
}

bool CStage::LoadLevelPackage()
{
    CLevelManager* levels = GameServices::GetLevelManager();
    qeString path;
    if (!levels)
        return false;
    if (!levels->GetLevelPath(path, m_playMode))
    {
        levels->ReportNoLevelPath(m_playMode);
        return false;
    }
    return LoadLevelFile(path, PACKAGE);
}

bool CStage::LoadSettings()
{
    CPackages packages;
    IPackages* settings = packages.GetInterface();
    if (!settings)
        return true;
    if (!CMediaBounds::CheckDuration(SECTION, COMPLETE_DURATION_KEY))
        return false;
    settings->GetString(SECTION, L"themetrack", m_themeTrack);
    m_levelCompleteDuration = settings->GetInt(SECTION, COMPLETE_DURATION_KEY, 0);
    m_allowTimePurchases = settings->GetBool(SECTION, L"allowtimepurchases", true);
    return true;
}

bool CStage::LoadInstructor()
{
    CPackages packages;
    qeString name;
    m_hasInstructor = packages.GetInterface() && packages.GetInterface()->GetString(SECTION, INSTRUCTOR_KEY, name);
    if (!m_hasInstructor || name.IsEmpty())
        return true;
    return IsNamedSection(SECTION, INSTRUCTOR_KEY, L"pygmy", name) && m_instructor.Create(name);
}

void CStage::Enter()
{
    PlayMusic(true);
    Show(true);
    CGameState::Enter();
    if (!m_introShown)
    {
        // Without its intro (it could not be loaded, and the player was told
        // so then) the level is not left paused: play begins at once.
        CGameStateFactory* factory = GameServices::GetStateFactory();
        if (factory && factory->IsLive(GAME_STATE_INTRO_SCENE))
            factory->GetStateManager().PushState(GAME_STATE_INTRO_SCENE);
        else
            StartPlay(false);
    }
    if (m_playMode == PLAY_MODE_STORY)
        if (CLevelManager* levels = GameServices::GetLevelManager())
            levels->OnLevelStarted();
    if (CGameEvents* events = GameServices::GetEvents())
        events->FireLevelStarted(GameServices::GetCurrentLevelNumber());
}

void CStage::Exit()
{
    // Exited once: the factory exits a state again as it removes it, when
    // the screen that followed may show what hiding the level would hide.
    if (m_exited)
    {
        CGameState::Exit();
        return;
    }
    m_exited = true;
    PlayMusic(false);
    Show(false);
    Stop();
    CPackages packages;
    if (packages.GetInterface())
        packages.GetInterface()->ClearPackage(PACKAGE);
    CGameStateImpl::Exit();
    // A level left is never entered again (playing it again makes a new
    // one), and it is no longer updated: what it was doing would go on
    // behind the next screen, collects hanging in mid-air with their meshes
    // still animated, a clicked one still flying to its pot on its route,
    // its timers still running. It goes at the factory's next update, and
    // everything it made with it.
    SetFinished(true);
}

// Nothing moves under an overlay: a camera key held as the overlay opened
// would otherwise keep turning, because its release goes to the overlay.
void CStage::Pause()
{
    CTimedObject::Pause();
    GetCollectSystem()->SetSpawningEnabled(false);
    GetPlayerInput()->StopMotion();
    CGameState::Pause();
}

void CStage::Resume()
{
    CTimedObject::Resume();
    GetCollectSystem()->SetSpawningEnabled(true);
    CGameState::Resume();
}

void CStage::Update(float dt)
{
    CTimedObject::Update();
    if (!IsActive())
        return;
    // Under an overlay the board, the camera and the collects stand still;
    // the instructor goes on idling.
    if (!IsPaused())
    {
        GetPlayerInput()->Update(dt);
        m_arrangement.Update(dt);
        m_targetView.Update(dt);
        GetCollectSystem()->Update(dt);
        GetCameraSystem()->Update(dt);
    }
    if (m_hasInstructor)
        m_instructor.Update(dt);
}

bool CStage::OnKeyDown(int key)
{
    if (key == KEY_ESCAPE)
    {
        if (CanOpenMenu())
            ScreenParts::OpenInGameMenu();
        return false;
    }
    GetPlayerInput()->OnKeyDown(key);
    return false;
}

bool CStage::CanOpenMenu() { return !m_playStopped; }

bool CStage::OnKeyUp(int key)
{
    GetPlayerInput()->OnKeyUp(key);
    CheckQuickComplete(key);
    return false;
}

bool CStage::OnMouseMove(int x, int y, int dx, int dy, int buttons)
{
    return GetPlayerInput()->OnMouseMove(x, y, dx, dy, buttons);
}

bool CStage::OnLeftButtonDown(int x, int y, int buttons) { return GetPlayerInput()->OnLeftButtonDown(x, y, buttons); }

bool CStage::OnRightButtonDown(int x, int y, int buttons) { return GetPlayerInput()->OnRightButtonDown(x, y, buttons); }

void CStage::Show(bool show)
{
    m_arrangement.Show(show);
    m_targetView.Show(show);
    GetEnvironment()->Show(show);
    GetGoldPots()->Show(show);
    if (m_hasInstructor)
    {
        if (show)
            m_instructor.Start();
        else
            m_instructor.SetVisible(false);
    }
    GetCollectSystem()->SetSpawningEnabled(show);
    if (CHUD* hud = GameServices::GetGameHUD())
    {
        hud->ResetCounters();
        hud->ShowStageHUD(show, m_allowTimePurchases);
    }
    HideImageClips();
}

void CStage::PlayMusic(bool on)
{
    if (!m_themeTrack.IsEmpty())
    {
        CSoundHub soundHub;
        if (soundHub.GetInterface())
        {
            if (on)
                soundHub.Play(m_themeTrack);
            else if (soundHub.IsPlaying(m_themeTrack))
                soundHub.Stop(m_themeTrack);
        }
    }
    if (on)
        m_sampleRandomiser.Start();
    else
        m_sampleRandomiser.Stop();
}

void CStage::OnIntroFinished() { StartPlay(true); }

void CStage::StartPlay(bool closeIntro)
{
    m_introShown = true;
    GetCollectSystem()->SetSpawningEnabled(true);
    if (m_arrangement.GetBlockLayout().IsRandomised())
        m_arrangement.GetBlockSet().Randomise(&m_arrangement);
    if (closeIntro)
        if (CGameStateFactory* factory = GameServices::GetStateFactory())
            factory->GetStateManager().PopState(GAME_STATE_INTRO_SCENE);
    Start();
}

void CStage::StopPlay()
{
    m_playStopped = true;
    GetCollectSystem()->SetSpawningEnabled(false);
    PlayMusic(false);
}

void CStage::OnShapeSolved(unsigned short level)
{
    StopPlay();
    // The story level is won, whatever follows: kept now, it survives a game
    // ended on the panels or in the rain that come before the level-complete
    // screen. A failed write has told the player.
    if (m_playMode == PLAY_MODE_STORY)
        if (CGameStore* store = GameServices::GetStore())
            store->Save(true);
    if (GetCollectSystem()->GetSpawner()->IsRainEnabled())
    {
        m_rainPending = true;
        if (CGameStateFactory* factory = GameServices::GetStateFactory())
            factory->GetStateManager().PushState(GAME_STATE_LEVEL_SOLVED);
        return;
    }
    ShowSolvedBoard();
}

void CStage::ShowSolvedBoard()
{
    GetPlayerInput()->SetAutoRotate(true);
    m_targetView.Show(false);
    if (CHUD* hud = GameServices::GetGameHUD())
        hud->HideAll();
    HideImageClips();
    m_arrangement.SetInputEnabled(false);
    // A second solve starts a new timer; the first one's end is then ignored.
    GameServices::StartTimer(m_completionTimerId, this, m_levelCompleteDuration);
}

void CStage::OnTimerComplete(int timerId)
{
    if (timerId == -1 || timerId != m_completionTimerId)
        return;
    if (CGameStateFactory* factory = GameServices::GetStateFactory())
    {
        if (m_playMode == PLAY_MODE_STORY)
            factory->GetStateManager().PushState(GAME_STATE_LEVEL_COMPLETE);
        else if (m_playMode == PLAY_MODE_FREEPLAY)
            factory->GetStateManager().PushState(GAME_STATE_FREE_PLAY_LEVEL_COMPLETE);
    }
    GetPlayerInput()->SetAutoRotate(false);
    m_completionTimerId = -1;
}

void CStage::OnTimeChanged(int remainingMs)
{
    if (IsPaused())
        return;
    if (m_playStopped)
    {
        // The solved level's rain has had its time: the level is complete.
        if (m_rainPending && IsTimedOut())
        {
            m_rainPending = false;
            GetCollectSystem()->SetSpawningEnabled(false);
            ShowSolvedBoard();
        }
        return;
    }
    if (IsTimedOut())
    {
        if (GetCollectSystem()->GetSpawner()->IsRaining())
        {
            OnShapeSolved(GameServices::GetCurrentLevelNumber());
            return;
        }
        m_arrangement.SetActive(false);
        HideImageClips();
        if (CGameStateFactory* factory = GameServices::GetStateFactory())
            factory->GetStateManager().PushState(GAME_STATE_GAME_OVER);
        PlayMusic(false);
        SetTimeWarning(false);
        return;
    }
    if (remainingMs <= CRITICAL_MS)
        SetTimeWarning(true);
}

// Each cue sounds again when its threshold is crossed anew.
void CStage::OnTimePurchased(int remainingMs)
{
    if (remainingMs > CRITICAL_MS)
    {
        m_criticalPlayed = false;
        SetTimeWarning(false);
    }
    if (remainingMs > REMINDER_MS)
        m_reminderPlayed = false;
}

// The development shortcut that solves a level with the Enter key.
void CStage::CheckQuickComplete(int key)
{
    if (!(m_realTimeWidgetControl || m_quickComplete) || (key != KEY_RETURN && key != KEY_PAD_ENTER))
        return;
    if (HasTimeLimit())
        Stop();
    OnShapeSolved(GameServices::GetCurrentLevelNumber());
}

void CStage::Release()
{
    GetGoldPots()->Release();
    GetCollectSystem()->Release();
    GetPlayerInput()->Release();
    m_arrangement.Release();
    GetEnvironment()->Release();
    m_targetView.Release();
    GetCameraSystem()->Release();
    m_instructor.Release();
    m_sampleRandomiser.ClearSamples();
    GameServices::StopTimer(m_completionTimerId);
    if (m_registered)
    {
        if (CGameEvents* events = GameServices::GetEvents())
        {
            events->Unregister(GAME_EVENTS_STATES, static_cast<IStateEventsSink*>(this));
            events->Unregister(GAME_EVENTS_STAGE, static_cast<IStageEventsSink*>(this));
        }
        m_registered = false;
    }
    // A stage that never ran, or failed to load, leaves no level behind.
    CPackages packages;
    if (packages.GetInterface())
        packages.GetInterface()->ClearPackage(PACKAGE);
}
