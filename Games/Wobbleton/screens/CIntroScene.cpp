#include "Games/Wobbleton/screens/CIntroScene.h"

#include "foundation/CPackages.h"
#include "Games/Wobbleton/core/CGameContext.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/gameplay/CMediaBounds.h"

namespace
{
const wchar_t* const SECTION = L"state_introscene";
const wchar_t* const DURATION_KEY = L"duration";
}

CIntroScene::CIntroScene(const wchar_t* stateName) : CGameStateImpl(stateName), m_timerId(-1), m_duration(0) {}

bool CIntroScene::Load()
{
    if (!CMediaBounds::CheckDuration(SECTION, DURATION_KEY))
        return false;
    CPackages packages;
    if (IPackages* settings = packages.GetInterface())
        m_duration = settings->GetInt(SECTION, DURATION_KEY, 0);
    return CGameStateImpl::Load();
}

void CIntroScene::Enter()
{
    // A scene entered again before its wait ended waits once, from now.
    GameServices::StartTimer(m_timerId, this, m_duration);
    CGameState::Enter();
}

void CIntroScene::Exit()
{
    // A left intro announces nothing later, over whatever screen is up then;
    // entered again, it waits from the start.
    GameServices::StopTimer(m_timerId);
    CGameStateImpl::Exit();
}

void CIntroScene::Release() { GameServices::StopTimer(m_timerId); }

void CIntroScene::OnTimerComplete(int timerId)
{
    if (timerId == -1 || timerId != m_timerId)
        return;
    m_timerId = -1;
    if (CGameEvents* events = GameServices::GetEvents())
        events->FireIntroFinished();
}
