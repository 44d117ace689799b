/*
 * The base of a mini-game played between levels. Load reads the interval's own settings package
 * from the intervals folder, then the time limit, the level (camera and environment) and the
 * extras, and clears that package again when one of these later steps fails; the first Exit clears
 * it too. Once entered, Update moves the camera, the state and the clock only while the state is
 * active and not paused, and keys and mouse presses go to the player input, with Escape going to
 * the in-game menu. A win is recorded once in the store, for the current level.
 */
#include "Games/Wobbleton/screens/CInterval.h"

#include "foundation/CPackages.h"
#include "foundation/KeyCodes.h"
#include "Games/Wobbleton/core/CGameEvents.h"
#include "Games/Wobbleton/core/CGameStore.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/gameplay/LevelErrors.h"
#include "Games/Wobbleton/screens/CHUD.h"
#include "Games/Wobbleton/screens/ScreenParts.h"

using QuorrelGames::qeString;

CInterval::CInterval(const wchar_t* stateName, const wchar_t* intervalName)
    : CGameStateImpl(stateName), m_intervalName(intervalName), m_completed(false), m_quickCompleteAllowed(false),
      m_exited(false), m_collectsSink(nullptr)
{
}

CInterval::~CInterval() = default;

bool CInterval::Load()
{
    // This returns before SetLoadingLevelFile(nullptr) and before any package clearing below.
    if (!LoadPackage())
        return false;
    CPackages packages;
    IPackages* settings = packages.GetInterface();
    // The && chain stops at the first failure: a missing time limit skips LoadLevel and LoadExtra,
    // and all three fall through to the clearing below.
    const bool loaded = LoadTimeLimit(m_intervalName) && LoadLevel() && LoadExtra();
    // The loading level file is reset on both paths, before success or failure is decided.
    SetLoadingLevelFile(nullptr);
    if (!loaded)
    {
        // A mini-game that is dropped never exits: its sections would
        // answer for the next level's.
        if (settings)
            settings->ClearPackage(m_intervalName);
        return false;
    }
    // When the settings interface is missing, the flag keeps the false it was constructed with.
    if (settings)
        m_quickCompleteAllowed = settings->GetBool(L"General", L"LevelQuickComplete", false);
    // The base state loads only after all of the interval's own parts have loaded.
    return CGameStateImpl::Load();
}

bool CInterval::LoadPackage()
{
    // An empty name is refused before any lookup, so the path "<folder>//" is never tried.
    if (m_intervalName.IsEmpty())
        return false;
    CPackages packages;
    IPackages* settings = packages.GetInterface();
    qeString folder;
    if (!settings || !settings->GetString(L"Intervals", L"IntervalsPath", folder))
    {
        ReportLevelError(L"Intervals", L"IntervalsPath", L"missing: it names the folder of the mini-games' files");
        return false;
    }
    qeString path;
    // For example, the folder "data/intervals" and the name "Bubbles" give
    // "data/intervals/Bubbles/Bubbles".
    path.Format(L"%s/%s/%s", static_cast<const wchar_t*>(folder), static_cast<const wchar_t*>(m_intervalName),
                static_cast<const wchar_t*>(m_intervalName));
    // The name passed second is the package that a failed Load and Exit later clear.
    return LoadLevelFile(path, m_intervalName);
}

void CInterval::Enter()
{
    ShowLevel(true);
    CGameStateImpl::Enter();
}

void CInterval::Exit()
{
    // Exited once: the factory exits a state again as it removes it, when
    // the package, and with it the layout to write, is gone.
    if (m_exited)
    {
        // A repeated exit goes straight to CGameState::Exit, skipping CGameStateImpl::Exit and its
        // layout write.
        CGameState::Exit();
        return;
    }
    m_exited = true;
    // Hiding also resets the HUD's counters, as showing does.
    ShowLevel(false);
    // The layout is written from the package's widget sections, so it is
    // written before the package goes.
    CGameStateImpl::Exit();
    CPackages packages;
    if (packages.GetInterface())
        packages.ClearPackage(m_intervalName);
    // A mini-game is never entered again (a new visit makes a new one): it
    // goes at the factory's next update, with its widgets, whose names the
    // next mini-game may share.
    SetFinished(true);
}

void CInterval::Pause()
{
    CTimedObject::Pause();
    CGameStateImpl::Pause();
}

void CInterval::Resume()
{
    CTimedObject::Resume();
    CGameStateImpl::Resume();
}

void CInterval::Update(float dt)
{
    // A mini-game that was left stays live until the next level takes its
    // place.
    if (!IsMoving())
        return;
    // The camera updates first, then the state, then Tick, each with the same dt.
    GetCameraSystem()->Update(dt);
    CGameStateImpl::Update(dt);
    Tick(dt);
}

bool CInterval::OnKeyDown(int key)
{
    if (key == KEY_ESCAPE)
    {
        if (CanOpenMenu())
            ScreenParts::OpenInGameMenu();
        // Escape never reaches the player input, and it returns false whether or not the menu
        // opened.
        return false;
    }
    GetPlayerInput()->OnKeyDown(key);
    return false;
}

bool CInterval::CanOpenMenu() { return !IsPanelShown(); }

bool CInterval::OnKeyUp(int key)
{
    GetPlayerInput()->OnKeyUp(key);
    // Either flag allows Return; the player input has already received the key-up either way.
    if ((m_realTimeWidgetControl || m_quickCompleteAllowed) && (key == KEY_RETURN || key == KEY_PAD_ENTER))
        QuickComplete();
    return false;
}

bool CInterval::OnLeftButtonDown(int x, int y, int buttons)
{
    GetPlayerInput()->OnLeftButtonDown(x, y, buttons);
    // A press returns true here, while the key handlers return false.
    return true;
}

bool CInterval::OnRightButtonDown(int x, int y, int buttons)
{
    GetPlayerInput()->OnRightButtonDown(x, y, buttons);
    return true;
}

void CInterval::Release()
{
    GetEnvironment()->Release();
    GetCameraSystem()->Release();
    if (m_collectsSink)
        if (CGameEvents* events = GameServices::GetEvents())
            events->Unregister(GAME_EVENTS_COLLECTS, m_collectsSink);
    // The pointer is cleared even when the hub is gone, so a second Release unregisters nothing.
    m_collectsSink = nullptr;
}

bool CInterval::LoadPlay(ICollisionObjectSet* ground)
{
    // Short-circuit: if the collect system fails, the gold pots and the player input are not
    // loaded.
    return GetCollectSystem()->Load(ground) && GetGoldPots()->Load() && GetPlayerInput()->Load(false);
}

void CInterval::UpdatePlay(float dt)
{
    GetCollectSystem()->Update(dt);
    GetPlayerInput()->Update(dt);
}

void CInterval::ReleasePlay()
{
    // The gold pots are let go before the collect system and the player input, which is not the
    // order they load in.
    GetGoldPots()->Release();
    GetCollectSystem()->Release();
    GetPlayerInput()->Release();
}

void CInterval::ListenToCollects(ICollectsEventsSink* sink)
{
    if (CGameEvents* events = GameServices::GetEvents())
    {
        events->Register(GAME_EVENTS_COLLECTS, sink);
        // The sink is kept only when the hub exists, so Release unregisters only a sink that was
        // registered.
        m_collectsSink = sink;
    }
}

void CInterval::Win()
{
    if (m_completed)
        return;
    // The flag is set before RecordCompletion, which records nothing while it is false.
    m_completed = true;
    RecordCompletion();
}

void CInterval::ShowLevel(bool show)
{
    GetEnvironment()->Show(show);
    if (CHUD* hud = GameServices::GetGameHUD())
    {
        // The counters reset both when the level shows and when it hides.
        hud->ResetCounters();
        hud->ShowIntervalHUD(show);
    }
}

// The environment loads only if the camera loaded.
bool CInterval::LoadLevel() { return GetCameraSystem()->Load(nullptr, 0) && GetEnvironment()->Load(); }

bool CInterval::LoadExtra() { return true; }

bool CInterval::LoadSettings() { return true; }

bool CInterval::IsPanelShown() { return false; }

void CInterval::RecordCompletion()
{
    if (!m_completed)
        return;
    CGameStore* store = GameServices::GetStore();
    CLevelManager* levels = GameServices::GetLevelManager();
    if (store && levels)
        store->AddIntervalCompleted(levels->GetCurrentLevel(), true);
}

void CInterval::QuickComplete() {}

void CInterval::OnTimeChanged(int) {}
