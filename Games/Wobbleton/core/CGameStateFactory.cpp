#include "Games/Wobbleton/core/CGameStateFactory.h"

#include "foundation/CKeyRelay.h"
#include "Games/Wobbleton/core/CGameContext.h"
#include "Games/Wobbleton/core/CGameState.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/core/GameStateClasses.h"

CGameStateFactory::CGameStateFactory() : CGameStateFactory(GetGameStateClasses(), GetGameStateClassCount()) {}

CGameStateFactory::CGameStateFactory(const stGameStateClass* classes, int count)
    : m_currentLevel(nullptr), m_pendingSwitch(-1), m_queuedArgument(0), m_currentLevelState(nullptr),
      m_classes(classes), m_classCount(classes ? count : 0)
{
}

// Shutdown has destroyed every live state.
CGameStateFactory::~CGameStateFactory() = default;

bool CGameStateFactory::Initialise()
{
    return true;
}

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
    if (m_pendingSwitch != -1)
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

bool CGameStateFactory::IsLive(int id) const
{
    return FindLive(id) != nullptr;
}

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

void CGameStateFactory::ReleaseStage()
{
    ReleaseState(GAME_STATE_STAGE);
}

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
    for (int i = 0; i < m_queue.GetSize(); ++i)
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

    // A state that cannot load is dropped at once: neither announced nor registered.
    if (!state->Load())
    {
        DeleteState(state);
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
