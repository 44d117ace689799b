#include "Games/Wobbleton/core/CGameStateFactory.h"

#include "foundation/CKeyRelay.h"
#include "foundation/CRenderer.h"
#include "foundation/IRenderScene.h"
#include "Games/Wobbleton/core/CGameContext.h"
#include "Games/Wobbleton/core/CGameState.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "platform/base/Utils/LoadFailure.h"
#include "platform/base/Utils/RunStatus.h"
#include "platform/base/Windows/Windows.h"

using QuorrelGames::qeString;

namespace
{
const wchar_t* ScreenName(int id)
{
    switch (id)
    {
    case GAME_STATE_MAIN_MENU:
        return L"main menu";
    case GAME_STATE_FREE_PLAY:
        return L"level list";
    default:
        return L"world map";
    }
}
}

CGameStateFactory::CGameStateFactory() : CGameStateFactory(GetGameStateClasses(), GetGameStateClassCount()) {}

CGameStateFactory::CGameStateFactory(const stGameStateClass* classes, int count)
    : m_currentLevel(nullptr), m_pendingSwitch(-1), m_queuedArgument(0), m_currentLevelState(nullptr),
      m_classes(classes), m_classCount(classes ? count : 0), m_ending(false)
{
}

// Shutdown has destroyed every live state.
CGameStateFactory::~CGameStateFactory() = default;

bool CGameStateFactory::Initialise() { return true; }

bool CGameStateFactory::QueueState(int id, int argument)
{
    for (int i = 0; i < m_queue.GetSize(); ++i)
        if (m_queue[i] == id)
            return true;
    m_queuedArgument = argument;
    m_queue.Add(id);
    return true;
}

bool CGameStateFactory::SwitchTo(int id)
{
    m_pendingSwitch = id;
    return true;
}

void CGameStateFactory::Update(float dt)
{
    RemoveFinished();
    CreateQueuedStates();
    if (m_pendingSwitch != -1 && !m_ending)
    {
        const int id = m_pendingSwitch;
        m_stateManager.ChangeState(id, false);
        if (CGameEvents* events = GameServices::GetEvents())
            events->FireStateChanged(id);
        m_pendingSwitch = -1;
    }
    RemoveFinished();
    // Every live state, whatever it is doing: each decides for itself.
    for (int i = 0; i < m_liveStates.GetSize(); ++i)
        m_liveStates[i]->Update(dt);
}

void CGameStateFactory::Shutdown()
{
    for (int i = 0; i < m_liveStates.GetSize(); ++i)
        DestroyState(m_liveStates[i]);
    m_liveStates.RemoveAll();
    m_currentLevel = nullptr;
    m_currentLevelState = nullptr;
    m_stateManager.Clear();
}

bool CGameStateFactory::IsLive(int id) const { return FindLive(id) != nullptr; }

void CGameStateFactory::ReleaseState(int id)
{
    for (int i = 0; i < m_liveStates.GetSize(); ++i)
    {
        CGameState* state = m_liveStates[i];
        if (state->GetID() != id)
            continue;
        m_stateManager.RemoveState(id);
        m_liveStates.RemoveAt(i);
        DeleteState(state);
        return;
    }
}

void CGameStateFactory::DestroyState(CGameState*& slot)
{
    if (!slot)
        return;
    CGameState* state = slot;
    slot = nullptr;
    m_stateManager.RemoveState(state->GetID());
    DeleteState(state);
}

void CGameStateFactory::RemoveFinished()
{
    for (int i = 0; i < m_liveStates.GetSize();)
    {
        if (!m_liveStates[i]->IsFinished())
        {
            ++i;
            continue;
        }
        DestroyState(m_liveStates[i]);
        m_liveStates.RemoveAt(i);
    }
}

void CGameStateFactory::ReleaseMiniGame()
{
    if (CGameState* miniGame = FindRunningMiniGame())
        ReleaseState(miniGame->GetID());
}

void CGameStateFactory::ReleaseStage() { ReleaseState(GAME_STATE_STAGE); }

void CGameStateFactory::CreateQueuedStates()
{
    if (m_queue.GetSize() == 0)
        return;
    // No input reaches a half-built state.
    CKeyRelay keyRelay;
    IKeyRelay* input = keyRelay.GetInterface();
    if (input)
        input->SetInputEnabled(false, false, 0);
    // A state's Load may queue more states: they are made in this same pass.
    for (int i = 0; i < m_queue.GetSize() && !m_ending; ++i)
        CreateState(m_queue[i]);
    m_queue.RemoveAll();
    if (input)
    {
        input->SetInputEnabled(true, true, 1);
        input->ResendMousePosition();
    }
}

const stGameStateClass* CGameStateFactory::FindClass(int id) const
{
    for (int i = 0; i < m_classCount; ++i)
        if (m_classes[i].id == id)
            return &m_classes[i];
    return nullptr;
}

CGameState* CGameStateFactory::FindLive(int id) const
{
    for (int i = 0; i < m_liveStates.GetSize(); ++i)
        if (m_liveStates[i]->GetID() == id)
            return m_liveStates[i];
    return nullptr;
}

CGameState* CGameStateFactory::FindRunningMiniGame() const
{
    for (int i = 0; i < m_liveStates.GetSize(); ++i)
        if (IsMiniGameState(m_liveStates[i]->GetID()))
            return m_liveStates[i];
    return nullptr;
}

void CGameStateFactory::CreateState(int id)
{
    const stGameStateClass* stateClass = FindClass(id);
    if (!stateClass || !stateClass->create)
        return;

    switch (stateClass->creation)
    {
    case STATE_CREATE_SINGLE:
        if (IsLive(id))
            return;
        break;
    case STATE_CREATE_REPLACE:
        ReleaseState(id);
        break;
    case STATE_CREATE_STAGE:
        ReleaseMiniGame();
        ReleaseState(id);
        break;
    case STATE_CREATE_MINIGAME:
        ReleaseStage();
        ReleaseState(id);
        break;
    case STATE_CREATE_CUTSCENE:
        ReleaseStage();
        ReleaseMiniGame();
        ReleaseState(id);
        break;
    }

    CGameState* state = stateClass->create(stateClass->stateName, m_queuedArgument);
    if (!state)
        return;
    if (stateClass->levelPart)
    {
        m_currentLevel = stateClass->levelPart(state);
        m_currentLevelState = state;
    }

    // A state that cannot load is dropped at once: neither announced nor
    // registered. The player is not left before an empty screen.
    if (!state->Load())
    {
        DeleteState(state);
        LeaveFailedState(*stateClass, m_queuedArgument);
        return;
    }
    if (CGameEvents* events = GameServices::GetEvents())
        events->FireStateCreated(id);
    if (m_stateManager.AddState(state, id))
        m_liveStates.Add(state);
    else
        DeleteState(state);
}

void CGameStateFactory::DeleteState(CGameState* state)
{
    // The current level never names a state that is gone.
    if (state == m_currentLevelState)
    {
        m_currentLevel = nullptr;
        m_currentLevelState = nullptr;
    }
    state->Release();
    delete state;
}

// The reason is what the reader that refused the file reported (the file, and
// the section and key where known). A player on their way to the state goes
// back the way a player takes after a screen has gone: the screen they
// started from, active and not under an overlay, is left and entered again
// (it drops what it showed while the next one was on its way), else the world
// map, or the level list for a free-play level, is entered.
void CGameStateFactory::LeaveFailedState(const stGameStateClass& stateClass, int argument)
{
    const wchar_t* title = stateClass.title ? stateClass.title : stateClass.stateName;
    const qeString reason = QuorrelGames::GetLoadFailure();
    QuorrelGames::ClearLoadFailure();
    qeString cause;
    if (!reason.IsEmpty())
        cause.Format(L": %s", static_cast<const wchar_t*>(reason));
    qeString message;
    if (stateClass.failure == STATE_FAILURE_END)
    {
        message.Format(L"%s cannot be loaded%s; the game ends.", title, static_cast<const wchar_t*>(cause));
        MessageBoxW(nullptr, message, L"Error", MB_ICONERROR);
        m_ending = true;
        m_pendingSwitch = -1;
        QuorrelGames::SetRunStatus(QuorrelGames::RUN_STATUS_START_FAILED);
        CRenderer renderer;
        if (renderer.GetInterface())
            if (IRenderScene* scene = renderer.GetScene())
                scene->RequestQuit();
        return;
    }

    // A state the player is not on their way to (an overlay made with a
    // level) leaves them where they are.
    if (m_pendingSwitch != stateClass.id)
    {
        message.Format(L"%s cannot be loaded%s.", title, static_cast<const wchar_t*>(cause));
        MessageBoxW(nullptr, message, L"Error", MB_ICONERROR);
        return;
    }
    int back = argument == PLAY_MODE_FREEPLAY ? GAME_STATE_FREE_PLAY : GAME_STATE_WORLD_MAP;
    for (int i = 0; i < m_liveStates.GetSize(); ++i)
    {
        CGameState* state = m_liveStates[i];
        const int id = state->GetID();
        if (state->IsActive() && !state->IsPaused() &&
            (id == GAME_STATE_MAIN_MENU || id == GAME_STATE_WORLD_MAP || id == GAME_STATE_FREE_PLAY))
        {
            state->Exit();
            back = id;
            break;
        }
    }
    message.Format(L"%s cannot be loaded%s; back to the %s.", title, static_cast<const wchar_t*>(cause),
                   ScreenName(back));
    MessageBoxW(nullptr, message, L"Error", MB_ICONERROR);
    // The screens a player goes back to are made at the game's start and
    // stay; the game does not go on without them.
    SwitchTo(back);
}
