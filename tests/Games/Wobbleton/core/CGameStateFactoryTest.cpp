/*
 * Checks the state factory. It queues state ids, creates their states from a table of classes at
 * its next update, applies the last switch requested, then updates every live state. A class's
 * create rule decides what it releases first: a single state is made only once, a replacing one
 * destroys its old instance, and a stage, mini-game or cut scene releases the running level
 * states. The fake states write their calls to the shared call log under the name id#count, and
 * state events are recorded there too, so each test compares the exact order of loads, entries,
 * exits, releases and announcements.
 */
#include <functional>
#include <map>
#include <memory>

#include "tests/Games/Wobbleton/core/FakeGameState.h"
#include "tests/Games/Wobbleton/GameModulesFixture.h"
#include "Games/Wobbleton/core/CGame.h"
#include "Games/Wobbleton/core/CGameAccessor.h"
#include "Games/Wobbleton/core/CGameLevel.h"
#include "Games/Wobbleton/core/CGameStateFactory.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/core/IStateEventsSink.h"
#include "platform/base/Windows/MessageBox.h"

namespace
{
using Calls = std::vector<std::string>;

// A stage or mini-game: a state with a level part, which remembers the
// argument it was made with (the stage's play mode).
class CFakeLevelState : public CFakeGameState, public CGameLevel
{
public:
    using CFakeGameState::CFakeGameState;
    // The argument the state was created with; only level states keep it.
    int argument = 0;
};

// What the test does to each new state of an id, and how many of each were made.
std::map<int, std::function<void(CFakeGameState&)>> g_onCreate;
// How many states of each id were made, which gives each one its number: the second intro made is
// 1004#2.
std::map<int, int> g_made;

// Creates a fake of STATE named with the id and its running count, stores the argument on level
// states, and runs any hook for that id before handing the state back.
template <int ID, class STATE = CFakeGameState>
CGameState* CreateFake(const wchar_t* stateName, int argument)
{
    auto* state = new STATE(std::to_string(ID) + "#" + std::to_string(++g_made[ID]), CallLog().calls, stateName);
    if constexpr (std::is_same_v<STATE, CFakeLevelState>)
        state->argument = argument;
    if (g_onCreate.count(ID))
        g_onCreate[ID](*state);
    return state;
}

// Each row gives an id, a class name, a create rule, a creator, the function that finds a state's
// level part, and a last field that is null here; 4000 has no creator.
const stGameStateClass CLASSES[] = {
    {GAME_STATE_LOGOS, L"state_gamelogos", STATE_CREATE_SINGLE, CreateFake<GAME_STATE_LOGOS>, nullptr, nullptr},
    {GAME_STATE_MAIN_MENU, L"state_mainmenu", STATE_CREATE_SINGLE, CreateFake<GAME_STATE_MAIN_MENU>, nullptr, nullptr},
    {GAME_STATE_INTRO_SCENE, L"state_introscene", STATE_CREATE_REPLACE, CreateFake<GAME_STATE_INTRO_SCENE>, nullptr, nullptr},
    {GAME_STATE_STAGE, L"state_stage", STATE_CREATE_STAGE, CreateFake<GAME_STATE_STAGE, CFakeLevelState>, GetGameLevelPart<CFakeLevelState>, nullptr},
    {GAME_STATE_IN_GAME_MENU, L"state_ingamemenu", STATE_CREATE_SINGLE, CreateFake<GAME_STATE_IN_GAME_MENU>, nullptr, nullptr},
    {GAME_STATE_CRAZY_COLLECTS, L"state_crazycollects", STATE_CREATE_MINIGAME, CreateFake<GAME_STATE_CRAZY_COLLECTS, CFakeLevelState>,
     GetGameLevelPart<CFakeLevelState>, nullptr},
    {GAME_STATE_SINKING_SHIP, L"state_sinkingship", STATE_CREATE_MINIGAME, CreateFake<GAME_STATE_SINKING_SHIP, CFakeLevelState>,
     GetGameLevelPart<CFakeLevelState>, nullptr},
    {GAME_STATE_CUT_SCENE, L"state_cutscene", STATE_CREATE_CUTSCENE, CreateFake<GAME_STATE_CUT_SCENE>, nullptr, nullptr},
    {4000, L"state_later", STATE_CREATE_SINGLE, nullptr, nullptr, nullptr}, // its class is not built yet
};

// Writes the state events into the shared log.
class CStateEvents : public IStateEventsSink
{
public:
    void OnStateCreated(int id) override { CallLog().Record("Event.StateCreated(" + std::to_string(id) + ")"); }
    void OnStateChanged(int id) override { CallLog().Record("Event.StateChanged(" + std::to_string(id) + ")"); }
    void OnIntroFinished() override {}
};

class CGameStateFactoryTest : public CGameModulesFixture
{
protected:
    void SetUp() override
    {
        CGameModulesFixture::SetUp();
        // The maps are globals, so each test clears what the test before it left.
        g_onCreate.clear();
        g_made.clear();
        m_game = std::make_unique<CGame>();
        // Gives the game to the accessor before any state exists; TearDown destroys the accessor
        // before the game.
        CGameAccessor::GetInstance(m_game.get());
        // State events go to m_events, which writes them into the call log.
        m_game->GetGameContext()->GetEvents()->Register(GAME_EVENTS_STATES, &m_events);
        m_factory = std::make_unique<CGameStateFactory>(CLASSES, static_cast<int>(std::size(CLASSES)));
        // Drops the calls made during setup.
        Taken();
    }

    void TearDown() override
    {
        // Shutdown destroys the live states while the game and its accessor still exist.
        m_factory->Shutdown();
        m_factory.reset();
        CGameAccessor::DestroyInstance();
        m_game.reset();
        CGameModulesFixture::TearDown();
    }

    // Creates the states of the ids and forgets the log.
    void Create(std::initializer_list<int> ids, int argument = 1)
    {
        for (int id : ids)
            m_factory->QueueState(id, argument);
        // One update creates every queued id.
        m_factory->Update(0.02f);
        Taken();
    }

    // The calls since the last look, without the cues a level's time limit
    // stops when the level goes (its own tests cover them).
    static Calls Taken()
    {
        Calls calls;
        // Take empties the log; lines that start with SoundHub. are left out.
        for (const std::string& call : CallLog().Take())
            if (call.rfind("SoundHub.", 0) != 0)
                calls.push_back(call);
        return calls;
    }

    // Walks the factory's live states for the id; gives nullptr if none has it.
    CFakeGameState* Live(int id)
    {
        for (int i = 0; i < m_factory->GetLiveStateCount(); ++i)
            if (m_factory->GetLiveState(i)->GetID() == id)
                return static_cast<CFakeGameState*>(m_factory->GetLiveState(i));
        return nullptr;
    }

    CStateEvents m_events;
    std::unique_ptr<CGame> m_game;
    std::unique_ptr<CGameStateFactory> m_factory;
};

// The calls KeyRelay is expected to get while states are created: input held, input resumed, then
// the mouse position sent again.
const std::string HOLD_INPUT = "KeyRelay.SetInputEnabled(0,0,0)";
const std::string RESUME_INPUT = "KeyRelay.SetInputEnabled(1,1,1)";
const std::string RESEND_MOUSE = "KeyRelay.ResendMousePosition";
}

TEST_F(CGameStateFactoryTest, FirstUpdateCreatesWithInputHeldThenSwitchesThenUpdatesEveryState)
{
    // The switch is asked for before either state exists.
    m_factory->QueueState(1001, 1);
    m_factory->QueueState(1002, 1);
    m_factory->SwitchTo(1001);
    EXPECT_TRUE(Taken().empty()) << "nothing happens before the update";

    m_factory->Update(0.02f);
    // The order in one update: hold input, load and announce each queued state, resume input,
    // apply the switch and announce it, then update every live state.
    EXPECT_EQ(Taken(), Calls({HOLD_INPUT, "1001#1.Load", "Event.StateCreated(1001)", "1002#1.Load",
                              "Event.StateCreated(1002)", RESUME_INPUT, RESEND_MOUSE, "1001#1.Enter",
                              "Event.StateChanged(1001)", "1001#1.Update", "1002#1.Update"}));
    EXPECT_EQ(m_factory->GetLiveStateCount(), 2);
    EXPECT_EQ(m_factory->GetStateManager().GetStateCount(), 2);
    EXPECT_EQ(m_factory->GetPendingSwitch(), -1);

    m_factory->Update(0.02f);
    EXPECT_EQ(Taken(), Calls({"1001#1.Update", "1002#1.Update"})) << "an empty queue leaves KeyRelay alone";
}

TEST_F(CGameStateFactoryTest, SwitchRequestedDuringAFrameIsAppliedAtTheNextUpdate)
{
    Create({1001, 1002});
    m_factory->SwitchTo(1001);
    m_factory->Update(0.02f);
    // A switch asked for during 1001's update waits for the next update.
    Live(1001)->onUpdate = [this] { m_factory->SwitchTo(1002); };
    Taken();

    m_factory->Update(0.02f);
    EXPECT_EQ(Taken(), Calls({"1001#1.Update", "1002#1.Update"}));
    // The request has not been applied yet.
    EXPECT_TRUE(Live(1001)->IsActive());

    Live(1001)->onUpdate = nullptr;
    m_factory->Update(0.02f);
    EXPECT_EQ(Taken(), Calls({"1001#1.Exit", "1002#1.Enter", "Event.StateChanged(1002)", "1001#1.Update",
                              "1002#1.Update"}));
}

TEST_F(CGameStateFactoryTest, OnlyTheLastSwitchRequestCounts)
{
    Create({1001, 1002});
    m_factory->SwitchTo(1001);
    // The second request replaces the first.
    m_factory->SwitchTo(1002);
    m_factory->Update(0.02f);
    EXPECT_FALSE(Live(1001)->IsActive());
    EXPECT_TRUE(Live(1002)->IsActive());
}

TEST_F(CGameStateFactoryTest, SwitchToAnUnregisteredIdExitsTheActiveStateAndIsStillAnnounced)
{
    Create({1001});
    m_factory->SwitchTo(1001);
    m_factory->Update(0.02f);
    Taken();
    // 1002 was never created, yet the switch still exits 1001 and announces 1002.
    m_factory->SwitchTo(1002);
    m_factory->Update(0.02f);
    EXPECT_EQ(Taken(), Calls({"1001#1.Exit", "Event.StateChanged(1002)", "1001#1.Update"}));
}

TEST_F(CGameStateFactoryTest, StateThatFinishesItselfIsDestroyedAtTheStartOfTheNextUpdate)
{
    Create({1001, 1002});
    // 1001 marks itself finished during its own update and still gets that update.
    Live(1001)->onUpdate = [this] { Live(1001)->SetFinished(true); };
    m_factory->Update(0.02f);
    EXPECT_EQ(Taken(), Calls({"1001#1.Update", "1002#1.Update"}));

    m_factory->Update(0.02f);
    // The finished state exits, is released and is deleted before any state is updated in the next
    // frame.
    EXPECT_EQ(Taken(), Calls({"1001#1.Exit", "1001#1.Release", "1001#1.Deleted", "1002#1.Update"}));
    EXPECT_FALSE(m_factory->IsLive(1001));
    EXPECT_EQ(m_factory->GetStateManager().GetStateCount(), 1);
}

TEST_F(CGameStateFactoryTest, StateFinishedDuringTheSwitchIsRemovedBeforeTheUpdates)
{
    Create({1001, 1002});
    m_factory->SwitchTo(1001);
    m_factory->Update(0.02f);
    // Whoever hears of the change finishes the logos at once.
    struct CFinisher : IStateEventsSink
    {
        CFakeGameState* logos = nullptr;
        void OnStateCreated(int) override {}
        // Finishes the logos as soon as any change is announced.
        void OnStateChanged(int) override { logos->SetFinished(true); }
        void OnIntroFinished() override {}
    } finisher;
    finisher.logos = Live(1001);
    m_game->GetGameContext()->GetEvents()->Register(GAME_EVENTS_STATES, &finisher);
    Taken();

    m_factory->SwitchTo(1002);
    m_factory->Update(0.02f);
    // The logos exits once for the switch, then again when its removal runs before the updates.
    EXPECT_EQ(Taken(), Calls({"1001#1.Exit", "1002#1.Enter", "Event.StateChanged(1002)", "1001#1.Exit",
                              "1001#1.Release", "1001#1.Deleted", "1002#1.Update"}));
    // finisher lives on the stack, so it must leave the hub before the test ends.
    m_game->GetGameContext()->GetEvents()->Unregister(GAME_EVENTS_STATES, &finisher);
}

TEST_F(CGameStateFactoryTest, QueuedTwiceOrAlreadyLiveMakesOneState)
{
    m_factory->QueueState(1002, 1);
    m_factory->QueueState(1002, 1);
    m_factory->Update(0.02f);
    // The id queued twice is made once.
    EXPECT_EQ(g_made[1002], 1);
    m_factory->QueueState(1002, 1);
    m_factory->Update(0.02f);
    EXPECT_EQ(g_made[1002], 1) << "skipped while a main menu is live";
    EXPECT_EQ(m_factory->GetLiveStateCount(), 1);
}

TEST_F(CGameStateFactoryTest, TheQueueHasOneArgumentTakenFromTheLastIdQueued)
{
    // The queue holds one argument, and the last id queued sets it: 1005 with 2.
    m_factory->QueueState(1006, 1);
    m_factory->QueueState(1005, 2);
    m_factory->Update(0.02f);
    EXPECT_EQ(static_cast<CFakeLevelState*>(Live(1005))->argument, 2);

    m_factory->QueueState(1005, 1);
    m_factory->QueueState(1005, 2); // already queued: the argument stays 1
    m_factory->Update(0.02f);
    // The argument stayed 1, so the new stage was made with it.
    EXPECT_EQ(static_cast<CFakeLevelState*>(Live(1005))->argument, 1);
}

TEST_F(CGameStateFactoryTest, StateThatFailsToLoadIsDroppedAtOnce)
{
    // The hook makes the new main menu's Load fail.
    g_onCreate[1002] = [](CFakeGameState& state) { state.loadResult = false; };
    // Records message boxes instead of showing them.
    CMessageBoxRecorder messages;
    m_factory->QueueState(1002, 1);
    m_factory->Update(0.02f);
    // The failed state is released and deleted at once, with no announcement.
    EXPECT_EQ(Taken(), Calls({HOLD_INPUT, "1002#1.Load", "1002#1.Release", "1002#1.Deleted", RESUME_INPUT,
                              RESEND_MOUSE}));
    // The player is told, once; not on the way to it, they stay where they are.
    ASSERT_EQ(messages.Messages().size(), 1u);
    // The message uses the class name from the table.
    EXPECT_EQ(messages.Messages()[0].text, L"state_mainmenu cannot be loaded.");
    EXPECT_FALSE(m_factory->IsLive(1002));
    EXPECT_EQ(m_factory->GetStateManager().GetStateCount(), 0);
}

TEST_F(CGameStateFactoryTest, IdsQueuedByALoadAreMadeInTheSamePass)
{
    g_onCreate[1001] = [this](CFakeGameState& state) {
        // 1001's Load queues 1006 while the queue is being worked through.
        state.onLoad = [this] { m_factory->QueueState(1006, 1); };
    };
    m_factory->QueueState(1001, 1);
    m_factory->Update(0.02f);
    EXPECT_EQ(Taken(), Calls({HOLD_INPUT, "1001#1.Load", "Event.StateCreated(1001)", "1006#1.Load",
                              "Event.StateCreated(1006)", RESUME_INPUT, RESEND_MOUSE, "1001#1.Update",
                              "1006#1.Update"}));
    // The queue is empty once the pass ends.
    EXPECT_EQ(m_factory->GetQueueLength(), 0);
}

TEST_F(CGameStateFactoryTest, IdsWithoutAClassAreDropped)
{
    // 4000 has no creator and 9999 has no class: input is still held and resumed, but nothing is
    // made.
    m_factory->QueueState(4000, 1);
    m_factory->QueueState(9999, 1);
    m_factory->Update(0.02f);
    EXPECT_EQ(Taken(), Calls({HOLD_INPUT, RESUME_INPUT, RESEND_MOUSE}));
    EXPECT_EQ(m_factory->GetLiveStateCount(), 0);
    EXPECT_EQ(m_factory->GetQueueLength(), 0);
}

TEST_F(CGameStateFactoryTest, ReplacedIntroIsReleasedBeforeTheNewOneIsMade)
{
    Create({1004});
    // 1004 has the replace rule.
    m_factory->QueueState(1004, 1);
    m_factory->Update(0.02f);
    EXPECT_EQ(Taken(), Calls({HOLD_INPUT, "1004#1.Exit", "1004#1.Release", "1004#1.Deleted", "1004#2.Load",
                              "Event.StateCreated(1004)", RESUME_INPUT, RESEND_MOUSE, "1004#2.Update"}));
}

TEST_F(CGameStateFactoryTest, NewStageReleasesTheRunningMiniGameOrTheOldStageFirst)
{
    // 2000 is a mini-game.
    Create({2000});
    m_factory->QueueState(1005, 1);
    m_factory->Update(0.02f);
    Calls calls = Taken();
    ASSERT_GE(calls.size(), 5u);
    // Only the first five calls are compared; after them come the new stage's announcement and
    // updates.
    EXPECT_EQ(Calls(calls.begin(), calls.begin() + 5),
              Calls({HOLD_INPUT, "2000#1.Exit", "2000#1.Release", "2000#1.Deleted", "1005#1.Load"}));

    // A second stage replaces the first and keeps its own argument.
    m_factory->QueueState(1005, 2);
    m_factory->Update(0.02f);
    calls = Taken();
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(Calls(calls.begin(), calls.begin() + 5),
              Calls({HOLD_INPUT, "1005#1.Exit", "1005#1.Release", "1005#1.Deleted", "1005#2.Load"}));

    auto* stage = static_cast<CFakeLevelState*>(Live(1005));
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->argument, 2);
    // The stage is the current level, both as a state and as its level part.
    EXPECT_EQ(m_factory->GetCurrentLevelState(), stage);
    EXPECT_EQ(m_factory->GetCurrentLevel(), static_cast<CGameLevel*>(stage));
}

TEST_F(CGameStateFactoryTest, MiniGameReleasesTheStageAndAnOldOneOfItsKind)
{
    // Creating 2001 in the same pass has already released 1005.
    Create({1005, 2001});
    EXPECT_FALSE(m_factory->IsLive(1005));
    m_factory->QueueState(2001, 1);
    m_factory->Update(0.02f);
    const Calls calls = Taken();
    ASSERT_GE(calls.size(), 5u);
    // The old 2001 is destroyed before the new one loads.
    EXPECT_EQ(Calls(calls.begin(), calls.begin() + 5),
              Calls({HOLD_INPUT, "2001#1.Exit", "2001#1.Release", "2001#1.Deleted", "2001#2.Load"}));
}

TEST_F(CGameStateFactoryTest, MiniGameBecomesTheCurrentLevel)
{
    Create({1005});
    Create({2001});
    auto* miniGame = static_cast<CFakeLevelState*>(Live(2001));
    ASSERT_NE(miniGame, nullptr);
    EXPECT_EQ(m_factory->GetCurrentLevelState(), miniGame);
    EXPECT_EQ(m_factory->GetCurrentLevel(), static_cast<CGameLevel*>(miniGame));
}

TEST_F(CGameStateFactoryTest, CutSceneReleasesTheStageAndTheMiniGameFirst)
{
    Create({1005});
    m_factory->QueueState(3001, 1);
    m_factory->Update(0.02f);
    // The stage is released before the cut scene loads.
    EXPECT_EQ(Taken(), Calls({HOLD_INPUT, "1005#1.Exit", "1005#1.Release", "1005#1.Deleted", "3001#1.Load",
                              "Event.StateCreated(3001)", RESUME_INPUT, RESEND_MOUSE, "3001#1.Update"}));
    EXPECT_EQ(m_factory->GetCurrentLevelState(), nullptr) << "the cut scene is no level, and the stage is gone";
    EXPECT_EQ(m_factory->GetCurrentLevel(), nullptr);

    // The running mini-game, then the old cut scene.
    Create({2000});
    m_factory->QueueState(3001, 1);
    m_factory->Update(0.02f);
    const Calls calls = Taken();
    ASSERT_GE(calls.size(), 8u);
    // The mini-game goes first, then the old cut scene, and only then does the new one load.
    EXPECT_EQ(Calls(calls.begin(), calls.begin() + 8),
              Calls({HOLD_INPUT, "2000#1.Exit", "2000#1.Release", "2000#1.Deleted", "3001#1.Exit", "3001#1.Release",
                     "3001#1.Deleted", "3001#2.Load"}));
}

TEST_F(CGameStateFactoryTest, ReleasingTheLevelClearsTheCurrentLevel)
{
    Create({1005});
    ASSERT_NE(m_factory->GetCurrentLevel(), nullptr);
    // Releasing the stage clears both views of the current level.
    m_factory->ReleaseStage();
    EXPECT_EQ(m_factory->GetCurrentLevel(), nullptr);
    EXPECT_EQ(m_factory->GetCurrentLevelState(), nullptr);

    Create({2000});
    ASSERT_NE(m_factory->GetCurrentLevel(), nullptr);
    m_factory->ReleaseMiniGame();
    EXPECT_EQ(m_factory->GetCurrentLevel(), nullptr);

    Create({1005});
    Live(1005)->SetFinished(true);
    m_factory->Update(0.02f);
    EXPECT_EQ(m_factory->GetCurrentLevel(), nullptr) << "a finished stage is released too";
}

TEST_F(CGameStateFactoryTest, ReleasingAnotherStateKeepsTheCurrentLevel)
{
    Create({1005, 1002});
    CGameLevel* level = m_factory->GetCurrentLevel();
    // Releasing a state that is not a level, and a mini-game that does not run, leaves the stage
    // as the current level.
    m_factory->ReleaseState(1002);
    m_factory->ReleaseMiniGame(); // none runs
    EXPECT_EQ(m_factory->GetCurrentLevel(), level);
    EXPECT_TRUE(m_factory->IsLive(1005));
}

TEST_F(CGameStateFactoryTest, EveryLiveStateIsUpdatedInCreationOrderActiveOrNot)
{
    Create({1006, 1001, 1002});
    m_factory->Update(0.02f);
    // States are updated in creation order, not in id order: 1006 comes before 1001 and 1002.
    EXPECT_EQ(Taken(), Calls({"1006#1.Update", "1001#1.Update", "1002#1.Update"}));
}

TEST_F(CGameStateFactoryTest, ShutdownDestroysEveryLiveState)
{
    Create({1005, 1002});
    m_factory->Shutdown();
    // Each live state in creation order exits, is released and is deleted.
    EXPECT_EQ(Taken(), Calls({"1005#1.Exit", "1005#1.Release", "1005#1.Deleted", "1002#1.Exit", "1002#1.Release",
                              "1002#1.Deleted"}));
    EXPECT_EQ(m_factory->GetLiveStateCount(), 0);
    EXPECT_EQ(m_factory->GetStateManager().GetStateCount(), 0);
    EXPECT_EQ(m_factory->GetCurrentLevel(), nullptr);
}

TEST_F(CGameStateFactoryTest, TheRouterReachesTheActiveStateThroughKeyRelay)
{
    Create({1001, 1002});
    m_factory->SwitchTo(1002);
    m_factory->Update(0.02f);
    Taken();
    // The game's router and this factory's are both registered; this one is last.
    ASSERT_FALSE(CallLog().inputSinks.empty());
    // inputSinks records each sink registered with KeyRelay.
    auto* router = static_cast<IInputEventSink*>(CallLog().inputSinks.back());
    EXPECT_EQ(router, static_cast<IInputEventSink*>(&m_factory->GetStateManager().GetInput()));
    // Only the active state, 1002, receives the key.
    EXPECT_FALSE(router->OnKeyDown(57));
    EXPECT_EQ(Taken(), Calls({"1002#1.KeyDown(57)"}));
}
