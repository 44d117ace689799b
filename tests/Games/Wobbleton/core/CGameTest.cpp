/*
 * Drives the game object through its life against the fixture's recorded module calls: loaded from
 * the game library, initialised, updated phase by phase, and shut down. Taken() returns the calls
 * recorded since the last look, so tests read it to clear earlier noise before checking what one
 * step asked of the modules. The fixture's settings hold the UI layout, the first screens and the
 * story layout. Tests that take parts of them away check that Initialise fails and says why.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "foundation/CRenderer.h"
#include "foundation/IGame.h"
#include "foundation/IRenderGUI.h"
#include "Games/Wobbleton/core/CGame.h"
#include "Games/Wobbleton/core/CGameAccessor.h"
#include "Games/Wobbleton/core/CGameTimerManager.h"
#include "Games/Wobbleton/core/IGameTimerSink.h"
#include "Games/Wobbleton/screens/CGameUI.h"
#include "platform/base/Utils/LoadFailure.h"
#include "platform/base/Windows/TickCount.h"
#include "tests/Games/Wobbleton/core/TempDataHome.h"
#include "tests/Games/Wobbleton/GameModulesFixture.h"

namespace
{
using Calls = std::vector<std::string>;

// Exact texts the fixture records for these calls; a change in how the arguments are written
// breaks every comparison built on them.
const std::string HOLD_INPUT = "KeyRelay.SetInputEnabled(0,0,0)";
const std::string RESUME_INPUT = "KeyRelay.SetInputEnabled(1,1,1)";
const std::string RESEND_MOUSE = "KeyRelay.ResendMousePosition";

// Whatever the first states do as they are made, input is held off first and
// given back last.
void ExpectInputHeldAround(const Calls& calls)
{
    // Hold, resume and resend make three calls at least; as an ASSERT it leaves the helper before
    // front() and end() - 2 can read past a shorter list.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls.front(), HOLD_INPUT);
    // The last two must be resume then resend, in that order; the calls between are whatever the
    // states ask for and are not checked.
    EXPECT_EQ(Calls(calls.end() - 2, calls.end()), Calls({RESUME_INPUT, RESEND_MOUSE}));
}

// The game's own objects are made as it is built and started; what else it
// asks of the modules, in order.
Calls WithoutObjects(const Calls& calls)
{
    // Keeps every call whose text does not begin with the CreateObject prefix, in recorded order;
    // rfind from position 0 only tests the start of each string.
    Calls rest;
    for (const std::string& call : calls)
        if (call.rfind("SceneMarshal.CreateObject(", 0) != 0)
            rest.push_back(call);
    return rest;
}

// Counts callbacks without looking at their ids or times, so a test can see whether a phase ran
// the timers at all.
class CCountingSink : public IGameTimerSink
{
public:
    void OnTimerProgress(int, int, int) override { ++progress; }
    void OnTimerComplete(int) override { ++completed; }
    int progress = 0;
    int completed = 0;
};

// The story's layout, without which the game does not start.
const char* const LEVELS = "<Levels MaxLevelsPerSectors='3,4'/>";

class CGameTest : public CGameModulesFixture
{
protected:
    void SetUp() override
    {
        CGameModulesFixture::SetUp();
        // Settings replaces the fixture's defaults with the UI settings, the first screens'
        // includes and the story layout; tests that need another mix call it again before making a
        // game.
        Settings("", GameUiSettings() + FirstScreens() + LEVELS);
    }

    // The screens the game makes at its first frame, from the run tree's
    // media: the logos' images and texts, and the layouts of the logos, the
    // main menu, the world map and the level lists.
    static std::string FirstScreens()
    {
        const std::string settings = TestSupport::RunDir() + "/Games/Wobbleton/Media/settings/";
        std::string includes;
        for (const char* file :
             {"screens.xml", "gui/gamelogos_widgets.xml", "gui/mainmenu_widgets.xml", "gui/worldmap_widgets.xml",
              "gui/freeplay_widgets.xml", "gui/freeplaylevelcomplete_widgets.xml"})
            includes += "<include file='" + settings + file + "'/>";
        return includes;
    }

    void TearDown() override
    {
        // The singletons are destroyed here as well as by Shutdown, so a test that stops early, or
        // never shuts its game down, leaves no game or timer manager to the next test.
        CGameAccessor::DestroyInstance();
        CGameTimerManager::DestroyInstance();
        CGameModulesFixture::TearDown();
    }

    // Reads the factory's queue front to back; an empty vector means nothing is waiting to be
    // made.
    std::vector<int> Queued(CGame& game)
    {
        std::vector<int> ids;
        for (int i = 0; i < game.GetStateFactory()->GetQueueLength(); ++i)
            ids.push_back(game.GetStateFactory()->GetQueuedState(i));
        return ids;
    }

    // Test clock for the tick count; tests advance it by hand to move the game's time.
    CTestClock m_clock;
};
}

TEST_F(CGameTest, TheLoadedGameRegistersItsInputStartsRunsAndStops)
{
    QuorrelGames::CLibraryLoader loader;
    ASSERT_TRUE(loader.Initialise(TestSupport::Wide(GAME_LIBRARY).c_str()));
    // A load with a null argument hands back the new game; apart from making objects, its only
    // module call is registering the input sink.
    auto* game = static_cast<IGame*>(loader.Load(nullptr));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(WithoutObjects(Taken()), Calls({"KeyRelay.AddEventSink(1)"}))
        << "the state router is there from the start";

    ASSERT_TRUE(game->Initialise());
    EXPECT_THAT(Taken(), testing::Contains("GUI.SetRealTimeWidgetControl(0)"));
    game->SetActive(true);
    // Phases 1 to 3 in turn with the game active; the queued states are built in this first frame.
    for (int phase = 1; phase <= 3; ++phase)
        game->Update(phase, 0.02f);
    // The first states are made at the first frame; the logos screen is
    // entered once they are.
    const Calls first = Taken();
    const Calls resumed = {RESUME_INPUT, RESEND_MOUSE};
    // Finds where input is given back; from the start to the end of that pair are the calls of
    // building the first states.
    const auto made = std::search(first.begin(), first.end(), resumed.begin(), resumed.end());
    ASSERT_NE(made, first.end()) << "input is given back";
    ExpectInputHeldAround(Calls(first.begin(), made + 2));
    // A second update phase finds the queue empty, so no state is made and input is not held
    // again.
    game->Update(FRAME_PHASE_UPDATE, 0.02f);
    for (const std::string& call : Taken())
        EXPECT_EQ(call.find("KeyRelay."), std::string::npos) << "nothing left to make";

    // The screens put their cursors and sounds away; the input goes last.
    game->Shutdown();
    loader.Unload(game, nullptr);
    const Calls last = Taken();
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last.back(), "KeyRelay.RemoveEventSink(1)");
    // Exactly one KeyRelay call in all that follows Shutdown, the sink's removal, and it comes
    // last; the screens' shutdown must not touch input.
    EXPECT_EQ(std::count_if(last.begin(), last.end(),
                            [](const std::string& call) { return call.rfind("KeyRelay.", 0) == 0; }),
              1);
    loader.Unload(nullptr, nullptr); // KillGameLibrary with null: nothing to delete
}

TEST_F(CGameTest, EveryLoadMakesANewGame)
{
    QuorrelGames::CLibraryLoader loader;
    ASSERT_TRUE(loader.Initialise(TestSupport::Wide(GAME_LIBRARY).c_str()));
    void* first = loader.Load(nullptr);
    void* second = loader.Load(nullptr);
    EXPECT_NE(first, nullptr);
    // Unloading with null lets both games go: the expected list has a sink removal for each, after
    // their two registrations.
    EXPECT_NE(first, second);
    loader.Unload(nullptr, nullptr);
    EXPECT_EQ(WithoutObjects(Taken()), Calls({"KeyRelay.AddEventSink(1)", "KeyRelay.AddEventSink(1)",
                                              "KeyRelay.RemoveEventSink(1)", "KeyRelay.RemoveEventSink(1)"}));
}

TEST_F(CGameTest, InitialiseMakesTheGameReachableAndQueuesTheFirstStates)
{
    CGame game;
    ASSERT_TRUE(game.Initialise());
    // The accessor hands out the same game, context and data the game itself returns.
    EXPECT_EQ(CGameAccessor::GetInstance(nullptr)->GetGame(), &game);
    EXPECT_EQ(CGameAccessor::GetInstance(nullptr)->GetGameContext(), game.GetGameContext());
    EXPECT_EQ(CGameAccessor::GetInstance(nullptr)->GetGameData(), game.GetGameData());
    EXPECT_TRUE(game.GetGameData()->IsFreeplayAllowed());
    EXPECT_TRUE(CGameTimerManager::HasInstance());
    // Initialise fills the queue in this order; nothing is built until an update phase.
    EXPECT_EQ(Queued(game), std::vector<int>({1001, 1002, 3000, 1003, 1011}));
    game.Shutdown();
}

TEST_F(CGameTest, WithoutTheStoryLayoutTheGameDoesNotStart)
{
    // Only the UI settings, no Levels section: Initialise fails before anything is queued.
    Settings("", GameUiSettings());
    CGame game;
    EXPECT_FALSE(game.Initialise());
    EXPECT_TRUE(Queued(game).empty());
    game.Shutdown();
}

TEST_F(CGameTest, InitialiseReadsTheStoryLayoutAndThePlayerStore)
{
    // A temporary data home, so the store written here is the one the game reads.
    CTempDataHome dataHome;
    TestSupport::WriteFile(dataHome.StoreFile(),
                           "<store><profile name='player' Active='1' UnlockedSectors='2'/></store>");

    CGame game;
    ASSERT_TRUE(game.Initialise());
    // LEVELS gives sectors of 3 and 4 levels: 2 sectors and 7 levels in all.
    EXPECT_EQ(game.GetGameContext()->GetLevelManager()->GetSectorCount(), 2);
    EXPECT_EQ(game.GetGameContext()->GetLevelManager()->GetTotalLevels(), 7);
    EXPECT_TRUE(game.GetGameData()->GetStore()->HasProfile());
    EXPECT_EQ(game.GetGameData()->GetStore()->GetUnlockedSectors(), 2);
    game.Shutdown();
}

TEST_F(CGameTest, OnlyPhaseTwoUpdatesTheGame)
{
    CGame game;
    ASSERT_TRUE(game.Initialise());
    CCountingSink sink;
    int id = -1;
    // Duration 0 completes at the first timer update, so sink.completed shows which phase ran the
    // timers.
    ASSERT_TRUE(CGameTimerManager::GetInstance()->StartTimer(&id, &sink, 0, 0, false));
    // Drops the calls of Initialise so the next checks see only the phases' own.
    Taken();

    // Neither the input nor the sound phase builds the five queued states, runs the timers or
    // calls a module.
    game.Update(FRAME_PHASE_INPUT, 0.02f);
    game.Update(FRAME_PHASE_SOUND, 0.02f);
    EXPECT_EQ(Queued(game).size(), 5u);
    EXPECT_EQ(sink.completed, 0);
    EXPECT_TRUE(Taken().empty());

    game.Update(FRAME_PHASE_UPDATE, 0.02f);
    EXPECT_TRUE(Queued(game).empty());
    EXPECT_EQ(sink.completed, 1) << "the game context runs the timers";
    ExpectInputHeldAround(Taken());
    game.Shutdown();
}

TEST_F(CGameTest, SetActiveAsksForTheLogosScreenWhateverTheFlag)
{
    CGame game;
    ASSERT_TRUE(game.Initialise());
    // Even with false the pending switch becomes 1001; the update phase takes it, leaving -1, and
    // true asks for 1001 again.
    game.SetActive(false);
    EXPECT_EQ(game.GetStateFactory()->GetPendingSwitch(), 1001);
    game.Update(FRAME_PHASE_UPDATE, 0.02f);
    EXPECT_EQ(game.GetStateFactory()->GetPendingSwitch(), -1);
    game.SetActive(true);
    EXPECT_EQ(game.GetStateFactory()->GetPendingSwitch(), 1001);
    game.Shutdown();
}

TEST_F(CGameTest, ShutdownEndsEveryTimerWithoutACallAndLetsTheGameGo)
{
    CGame game;
    ASSERT_TRUE(game.Initialise());
    CCountingSink sink;
    int id = -1;
    // Endless, so only a stop or Shutdown can end it.
    ASSERT_TRUE(CGameTimerManager::GetInstance()->StartTimer(&id, &sink, 1000, 0, true));

    game.Shutdown();
    // Shutdown destroys the timer manager and the accessor without calling the sink.
    EXPECT_FALSE(CGameTimerManager::HasInstance());
    // A part that stops its timer after the shutdown finds nothing to stop.
    EXPECT_FALSE(CGameTimerManager::StopTimer(id));
    EXPECT_FALSE(CGameTimerManager::HasInstance());
    EXPECT_EQ(sink.progress + sink.completed, 0);

    // The holder is gone: a new one takes whatever it is given.
    EXPECT_EQ(CGameAccessor::GetInstance(nullptr)->GetGame(), nullptr);
    EXPECT_EQ(CGameAccessor::GetInstance(nullptr)->GetGameContext(), nullptr);
}

TEST_F(CGameTest, TheAccessorKeepsTheFirstGame)
{
    CGame first;
    CGame second;
    // The first GetInstance makes the holder with its argument; later calls return it and ignore
    // theirs.
    CGameAccessor* accessor = CGameAccessor::GetInstance(&first);
    EXPECT_EQ(CGameAccessor::GetInstance(&second), accessor);
    EXPECT_EQ(accessor->GetGame(), &first);
}

namespace
{
IRenderGUI* Gui() { return CRenderer().GetGUI(); }

bool Visible(const wchar_t* name)
{
    HGUIWidget widget = Gui()->FindWidget(name);
    // A widget that cannot be found counts as hidden.
    return widget && Gui()->IsWidgetVisible(widget);
}
}

TEST_F(CGameTest, StartsWithItsUIBoundAndReachable)
{
    CGame game;
    ASSERT_TRUE(game.Initialise());
    EXPECT_EQ(CGameAccessor::GetInstance(nullptr)->GetGameUI(), game.GetGameUI());
    // Each overlay and HUD widget is there after Initialise, and all of them are hidden.
    for (const wchar_t* name : {L"mute_control", L"clipframe_left", L"clipframe_bottom_ok", L"clip_clock",
                                L"hud_background", L"menubutton", L"TimeText", L"BuyTimeButton", L"timewarning"})
    {
        EXPECT_NE(Gui()->FindWidget(name), nullptr) << TestSupport::Narrow(name);
        EXPECT_FALSE(Visible(name)) << TestSupport::Narrow(name);
    }
    CImageClips* clips = game.GetGameUI()->GetOverlay()->GetImageClips();
    EXPECT_EQ(clips->GetFrameCount(), 2);
    EXPECT_EQ(clips->GetClipCount(), 5);
    // A refresh timer id of -1 means none; Initialise starts one for the time counter.
    EXPECT_NE(game.GetGameUI()->GetHUD()->GetTimeCounter()->GetRefreshTimer(), -1);
    EXPECT_THAT(Taken(), testing::Contains("SoundHub.SetMasterMute(0)")) << "the store's sound setting holds";
    game.Shutdown();
}

TEST_F(CGameTest, WithoutItsUITheGameDoesNotStart)
{
    const std::string settings = TestSupport::RunDir() + "/Games/Wobbleton/Media/settings/";
    // Each case includes two of the three UI files, leaving out one, and names the report that
    // must begin the load failure.
    const struct
    {
        std::vector<std::string> files;
        const char* why;
        std::string report; // how the failure is reported, up to the name at fault
    } cases[] = {
        {{"gui/overlay_widgets.xml", "gui/hud_widgets.xml"},
         "no image clip frames",
         "the settings have no \"frame1\" in section \"ImageClipFrames\""},
        {{"ui.xml", "gui/hud_widgets.xml"},
         "no overlay widgets",
         settings + "ui.xml, section \"frame.left\", key \"image\": the widget layouts have no widget \""},
        {{"ui.xml", "gui/overlay_widgets.xml"},
         "no HUD widgets",
         "the widget layouts have no widget \"hud_background\""},
    };
    for (const auto& c : cases)
    {
        std::string includes;
        for (const std::string& file : c.files)
            includes += "<include file='" + settings + file + "'/>";
        Settings("", includes + LEVELS);
        CGame game;
        // Cleared before each case, so the report read after it is this case's own.
        QuorrelGames::ClearLoadFailure();
        EXPECT_FALSE(game.Initialise()) << c.why;
        EXPECT_THAT(TestSupport::Narrow(QuorrelGames::GetLoadFailure()), testing::StartsWith(c.report)) << c.why;
        EXPECT_EQ(game.GetGameContext()->GetLevelManager()->GetSectorCount(), 0) << "the context is not started";
        EXPECT_TRUE(Queued(game).empty());
        game.Shutdown();
        // Destroyed after each case so the next one starts with no timer manager.
        CGameTimerManager::DestroyInstance();
    }
}

TEST_F(CGameTest, TheGameUpdatesItsUIOnPhaseTwo)
{
    CGame game;
    ASSERT_TRUE(game.Initialise());
    CTimeCounter* time = game.GetGameUI()->GetHUD()->GetTimeCounter();
    // Shows the time warning; its pulse has alpha 0 until an update phase moves it.
    time->SetWarning(true);
    ASSERT_TRUE(Visible(L"timewarning"));
    m_clock.Advance(100);
    game.Update(FRAME_PHASE_INPUT, 0.1f);
    EXPECT_FLOAT_EQ(time->GetPulser().GetAlpha(), 0.0f);
    game.Update(FRAME_PHASE_UPDATE, 0.1f);
    EXPECT_GT(time->GetPulser().GetAlpha(), 0.0f) << "the warning pulses";
    game.Shutdown();
}

TEST_F(CGameTest, ShutdownPutsTheUIAwayWithoutRevivingTheTimers)
{
    CGame game;
    ASSERT_TRUE(game.Initialise());
    CImageClips* clips = game.GetGameUI()->GetOverlay()->GetImageClips();
    // Shows a clip so Shutdown has a visible frame and clip to put away.
    clips->ActivateClip(0, 0, 0);
    ASSERT_TRUE(Visible(L"clipframe_left"));
    CHUD* hud = game.GetGameUI()->GetHUD();
    CGameEvents* events = game.GetGameContext()->GetEvents();
    // Find answers -1 when the sink is not registered for that event kind; before Shutdown the
    // collect counter is.
    ASSERT_NE(events->Find(static_cast<ICollectsEventsSink*>(hud->GetCollectCounter()), GAME_EVENTS_COLLECTS), -1);

    game.Shutdown();
    EXPECT_FALSE(CGameTimerManager::HasInstance());
    EXPECT_EQ(clips->GetFrameCount(), 0);
    EXPECT_EQ(hud->GetTimeCounter()->GetRefreshTimer(), -1);
    EXPECT_EQ(events->Find(static_cast<ICollectsEventsSink*>(hud->GetCollectCounter()), GAME_EVENTS_COLLECTS), -1);
    // After Shutdown neither HUD counter is registered for collect events, and the time counter's
    // refresh timer is gone.
    EXPECT_EQ(events->Find(static_cast<ICollectsEventsSink*>(hud->GetTimeCounter()), GAME_EVENTS_COLLECTS), -1);
}
