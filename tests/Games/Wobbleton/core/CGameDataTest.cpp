/*
 * Checks that game data reads the general settings: freeplay is off before loading and on when no
 * setting says otherwise. Checks too that the real-time widget control setting is handed to the
 * GUI, as the fixture's call log records.
 */
#include "tests/Games/Wobbleton/GameModulesFixture.h"
#include "Games/Wobbleton/core/CGameData.h"

namespace
{
using Calls = std::vector<std::string>;

using CGameDataTest = CGameModulesFixture;
}

TEST_F(CGameDataTest, FreeplayIsOffUntilTheSettingsAreLoadedAndOnByDefault)
{
    CGameData data;
    EXPECT_FALSE(data.IsFreeplayAllowed());
    EXPECT_TRUE(data.Load());
    EXPECT_TRUE(data.IsFreeplayAllowed());
    EXPECT_EQ(Taken(), Calls({"GUI.SetRealTimeWidgetControl(0)"}));
}

TEST_F(CGameDataTest, GeneralSettingsAreReadAndTheLayingOutModeHandedToTheGUI)
{
    Settings("AllowFreeplay='0' RealTimeWidgetControl='1'", "");
    CGameData data;
    EXPECT_TRUE(data.LoadGeneralSettings());
    EXPECT_FALSE(data.IsFreeplayAllowed());
    EXPECT_EQ(Taken(), Calls({"GUI.SetRealTimeWidgetControl(1)"}));
}
