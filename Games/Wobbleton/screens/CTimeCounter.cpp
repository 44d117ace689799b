/*
 * Keeps the time counter in step with the current level: a repeating refresh timer rewrites the
 * "mm:ss" text while shown, and collect events and clicks decide again whether the buy-time button
 * is enabled. FindTimeForSale is the single test for a purchase, used both to enable the button
 * and to check a click, so the two agree. Initialise binds the widgets, registers for collect
 * events and starts the timer; Shutdown undoes the registration and the timer.
 */
#include "Games/Wobbleton/screens/CTimeCounter.h"

#include "foundation/CSoundHub.h"
#include "Games/Wobbleton/core/CGameContext.h"
#include "Games/Wobbleton/core/CGameLevel.h"
#include "Games/Wobbleton/core/CGameTimerManager.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/gameplay/CGoldPots.h"
#include "Games/Wobbleton/screens/CCollectCounter.h"
#include "Games/Wobbleton/screens/CHUD.h"
#include "Games/Wobbleton/screens/ScreenParts.h"
#include "platform/base/Utils/qeString.h"
#include "platform/base/Windows/ClampedInt.h"

using ScreenParts::BindWidget;

namespace
{
const wchar_t* const BUY_TIME_BUTTON = L"BuyTimeButton";
const int REFRESH_INTERVAL_MS = 500;

int GoldTotal()
{
    CHUD* hud = GameServices::GetGameHUD();
    // Without a HUD the gold counts as zero, so only a free purchase could pass.
    return hud ? hud->GetCollectCounter()->GetCount() : 0;
}

// A level without a time limit is never out of time; one with zero or less left is.
bool IsOutOfTime(const CGameLevel& level) { return level.HasTimeLimit() && level.GetRemainingTime() <= 0; }
}

CTimeCounter::CTimeCounter() : m_refreshTimer(-1), m_purchaseAllowed(true), m_shown(false) {}

CTimeCounter::~CTimeCounter() = default;

bool CTimeCounter::Initialise()
{
    if (!BindWidget(L"TimeImage", m_image) || !BindWidget(L"TimeText", m_text) ||
        !BindWidget(BUY_TIME_BUTTON, m_buyTime))
        return false;
    m_buyTime.SetEventSink(this);
    if (!m_pulser.Load(L"timewarning"))
        return false;
    // After the collect counter, so the gold total is counted before the
    // button looks at it.
    if (CGameEvents* events = GameServices::GetEvents())
        events->Register(GAME_EVENTS_COLLECTS, static_cast<ICollectsEventsSink*>(this));
    // The timer's id is written into m_refreshTimer, which OnTimerProgress compares against.
    CGameTimerManager::GetInstance()->StartTimer(&m_refreshTimer, this, 0, REFRESH_INTERVAL_MS, true);
    return true;
}

void CTimeCounter::Shutdown()
{
    if (CGameEvents* events = GameServices::GetEvents())
        events->Unregister(GAME_EVENTS_COLLECTS, static_cast<ICollectsEventsSink*>(this));
    // Only a started timer is stopped, and the id is cleared so a second Shutdown does nothing.
    if (m_refreshTimer != -1)
        CGameTimerManager::StopTimer(m_refreshTimer);
    m_refreshTimer = -1;
}

void CTimeCounter::Update(float dt) { m_pulser.Update(dt); }

void CTimeCounter::Show(bool show)
{
    CGameLevel* level = GameServices::GetCurrentLevel();
    // An untimed level leaves every widget as it was.
    if (!level || !level->HasTimeLimit())
        return;
    // The new level's time is in the text before the text shows: the last
    // level's is never seen.
    if (show && !IsOutOfTime(*level))
        UpdateTimeText(level->GetRemainingTime());
    m_image.SetVisible(show);
    m_text.SetVisible(show);
    int price = 0, quantity = 0;
    // The button shows only while purchases are allowed and the level's pots sell time; the price
    // and quantity are not used here.
    m_buyTime.SetVisible(show && m_purchaseAllowed && GetTimePurchase(*level, price, quantity));
    // Whether the shown button is enabled then follows the gold; hiding also stops the warning.
    if (show)
        RefreshBuyTimeButton();
    else
        m_pulser.Stop(true);
    m_shown = show;
}

void CTimeCounter::SetTimePurchaseAllowed(bool allowed)
{
    m_purchaseAllowed = allowed;
    if (allowed)
        return;
    m_buyTime.SetEnabled(false);
    m_buyTime.SetVisible(false);
}

void CTimeCounter::SetWarning(bool on)
{
    if (on)
        m_pulser.Start(true);
    else
        m_pulser.Stop(true);
}

bool CTimeCounter::GetTimePurchase(CGameLevel& level, int& price, int& quantity) const
{
    const CGoldPots* pots = level.GetGoldPots();
    if (!pots)
        return false;
    // Any price is taken as given; only the quantity decides whether time is for sale.
    price = pots->GetGoldPrice();
    quantity = pots->GetTimeQuantity();
    // Pots that give no time have none to sell.
    return quantity > 0;
}

CGameLevel* CTimeCounter::FindTimeForSale(int& price, int& quantity) const
{
    CGameLevel* level = m_purchaseAllowed ? GameServices::GetCurrentLevel() : nullptr;
    // Purchases allowed, a time limit, time left and time for sale are all needed before the gold
    // is looked at.
    if (!level || !level->HasTimeLimit() || IsOutOfTime(*level) || !GetTimePurchase(*level, price, quantity))
        return nullptr;
    // With a price of 50 and 40 gold there is no sale, and the button stays disabled.
    return GoldTotal() >= price ? level : nullptr;
}

void CTimeCounter::RefreshBuyTimeButton()
{
    if (!m_purchaseAllowed)
        return;
    int price = 0, quantity = 0;
    m_buyTime.SetEnabled(FindTimeForSale(price, quantity) != nullptr);
}

void CTimeCounter::Reset() { m_buyTime.SetEnabled(false); }

void CTimeCounter::UpdateTimeText(int remainingMs)
{
    // 125400 ms gives 125 s, so "02:05"; anything under 1000 ms, negatives included, gives 0 s and
    // keeps "00:00".
    const int seconds = remainingMs / 1000;
    QuorrelGames::qeString text(L"00:00");
    if (seconds > 0)
    {
        const int minutes = seconds / 60;
        const int rest = seconds % 60;
        // Minutes are not capped: 6000 s shows "100:00".
        text.Format(L"%s%d:%s%d", minutes < 10 ? L"0" : L"", minutes, rest < 10 ? L"0" : L"", rest);
    }
    m_text.SetText(text);
}

void CTimeCounter::OnTimerProgress(int timerId, int, int)
{
    // Ticks of a hidden counter, or of any other timer, change nothing.
    if (!m_shown || timerId != m_refreshTimer)
        return;
    CGameLevel* level = GameServices::GetCurrentLevel();
    if (!level)
        return;
    // Once the time has run out the text keeps its last value, and time can
    // no longer be bought.
    if (IsOutOfTime(*level))
        RefreshBuyTimeButton();
    else
        UpdateTimeText(level->GetRemainingTime());
}

// Collecting changes the gold, so affordability is decided again.
void CTimeCounter::OnCollectCollected(int, int, int) { RefreshBuyTimeButton(); }

void CTimeCounter::OnClick(const wchar_t* name)
{
    if (!name || QuorrelGames::qeString(name).Compare(BUY_TIME_BUTTON) != 0)
        return;
    // A click that arrives when time cannot be bought (the level has just run
    // out, or the gold no longer pays) spends nothing.
    int price = 0, quantity = 0;
    // Everything is checked again at click time, so a stale enabled button cannot buy.
    CGameLevel* level = FindTimeForSale(price, quantity);
    if (!level)
        return;
    // The quantity is in ms, straight from the level's gold pots.
    level->AddTime(quantity);
    if (CHUD* hud = GameServices::GetGameHUD())
        hud->GetCollectCounter()->Add(ClampedDifference(0, price));
    // After paying, the gold left may no longer cover the price, so the button is decided again.
    RefreshBuyTimeButton();
    CSoundHub soundHub;
    // The sound plays only when the sound hub is available; the purchase stands either way.
    if (soundHub.GetInterface())
        soundHub.Play(L"General_TimePurchased");
    if (CGameEvents* events = GameServices::GetEvents())
        events->FireTimePurchased(level->GetRemainingTime());
}
