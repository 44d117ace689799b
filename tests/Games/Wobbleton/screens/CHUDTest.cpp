/*
 * Tests the HUD against a widget layout and general settings. The stage view and the interval view
 * each show a fixed set of widgets. The moves and collect counters follow increments and collect
 * events, and the level indicator builds its text from format strings that are checked as they
 * load. The menu button is enabled only while a click would open the in-game menu over the level
 * being played. Visibility is compared as a string with one 0 or 1 per widget, in the order of the
 * arrays below.
 */
#include <gtest/gtest.h>

#include <string>

#include "Games/Wobbleton/core/CGameStore.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/core/IGameState.h"
#include "Games/Wobbleton/gameplay/CCollectSystem.h"
#include "Games/Wobbleton/screens/CHUD.h"
#include "tests/Games/Wobbleton/core/TempDataHome.h"
#include "tests/Games/Wobbleton/screens/GameUIFixture.h"

namespace
{
// The order here is the order of the characters Shown builds, so "1111111110" means every widget
// is visible except the last one, BuyTimeButton.
const wchar_t* const STAGE_WIDGETS[] = {L"hud_background", L"TargetViewFrame", L"menubutton", L"LevelImage",
                                        L"LevelText",      L"MovesImage",      L"MovesText",  L"TimeImage",
                                        L"TimeText",       L"BuyTimeButton"};
const wchar_t* const COLLECT_WIDGETS[] = {L"CollectImage", L"CollectText"};

// The story has two sectors of three and four levels; the HUD's texts are
// given in the general section.
const std::string LEVELS = "<Levels MaxLevelsPerSectors='3,4'/>";
// The level text's two %d receive the level within its sector and the sector's level count, and
// the moves text's %d receives the best moves, as the checks below show.
const std::string TEXTS = "LevelText='Level %d of %d' MovesText='Best: %d'";

// HUDs of the test's own: the game's HUD stays unbound.
class CHUDLoadTest : public CGameUIFixture
{
protected:
    // The settings, with these attributes of the general section.
    void Texts(const std::string& general)
    {
        // Each change of settings is loaded into both the game data and the level manager; a
        // failed load ends the test.
        Settings(general, LEVELS + HudWidgets());
        ASSERT_TRUE(Game().GetGameData()->LoadGeneralSettings());
        ASSERT_TRUE(Game().GetGameContext()->GetLevelManager()->LoadSettings());
    }
};

// The game's own HUD, bound to the widgets.
class CHUDTest : public CHUDLoadTest
{
protected:
    void SetUp() override
    {
        // Texts runs before Initialise, so the HUD initialises against settings that hold both the
        // widgets and the texts.
        CHUDLoadTest::SetUp();
        Texts(TEXTS);
        ASSERT_TRUE(HUD().Initialise());
    }

    void TearDown() override
    {
        HUD().Shutdown();
        CHUDLoadTest::TearDown();
    }

    CHUD& HUD() { return *Game().GetGameUI()->GetHUD(); }
    CLevelManager& Levels() { return *Game().GetGameContext()->GetLevelManager(); }

    template <size_t N>
    static std::string Shown(const wchar_t* const (&names)[N])
    {
        std::string shown;
        for (const wchar_t* name : names)
            shown += Visible(name) ? "1" : "0";
        return shown;
    }

    CTempDataHome m_dataHome;
};

TEST_F(CHUDLoadTest, EveryWidgetMustBeThere)
{
    // First every widget is present and Initialise must succeed; then each of the 13 names below
    // is renamed in turn, and Initialise must fail for each one.
    Settings("", HudWidgets());
    {
        CHUD hud;
        EXPECT_TRUE(hud.Initialise()) << "all there";
        hud.Shutdown();
    }
    const char* const names[] = {"hud_background", "TargetViewFrame", "menubutton",   "LevelImage",  "LevelText",
                                 "MovesImage",     "MovesText",       "CollectImage", "CollectText", "TimeImage",
                                 "TimeText",       "BuyTimeButton",   "timewarning"};
    for (const char* missing : names)
    {
        std::string widgets = HudWidgets();
        // The dot before the name and the space after it match only a whole widget name between
        // them; the replace keeps the dot and swaps just the name, so ".MovesText " becomes ".gone
        // ".
        const size_t at = widgets.find(std::string(".") + missing + " ");
        ASSERT_NE(at, std::string::npos) << missing;
        widgets.replace(at + 1, std::string(missing).size(), "gone");
        Settings("", widgets);
        CHUD hud;
        EXPECT_FALSE(hud.Initialise()) << missing;
        hud.Shutdown();
    }
}

TEST_F(CHUDTest, StartsHiddenWithItsCountersAtZero)
{
    // A fresh HUD shows nothing, yet its time counter already holds a refresh timer before any
    // level comes in.
    EXPECT_EQ(Shown(STAGE_WIDGETS), "0000000000");
    EXPECT_EQ(Text(L"MovesText"), L"0");
    EXPECT_EQ(HUD().GetMovesCounter()->GetCount(), 0);
    EXPECT_EQ(HUD().GetCollectCounter()->GetCount(), 0);
    EXPECT_NE(HUD().GetTimeCounter()->GetRefreshTimer(), -1);
    EXPECT_TRUE(HUD().GetTimeCounter()->IsTimePurchaseAllowed());
}

TEST_F(CHUDTest, TheStageShowsEverythingAndHidesItAgain)
{
    // A time of 60000 shows as 01:00, so the level's time is given in milliseconds: 60 seconds.
    EnterLevel(GAME_STATE_STAGE, 60000);
    HUD().ShowStageHUD(true, true);
    // Nine of the ten stage widgets show; only BuyTimeButton stays hidden.
    EXPECT_EQ(Shown(STAGE_WIDGETS), "1111111110") << "no level's gold pots sell time yet";
    EXPECT_EQ(Shown(COLLECT_WIDGETS), "00") << "no level has collects that count gold yet";
    EXPECT_TRUE(HUD().GetTimeCounter()->IsTimePurchaseAllowed());
    EXPECT_EQ(Text(L"TimeText"), L"01:00");

    // A false first argument hides all ten widgets again, even with the second argument true.
    HUD().ShowStageHUD(false, true);
    EXPECT_EQ(Shown(STAGE_WIDGETS), "0000000000");

    // The second argument only decides whether time may be bought; the widgets shown are the same.
    HUD().ShowStageHUD(true, false);
    EXPECT_EQ(Shown(STAGE_WIDGETS), "1111111110");
    EXPECT_FALSE(HUD().GetTimeCounter()->IsTimePurchaseAllowed());
    HUD().HideAll();
    EXPECT_EQ(Shown(STAGE_WIDGETS), "0000000000");
    EXPECT_FALSE(HUD().GetTimeCounter()->IsShown());
}

TEST_F(CHUDTest, AMiniGameShowsNoTargetViewNoLevelAndNoMoves)
{
    EnterLevel(GAME_STATE_SINKING_SHIP, 30000);
    HUD().ShowIntervalHUD(true);
    // In the interval view only hud_background, menubutton, TimeImage and TimeText show.
    EXPECT_EQ(Shown(STAGE_WIDGETS), "1010000110");
    EXPECT_FALSE(HUD().GetTimeCounter()->IsTimePurchaseAllowed());
    HUD().ShowIntervalHUD(false);
    EXPECT_EQ(Shown(STAGE_WIDGETS), "0000000000");
}

TEST_F(CHUDTest, AnUntimedLevelLeavesTheTimeAlone)
{
    EnterLevel(GAME_STATE_STAGE, 0);
    HUD().ShowStageHUD(true, true);
    // With a time of 0, the last three widgets (TimeImage, TimeText and BuyTimeButton) stay
    // hidden.
    EXPECT_EQ(Shown(STAGE_WIDGETS), "1111111000");
    HUD().HideAll();
    EXPECT_EQ(Shown(STAGE_WIDGETS), "0000000000");
}

TEST_F(CHUDTest, TheCountersCountAndResetShowsZero)
{
    for (int i = 0; i < 3; ++i)
        HUD().GetMovesCounter()->Increment();
    EXPECT_EQ(HUD().GetMovesCounter()->GetCount(), 3);
    EXPECT_EQ(Text(L"MovesText"), L"3");

    CGameEvents& events = *Game().GetGameContext()->GetEvents();
    // The first argument decides how a collect counts, as the checks show: kind 1 adds its amount
    // and kind 3 adds nothing, whatever the third argument is, so 7 + 5 gives 12.
    events.FireCollectCollected(1, 7, 0);
    events.FireCollectCollected(1, 5, 1);
    events.FireCollectCollected(3, 100, 0);
    EXPECT_EQ(HUD().GetCollectCounter()->GetCount(), 12) << "neutral collects count nothing";
    EXPECT_EQ(Text(L"CollectText"), L"12");
    // Kind 2 takes its amount away: 12 - 4 = 8.
    events.FireCollectCollected(2, 4, 0);
    EXPECT_EQ(Text(L"CollectText"), L"8");
    // The count never goes below zero: 8 - 20 stops at 0, and so does 3 - 5.
    HUD().GetCollectCounter()->Add(-20);
    EXPECT_EQ(HUD().GetCollectCounter()->GetCount(), 0) << "never below nothing";
    EXPECT_EQ(Text(L"CollectText"), L"0");
    HUD().GetCollectCounter()->Add(3);
    events.FireCollectCollected(2, 5, 0);
    EXPECT_EQ(HUD().GetCollectCounter()->GetCount(), 0) << "5 taken from 3";
    // The count saturates instead of overflowing. Two adds of 2147483647 stay at 2147483647, and
    // taking away -2147483648 is held there too. Adding -2147483648 to 2147483647 gives -1, which
    // floors to 0.
    events.FireCollectCollected(1, 2147483647, 0);
    events.FireCollectCollected(1, 2147483647, 0);
    EXPECT_EQ(HUD().GetCollectCounter()->GetCount(), 2147483647) << "held at the most an int holds";
    events.FireCollectCollected(2, -2147483647 - 1, 0);
    EXPECT_EQ(HUD().GetCollectCounter()->GetCount(), 2147483647) << "taking the lowest int away adds the most";
    events.FireCollectCollected(1, -2147483647 - 1, 0);
    EXPECT_EQ(HUD().GetCollectCounter()->GetCount(), 0) << "adding the lowest int leaves nothing";
    HUD().GetCollectCounter()->Add(-2147483647 - 1);
    EXPECT_EQ(HUD().GetCollectCounter()->GetCount(), 0);

    // A reset also refreshes both texts and leaves the buy time button disabled.
    HUD().ResetCounters();
    EXPECT_EQ(HUD().GetMovesCounter()->GetCount(), 0);
    EXPECT_EQ(HUD().GetCollectCounter()->GetCount(), 0);
    EXPECT_EQ(Text(L"MovesText"), L"0");
    EXPECT_EQ(Text(L"CollectText"), L"0");
    EXPECT_FALSE(Enabled(L"BuyTimeButton"));

    HUD().Shutdown();
    events.FireCollectCollected(1, 7, 0);
    EXPECT_EQ(HUD().GetCollectCounter()->GetCount(), 0) << "no longer listening";
}

TEST_F(CHUDTest, TheLevelTextNamesTheLevelWithinItsSector)
{
    // With sectors of 3 and 4 levels, levels 1 to 3 fill the first sector and 4 to 7 the second,
    // so level 5, made current by starting there and advancing once, is level 2 of 4.
    Levels().SetStartLevel(5);
    ASSERT_TRUE(Levels().Advance());
    EXPECT_EQ(HUD().GetLevelIndicator()->BuildText(PLAY_MODE_STORY), L"Level 2 of 4");
    EXPECT_EQ(HUD().GetLevelIndicator()->BuildText(0), L"");
}

TEST_F(CHUDTest, InFreePlayTheTextGivesTheBestMoves)
{
    ASSERT_TRUE(Levels().StartFreeplayLevel(2));
    // Without a stored record the best moves read as 0; storing 17 for the current freeplay level
    // changes the text at once.
    EXPECT_EQ(HUD().GetLevelIndicator()->BuildText(PLAY_MODE_FREEPLAY), L"Best: 0") << "no record yet";
    Game().GetGameData()->GetStore()->SetFreeplayRecord(Levels().GetFreeplayLevel(), L"Ann", 17, false);
    EXPECT_EQ(HUD().GetLevelIndicator()->BuildText(PLAY_MODE_FREEPLAY), L"Best: 17");
}

TEST_F(CHUDLoadTest, TextsThatAreNoFitFormatGiveWayToThePlainNumbers)
{
    // Each case gives a level text and a moves text as written, followed by the formats expected
    // to be kept. Plain text, %% and up to two %d pass for the level, and up to one %d for the
    // moves. Any other conversion, a width, a trailing % or too many %d replaces the format with
    // "%d/%d" or "%d".
    const struct
    {
        const char* level;
        const char* moves;
        const wchar_t* levelFormat;
        const wchar_t* movesFormat;
    } cases[] = {
        {"Level %d of %d", "Best: %d", L"Level %d of %d", L"Best: %d"},
        {"Level %d", "100%% sure: %d", L"Level %d", L"100%% sure: %d"},
        {"No numbers", "Moves", L"No numbers", L"Moves"},
        {"Level %s", "Best: %n", L"%d/%d", L"%d"},
        {"%d %d %d", "%d of %d", L"%d/%d", L"%d"},
        {"Level %5d", "Best %x", L"%d/%d", L"%d"},
        {"Level %", "%ls", L"%d/%d", L"%d"},
    };
    for (const auto& c : cases)
    {
        Texts(std::string("LevelText='") + c.level + "' MovesText='" + c.moves + "'");
        CLevelIndicator indicator;
        ASSERT_TRUE(indicator.Initialise());
        EXPECT_EQ(indicator.GetLevelFormat(), c.levelFormat) << c.level;
        EXPECT_EQ(indicator.GetMovesFormat(), c.movesFormat) << c.moves;
    }
}

TEST_F(CHUDLoadTest, MissingTextsStayEmpty)
{
    // An empty general section leaves both formats empty instead of falling back, and an empty
    // format builds an empty text.
    Texts("");
    CLevelIndicator indicator;
    ASSERT_TRUE(indicator.Initialise());
    EXPECT_EQ(indicator.GetLevelFormat(), L"");
    EXPECT_EQ(indicator.GetMovesFormat(), L"");
    EXPECT_EQ(indicator.BuildText(PLAY_MODE_STORY), L"");
}

TEST_F(CHUDLoadTest, AFilledTextHoldsThePercentSign)
{
    // Level 2 of the first sector, which holds 3 levels, fills the two %d, and %% prints one
    // percent sign, giving "2% of 3".
    Texts("LevelText='%d%% of %d' MovesText='%d'");
    CLevelIndicator indicator;
    ASSERT_TRUE(indicator.Initialise());
    Game().GetGameContext()->GetLevelManager()->SetStartLevel(2);
    ASSERT_TRUE(Game().GetGameContext()->GetLevelManager()->Advance());
    EXPECT_EQ(indicator.BuildText(PLAY_MODE_STORY), L"2% of 3");
}

// The menu button does what Escape does in the level being played: the menu
// opens over a level in play, and not over a level whose panel waits for the
// player, nor over one already under an overlay, nor over one that was left.
TEST_F(CHUDTest, TheMenuButtonOpensTheInGameMenuOnlyOverALevelInPlay)
{
    // In each case, panelShown marks a panel waiting for the player, underTheMenu pushes the menu
    // over the level, and left exits the level. The field opens states whether the button is
    // enabled and whether a click enters the menu.
    struct stCase
    {
        const char* name;
        bool panelShown;
        bool underTheMenu;
        bool left;
        bool opens;
    };
    const stCase CASES[] = {
        {"in play", false, false, false, true},
        {"a panel up", true, false, false, false},
        {"under the menu already", false, true, false, false},
        {"left", false, false, true, false},
    };
    CGameStateFactory& factory = *Game().GetStateFactory();
    for (const stCase& c : CASES)
    {
        SCOPED_TRACE(c.name);
        CTestLevelState* level = EnterLevel(GAME_STATE_STAGE, 0);
        // Queuing the menu and running one update makes it a live state whose entries can be
        // counted, while the level stays active.
        factory.QueueState(GAME_STATE_IN_GAME_MENU, 0);
        factory.Update(0.0f);
        ASSERT_NE(level, nullptr);
        ASSERT_TRUE(level->IsActive());
        auto* menu = dynamic_cast<CTestScreenState*>(LiveState(GAME_STATE_IN_GAME_MENU));
        ASSERT_NE(menu, nullptr);
        level->panelShown = c.panelShown;
        if (c.underTheMenu)
            factory.GetStateManager().PushState(GAME_STATE_IN_GAME_MENU);
        if (c.left)
            level->Exit();
        const int entered = menu->entered;
        const bool paused = level->IsPaused();

        // The button reacts only to its exact widget name; a name that differs in case and a null
        // name are ignored.
        HUD().GetMenuButton()->OnClick(L"MenuButton");
        HUD().GetMenuButton()->OnClick(nullptr);
        EXPECT_EQ(menu->entered, entered) << "only its own name";

        // It looks and sounds as it acts: disabled, it is drawn dimmed and
        // takes no click.
        HUD().ShowStageHUD(true, true);
        EXPECT_TRUE(Visible(L"menubutton"));
        // After the stage HUD is shown, the button's enabled state matches the case, and a click
        // enters the menu only when that state is enabled.
        EXPECT_EQ(Enabled(L"menubutton"), c.opens);
        HUD().GetMenuButton()->OnClick(L"menubutton");
        EXPECT_EQ(menu->entered - entered, c.opens ? 1 : 0);
        // The click pauses the level only when the menu opens; otherwise the level stays as it
        // was.
        EXPECT_EQ(level->IsPaused(), c.opens || paused);
        EXPECT_EQ(menu->IsActive(), c.opens || c.underTheMenu);
        // Popping the menu lets the next case start with no menu pushed.
        factory.GetStateManager().PopState(GAME_STATE_IN_GAME_MENU);
    }
}

// The HUD is shown once, as a level comes in; from then on its updates keep
// the button enabled exactly while a click would open the menu, as play
// changes under it: a panel that waits for the player comes and goes, the
// menu opens and closes, the level ends.
TEST_F(CHUDTest, TheMenuButtonFollowsPlayFromOneUpdateToTheNext)
{
    struct stStep
    {
        const char* name;
        // Each step's change acts on the same level and factory, so every step starts from the
        // state the step before left.
        void (*change)(CTestLevelState& level, CGameStateFactory& factory);
        bool enabled;
    };
    const stStep STEPS[] = {
        {"shown over the level's panel", [](CTestLevelState&, CGameStateFactory&) {}, false},
        {"the panel closed", [](CTestLevelState& level, CGameStateFactory&) { level.panelShown = false; }, true},
        {"the menu over the level",
         [](CTestLevelState&, CGameStateFactory& factory)
         { factory.GetStateManager().PushState(GAME_STATE_IN_GAME_MENU); },
         false},
        {"the menu closed",
         [](CTestLevelState&, CGameStateFactory& factory)
         { factory.GetStateManager().PopState(GAME_STATE_IN_GAME_MENU); },
         true},
        {"a panel again", [](CTestLevelState& level, CGameStateFactory&) { level.panelShown = true; }, false},
        {"the panel closed again", [](CTestLevelState& level, CGameStateFactory&) { level.panelShown = false; },
         true},
        {"the level left", [](CTestLevelState& level, CGameStateFactory&) { level.Exit(); }, false},
    };
    CGameStateFactory& factory = *Game().GetStateFactory();
    CTestLevelState* level = EnterLevel(GAME_STATE_STAGE, 0);
    factory.QueueState(GAME_STATE_IN_GAME_MENU, 0);
    factory.Update(0.0f);
    ASSERT_NE(level, nullptr);
    ASSERT_NE(LiveState(GAME_STATE_IN_GAME_MENU), nullptr);
    // The panel is up before the HUD is shown, so the first step expects the button to be disabled
    // without any change.
    level->panelShown = true;
    HUD().ShowStageHUD(true, true);
    for (const stStep& step : STEPS)
    {
        SCOPED_TRACE(step.name);
        step.change(*level, factory);
        // Only the update re-evaluates the button; the HUD is not shown again between steps.
        HUD().Update(0.02f);
        EXPECT_TRUE(Visible(L"menubutton"));
        EXPECT_EQ(Enabled(L"menubutton"), step.enabled);
    }
}

TEST_F(CHUDTest, TheWarningRunsWithTheHUDsUpdates)
{
    HUD().GetTimeCounter()->SetWarning(true);
    // The fixture's clock and the HUD update are both moved by 40 ms before the pulse's alpha is
    // read.
    m_clock.Advance(40);
    HUD().Update(0.04f);
    EXPECT_NEAR(HUD().GetTimeCounter()->GetPulser().GetAlpha(), 0.2f, 1e-5f);
    HUD().GetTimeCounter()->SetWarning(false);
    EXPECT_FALSE(Visible(L"timewarning"));
}

TEST_F(CHUDTest, ALevelGoneMidwayIsNoLevelToTheHUD)
{
    EnterLevel(GAME_STATE_STAGE, 60000);
    HUD().ShowStageHUD(true, true);
    // Releasing the stage leaves the HUD with no level, and the calls that follow run against that
    // empty stage.
    Game().GetStateFactory()->ReleaseStage();
    HUD().ShowStageHUD(true, true);
    HUD().GetCollectCounter()->Show(true);
    HUD().GetTimeCounter()->RefreshBuyTimeButton();
    HUD().HideAll();
    // After HideAll, TimeImage and TimeText, the eighth and ninth widgets, still show.
    EXPECT_EQ(Shown(STAGE_WIDGETS), "0000000110") << "the time stays as the last timed level left it";
}
}

namespace
{
// The collect system reads the gold from the HUD's own counter, and only while
// the HUD is up.
TEST_F(CHUDTest, TheCollectSystemReadsTheGoldOfTheHudsCounter)
{
    // While the HUD is up, the collect system's static accessor returns the HUD's own counter;
    // after Shutdown it returns null and the gold reads 0.
    CCollectCounter* counter = HUD().GetCollectCounter();
    EXPECT_EQ(CCollectSystem::GetCollectCounter(), counter);
    counter->Add(7);
    EXPECT_EQ(CCollectSystem::GetGoldCount(), 7);

    HUD().Shutdown();
    EXPECT_EQ(CCollectSystem::GetCollectCounter(), nullptr);
    EXPECT_EQ(CCollectSystem::GetGoldCount(), 0);
}
}
