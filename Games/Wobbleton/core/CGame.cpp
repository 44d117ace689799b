#include "Games/Wobbleton/core/CGame.h"

#include "Games/Wobbleton/core/CEffectRegistry.h"
#include "Games/Wobbleton/core/CGameAccessor.h"
#include "Games/Wobbleton/core/CGameActionManager.h"
#include "Games/Wobbleton/core/CGameTimerManager.h"

namespace
{
const int FIRST_STATES[] = {1001, 1002, 3000, 1003, 1011};
const int LOGOS_STATE = 1001;
const int GAME_PHASE = 2;
}

CGame::CGame() = default;
CGame::~CGame() = default;

bool CGame::Initialise()
{
    CGameAccessor::GetInstance(this);
    if (!m_data.Load())
        return false;
    // The UI container's Initialise joins here.
    if (!m_context.Initialise())
        return false;
    // The script system's Initialise joins here.
    if (!m_stateFactory.Initialise())
        return false;
    // Made at the first update.
    for (int id : FIRST_STATES)
        m_stateFactory.QueueState(id, 1);
    return true;
}

void CGame::Shutdown()
{
    m_context.Shutdown();
    m_stateFactory.Shutdown();
    // The script system's Shutdown, then the UI container's, join here.
    CGameAccessor::DestroyInstance();
    // A part shut down after the context may have asked for a singleton
    // again; none outlives the game.
    CEffectRegistry::DestroyInstance();
    CGameActionManager::DestroyInstance();
    CGameTimerManager::DestroyInstance();
}

void CGame::SetActive(bool)
{
    // The UI container's SetActive joins here.
    // Whatever the flag: the first call enters the logos screen.
    m_stateFactory.SwitchTo(LOGOS_STATE);
}

void CGame::Update(int phase, float frameTime)
{
    if (phase != GAME_PHASE)
        return;
    m_context.Update(frameTime);
    m_stateFactory.Update(frameTime);
    // The script system's Update, then the UI container's, join here.
}
