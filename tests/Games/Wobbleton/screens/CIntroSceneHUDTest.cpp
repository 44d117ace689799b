#include <gtest/gtest.h>

#include "Games/Wobbleton/screens/CHUD.h"
#include "Games/Wobbleton/screens/CIntroScene.h"
#include "tests/Games/Wobbleton/screens/ScreenFixture.h"

// The intro over a level with the game's UI bound: the screens' fixture, as
// the intro's own tests run without the HUD.
namespace
{
class CIntroSceneHUDTest : public CScreenFixture
{
protected:
    void SetUp() override
    {
        CScreenFixture::SetUp();
        Screens(UIWidgets() + "<state_introscene duration='500'/>");
        StartUI();
        m_game->GetGameUI()->GetHUD()->ShowStageHUD(true, true);
    }
};

// The menu button comes and goes with the rest of the HUD: the intro
// neither hides it nor brings it in later on its own (the level stands
// paused under the intro, which the button shows by being disabled).
TEST_F(CIntroSceneHUDTest, TheMenuButtonStaysWithTheHUDThroughTheIntro)
{
    ASSERT_TRUE(Visible(L"menubutton"));
    CIntroScene intro(L"state_introscene");
    ASSERT_TRUE(intro.Load());
    intro.Enter();
    EXPECT_TRUE(Visible(L"menubutton"));
    EXPECT_TRUE(Visible(L"hud_background"));
    Wait(600);
    EXPECT_TRUE(Visible(L"menubutton")) << "play has started";
    intro.Exit();
    EXPECT_TRUE(Visible(L"menubutton"));
    intro.Release();
}
}
