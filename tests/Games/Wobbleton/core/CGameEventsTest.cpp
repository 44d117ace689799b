/*
 * Checks the event hub. It keeps one list of (kind, sink) pairs, and when an event fires it calls
 * each sink registered for that event's kind, in the order they were registered. One sink class
 * implements every sink interface and gives back the right base pointer for each kind. It writes
 * each call, with its arguments, into a log shared by three sinks, so a test can compare the exact
 * order of the calls. The tests cover repeated and null registrations, node events without a node,
 * and sinks that register or unregister while an event is firing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Games/Wobbleton/core/CGameEvents.h"
#include "Games/Wobbleton/core/ICollectsEventsSink.h"
#include "Games/Wobbleton/core/IGameCommandSink.h"
#include "Games/Wobbleton/core/IGameInputEventsSink.h"
#include "Games/Wobbleton/core/IStageEventsSink.h"
#include "Games/Wobbleton/core/IStateEventsSink.h"

namespace
{
using Log = std::vector<std::string>;

// A sink of every kind; each call is written to the shared log under the sink's name.
class CSink : public IGameCommandSink,
              public IGameInputEventsSink,
              public ICollectsEventsSink,
              public IStateEventsSink,
              public IStageEventsSink
{
public:
    // The log is held by reference, so all three sinks write into the fixture's single log.
    CSink(const std::string& name, Log& log) : m_name(name), m_log(log) {}

    void OnCommand(int id, int argument) override { Write("Command", id, argument); }
    void OnCollectSelected(void* node) override { Write("CollectSelected", Node(node)); }
    void OnBlockHighlightSelected(void* node) override { Write("BlockHighlightSelected", Node(node)); }
    void OnBlockSelected(void* node) override { Write("BlockSelected", Node(node)); }
    void OnSelectedBlockCannotMove(void* node) override { Write("SelectedBlockCannotMove", Node(node)); }
    void OnSelectionCancelled() override { Write("SelectionCancelled"); }
    void OnCollectDropped(int type, int lifespan) override { Write("CollectDropped", type, lifespan); }
    void OnCollectCollected(int type, int value, int pot) override { Write("CollectCollected", type, value, pot); }
    void OnCollectReserved(int value) override { Write("CollectReserved", value); }
    void OnCollectExpired(int type) override { Write("CollectExpired", type); }
    void OnCollectCollided(int type) override { Write("CollectCollided", type); }
    // The hook runs after the call is logged, so a test can change the registrations in the middle
    // of a fire.
    void OnStateCreated(int id) override
    {
        Write("StateCreated", id);
        if (onStateCreated)
            onStateCreated();
    }
    void OnStateChanged(int id) override { Write("StateChanged", id); }
    void OnIntroFinished() override { Write("IntroFinished"); }
    void OnLevelStarted(unsigned short level) override { Write("LevelStarted", level); }
    void OnShapeSolved(unsigned short level) override { Write("ShapeSolved", level); }
    void OnObjectPicked(void* node, int kind) override { Write("ObjectPicked", Node(node), kind); }
    void OnTimePurchased(int remaining) override { Write("TimePurchased", remaining); }

    // Each interface is a separate base with its own address inside this object, so registering
    // and finding must use the pointer of the matching base; every other kind falls to the stage
    // sink.
    IGameEventsSink* As(int kind)
    {
        switch (kind)
        {
        case GAME_EVENTS_COMMAND:
            return static_cast<IGameCommandSink*>(this);
        case GAME_EVENTS_INPUT:
            return static_cast<IGameInputEventsSink*>(this);
        case GAME_EVENTS_COLLECTS:
            return static_cast<ICollectsEventsSink*>(this);
        case GAME_EVENTS_STATES:
            return static_cast<IStateEventsSink*>(this);
        default:
            return static_cast<IStageEventsSink*>(this);
        }
    }

    std::function<void()> onStateCreated;

private:
    // Turns a fake node pointer back into the small integer it was made from, for the log.
    static int Node(void* node) { return static_cast<int>(reinterpret_cast<std::intptr_t>(node)); }

    template <class... ARGS>
    void Write(const char* what, ARGS... args)
    {
        // A fold over the arguments joins them with commas: Write("CollectCollected", 2, 10, 3)
        // adds a.CollectCollected(2,10,3), and with no arguments the brackets stay empty.
        std::string values;
        ((values += (values.empty() ? "" : ",") + std::to_string(args)), ...);
        m_log.push_back(m_name + "." + what + "(" + values + ")");
    }

    std::string m_name;
    Log& m_log;
};

// Makes a fake node pointer from an integer; the sinks only log its value.
void* Node(int n)
{
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(n));
}

class CGameEventsTest : public testing::Test
{
protected:
    // Registers the sink under the base pointer for that kind, the same pointer Find and
    // Unregister compare against.
    void Register(CSink& sink, int kind) { m_events.Register(kind, sink.As(kind)); }

    CGameEvents m_events;
    Log m_log;
    // Members are built in order, so m_log exists before the sinks that keep a reference to it.
    CSink m_a{"a", m_log};
    CSink m_b{"b", m_log};
    CSink m_c{"c", m_log};
};
}

TEST_F(CGameEventsTest, EveryFireReachesItsKindInRegistrationOrder)
{
    // Each kind from input to stage gets b and then a, so every fire should log b before a.
    for (int kind = GAME_EVENTS_INPUT; kind <= GAME_EVENTS_STAGE; ++kind)
    {
        Register(m_b, kind);
        Register(m_a, kind);
    }
    m_events.FireCollectSelected(Node(1));
    m_events.FireBlockHighlightSelected(Node(2));
    m_events.FireBlockSelected(Node(3));
    m_events.FireSelectedBlockCannotMove(Node(4));
    m_events.FireSelectionCancelled();
    m_events.FireCollectDropped(1, 5000);
    m_events.FireCollectCollected(2, 10, 3);
    m_events.FireCollectExpired(1);
    m_events.FireCollectCollided(2);
    m_events.FireStateCreated(1002);
    m_events.FireStateChanged(1001);
    m_events.FireIntroFinished();
    m_events.FireLevelStarted(7);
    m_events.FireShapeSolved(8);
    m_events.FireObjectPicked(Node(9), 16);
    m_events.FireTimePurchased(45000);

    const Log each = {"CollectSelected(1)", "BlockHighlightSelected(2)", "BlockSelected(3)",
                      "SelectedBlockCannotMove(4)", "SelectionCancelled()", "CollectDropped(1,5000)",
                      "CollectCollected(2,10,3)", "CollectExpired(1)", "CollectCollided(2)",
                      "StateCreated(1002)", "StateChanged(1001)", "IntroFinished()",
                      "LevelStarted(7)", "ShapeSolved(8)", "ObjectPicked(9,16)", "TimePurchased(45000)"};
    // Every event is expected twice in a row, once from b and then from a.
    Log expected;
    for (const std::string& call : each)
    {
        expected.push_back("b." + call);
        expected.push_back("a." + call);
    }
    EXPECT_EQ(m_log, expected);
}

TEST_F(CGameEventsTest, OnlySinksOfTheFiredKindAreCalled)
{
    Register(m_a, GAME_EVENTS_STATES);
    Register(m_b, GAME_EVENTS_STAGE);
    Register(m_c, GAME_EVENTS_COLLECTS);
    m_events.FireStateChanged(1002);
    m_events.FireBlockSelected(Node(5)); // GAME_EVENTS_INPUT has no sinks
    EXPECT_EQ(m_log, Log({"a.StateChanged(1002)"}));
}

TEST_F(CGameEventsTest, SamePairTwiceIsOneRegistrationTwoKindsAreTwo)
{
    Register(m_a, GAME_EVENTS_STATES);
    Register(m_a, GAME_EVENTS_STATES);
    Register(m_a, GAME_EVENTS_STAGE);
    // Find returns the position in the single list of pairs: the repeated STATES pair was not
    // added, so the STAGE pair comes second, at index 1.
    EXPECT_EQ(m_events.Find(m_a.As(GAME_EVENTS_STATES), GAME_EVENTS_STATES), 0);
    EXPECT_EQ(m_events.Find(m_a.As(GAME_EVENTS_STAGE), GAME_EVENTS_STAGE), 1);
    m_events.FireStateChanged(1);
    m_events.FireShapeSolved(2);
    EXPECT_EQ(m_log, Log({"a.StateChanged(1)", "a.ShapeSolved(2)"}));
}

TEST_F(CGameEventsTest, NullSinksAndUnknownPairsAreIgnored)
{
    // A null sink is not added.
    m_events.Register(GAME_EVENTS_STATES, nullptr);
    EXPECT_EQ(m_events.Find(nullptr, GAME_EVENTS_STATES), -1);
    Register(m_a, GAME_EVENTS_STATES);
    // Unregistering a null sink, a kind a never registered for, or a sink never registered changes
    // nothing.
    m_events.Unregister(GAME_EVENTS_STATES, nullptr);
    m_events.Unregister(GAME_EVENTS_STAGE, m_a.As(GAME_EVENTS_STAGE));
    m_events.Unregister(GAME_EVENTS_STATES, m_b.As(GAME_EVENTS_STATES));
    // IntroFinished is a state event, so a still gets it.
    m_events.FireIntroFinished();
    EXPECT_EQ(m_log, Log({"a.IntroFinished()"}));

    m_events.Unregister(GAME_EVENTS_STATES, m_a.As(GAME_EVENTS_STATES));
    m_events.FireIntroFinished();
    EXPECT_EQ(m_log.size(), 1u);
}

TEST_F(CGameEventsTest, NodeEventsWithoutANodeCallNobody)
{
    Register(m_a, GAME_EVENTS_INPUT);
    Register(m_a, GAME_EVENTS_STAGE);
    // These four node events carry no node, and no sink is called for them.
    m_events.FireCollectSelected(nullptr);
    m_events.FireBlockHighlightSelected(nullptr);
    m_events.FireBlockSelected(nullptr);
    m_events.FireSelectedBlockCannotMove(nullptr);
    EXPECT_TRUE(m_log.empty());
    // A picked object is reported even without a node.
    m_events.FireObjectPicked(nullptr, 8);
    // The null node is logged as 0.
    EXPECT_EQ(m_log, Log({"a.ObjectPicked(0,8)"}));
}

TEST_F(CGameEventsTest, SinkThatUnregistersItselfDuringAFireMakesTheNextOneBeSkipped)
{
    Register(m_a, GAME_EVENTS_STATES);
    Register(m_b, GAME_EVENTS_STATES);
    Register(m_c, GAME_EVENTS_STATES);
    // a unregisters itself while the hub is calling it.
    m_a.onStateCreated = [&] { m_events.Unregister(GAME_EVENTS_STATES, m_a.As(GAME_EVENTS_STATES)); };
    m_events.FireStateCreated(1);
    // b moved into a's place during a's call, so the walk went on with c.
    EXPECT_EQ(m_log, Log({"a.StateCreated(1)", "c.StateCreated(1)"}));

    m_log.clear();
    m_events.FireStateCreated(2);
    // At the next fire, b is in the first place and is called.
    EXPECT_EQ(m_log, Log({"b.StateCreated(2)", "c.StateCreated(2)"}));
}

TEST_F(CGameEventsTest, SinkRegisteredDuringAFireIsCalledInTheSameWalk)
{
    Register(m_a, GAME_EVENTS_STATES);
    // b's pair is added behind a while a is being called, and the walk reaches it next.
    m_a.onStateCreated = [&] { Register(m_b, GAME_EVENTS_STATES); };
    m_events.FireStateCreated(3);
    EXPECT_EQ(m_log, Log({"a.StateCreated(3)", "b.StateCreated(3)"}));
}

TEST_F(CGameEventsTest, NoQueuedCommandCallsNobody)
{
    Register(m_a, GAME_EVENTS_COMMAND);
    // Initialise succeeds, and with no command queued, neither the dispatch nor the update reaches
    // the command sink.
    EXPECT_TRUE(m_events.Initialise());
    m_events.DispatchCommand();
    m_events.Update(0.016f);
    EXPECT_TRUE(m_log.empty());
}
