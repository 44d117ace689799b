#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Games/Wobbleton/core/CGameStateFactory.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/screens/CGameLogos.h"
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
        fs::remove_all(MediaPath() + "/branding");
        fs::create_directories(MediaPath() + "/branding");
        for (const std::string& file : files)
            TestSupport::WriteFile(MediaPath() + "/branding/" + file + ".png", "png");
        std::string list = "<SplashScreens brandingPath='branding' defaultExtension='png'";
        std::string widgets;
        for (size_t i = 0; i < names.size(); ++i)
        {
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
    EXPECT_EQ(Find(L"B"), nullptr) << "the skipped logo's widget is gone";
}

TEST_F(CGameLogosTest, WithEveryFileMissingThreePausesPassBeforeTheMainMenu)
{
    Splashes({"A", "B"}, {});
    CGameLogos logos(L"state_gamelogos");
    ASSERT_TRUE(logos.Load());
    EXPECT_EQ(logos.GetLogoCount(), 0);
    logos.Enter();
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
}
