/*
 * Tests how theme screens load from settings, pick the screen of the story's current sector, show
 * and hide its picture, texts, panel and continue button, and let go of their pictures. Each test
 * first writes settings through the fixture, then calls Load on a fresh CThemeScreens before any
 * Show. The story is moved with the level manager so that Show can read the current level. Widget
 * state is read back through the fixture's Visible, Enabled, Text and Find.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/screens/CThemeScreens.h"
#include "tests/Games/Wobbleton/screens/IntervalFixture.h"

namespace
{
class CThemeScreensTest : public CIntervalFixture
{
protected:
    // The texts, the continue button and the pictures of the screens named.
    static std::string Screens(const std::vector<std::string>& names)
    {
        // One list element names the screens in order as themescreen1, themescreen2 and so on: for
        // {"Shore", "Woods"} it gives "<ThemeScreens themescreen1='Shore' themescreen2='Woods'/>".
        // The check at level 4 relies on Woods, listed second, being the screen of the second
        // sector.
        std::string sections = "<ThemeScreens";
        for (size_t i = 0; i < names.size(); ++i)
            sections += " themescreen" + std::to_string(i + 1) + "='" + names[i] + "'";
        sections += "/>\n";
        // Each screen gets its own element and an image widget named by its image attribute. Its
        // heading and three descriptions are the name itself and the name followed by 1, 2 or 3,
        // so the texts tell a test which screen was shown.
        for (const std::string& name : names)
            sections += "<themescreen." + name + " image='picture_" + name + "' heading='" + name + "' description1='" +
                        name + " 1' description2='" + name + " 2' description3='" + name + " 3'/>\n" +
                        Widget("image", "picture_" + name, 100, 100, 400, 200);
        sections += Widget("image", "themescreen_background", 100, 80, 600, 500);
        for (const char* text :
             {"themescreen_heading_text", "themescreen_desc1_text", "themescreen_desc2_text", "themescreen_desc3_text"})
            sections += Widget("text", text, 0, 0);
        return sections + Widget("button", "ts_continuebutton", 300, 500, 200, 50);
    }

    // The story stands at the level.
    void AtLevel(int level)
    {
        Levels().SetStartLevel(level);
        Levels().Advance();
        // Every sector check below depends on the start level plus Advance landing exactly on the
        // level asked for, so a miss stops the test here.
        ASSERT_EQ(Levels().GetCurrentLevel(), level);
    }

    // Visibility of the three pictures in list order, so {false, true, false} means only Woods
    // shows.
    std::vector<bool> Pictures()
    {
        return {Visible(L"picture_Shore"), Visible(L"picture_Woods"), Visible(L"picture_Peaks")};
    }
};

TEST_F(CThemeScreensTest, ShowsTheScreenOfTheCurrentSector)
{
    Settings(Screens({"Shore", "Woods", "Peaks"}));
    CThemeScreens screens;
    ASSERT_TRUE(screens.Load());
    ASSERT_EQ(screens.GetScreenCount(), 3);
    // Loading alone leaves every picture hidden.
    EXPECT_EQ(Pictures(), std::vector<bool>({false, false, false}));

    AtLevel(4); // the second sector
    screens.Show(true);
    EXPECT_EQ(Pictures(), std::vector<bool>({false, true, false}));
    EXPECT_EQ(Text(L"themescreen_heading_text"), "Woods");
    EXPECT_EQ(Text(L"themescreen_desc1_text"), "Woods 1");
    EXPECT_EQ(Text(L"themescreen_desc2_text"), "Woods 2");
    EXPECT_EQ(Text(L"themescreen_desc3_text"), "Woods 3");
    for (const wchar_t* text :
         {L"themescreen_heading_text", L"themescreen_desc1_text", L"themescreen_desc2_text", L"themescreen_desc3_text"})
        EXPECT_TRUE(Visible(text));
    EXPECT_TRUE(Visible(L"themescreen_background")) << "the words lie on a panel, not on the scene";
    EXPECT_TRUE(Visible(L"ts_continuebutton"));
    EXPECT_TRUE(Enabled(L"ts_continuebutton"));

    // A sector without a screen keeps the texts as they were, and no picture.
    AtLevel(7);
    // Hiding turns off the texts and the panel, and disables the button.
    screens.Show(false);
    EXPECT_FALSE(Visible(L"themescreen_heading_text"));
    EXPECT_FALSE(Visible(L"themescreen_background"));
    EXPECT_FALSE(Enabled(L"ts_continuebutton"));
    // With three screens, level 7's sector has none. Show(true) then hides every picture but keeps
    // the Woods texts and shows them and the button again.
    screens.Show(true);
    EXPECT_EQ(Pictures(), std::vector<bool>({false, false, false}));
    EXPECT_EQ(Text(L"themescreen_heading_text"), "Woods");
    EXPECT_TRUE(Visible(L"themescreen_heading_text"));
    EXPECT_TRUE(Visible(L"ts_continuebutton"));
}

TEST_F(CThemeScreensTest, HidingHidesEveryPicture)
{
    Settings(Screens({"Shore", "Woods", "Peaks"}));
    CThemeScreens screens;
    ASSERT_TRUE(screens.Load());
    AtLevel(1);
    screens.Show(true);
    AtLevel(6);
    screens.Show(true);
    // Level 1 shows Shore and level 6 shows Peaks; the second Show leaves Shore's picture up.
    EXPECT_EQ(Pictures(), std::vector<bool>({true, false, true})) << "showing another adds to what shows";
    screens.Show(false);
    EXPECT_EQ(Pictures(), std::vector<bool>({false, false, false}));
}

// A double click on continue moves the story on once.
TEST_F(CThemeScreensTest, ContinueAdvancesTheStoryOnce)
{
    Settings(Screens({"Shore", "Woods"}));
    CThemeScreens screens;
    ASSERT_TRUE(screens.Load());
    AtLevel(2);
    screens.Show(true);
    // Setting the pending switch to -1 first means a GAME_STATE_STAGE found afterwards can only
    // come from the click.
    Factory().SwitchTo(-1);
    ClickWidget(L"ts_continuebutton");
    ClickWidget(L"ts_continuebutton");
    // Two clicks take level 2 to 3, not 4, because the first click disables the button and the
    // second then does nothing.
    EXPECT_EQ(Levels().GetCurrentLevel(), 3);
    EXPECT_EQ(Factory().GetPendingSwitch(), GAME_STATE_STAGE);
    EXPECT_FALSE(Enabled(L"ts_continuebutton"));
    screens.Show(true);
    EXPECT_TRUE(Enabled(L"ts_continuebutton")) << "shown again, it works again";
}

TEST_F(CThemeScreensTest, WithoutScreensOrWidgetsTheLoadFails)
{
    // A single text widget and no ThemeScreens list.
    Settings(Widget("text", "themescreen_heading_text", 0, 0));
    CThemeScreens noList;
    EXPECT_FALSE(noList.Load());

    // The screen names an image widget 'nowhere' that no settings create; the rest is the Shore
    // settings from their first "<text." onward.
    Settings("<ThemeScreens themescreen1='Lost'/><themescreen.Lost image='nowhere'/>" +
             Screens({"Shore"}).substr(Screens({"Shore"}).find("<text.")));
    CThemeScreens noPicture;
    EXPECT_FALSE(noPicture.Load());

    // A screen and its picture, but none of the text widgets or the button.
    Settings("<ThemeScreens themescreen1='Shore'/><themescreen.Shore image='picture_Shore'/>" +
             Widget("image", "picture_Shore", 0, 0));
    CThemeScreens noTexts;
    EXPECT_FALSE(noTexts.Load());
}

TEST_F(CThemeScreensTest, ReleaseLetsThePicturesGo)
{
    Settings(Screens({"Shore", "Woods"}));
    CThemeScreens screens;
    ASSERT_TRUE(screens.Load());
    ASSERT_NE(Find(L"picture_Shore"), nullptr);
    // Release drops the loaded screens, setting the count to 0, and removes their picture widgets;
    // a later Show still shows the shared button.
    screens.Release();
    EXPECT_EQ(screens.GetScreenCount(), 0);
    EXPECT_EQ(Find(L"picture_Shore"), nullptr);
    screens.Show(true);
    EXPECT_TRUE(Visible(L"ts_continuebutton"));
}
}
