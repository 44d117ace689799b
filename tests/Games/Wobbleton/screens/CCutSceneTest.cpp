#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Games/Wobbleton/core/CGameStore.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/screens/CCutScene.h"
#include "platform/base/Utils/LoadFailure.h"
#include "tests/Games/Wobbleton/screens/IntervalFixture.h"

using QuorrelGames::tagPOINT2D;

namespace
{
class CCutSceneTest : public CIntervalFixture
{
protected:
    // The story: cut scene 7 is due after level 2.
    static constexpr const char* STORY = "<Levels MaxLevelsPerSectors='2,2,2,2' levelsPath='levels'/>"
                                         "<CutScenes cutscene1='2,7'/>";

    void SetUp() override
    {
        CIntervalFixture::SetUp();
        FreshStore();
    }

    // A scene "Dawn" with its images and routes (each route: duration ms,
    // from x to x + 100 at y 50) and the keys given.
    void Scene(int images, const std::vector<int>& routes, const std::string& keys)
    {
        std::string scene = "<Scenes cutscene7='Dawn'/>\n<cutscene.Dawn soundtrack='CutScene_Music' " + keys;
        std::string sections;
        for (int i = 1; i <= images; ++i)
        {
            scene += " image" + std::to_string(i) + "='dawn" + std::to_string(i) + "'";
            sections += Widget("image", "dawn" + std::to_string(i), 300, 200, 100, 80);
        }
        for (size_t i = 0; i < routes.size(); ++i)
        {
            const int x = 100 * static_cast<int>(i);
            scene += " path" + std::to_string(i + 1) + "='dawnpath" + std::to_string(i + 1) + "'";
            sections += "<route.dawnpath" + std::to_string(i + 1) + " start='" + std::to_string(x) + ",50,0' end='" +
                        std::to_string(x + 100) + ",50,0' duration='" + std::to_string(routes[i]) + "'/>\n";
        }
        sections += Widget("image", "cutscene_background", 0, 0, 800, 600) +
                    Widget("text", "cutscene_heading_text", 0, 0) + Widget("text", "cutscene_description_text", 0, 0) +
                    Widget("text", "cutscene_subtitle_text", 0, 0) +
                    Widget("button", "cutscene_skipbutton", 600, 500, 100, 40);
        Settings(scene + "/>\n" + sections, STORY);
        Due();
    }

    // Level 2 is played: its cut scene is the one due.
    void Due()
    {
        Levels().SetStartLevel(3);
        int id = 0;
        bool flag = false;
        ASSERT_TRUE(Levels().FindNextCutScene(id, flag));
        ASSERT_EQ(Levels().GetPendingCutScene(), 7);
    }

    // The cut scene that the story has due after level 2, made by the factory
    // as the story moves on, and entered.
    CCutScene& Play()
    {
        Levels().SetStartLevel(2);
        Levels().Advance(); // level 2
        Levels().Advance(); // its cut scene
        EXPECT_EQ(Levels().GetPendingCutScene(), 7);
        Factory().Update(0.0f);
        auto* scene = dynamic_cast<CCutScene*>(LiveState(GAME_STATE_CUT_SCENE));
        EXPECT_NE(scene, nullptr);
        EXPECT_TRUE(scene->IsActive());
        TakeSounds();
        return *scene;
    }

    std::vector<bool> ImagesShown(int count)
    {
        std::vector<bool> shown;
        for (int i = 1; i <= count; ++i)
            shown.push_back(Visible((L"dawn" + std::to_wstring(i)).c_str()));
        return shown;
    }
};

TEST_F(CCutSceneTest, AnUndescribedSceneShowsNothingAndEndsAtTheNextTimerUpdate)
{
    CCutScene scene(L"state_cutscene");
    ASSERT_TRUE(scene.Load());
    EXPECT_EQ(scene.GetImageCount(), 0);
    EXPECT_EQ(scene.GetRouteCount(), 0);
    scene.Enter();
    EXPECT_EQ(Factory().GetPendingSwitch(), -1);
    Wait(0);
    EXPECT_EQ(Factory().GetPendingSwitch(), GAME_STATE_WORLD_MAP) << "by default the world map follows";
    EXPECT_TRUE(Store().IsCutSceneCompleted(Levels().GetCurrentLevel()));
    EXPECT_NE(WrittenStore().find("CutScenesCompleted='" + std::to_string(Levels().GetCurrentLevel()) + "'"),
              std::string::npos)
        << "saved at once: quitting now does not play it again";
    scene.Exit();
    EXPECT_TRUE(scene.IsFinished()) << "the factory deletes it at its next update";
}

TEST_F(CCutSceneTest, ImagesFollowTheRoutesAndTheTitlesShowOnTheirImage)
{
    Scene(3, {1000, 1000, 1000}, "showTitlesOnFrame='2' duration='10000' heading='Morning' description='Sun'");
    CCutScene scene(L"state_cutscene");
    ASSERT_TRUE(scene.Load());
    ASSERT_EQ(scene.GetImageCount(), 3);
    ASSERT_EQ(scene.GetRouteCount(), 3);
    scene.Enter();
    EXPECT_EQ(TakeSounds(), std::vector<std::string>({"CutScene_Music"}));
    EXPECT_EQ(ImagesShown(3), std::vector<bool>({true, false, false}));
    EXPECT_TRUE(Visible(L"cutscene_skipbutton"));
    EXPECT_TRUE(Enabled(L"cutscene_skipbutton"));
    EXPECT_TRUE(Visible(L"cutscene_subtitle_text"));
    EXPECT_TRUE(Visible(L"cutscene_background")) << "a shade under the pictures and the words";
    EXPECT_FALSE(Visible(L"cutscene_heading_text")) << "the titles belong to image 2";
    EXPECT_EQ(Text(L"cutscene_heading_text"), "Morning");
    EXPECT_EQ(Text(L"cutscene_description_text"), "Sun");

    // Half way along the first route every image has travelled with it.
    Frames(25);
    scene.Update(0.02f);
    for (const wchar_t* image : {L"dawn1", L"dawn2", L"dawn3"})
        EXPECT_TRUE(Near(Position(image), tagPOINT2D(50.0f, 50.0f), 2.5f));

    Frames(25);
    scene.Update(0.02f);
    EXPECT_EQ(scene.GetCurrentImage(), 1);
    EXPECT_EQ(ImagesShown(3), std::vector<bool>({false, true, false}));
    EXPECT_TRUE(Visible(L"cutscene_heading_text"));
    EXPECT_TRUE(Visible(L"cutscene_description_text"));
    EXPECT_EQ(scene.GetCurrentRoute(), 1) << "the second route starts once the first has finished";

    Frames(50);
    scene.Update(0.02f);
    EXPECT_EQ(ImagesShown(3), std::vector<bool>({false, false, true}));
    EXPECT_FALSE(Visible(L"cutscene_heading_text"));

    Frames(50);
    scene.Update(0.02f);
    EXPECT_EQ(ImagesShown(3), std::vector<bool>({false, false, false})) << "the last image goes with its route";
    EXPECT_TRUE(Near(Position(L"dawn1"), tagPOINT2D(300.0f, 50.0f), 2.5f)) << "at the last route's end";
    EXPECT_EQ(Factory().GetPendingSwitch(), -1) << "the scene lasts its own duration";
}

TEST_F(CCutSceneTest, AnImageNumberAtTheEndsOfTheIntRangeNeverShowsTheTitles)
{
    for (const char* frame : {"-2147483648", "2147483647"})
    {
        SCOPED_TRACE(frame);
        Scene(2, {1000, 1000}, std::string("showTitlesOnFrame='") + frame + "' duration='10000' heading='Morning'");
        CCutScene scene(L"state_cutscene");
        ASSERT_TRUE(scene.Load());
        scene.Enter();
        EXPECT_FALSE(Visible(L"cutscene_heading_text"));
        for (int i = 0; i < 3; ++i)
        {
            Frames(50);
            scene.Update(0.02f);
            EXPECT_FALSE(Visible(L"cutscene_heading_text")) << "image " << scene.GetCurrentImage();
        }
        EXPECT_EQ(scene.GetCurrentImage(), 2) << "both images have passed";
        scene.Exit();
    }
}

// Image 3 has no route: it stays until the scene ends, and nothing reads past
// the routes' durations.
TEST_F(CCutSceneTest, ImagesPastTheLastRouteStayUntilTheSceneEnds)
{
    Scene(3, {500}, "duration='3000'");
    CCutScene scene(L"state_cutscene");
    ASSERT_TRUE(scene.Load());
    scene.Enter();
    Frames(30);
    scene.Update(0.02f);
    EXPECT_EQ(ImagesShown(3), std::vector<bool>({false, true, false}));
    for (int i = 0; i < 5; ++i)
    {
        Frames(20);
        scene.Update(0.02f);
    }
    EXPECT_EQ(scene.GetCurrentImage(), 1);
    EXPECT_EQ(ImagesShown(3), std::vector<bool>({false, true, false}));
    EXPECT_EQ(Factory().GetPendingSwitch(), -1);
    Wait(1000);
    EXPECT_EQ(Factory().GetPendingSwitch(), GAME_STATE_WORLD_MAP);
}

TEST_F(CCutSceneTest, SubtitlesFollowTheirPlayPointsAndTheNarrationStartsWithTheFirst)
{
    Scene(1, {1000},
          "duration='10000' soundnarration='CutScene_Narration1' subtitle1='Once' subtitle2='Then' "
          "subtitleplaypoints='0,3000'");
    CCutScene scene(L"state_cutscene");
    ASSERT_TRUE(scene.Load());
    scene.Enter();
    TakeSounds();
    scene.Update(0.0f);
    EXPECT_EQ(Text(L"cutscene_subtitle_text"), "Once");
    EXPECT_TRUE(scene.IsNarrationStarted());
    EXPECT_EQ(TakeSounds(), std::vector<std::string>({"CutScene_Narration1"}));
    m_clock.Advance(2999);
    scene.Update(0.0f);
    EXPECT_EQ(Text(L"cutscene_subtitle_text"), "Once");
    m_clock.Advance(1);
    scene.Update(0.0f);
    EXPECT_EQ(Text(L"cutscene_subtitle_text"), "Then");
    EXPECT_EQ(scene.GetSubtitlesLeft(), 0);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>()) << "the narration starts once";

    scene.Exit();
    EXPECT_FALSE(Playing(L"CutScene_Music"));
    EXPECT_FALSE(Playing(L"CutScene_Narration1"));
    EXPECT_FALSE(Visible(L"cutscene_subtitle_text"));
    EXPECT_FALSE(Visible(L"cutscene_skipbutton"));
    EXPECT_FALSE(Visible(L"cutscene_background"));
    EXPECT_FALSE(Visible(L"dawn1"));
}

TEST_F(CCutSceneTest, WithoutMatchingSubtitlesNothingIsSaidOrShown)
{
    for (const char* keys : {"subtitle1='Once' subtitle2='Then' subtitleplaypoints='0'", "subtitleplaypoints='0'"})
    {
        Scene(1, {1000}, std::string("duration='10000' soundnarration='CutScene_Narration1' ") + keys);
        CCutScene scene(L"state_cutscene");
        ASSERT_TRUE(scene.Load());
        scene.Enter();
        TakeSounds();
        m_clock.Advance(5000);
        scene.Update(0.0f);
        EXPECT_EQ(Text(L"cutscene_subtitle_text"), "") << keys;
        EXPECT_FALSE(scene.IsNarrationStarted()) << keys;
        EXPECT_EQ(TakeSounds(), std::vector<std::string>()) << keys;
        scene.Exit();
        scene.Release();
    }
}

// The skip button and the finish timer in the same frame: the story moves on
// once.
TEST_F(CCutSceneTest, SkippingFinishesOnceEvenWhenTheTimeIsUpToo)
{
    Scene(1, {1000}, "duration='2000' moveToWorldMap='0'");
    CCutScene& scene = Play();
    EXPECT_EQ(Levels().GetCurrentLevel(), 2);
    m_clock.Advance(2000);
    ClickWidget(L"cutscene_skipbutton");
    EXPECT_FALSE(Enabled(L"cutscene_skipbutton"));
    EXPECT_EQ(Levels().GetCurrentLevel(), 3) << "the story went on to level 3";
    Wait(0);
    ClickWidget(L"cutscene_skipbutton");
    EXPECT_EQ(Levels().GetCurrentLevel(), 3) << "and no further";
    EXPECT_EQ(Factory().GetPendingSwitch(), GAME_STATE_STAGE);
    EXPECT_TRUE(Store().IsCutSceneCompleted(2));
    EXPECT_NE(WrittenStore().find("CutScenesCompleted='2'"), std::string::npos) << "saved once it is recorded";
    Factory().Update(0.0f);
    EXPECT_EQ(LiveState(GAME_STATE_CUT_SCENE), nullptr) << "exited at the switch, then deleted";
    (void)scene;
}

TEST_F(CCutSceneTest, TheMainMenuComesBeforeTheWorldMap)
{
    const struct
    {
        const char* keys;
        int next;
    } cases[] = {
        {"moveToMainMenu='1'", GAME_STATE_MAIN_MENU},
        {"moveToMainMenu='1' moveToWorldMap='1'", GAME_STATE_MAIN_MENU},
        {"moveToWorldMap='1'", GAME_STATE_WORLD_MAP},
        {"", GAME_STATE_WORLD_MAP},
    };
    for (const auto& c : cases)
    {
        FreshStore();
        Scene(1, {1000}, std::string("duration='5000' ") + c.keys);
        CCutScene scene(L"state_cutscene");
        ASSERT_TRUE(scene.Load());
        scene.Enter();
        Factory().SwitchTo(-1);
        ClickWidget(L"cutscene_skipbutton");
        EXPECT_EQ(Factory().GetPendingSwitch(), c.next) << c.keys;
        scene.Exit();
        scene.Release();
        EXPECT_EQ(scene.GetFinishTimer(), -1);
    }
}

TEST_F(CCutSceneTest, AMissingWidgetOrRouteFailsTheLoad)
{
    Scene(1, {1000}, "duration='1000' image2='nowhere'");
    CCutScene missingImage(L"state_cutscene");
    EXPECT_FALSE(missingImage.Load());

    Scene(1, {1000}, "duration='1000' path2='nowhere'");
    // A route without a description still makes a route with the defaults;
    // one whose name is taken does not.
    Settings("<Scenes cutscene7='Dawn'/><cutscene.Dawn path1='same' path2='same'/><route.same/>" +
                 Widget("image", "cutscene_background", 0, 0, 800, 600) + Widget("text", "cutscene_heading_text", 0, 0) + Widget("text", "cutscene_description_text", 0, 0) +
                 Widget("text", "cutscene_subtitle_text", 0, 0) + Widget("button", "cutscene_skipbutton", 0, 0),
             STORY);
    Due();
    CCutScene sameRoute(L"state_cutscene");
    EXPECT_FALSE(sameRoute.Load());

    Settings("<Scenes cutscene7='Dawn'/><cutscene.Dawn duration='1'/>" + Widget("text", "cutscene_heading_text", 0, 0),
             STORY);
    Due();
    CCutScene noSkipButton(L"state_cutscene");
    EXPECT_FALSE(noSkipButton.Load());
}

// A scene's length, its subtitles' play points and its routes are times and
// places from the media: one past its bounds is refused, naming the file,
// the section, the key and the value, and the scene does not load; a route
// that cannot be made is named by the scene's key.
TEST_F(CCutSceneTest, AValuePastItsBoundsOrARouteOfNothingIsRefusedNamingTheKey)
{
    const struct
    {
        const char* keys;
        const char* route; // the first route's section, replaced; empty: as made
        const char* names;
    } cases[] = {
        {"duration='2147483647'", "", "section \"cutscene.Dawn\", key \"duration\": \"2147483647\" is past the bounds"},
        {"duration='1000' subtitle1='a' subtitleplaypoints='0,1e40'", "",
         "section \"cutscene.Dawn\", key \"subtitleplaypoints\": \"0,1e40\" is past the bounds of a duration"},
        {"duration='1000'", "<route.dawnpath1 start='0,50,0' end='1e40,50,0' duration='1000'/>",
         "section \"route.dawnpath1\", key \"end\": \"1e40,50,0\" is past the bounds of a position"},
        {"duration='1000'", "<route.dawnpath1 start='0,50,0' end='100,50,0' duration='-5'/>",
         "section \"route.dawnpath1\", key \"duration\": \"-5\" is past the bounds of a duration"},
        {"duration='1000' path2='dawnpath1'", "",
         "section \"cutscene.Dawn\", key \"path2\": \"dawnpath1\" is made already, and each name is made once"},
    };
    for (const auto& c : cases)
    {
        Scene(1, {1000}, c.keys);
        if (*c.route)
        {
            // The route's own section comes first, so its values answer.
            Settings(std::string(c.route) +
                         "<Scenes cutscene7='Dawn'/><cutscene.Dawn path1='dawnpath1' image1='dawn1' " + c.keys + "/>" +
                         Widget("image", "dawn1", 0, 0) + Widget("image", "cutscene_background", 0, 0, 800, 600) +
                         Widget("text", "cutscene_heading_text", 0, 0) +
                         Widget("text", "cutscene_description_text", 0, 0) +
                         Widget("text", "cutscene_subtitle_text", 0, 0) + Widget("button", "cutscene_skipbutton", 0, 0),
                     STORY);
            Due();
        }
        QuorrelGames::ClearLoadFailure();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(CCutScene(L"state_cutscene").Load()) << c.keys << c.route;
        testing::internal::GetCapturedStderr();
        const std::string reason = TestSupport::Narrow(QuorrelGames::GetLoadFailure());
        EXPECT_NE(reason.find(std::string(".xml, ") + c.names), std::string::npos) << reason;
    }
}
}
