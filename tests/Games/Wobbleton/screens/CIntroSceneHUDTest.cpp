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

TEST_F(CIntroSceneHUDTest, TheMenuButtonWaitsForPlayToStart)
{
    ASSERT_TRUE(Visible(L"menubutton"));
    CIntroScene intro(L"state_introscene");
    ASSERT_TRUE(intro.Load());
    intro.Enter();
    EXPECT_FALSE(Visible(L"menubutton")) << "its menu would pause the intro, not the level";
    EXPECT_TRUE(Visible(L"hud_background"));
    Wait(400);
    EXPECT_FALSE(Visible(L"menubutton"));
    Wait(200);
    EXPECT_TRUE(Visible(L"menubutton")) << "play has started";
    intro.Exit();
    EXPECT_TRUE(Visible(L"menubutton"));
    intro.Release();
}
}
