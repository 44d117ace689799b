#include "Games/Wobbleton/core/CGame.h"

#include "Games/Wobbleton/core/CEffectRegistry.h"
#include "Games/Wobbleton/core/CGameAccessor.h"
#include "Games/Wobbleton/core/CGameActionManager.h"
#include "Games/Wobbleton/core/CGameTimerManager.h"
#include "Games/Wobbleton/core/GameStateClasses.h"

namespace
{
const int FIRST_STATES[] = {GAME_STATE_LOGOS, GAME_STATE_MAIN_MENU, GAME_STATE_WORLD_MAP, GAME_STATE_FREE_PLAY,
                            GAME_STATE_FREE_PLAY_LEVEL_COMPLETE};
}

CGame::CGame() = default;
CGame::CGame(const stGameStateClass* classes, int count) : m_stateFactory(classes, count) {}
CGame::~CGame() = default;

bool CGame::Initialise()
{
    CGameAccessor::GetInstance(this);
    if (!m_data.Load())
        return false;
    // The mute control reads the store.
    if (!m_ui.Initialise())
        return false;
    if (!m_context.Initialise())
        return false;
    if (!m_scriptSystem.Initialise())
        return false;
    if (!m_stateFactory.Initialise())
        return false;
    // Made at the first update.
    for (int id : FIRST_STATES)
        m_stateFactory.QueueState(id, PLAY_MODE_STORY);
    return true;
}

void CGame::Shutdown()
{
    m_context.Shutdown();
    m_stateFactory.Shutdown();
    m_scriptSystem.Shutdown();
    // The timer manager went with the context: the UI's timer stops find nothing.
    m_ui.Shutdown();
    CGameAccessor::DestroyInstance();
    // A part shut down after the context may have asked for a singleton
    // again; none outlives the game.
    CEffectRegistry::DestroyInstance();
    CGameActionManager::DestroyInstance();
    CGameTimerManager::DestroyInstance();
}

void CGame::SetActive(bool active)
{
    m_ui.SetActive(active);
    // Whatever the flag: the first call enters the logos screen.
    m_stateFactory.SwitchTo(GAME_STATE_LOGOS);
}

void CGame::Update(int phase, float frameTime)
{
    if (phase != FRAME_PHASE_UPDATE)
        return;
    m_context.Update(frameTime);
    m_stateFactory.Update(frameTime);
    m_scriptSystem.Update(frameTime);
    m_ui.Update(frameTime);
}
