/*
 * Keeps the HUD's gold total and its two widgets in step. Initialise binds the image and the text,
 * registers for collect events and installs this object as the collect system's counter; Shutdown
 * undoes both, and clears the counter only if it still points here. Collected events of the gold
 * type raise the total by their value, and those of the other type lower it. Add does the same for
 * any caller, and all three paths go through SetTotal, which floors the total at 0 and rewrites
 * the text. Show makes both widgets visible only when the current level uses a gold collect type.
 */
#include "Games/Wobbleton/screens/CCollectCounter.h"

#include "Games/Wobbleton/core/CGameContext.h"
#include "Games/Wobbleton/core/CGameLevel.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/gameplay/CCollectSystem.h"
#include "Games/Wobbleton/screens/ScreenParts.h"
#include "platform/base/Windows/ClampedInt.h"

using ScreenParts::BindWidget;

namespace
{
// Collect types: gold adds its value, the other kind takes gold away.
const int COLLECT_GOLD = 1;
const int COLLECT_TAKES_GOLD = 2;

// Whether the current level drops collects that count gold.
bool LevelCountsGold()
{
    // With no current level the check fails, so the counter stays hidden.
    CGameLevel* level = GameServices::GetCurrentLevel();
    if (!level)
        return false;
    const CCollectSystem* collects = level->GetCollectSystem();
    return collects && collects->IsUsingCollects() &&
           (collects->HasCollectType(COLLECT_GOLD) || collects->HasCollectType(COLLECT_TAKES_GOLD));
}
}

CCollectCounter::CCollectCounter() : m_total(0) {}

bool CCollectCounter::Initialise()
{
    // Both widgets must bind before anything registers, so a failed bind leaves no event
    // registration and no counter pointer behind.
    if (!BindWidget(L"CollectImage", m_image) || !BindWidget(L"CollectText", m_text))
        return false;
    if (CGameEvents* events = GameServices::GetEvents())
        events->Register(GAME_EVENTS_COLLECTS, static_cast<ICollectsEventsSink*>(this));
    CCollectSystem::SetCollectCounter(this);
    return true;
}

void CCollectCounter::Shutdown()
{
    // A different counter may have been installed since; only a pointer to this one is cleared.
    if (CCollectSystem::GetCollectCounter() == this)
        CCollectSystem::SetCollectCounter(nullptr);
    if (CGameEvents* events = GameServices::GetEvents())
        events->Unregister(GAME_EVENTS_COLLECTS, static_cast<ICollectsEventsSink*>(this));
}

void CCollectCounter::Show(bool show)
{
    const bool visible = show && LevelCountsGold();
    m_image.SetVisible(visible);
    m_text.SetVisible(visible);
}

// The sum is taken with ClampedSum before SetTotal floors it at 0: with a total of 5, Add(-8)
// leaves 0.
void CCollectCounter::Add(int amount) { SetTotal(ClampedSum(m_total, amount)); }

// The total never drops below none.
void CCollectCounter::SetTotal(int total)
{
    m_total = total < 0 ? 0 : total;
    m_text.SetTextInt(m_total);
}

void CCollectCounter::Reset()
{
    m_total = 0;
    m_text.SetTextInt(m_total);
}

void CCollectCounter::OnCollectCollected(int type, int value, int)
{
    // Any other type leaves the total untouched. A take-gold collect of value 7 on a total of 3
    // leaves 0.
    if (type == COLLECT_GOLD)
        SetTotal(ClampedSum(m_total, value));
    else if (type == COLLECT_TAKES_GOLD)
        SetTotal(ClampedDifference(m_total, value));
}
