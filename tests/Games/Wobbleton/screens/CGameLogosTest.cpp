/*
 * Tests of the splash-logo screen. Splashes writes placeholder image files into a fresh branding
 * folder and builds a layout with the splash list, the fade and wait timing, and one image widget
 * per name. Timeline advances the clock in 100 ms steps, logs each logo's show and hide times, and
 * stops when the main menu is requested. Along the way it asserts that key and mouse input are
 * refused. With a 500 ms fade and a 2000 ms wait, each logo shows after 500 ms, stays 2000 ms, and
 * the menu follows the last hide by 500 ms. Load is checked against missing lists, missing widgets
 * and out-of-range durations.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Games/Wobbleton/core/CGameStateFactory.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/screens/CGameLogos.h"
#include "platform/base/Utils/LoadFailure.h"
#include "tests/Games/Wobbleton/screens/ScreenFixture.h"
#include "tests/support/TestSupport.h"

namespace
{
class CGameLogosTest : public CScreenFixture
{
protected:
    // Splash names in list order; files only for those given.
    void Splashes(const std::vector<std::string>& names, const std::vector<std::string>& files,
                  const std::string& timing = "<state_gamelogos fadeduration='500' waitduration='2000'/>")
    {
        namespace fs = std::filesystem;
        // Clearing the folder first keeps files from an earlier call from making a splash look
        // present.
        fs::remove_all(MediaPath() + "/branding");
        fs::create_directories(MediaPath() + "/branding");
        for (const std::string& file : files)
            TestSupport::WriteFile(MediaPath() + "/branding/" + file + ".png", "png");
        std::string list = "<SplashScreens brandingPath='branding' defaultExtension='png'";
        std::string widgets;
        for (size_t i = 0; i < names.size(); ++i)
        {
            // Names become splash1, splash2 and so on in the order given, and that order is the
            // display order.
            list += " splash" + std::to_string(i + 1) + "='" + names[i] + "'";
            widgets += Widget("image", names[i], 100, 100);
        }
        Screens(list + "/>\n" + timing + widgets);
    }

    // Steps the clock by 100 ms until the main menu is asked for (or 20 s
    // pass), writing down each logo shown or hidden with its time.
    std::vector<std::string> Timeline(CGameLogos& logos, const std::vector<std::wstring>& names)
    {
        std::vector<std::string> events;
        std::vector<bool> shown(names.size(), false);
        // The 20 s cap ends the loop if the main menu is never asked for.
        for (int ms = 100; ms <= 20000; ms += 100)
        {
            Wait(100);
            // Nothing the player does shortens the screen.
            EXPECT_FALSE(logos.OnKeyDown(1));
            EXPECT_FALSE(logos.OnLeftButtonUp(10, 10, 0));
            for (size_t i = 0; i < names.size(); ++i)
                if (Visible(names[i].c_str()) != shown[i])
                {
                    shown[i] = !shown[i];
                    events.push_back(TestSupport::Narrow(names[i].c_str()) + (shown[i] ? " shown at " : " hidden at ") +
                                     std::to_string(ms));
                }
            if (Factory().GetPendingSwitch() == GAME_STATE_MAIN_MENU)
            {
                events.push_back("main menu at " + std::to_string(ms));
                break;
            }
        }
        return events;
    }
};

TEST_F(CGameLogosTest, EachLogoShowsAfterAPauseStaysAndIsFollowedByTheMainMenu)
{
    Splashes({"Studio", "Title"}, {"Studio", "Title"});
    CGameLogos logos(L"state_gamelogos");
    ASSERT_TRUE(logos.Load());
    EXPECT_EQ(logos.GetLogoCount(), 2);
    logos.Enter();
    // Between logos 1000 ms pass: Studio hides at 2500 and Title shows at 3500.
    EXPECT_EQ(Timeline(logos, {L"Studio", L"Title"}),
              std::vector<std::string>({"Studio shown at 500", "Studio hidden at 2500", "Title shown at 3500",
                                        "Title hidden at 5500", "main menu at 6000"}));
}

TEST_F(CGameLogosTest, ASplashWithoutItsImageFileIsSkipped)
{
    Splashes({"A", "B", "C"}, {"A", "C"});
    CGameLogos logos(L"state_gamelogos");
    ASSERT_TRUE(logos.Load());
    EXPECT_EQ(logos.GetLogoCount(), 2);
    logos.Enter();
    EXPECT_EQ(Timeline(logos, {L"A", L"B", L"C"}),
              std::vector<std::string>(
                  {"A shown at 500", "A hidden at 2500", "C shown at 3500", "C hidden at 5500", "main menu at 6000"}));
    // A splash without its file is dropped from GetLogoCount, never shown, and its widget is
    // removed from the layouts.
    EXPECT_EQ(Find(L"B"), nullptr) << "the skipped logo's widget is gone";
}

TEST_F(CGameLogosTest, WithEveryFileMissingThreePausesPassBeforeTheMainMenu)
{
    Splashes({"A", "B"}, {});
    CGameLogos logos(L"state_gamelogos");
    ASSERT_TRUE(logos.Load());
    EXPECT_EQ(logos.GetLogoCount(), 0);
    logos.Enter();
    // With no logo left, only the pauses run and the main menu is requested at 3000 ms.
    EXPECT_EQ(Timeline(logos, {L"A", L"B"}), std::vector<std::string>({"main menu at 3000"}));
}

TEST_F(CGameLogosTest, TheCursorIsHiddenWhileTheScreenIsUp)
{
    Splashes({"A"}, {"A"});
    CGameLogos logos(L"state_gamelogos");
    ASSERT_TRUE(logos.Load());
    logos.Enter();
    EXPECT_FALSE(Gui()->IsMouseCursorVisible());
    Wait(600);
    EXPECT_TRUE(Visible(L"A"));
    logos.Exit();
    EXPECT_TRUE(Gui()->IsMouseCursorVisible());
    Wait(5000);
    // No switch is pending 5 s after Exit, so leaving cancels the timed sequence.
    EXPECT_EQ(Factory().GetPendingSwitch(), -1) << "leaving stops the sequence";
}

TEST_F(CGameLogosTest, LoadFailsWithoutASplashListOrWithASplashWithoutItsWidget)
{
    Screens("<SplashScreens brandingPath='branding' defaultExtension='png'/>");
    EXPECT_FALSE(CGameLogos(L"state_gamelogos").Load());

    // The widget must be there even when the image file is not.
    Screens("<SplashScreens brandingPath='branding' defaultExtension='png' splash1='Nowhere'/>");
    EXPECT_FALSE(CGameLogos(L"state_gamelogos").Load());
}

// Nothing the player does shortens the logos, so a pause past the bounds of a
// duration (a damaged file's, 24 days long) is refused: the screen does not
// load, and the reason names the file, the key and the value.
TEST_F(CGameLogosTest, APausePastAnHourIsRefusedNamingTheFileKeyAndValue)
{
    const struct
    {
        const char* timing;
        const char* names;
    } cases[] = {
        {"fadeduration='2147483647' waitduration='2000'",
         "key \"fadeduration\": \"2147483647\" is past the bounds of a duration, 0 to 3600000 ms"},
        {"fadeduration='500' waitduration='1e40'", "key \"waitduration\": \"1e40\" is past the bounds"},
        {"fadeduration='-1'", "key \"fadeduration\": \"-1\" is past the bounds"},
    };
    for (const auto& c : cases)
    {
        Splashes({"A"}, {"A"}, std::string("<state_gamelogos ") + c.timing + "/>");
        // Clearing the stored reason first ensures the checked text comes from this Load alone;
        // capturing stderr keeps the printed failure out of the test output.
        QuorrelGames::ClearLoadFailure();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(CGameLogos(L"state_gamelogos").Load()) << c.timing;
        testing::internal::GetCapturedStderr();
        const std::string reason = TestSupport::Narrow(QuorrelGames::GetLoadFailure());
        EXPECT_NE(reason.find(".xml, section \"state_gamelogos\", " + std::string(c.names)), std::string::npos)
            << reason;
    }

    // An hour is the longest a pause may be.
    Splashes({"A"}, {"A"}, "<state_gamelogos fadeduration='3600000' waitduration='3600000'/>");
    CGameLogos logos(L"state_gamelogos");
    ASSERT_TRUE(logos.Load());
    logos.Enter();
    Wait(3599900);
    EXPECT_FALSE(Visible(L"A"));
    Wait(200);
    EXPECT_TRUE(Visible(L"A"));
}

// A splash name that the layouts have no widget for is named by its key.
TEST_F(CGameLogosTest, ASplashNameWithoutAWidgetIsNamedByItsKey)
{
    Splashes({"A"}, {"A"});
    // splash2 names a widget no layout has, so the reason cites key splash2 and the value -1.
    Screens("<SplashScreens brandingPath='branding' defaultExtension='png' splash1='A' splash2='-1'/>\n" +
            Widget("image", "A", 100, 100));
    QuorrelGames::ClearLoadFailure();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(CGameLogos(L"state_gamelogos").Load());
    testing::internal::GetCapturedStderr();
    const std::string reason = TestSupport::Narrow(QuorrelGames::GetLoadFailure());
    EXPECT_NE(reason.find(".xml, section \"SplashScreens\", key \"splash2\": the widget layouts have no widget \"-1\""),
              std::string::npos)
        << reason;

    // An empty first name leaves the list empty: the key is named.
    Screens("<SplashScreens brandingPath='branding' defaultExtension='png' splash1=''/>");
    QuorrelGames::ClearLoadFailure();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(CGameLogos(L"state_gamelogos").Load());
    testing::internal::GetCapturedStderr();
    EXPECT_NE(TestSupport::Narrow(QuorrelGames::GetLoadFailure())
                  .find(".xml, section \"SplashScreens\", key \"splash1\": missing"),
              std::string::npos)
        << TestSupport::Narrow(QuorrelGames::GetLoadFailure());
}
}
