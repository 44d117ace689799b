#pragma once

#include "foundation/CButtonWidget.h"
#include "foundation/CImageWidget.h"
#include "foundation/CTextWidget.h"
#include "Games/Wobbleton/core/ICollectsEventsSink.h"
#include "Games/Wobbleton/core/IGameTimerSink.h"
#include "Games/Wobbleton/screens/CClickSink.h"
#include "Games/Wobbleton/screens/CPulser.h"

class CGameLevel;

// The time left in a timed level ("mm:ss"), the button that buys more time
// with gold, and the warning image that pulses when time runs short. The
// text is rebuilt twice a second while the counter is shown.
class CTimeCounter : public IGameTimerSink, public ICollectsEventsSink, public CClickSink
{
public:
    CTimeCounter();
    virtual ~CTimeCounter();
    CTimeCounter(const CTimeCounter&) = delete;
    CTimeCounter& operator=(const CTimeCounter&) = delete;

    // Binds "TimeImage", "TimeText" and "BuyTimeButton", loads the pulser on
    // "timewarning", listens to the collects and starts the refresh timer.
    bool Initialise();
    // Stops listening and stops the refresh timer.
    void Shutdown();
    // Pulses the warning image.
    void Update(float dt);

    // Only for a level with a time limit: the time, and the buy-time button
    // while purchases are allowed. Hiding also stops the warning.
    void Show(bool show);
    // Not allowed: the buy-time button is disabled and hidden.
    void SetTimePurchaseAllowed(bool allowed);
    // On: the warning image pulses; off: it stops and hides.
    void SetWarning(bool on);
    // The button is enabled exactly when time can be bought now.
    void RefreshBuyTimeButton();
    // Disables the buy-time button until the next refresh.
    void Reset();
    // Shows the remaining time as minutes and seconds, each of two digits at
    // least ("00:00" below one second).
    void UpdateTimeText(int remainingMs);

    bool IsShown() const { return m_shown; }
    bool IsTimePurchaseAllowed() const { return m_purchaseAllowed; }
    int GetRefreshTimer() const { return m_refreshTimer; }
    const CPulser& GetPulser() const { return m_pulser; }

    void OnTimerProgress(int timerId, int remainingMs, int msSinceLastProgress) override;
    void OnTimerComplete(int) override {}

    void OnCollectDropped(int, int) override {}
    // The gold total has changed: the button follows it.
    void OnCollectCollected(int type, int value, int potIndex) override;
    void OnCollectReserved(int) override {}
    void OnCollectExpired(int) override {}
    void OnCollectCollided(int) override {}

    // The buy-time button: the level's time grows and the gold pays for it.
    void OnClick(const wchar_t* name) override;

protected:
    // The level's terms for bought time: the gold price and the time quantity
    // (ms) of its gold pots. False when the level sells no time.
    virtual bool GetTimePurchase(CGameLevel& level, int& price, int& quantity) const;

private:
    // The current level when time can be bought in it now: purchases are
    // allowed, it sells time, its time has not run out and the gold pays the
    // price; null otherwise.
    CGameLevel* FindTimeForSale(int& price, int& quantity) const;

    CImageWidget m_image;
    CTextWidget m_text;
    CButtonWidget m_buyTime;
    CPulser m_pulser;
    int m_refreshTimer; // -1: none
    bool m_purchaseAllowed;
    bool m_shown;
};
