/*
 * Lazily creates one process-wide holder of the game pointer and forwards member lookups to the
 * game.
 */
#include "Games/Wobbleton/core/CGameAccessor.h"

#include "Games/Wobbleton/core/CGame.h"

CGameAccessor* CGameAccessor::s_instance = nullptr;

CGameAccessor* CGameAccessor::GetInstance(CGame* game)
{
    if (!s_instance)
        s_instance = new CGameAccessor(game);
    return s_instance;
}

void CGameAccessor::DestroyInstance()
{
    // Reset to null so that the next GetInstance builds a new holder with the game it is given.
    delete s_instance;
    s_instance = nullptr;
}

CGameContext* CGameAccessor::GetGameContext() const
{
    return m_game ? m_game->GetGameContext() : nullptr;
}

CGameData* CGameAccessor::GetGameData() const
{
    return m_game ? m_game->GetGameData() : nullptr;
}

CGameUI* CGameAccessor::GetGameUI() const
{
    return m_game ? m_game->GetGameUI() : nullptr;
}
