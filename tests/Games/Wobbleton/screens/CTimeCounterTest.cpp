/*
 * Tests the HUD's time counter: how it formats a level's remaining time, and when it shows the
 * time and the buy-time button. It also checks how a 500 ms refresh timer and collect events keep
 * the text and button current, and how a click spends gold to add time. CSellingTimeCounter fixes
 * the price and quantity a level sells, and CPurchases records what the stage is told. SetUp
 * initialises the counter and registers the sink, and TearDown undoes both in reverse order. Each
 * test enters a level with a given time limit before showing the counter, and drives time with
 * Advance and m_clock.
 */
#include <gmock/gmock.h>

#include <climits>
#include <string>
#include <vector>

#include "Games/Wobbleton/core/IStageEventsSink.h"
#include "Games/Wobbleton/screens/CHUD.h"
#include "Games/Wobbleton/screens/CTimeCounter.h"
#include "platform/base/Windows/HeadlessTrace.h"
#include "tests/Games/Wobbleton/screens/GameUIFixture.h"

namespace
{
// A time counter of a level whose gold pots sell 15 s for 10 gold.
class CSellingTimeCounter : public CTimeCounter
{
public:
    // Returned by GetTimePurchase; false makes the level sell no time, which keeps the buy button
    // hidden.
    bool sells = true;
    int price = 10;
    // In milliseconds: one purchase adds 15000, that is 15 s.
    int quantity = 15000;

protected:
    bool GetTimePurchase(CGameLevel&, int& price, int& quantity) const override
    {
        price = this->price;
        quantity = this->quantity;
        return sells;
    }
};

// Writes down the purchases the stage is told of.
class CPurchases : public IStageEventsSink
{
public:
    void OnLevelStarted(unsigned short) override {}
    void OnShapeSolved(unsigned short) override {}
    void OnObjectPicked(void*, int) override {}
    // Keeps each remaining time in call order, so a test sees both how many purchases were
    // announced and the time left after each.
    void OnTimePurchased(int remainingMs) override { remaining.push_back(remainingMs); }

    std::vector<int> remaining;
};

class CTimeCounterTest : public CGameUIFixture
{
protected:
    void SetUp() override
    {
        CGameUIFixture::SetUp();
        // No settings of its own, only the HUD widgets the counter uses.
        Settings("", HudWidgets());
        m_counter = std::make_unique<CSellingTimeCounter>();
        ASSERT_TRUE(m_counter->Initialise());
        Events().Register(GAME_EVENTS_STAGE, &m_purchases);
        // The timers' first update: from the next one on, the refresh
        // timer reports every 500 ms.
        Advance(0);
    }

    void TearDown() override
    {
        // Reverse of SetUp: the sink leaves the stage events before the counter shuts down and is
        // destroyed.
        Events().Unregister(GAME_EVENTS_STAGE, &m_purchases);
        m_counter->Shutdown();
        m_counter.reset();
        CGameUIFixture::TearDown();
    }

    CGameEvents& Events() { return *Game().GetGameContext()->GetEvents(); }
    CSellingTimeCounter& Counter() { return *m_counter; }
    CCollectCounter& Gold() { return *Game().GetGameUI()->GetHUD()->GetCollectCounter(); }
    // Taken drains the recorded calls, so each call counts only the purchase sounds since the
    // previous Taken; a second call after a purchase that bought nothing is therefore empty.
    static std::vector<std::string> Purchases()
    {
        std::vector<std::string> sounds;
        for (const std::string& call : Taken())
            if (call == "SoundHub.Play(General_TimePurchased)")
                sounds.push_back(call);
        return sounds;
    }

    std::unique_ptr<CSellingTimeCounter> m_counter;
    CPurchases m_purchases;
};

TEST_F(CTimeCounterTest, TheTimeShowsAsMinutesAndSeconds)
{
    const struct
    {
        int ms;
        const wchar_t* text;
    } cases[] = {{0, L"00:00"},       {999, L"00:00"},      {1000, L"00:01"},   {9999, L"00:09"},
                 {59000, L"00:59"},   {61000, L"01:01"},    {125000, L"02:05"}, {600000, L"10:00"},
                 {3599999, L"59:59"}, {6000000, L"100:00"}, {-5000, L"00:00"}};
    for (const auto& c : cases)
    {
        Counter().UpdateTimeText(c.ms);
        EXPECT_EQ(Text(L"TimeText"), c.text) << c.ms << " ms";
    }
}

TEST_F(CTimeCounterTest, ALevelWithoutATimeLimitShowsNoTime)
{
    Counter().Show(true);
    EXPECT_FALSE(Counter().IsShown()) << "no level at all";
    // A time limit of 0 counts as a level without one.
    EnterLevel(GAME_STATE_STAGE, 0);
    Counter().Show(true);
    EXPECT_FALSE(Counter().IsShown());
    EXPECT_FALSE(Visible(L"TimeText"));
    EXPECT_FALSE(Visible(L"BuyTimeButton"));
}

TEST_F(CTimeCounterTest, ShowingATimedLevelShowsItsTimeAndTheButtonWhenTimeIsForSale)
{
    EnterLevel(GAME_STATE_STAGE, 90000);
    Counter().Show(true);
    EXPECT_TRUE(Counter().IsShown());
    EXPECT_TRUE(Visible(L"TimeImage"));
    EXPECT_TRUE(Visible(L"TimeText"));
    EXPECT_EQ(Text(L"TimeText"), L"01:30") << "the level's own time at once";
    EXPECT_TRUE(Visible(L"BuyTimeButton"));
    EXPECT_FALSE(Enabled(L"BuyTimeButton")) << "no gold yet";

    Counter().SetWarning(true);
    EXPECT_TRUE(Visible(L"timewarning"));
    Counter().Show(false);
    EXPECT_FALSE(Visible(L"TimeText"));
    EXPECT_FALSE(Visible(L"BuyTimeButton"));
    EXPECT_FALSE(Visible(L"timewarning")) << "hiding stops the warning";
    // Hiding also stops the warning's pulser.
    EXPECT_FALSE(Counter().GetPulser().IsRunning());

    Counter().SetTimePurchaseAllowed(false);
    Counter().Show(true);
    EXPECT_TRUE(Visible(L"TimeText"));
    EXPECT_FALSE(Visible(L"BuyTimeButton"));

    Counter().SetTimePurchaseAllowed(true);
    Counter().sells = false;
    Counter().Show(true);
    EXPECT_FALSE(Visible(L"BuyTimeButton")) << "a level whose pots sell no time";
}

TEST_F(CTimeCounterTest, TheTextFollowsTheLevelTwiceASecondUntilTheTimeRunsOut)
{
    CTestLevelState* level = EnterLevel(GAME_STATE_STAGE, 3000);
    Counter().Show(true);
    ASSERT_EQ(Text(L"TimeText"), L"00:03");
    level->SetTimeLimit(125000);
    EXPECT_EQ(Text(L"TimeText"), L"00:03") << "refreshed by the timer only";
    Advance(500);
    EXPECT_EQ(Text(L"TimeText"), L"02:05");
    level->SetTimeLimit(61000);
    Advance(500);
    EXPECT_EQ(Text(L"TimeText"), L"01:01");

    // Starting the level and moving the clock 61 s uses up its 61000 ms; the level's own timed
    // update then marks it timed out.
    level->Start();
    m_clock.Advance(61000);
    level->CTimedObject::Update();
    ASSERT_TRUE(level->IsTimedOut());
    Advance(500);
    EXPECT_EQ(Text(L"TimeText"), L"01:01") << "a level out of time keeps its last text";

    Counter().Show(false);
    level->SetTimeLimit(9999);
    Advance(500);
    EXPECT_EQ(Text(L"TimeText"), L"01:01") << "a hidden counter is left alone";
    Counter().Show(true);
    // Showing refreshes the text at once, without waiting for the timer.
    EXPECT_EQ(Text(L"TimeText"), L"00:09");
}

TEST_F(CTimeCounterTest, TheTextShowsWithTheNewLevelsTimeNeverTheLastOnes)
{
    CTestLevelState* level = EnterLevel(GAME_STATE_STAGE, 88000);
    Counter().Show(true);
    ASSERT_EQ(Text(L"TimeText"), L"01:28");
    Counter().Show(false);
    // The next level, with a time of its own.
    level->SetTimeLimit(90000);
    // The recorder catches every trace from here on. Exactly one TimeText line, with the new
    // level's 01:30, proves the earlier level's 01:28 never shows, even briefly.
    CHeadlessTraceRecorder trace;
    Counter().Show(true);
    EXPECT_EQ(Text(L"TimeText"), L"01:30");
    std::vector<std::wstring> shown;
    for (const std::wstring& line : trace.Lines())
        if (line.find(L"\"TimeText\"") != std::wstring::npos)
            shown.push_back(line);
    EXPECT_THAT(shown, testing::ElementsAre(L"shown text \"TimeText\": \"01:30\""));
}

TEST_F(CTimeCounterTest, BuyingTimeSpendsTheGoldAndTellsTheStage)
{
    CTestLevelState* level = EnterLevel(GAME_STATE_STAGE, 20000);
    Counter().Show(true);
    Gold().Add(12);
    Events().FireCollectCollected(3, 0, 0);
    EXPECT_TRUE(Enabled(L"BuyTimeButton")) << "12 gold pays 10";
    // Drains the recorded calls so Purchases counts only the click's sound.
    Taken();

    Counter().OnClick(L"BuyTimeButton");
    // 20000 + 15000 ms of time; gold drops from 12 − 10 to 2.
    EXPECT_EQ(level->GetRemainingTime(), 35000);
    EXPECT_EQ(Gold().GetCount(), 2);
    EXPECT_FALSE(Enabled(L"BuyTimeButton")) << "2 gold does not";
    EXPECT_EQ(Purchases().size(), 1u);
    EXPECT_EQ(m_purchases.remaining, std::vector<int>({35000}));

    // Clicks that arrive while the button is off buy nothing.
    Counter().OnClick(L"BuyTimeButton");
    EXPECT_EQ(level->GetRemainingTime(), 35000);
    EXPECT_EQ(Gold().GetCount(), 2);
    EXPECT_TRUE(Purchases().empty());
    EXPECT_EQ(m_purchases.remaining.size(), 1u);
}

TEST_F(CTimeCounterTest, PricesAndQuantitiesAtTheEndsOfTheIntRangeKeepGoldAndTimeInsideIt)
{
    const struct
    {
        const char* name;
        int price;
        int quantity;
        int gold;      // after the click
        int remaining; // after the click
    } cases[] = {
        {"the lowest price pays the most gold", INT_MIN, 15000, INT_MAX, 35000},
        {"the highest price buys nothing", INT_MAX, 15000, 12, 20000},
        {"the highest quantity gives the most time", 10, INT_MAX, 2, INT_MAX},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case enters a fresh level with 20000 ms, and Reset then Add puts the gold back at
        // 12 whatever the case before left.
        CTestLevelState* level = EnterLevel(GAME_STATE_STAGE, 20000);
        Counter().price = c.price;
        Counter().quantity = c.quantity;
        Counter().Show(true);
        Gold().Reset();
        Gold().Add(12);
        // The click buys even though the button was not refreshed after the gold changed.
        Counter().OnClick(L"BuyTimeButton");
        EXPECT_EQ(Gold().GetCount(), c.gold);
        EXPECT_EQ(level->GetRemainingTime(), c.remaining);
    }
}

TEST_F(CTimeCounterTest, ExactlyThePriceBuysAndOnlyTheButtonsOwnNameClicks)
{
    CTestLevelState* level = EnterLevel(GAME_STATE_STAGE, 20000);
    Counter().Show(true);
    Gold().Add(10);
    // Names compare exactly, case included: the lower-case name, a longer name, the empty string
    // and another button all buy nothing, as does a null name.
    for (const wchar_t* name : {L"buytimebutton", L"BuyTimeButton2", L"", L"menubutton"})
        Counter().OnClick(name);
    Counter().OnClick(nullptr);
    EXPECT_EQ(Gold().GetCount(), 10);
    Counter().OnClick(L"BuyTimeButton");
    // 10 gold at a price of 10 is enough and leaves nothing.
    EXPECT_EQ(Gold().GetCount(), 0);
    EXPECT_EQ(level->GetRemainingTime(), 35000);
}

TEST_F(CTimeCounterTest, TheButtonFollowsTheGoldAsCollectsArrive)
{
    EnterLevel(GAME_STATE_STAGE, 20000);
    // The collect counter takes part in the events from here; registering the time counter again
    // puts it after the collect counter, so the total is updated first.
    ASSERT_TRUE(Gold().Initialise());
    // Registered after the collect counter, as the HUD does it.
    Events().Unregister(GAME_EVENTS_COLLECTS, static_cast<ICollectsEventsSink*>(&Counter()));
    Events().Register(GAME_EVENTS_COLLECTS, static_cast<ICollectsEventsSink*>(&Counter()));
    Counter().Show(true);
    Events().FireCollectCollected(1, 9, 0);
    EXPECT_FALSE(Enabled(L"BuyTimeButton"));
    // 9 and then 1 more reach the price of 10 only if the gold is counted before the time counter
    // checks it.
    Events().FireCollectCollected(1, 1, 0);
    EXPECT_TRUE(Enabled(L"BuyTimeButton")) << "the total was counted before the button looked";
    Events().FireCollectCollected(2, 4, 0);
    EXPECT_FALSE(Enabled(L"BuyTimeButton"));
    // Undoes the Initialise above.
    Gold().Shutdown();
}

TEST_F(CTimeCounterTest, ALevelOutOfTimeSellsNoMoreTime)
{
    CTestLevelState* level = EnterLevel(GAME_STATE_STAGE, 5000);
    Counter().Show(true);
    Gold().Add(50);
    // The explicit refresh makes the button reflect the 50 gold before the level runs out.
    Counter().RefreshBuyTimeButton();
    ASSERT_TRUE(Enabled(L"BuyTimeButton"));

    level->Start();
    m_clock.Advance(5000);
    level->CTimedObject::Update();
    ASSERT_TRUE(level->IsTimedOut());
    // The next 500 ms tick sees the timed-out level.
    Advance(500);
    EXPECT_FALSE(Enabled(L"BuyTimeButton")) << "the refresh turns it off";

    Taken();
    Counter().OnClick(L"BuyTimeButton");
    EXPECT_EQ(Gold().GetCount(), 50);
    EXPECT_EQ(level->GetRemainingTime(), 0);
    EXPECT_TRUE(Purchases().empty());
    EXPECT_TRUE(m_purchases.remaining.empty());
}

TEST_F(CTimeCounterTest, PurchasesNotAllowedTurnTheButtonOff)
{
    EnterLevel(GAME_STATE_STAGE, 20000);
    Counter().Show(true);
    Gold().Add(50);
    Counter().RefreshBuyTimeButton();
    ASSERT_TRUE(Enabled(L"BuyTimeButton"));
    // Turning purchases off disables and hides the button at once; while off, neither a refresh
    // nor a click brings purchases back.
    Counter().SetTimePurchaseAllowed(false);
    EXPECT_FALSE(Enabled(L"BuyTimeButton"));
    EXPECT_FALSE(Visible(L"BuyTimeButton"));
    Counter().RefreshBuyTimeButton();
    EXPECT_FALSE(Enabled(L"BuyTimeButton"));
    Counter().OnClick(L"BuyTimeButton");
    EXPECT_EQ(Gold().GetCount(), 50);

    Counter().SetTimePurchaseAllowed(true);
    Counter().RefreshBuyTimeButton();
    EXPECT_TRUE(Enabled(L"BuyTimeButton"));
    // Reset turns the button off, and only a later refresh can turn it on again.
    Counter().Reset();
    EXPECT_FALSE(Enabled(L"BuyTimeButton")) << "until the next refresh";
}

TEST_F(CTimeCounterTest, TheLevelMayBeGoneWhenTheCounterLooks)
{
    EnterLevel(GAME_STATE_STAGE, 20000);
    Counter().Show(true);
    Gold().Add(50);
    // After the stage is released the factory has no current level; the tick, refresh, click and
    // Show(false) below must all cope with that.
    Game().GetStateFactory()->ReleaseStage();
    ASSERT_EQ(Game().GetStateFactory()->GetCurrentLevel(), nullptr);
    Advance(500);
    Counter().RefreshBuyTimeButton();
    EXPECT_FALSE(Enabled(L"BuyTimeButton"));
    Counter().OnClick(L"BuyTimeButton");
    EXPECT_EQ(Gold().GetCount(), 50);
    Counter().Show(false);
    EXPECT_TRUE(Counter().IsShown()) << "no level: nothing changes";
}

TEST_F(CTimeCounterTest, TheWarningPulsesWithTheGame)
{
    // The warning works without a shown counter or any level.
    Counter().SetWarning(true);
    EXPECT_TRUE(Visible(L"timewarning"));
    m_clock.Advance(100);
    // After 100 ms of clock and an update of 0.1 s, the pulser is fading in at alpha 0.5.
    Counter().Update(0.1f);
    EXPECT_EQ(Counter().GetPulser().GetPhase(), PULSE_FADING_IN);
    EXPECT_NEAR(Counter().GetPulser().GetAlpha(), 0.5f, 1e-5f);
    Counter().SetWarning(false);
    EXPECT_FALSE(Visible(L"timewarning"));
    EXPECT_FALSE(Counter().GetPulser().IsRunning());
}

TEST_F(CTimeCounterTest, ShutdownStopsTheRefreshTimerAndTheCollectEvents)
{
    const int timer = Counter().GetRefreshTimer();
    // -1 means the counter holds no refresh timer.
    ASSERT_NE(timer, -1);
    EXPECT_NE(Events().Find(static_cast<ICollectsEventsSink*>(&Counter()), GAME_EVENTS_COLLECTS), -1);
    Counter().Shutdown();
    EXPECT_EQ(Counter().GetRefreshTimer(), -1);
    EXPECT_EQ(Events().Find(static_cast<ICollectsEventsSink*>(&Counter()), GAME_EVENTS_COLLECTS), -1);
    // The manager removes the stopped timer only on its next update.
    Advance(0);
    EXPECT_EQ(CGameTimerManager::GetInstance()->GetTimerCount(), 0) << "gone with the next update";
    // A second Shutdown keeps the timer at -1; TearDown calls Shutdown yet again.
    Counter().Shutdown();
    EXPECT_EQ(Counter().GetRefreshTimer(), -1);
}
}
