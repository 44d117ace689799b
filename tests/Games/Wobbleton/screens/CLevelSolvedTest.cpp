/*
 * Tests the level-solved screen pushed over a solved story stage. Its go button starts a countdown
 * of images; the stage's collect spawner starts its rain with the last image. When the countdown
 * ends, the screen closes, the stage resumes and the level clock runs on the rain's duration.
 * SolvedLevel builds the widgets and the screen's settings from its arguments, starts the stage
 * with rain enabled, shows the HUD and then pushes the screen, so each test begins with the stage
 * paused under a fresh screen. Countdown samples every 100 ms and records only changes. The
 * main-menu button instead queues the main menu and saves progress as the level-complete screen
 * does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Games/Wobbleton/core/CGameStateFactory.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/gameplay/CCollectSpawner.h"
#include "Games/Wobbleton/screens/CLevelSolved.h"
#include "platform/base/Utils/LoadFailure.h"
#include "tests/Games/Wobbleton/screens/ScreenFixture.h"

namespace
{
class CLevelSolvedTest : public CScreenFixture
{
protected:
    // The level-solved screen pushed over a solved story level.
    CFakeStage& SolvedLevel(int images, int countdownMs, int rainMs = 15000)
    {
        // countdownMs, images and rainMs go straight into the screen's countdownduration,
        // countdownnumimages and rainduration settings.
        Screens(Widget("image", "levelsolved_fadebackground", 0, 0, 800, 600) +
                Widget("image", "levelsolved_background", 200, 150, 400, 300) +
                Widget("button", "levelsolved_go_button", 300, 200, 200, 50) +
                Widget("button", "levelsolved_main_menu_button", 300, 300, 200, 50) +
                Widget("image", "levelsolved_countdown", 350, 400, 100, 100) +
                Widget("text", "levelsolved_heading_text", 400, 180) + UIWidgets() +
                "<state_levelsolved countdownduration='" + std::to_string(countdownMs) + "' countdownnumimages='" +
                std::to_string(images) + "' rainduration='" + std::to_string(rainMs) + "'/>");
        StartUI();
        // The screen is queued before the stage starts, so it can be pushed once the stage runs.
        Factory().QueueState(GAME_STATE_LEVEL_SOLVED, PLAY_MODE_STORY);
        CFakeStage& stage = StartStage(PLAY_MODE_STORY);
        // The level offers a rain.
        Spawner(stage).SetRainEnabled(true);
        Factory().SwitchTo(GAME_STATE_STAGE);
        // One update with no elapsed time carries out the switch, so the stage is current before
        // the HUD and the screen come over it.
        Factory().Update(0.0f);
        // The stage shows its HUD, its time for sale.
        m_game->GetGameUI()->GetHUD()->ShowStageHUD(true, true);
        Factory().GetStateManager().PushState(GAME_STATE_LEVEL_SOLVED);
        return stage;
    }

    // Both pointers are dereferenced without a check, so the fake stage must have a collect system
    // with a spawner.
    static CCollectSpawner& Spawner(CFakeStage& stage) { return *stage.GetCollectSystem()->GetSpawner(); }

    // Steps of 100 ms from the click on "go": each countdown frame shown,
    // the rain's start and the screen's closing, with their times.
    std::vector<std::string> Countdown(CFakeStage& stage)
    {
        std::vector<std::string> events;
        // -1 means no frame has been seen yet. That way the first frame shown, 0, is recorded, and
        // a close only counts after some frame has shown.
        int frame = -1;
        bool raining = false;
        ClickWidget(L"levelsolved_go_button");
        for (int ms = 0; ms <= 6000; ms += 100)
        {
            // There is no wait on the first pass, so what the click itself shows is recorded at 0.
            if (ms > 0)
                Wait(100);
            if (Visible(L"levelsolved_countdown") && Frame(L"levelsolved_countdown") != frame)
            {
                frame = Frame(L"levelsolved_countdown");
                events.push_back("frame " + std::to_string(frame) + " at " + std::to_string(ms));
            }
            if (Spawner(stage).IsRaining() != raining)
            {
                raining = !raining;
                events.push_back((raining ? "rain at " : "no rain at ") + std::to_string(ms));
            }
            // A countdown that never shows an image cannot end the loop here and runs on to 6000.
            if (frame != -1 && !Visible(L"levelsolved_countdown"))
            {
                events.push_back("closed at " + std::to_string(ms));
                break;
            }
        }
        return events;
    }
};

TEST_F(CLevelSolvedTest, TheRainStartsWithTheLastImageAndTheLevelClockWhenTheCountdownEnds)
{
    CFakeStage& stage = SolvedLevel(4, 4000, 15000);
    EXPECT_TRUE(Visible(L"levelsolved_background"));
    EXPECT_TRUE(Visible(L"levelsolved_fadebackground"));
    EXPECT_TRUE(Visible(L"levelsolved_heading_text")) << "the panel says that the level is solved";
    EXPECT_TRUE(stage.IsPaused());
    EXPECT_FALSE(Visible(L"menubutton")) << "the level is over: its menu would pause this screen";

    // With 4 images over 4000 ms, frame 0 shows at the click and frames 1 to 3 are first seen at
    // 1100, 2100 and 3100. The rain starts at the same sample as the last frame, and the screen
    // closes at 4000.
    EXPECT_EQ(Countdown(stage), std::vector<std::string>({"frame 0 at 0", "frame 1 at 1100", "frame 2 at 2100",
                                                          "frame 3 at 3100", "rain at 3100", "closed at 4000"}));
    EXPECT_FALSE(Visible(L"levelsolved_background"));
    EXPECT_FALSE(Visible(L"levelsolved_heading_text"));
    EXPECT_FALSE(Visible(L"levelsolved_go_button"));
    EXPECT_FALSE(stage.m_blockInput);
    EXPECT_FALSE(stage.IsPaused()) << "the stage goes on";
    EXPECT_FALSE(LiveState(GAME_STATE_LEVEL_SOLVED)->IsActive());
    // The level's clock runs on the rain's time, shown without the buy button.
    EXPECT_EQ(Text(L"TimeText"), "00:15");
    EXPECT_TRUE(Visible(L"TimeText"));
    EXPECT_FALSE(Visible(L"BuyTimeButton"));
    EXPECT_FALSE(Visible(L"menubutton"));
    EXPECT_TRUE(stage.HasTimeLimit());
    // The remaining time equals rainMs, 15000, shown as 00:15; one second and a timed update take
    // it to 14000.
    EXPECT_EQ(stage.GetRemainingTime(), 15000);
    Wait(1000);
    // This calls the timed base's Update directly instead of the stage's own.
    stage.CTimedObject::Update();
    EXPECT_EQ(stage.GetRemainingTime(), 14000);
}

TEST_F(CLevelSolvedTest, ACountdownTooShortForItsImagesStillRains)
{
    CFakeStage& stage = SolvedLevel(4, 3000);
    // Over 3000 ms, 4 images never reach frame 3: the screen closes at 3000, and the rain still
    // starts at that moment.
    EXPECT_EQ(Countdown(stage), std::vector<std::string>({"frame 0 at 0", "frame 1 at 1100", "frame 2 at 2100",
                                                          "rain at 3000", "closed at 3000"}));
    // The rain is disabled once it has started, so it cannot fall a second time.
    EXPECT_FALSE(Spawner(stage).IsRainEnabled()) << "no second rain";
}

TEST_F(CLevelSolvedTest, ACountdownOfOneImageRainsWhenItEnds)
{
    CFakeStage& stage = SolvedLevel(1, 2000);
    // With one image there is only frame 0, and the rain starts as the countdown ends at 2000.
    EXPECT_EQ(Countdown(stage), std::vector<std::string>({"frame 0 at 0", "rain at 2000", "closed at 2000"}));
    EXPECT_TRUE(Spawner(stage).IsRaining());
}

TEST_F(CLevelSolvedTest, ACountdownWithoutImagesNeverRainsButStillClosesOnTheRainsTime)
{
    CFakeStage& stage = SolvedLevel(0, 2000, 15000);
    // With no images no frame ever shows, so Countdown would never see a close; this loop watches
    // the rain for 3000 ms instead.
    ClickWidget(L"levelsolved_go_button");
    for (int ms = 0; ms < 3000; ms += 100)
    {
        Wait(100);
        EXPECT_FALSE(Spawner(stage).IsRaining()) << "at " << ms + 100;
    }
    EXPECT_FALSE(Visible(L"levelsolved_countdown"));
    EXPECT_FALSE(LiveState(GAME_STATE_LEVEL_SOLVED)->IsActive()) << "closed after the countdown";
    EXPECT_FALSE(stage.IsPaused());
    // The remaining time is 15000, the rain's duration, though no rain fell.
    EXPECT_EQ(stage.GetRemainingTime(), 15000) << "the level clock runs on the rain's time";
}

TEST_F(CLevelSolvedTest, TheMenuButtonLeadsToTheMainMenu)
{
    CFakeStage& stage = SolvedLevel(4, 4000);
    ClickWidget(L"levelsolved_main_menu_button");
    EXPECT_EQ(Factory().GetPendingSwitch(), GAME_STATE_MAIN_MENU);
    // Leaving for the main menu starts no rain.
    EXPECT_FALSE(Spawner(stage).IsRaining());
}

// The level is solved whichever button the player takes: leaving for the
// main menu records its progress as the level-complete screen, which the
// rain leads to, records it.
TEST_F(CLevelSolvedTest, LeavingForTheMainMenuKeepsTheSolvedLevel)
{
    SolvedLevel(4, 4000);
    StoreWithProgress(1, 0);
    Levels().SetStartLevel(1);
    ASSERT_TRUE(Levels().Advance());
    ASSERT_EQ(Levels().GetCurrentLevel(), 1);
    // The pending switch is set to -1 first, so the main menu seen afterwards was queued by the
    // click.
    Factory().SwitchTo(-1);
    ClickWidget(L"levelsolved_main_menu_button");
    EXPECT_EQ(Factory().GetPendingSwitch(), GAME_STATE_MAIN_MENU);
    // From level 1, the save records 2 as the sector's last saved level and leaves
    // LastLevelComplete at 0.
    EXPECT_NE(WrittenStore().find("LastLevelComplete='0' GoldCount='0' UnlockedSectors='1' DiscoveredSectors='' "
                                  "LastSavedLevelForSector='2'"),
              std::string::npos)
        << WrittenStore();
}

// The last level of a sector, left for the main menu, is the sector won.
TEST_F(CLevelSolvedTest, LeavingTheLastLevelOfASectorForTheMainMenuKeepsTheSectorWon)
{
    SolvedLevel(4, 4000);
    StoreWithProgress(1, 0);
    Levels().SetStartLevel(2);
    ASSERT_TRUE(Levels().Advance());
    ASSERT_EQ(Levels().GetCurrentLevel(), 2);
    Factory().SwitchTo(-1);
    ClickWidget(L"levelsolved_main_menu_button");
    EXPECT_EQ(Factory().GetPendingSwitch(), GAME_STATE_MAIN_MENU);
    // From level 2, the last of its sector, the save marks the last level complete.
    EXPECT_NE(WrittenStore().find("LastLevelComplete='1'"), std::string::npos) << WrittenStore();
    EXPECT_TRUE(Store().IsLastLevelComplete());
}

// The countdown and the rain are waited for: one past an hour is refused,
// and the screen does not load.
TEST_F(CLevelSolvedTest, ACountdownOrRainPastAnHourIsRefused)
{
    const struct
    {
        int countdown;
        int rain;
        const char* names;
    } cases[] = {
        {3600001, 15000, "key \"countdownduration\": \"3600001\" is past the bounds of a duration"},
        {4000, -1, "key \"rainduration\": \"-1\" is past the bounds of a duration"},
    };
    // Each case rebuilds the screens with one duration out of bounds and the other valid, so the
    // failure names only the bad key.
    for (const auto& c : cases)
    {
        Screens(
            Widget("image", "levelsolved_fadebackground", 0, 0) + Widget("image", "levelsolved_background", 0, 0) +
            Widget("button", "levelsolved_go_button", 0, 0) + Widget("button", "levelsolved_main_menu_button", 0, 0) +
            Widget("image", "levelsolved_countdown", 0, 0) + Widget("text", "levelsolved_heading_text", 0, 0) +
            "<state_levelsolved countdownduration='" +
            std::to_string(c.countdown) + "' countdownnumimages='4' rainduration='" + std::to_string(c.rain) + "'/>");
        // The load failure is cleared first, so the reason read after Load belongs to this case.
        QuorrelGames::ClearLoadFailure();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(CLevelSolved(L"state_levelsolved").Load()) << c.names;
        testing::internal::GetCapturedStderr();
        const std::string reason = TestSupport::Narrow(QuorrelGames::GetLoadFailure());
        // The match starts at .xml, so whatever file name comes before it passes.
        EXPECT_NE(reason.find(".xml, section \"state_levelsolved\", " + std::string(c.names)), std::string::npos)
            << reason;
    }
}
}
