#include <gtest/gtest.h>

#include "foundation/CImageWidget.h"
#include "foundation/CRenderer.h"
#include "foundation/CRouteKit.h"
#include "foundation/IRenderGUI.h"
#include "tests/Games/Wobbleton/GameModulesFixture.h"

namespace
{
// The game's parts make objects against the fake tree as they would in the
// game: widgets with real GUI state, routes, and the calls written down.
class FakeTreeTest : public CGameModulesFixture
{
protected:
    static IRenderGUI* Gui() { return CRenderer().GetGUI(); }
};

TEST_F(FakeTreeTest, MakesWidgetsFromTheirSectionsWithTheirGuiState)
{
    Settings("", "<image.logo relative='0' position='10,20' size='30,40' fadeOnDisplay='0'/>");
    CImageWidget logo;
    ASSERT_NE(logo.GetObject(), nullptr);
    ASSERT_TRUE(CSceneMarshal().CreateNamedObject(L"logo", logo.GetObject(), OBJECT_UPDATE, true));
    logo.SetVisible(true);

    const HGUIWidget widget = Gui()->FindWidget(L"logo");
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(Gui()->IsWidgetVisible(widget));
    QuorrelGames::tagPOINT2D topLeft, size;
    Gui()->GetWidgetRect(widget, &topLeft, &size);
    EXPECT_EQ(topLeft.x, 10);
    EXPECT_EQ(size.y, 40);
    EXPECT_EQ(Taken(), CallList({"SceneMarshal.CreateObject(5)"}));
}

TEST_F(FakeTreeTest, MakesObjectsOfTheOutsideLibrariesToo)
{
    CRouteKit route;
    EXPECT_NE(route.GetObject(), nullptr);
}
}
