/*
 * Tests CGameStateImpl, a state that reads its own settings section by name, sets the mouse cursor
 * on Enter and, when real-time widget control is on, writes its id's widget layout file on Exit.
 * Each test sets up the settings through the fixture, loads a state, runs its steps and then
 * compares what Taken returns with the calls it expects. The state's flags are checked directly,
 * apart from those recorded calls.
 */
#include "tests/Games/Wobbleton/core/FakeGameState.h"
#include "tests/Games/Wobbleton/GameModulesFixture.h"
#include "Games/Wobbleton/core/CGameStateImpl.h"

namespace
{
using Calls = std::vector<std::string>;

class CGameStateImplTest : public CGameModulesFixture
{
protected:
    // A loaded state of the id, with real-time widget control as given.
    std::unique_ptr<CGameStateImpl> Loaded(int id, bool realTimeWidgetControl)
    {
        // The first argument turns widget editing on or off, and the second is left empty, so a
        // state loaded here has no section of its own and Load must still succeed.
        Settings(realTimeWidgetControl ? "RealTimeWidgetControl='1'" : "", "");
        auto state = std::make_unique<CGameStateImpl>(L"state_test");
        EXPECT_TRUE(state->Load());
        // The id is set after Load, and it alone picks the layout file that Exit writes.
        state->SetID(id);
        // Drops what setup recorded, so a test's own Taken sees only the calls its steps make.
        Taken();
        return state;
    }
};

const std::string GUI_FOLDER = "Games/Wobbleton/Media/settings/gui/";
}

TEST_F(CGameStateImplTest, LoadWithoutANameFails)
{
    CGameStateImpl state(L"");
    EXPECT_FALSE(state.Load());
}

TEST_F(CGameStateImplTest, EnterShowsTheCursorOfTheStatesSection)
{
    Settings("", "<state_mainmenu cursor='hand'/>");
    CGameStateImpl menu(L"state_mainmenu");
    ASSERT_TRUE(menu.Load());
    EXPECT_EQ(std::wstring(menu.GetCursor()), L"hand");
    menu.Enter();
    EXPECT_TRUE(menu.IsActive());
    EXPECT_FALSE(menu.IsPaused());
    // The name comes from the section's cursor attribute, and Enter makes this one call.
    EXPECT_EQ(Taken(), Calls({"GUI.SetMouseCursor(hand,1,1)"}));
}

TEST_F(CGameStateImplTest, StateWithoutACursorLeavesTheCursorAlone)
{
    CGameStateImpl map(L"state_worldmap");
    ASSERT_TRUE(map.Load()) << "a missing section still loads";
    map.Enter();
    EXPECT_TRUE(Taken().empty());
}

TEST_F(CGameStateImplTest, ExitLeavesPausedAndFinishedAsTheyAre)
{
    auto state = Loaded(1002, false);
    state->Enter();
    state->Pause();
    state->SetFinished(true);
    state->Exit();
    EXPECT_FALSE(state->IsActive());
    EXPECT_TRUE(state->IsPaused());
    EXPECT_TRUE(state->IsFinished());
}

TEST_F(CGameStateImplTest, ExitWritesTheLayoutFileOfTheStateInWidgetEditing)
{
    const struct
    {
        int id;
        const char* file;
    } cases[] = {
        {1002, "mainmenu_widgets.xml"},
        {1003, "freeplay_widgets.xml"},
        {1005, "hud_widgets.xml"},
        {1006, "ingamemenu_widgets.xml"},
        {1008, "levelcomplete_widgets.xml"},
        {1009, "gamecomplete_widgets.xml"},
        {1010, "gameover_widgets.xml"},
        {1011, "freeplaylevelcomplete_widgets.xml"},
        {2001, "sinkingship_widgets.xml"},
        {2002, "floodingship_widgets.xml"},
        {2003, "airballoonfirst_widgets.xml"},
        {2004, "airballoonsecond_widgets.xml"},
        {2005, "airballoonthird_widgets.xml"},
        {3000, "worldmap_widgets.xml"},
    };
    for (const auto& layout : cases)
    {
        auto state = Loaded(layout.id, true);
        state->Exit(); // never entered: the layout is written all the same
        // The path is GUI_FOLDER plus the id's file: id 1005, for example, writes
        // Games/Wobbleton/Media/settings/gui/hud_widgets.xml.
        EXPECT_EQ(Taken(), Calls({"SceneMarshal.SaveWidgets(" + GUI_FOLDER + layout.file + ")"})) << layout.id;
    }
}

TEST_F(CGameStateImplTest, StatesWithoutALayoutFileWriteNothing)
{
    // These ids fall between or beyond the table's ids, and -1 is one of them, so
    // GetWidgetLayoutFile gives nullptr and Exit records nothing even with widget editing on.
    for (int id : {1001, 1004, 1007, 2000, 3001, -1})
    {
        auto state = Loaded(id, true);
        state->Enter();
        state->Exit();
        EXPECT_TRUE(Taken().empty()) << id;
        EXPECT_EQ(CGameStateImpl::GetWidgetLayoutFile(id), nullptr);
    }
}

TEST_F(CGameStateImplTest, WithoutWidgetEditingExitNeverWrites)
{
    auto state = Loaded(1002, false);
    state->Enter();
    state->Exit();
    // A second Exit with no Enter between still writes nothing.
    state->Exit();
    EXPECT_TRUE(Taken().empty());
}
