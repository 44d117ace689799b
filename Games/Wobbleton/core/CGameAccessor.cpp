#include "Games/Wobbleton/core/CGameAccessor.h"

#include "Games/Wobbleton/core/CGame.h"

CGameAccessor* CGameAccessor::s_pInstance = nullptr;

CGameAccessor* CGameAccessor::GetInstance(CGame* game)
{
    if (!s_pInstance)
        s_pInstance = new CGameAccessor(game);
    return s_pInstance;
}

void CGameAccessor::DestroyInstance()
{
    delete s_pInstance;
    s_pInstance = nullptr;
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
