// The cross-fade rules, step by step over fixed frame times, against the
// animation states of a mesh in the rendering module.

#include <string>
#include <vector>

#include "tests/Objects/ModelKit/ModelKitTestBed.h"
#include "Objects/ModelKit/CAnimationBlender.h"

namespace
{
// The animations of the game's character mesh that the table uses.
const wchar_t* const NAMES[] = {L"Idle", L"Wave", L"Dance", L"Cheer"};
// The column count of stRow::weights; it must match the length of NAMES, since the test indexes
// both with the same loop.
const int STATES = 4;
// Weight column of a state that is disabled.
const float OFF = -1.0f;

// One table row: an action on the blender, then what the test expects of all four animation states
// and of the blender.
struct stRow
{
    enum
    {
        PLAY,
        STEP,
        STOP
    } action;
    const wchar_t* name; // PLAY
    float value;         // PLAY: blend time; STEP: scaled seconds
    bool loop;           // PLAY
    // After the row: the weight of each state (OFF: disabled), what plays,
    // what fades in, and whether the playing state has ended.
    float weights[STATES];
    // Compared with GetCurrent and GetNext through State, which maps nullptr to a null handle, so
    // nullptr here means no state.
    const wchar_t* current;
    const wchar_t* next;
    bool ended;
};

// Builds a PLAY row; the listed weights fill the columns from Idle onwards, and every column left
// out stays OFF. So {1, 0} expects Idle at weight 1, Wave enabled at 0, and Dance and Cheer
// disabled.
stRow Play(const wchar_t* name, float blend, bool loop, std::initializer_list<float> weights, const wchar_t* current,
           const wchar_t* next)
{
    stRow row{stRow::PLAY, name, blend, loop, {OFF, OFF, OFF, OFF}, current, next, false};
    std::copy(weights.begin(), weights.end(), row.weights);
    return row;
}

// Builds a STEP row the same way; ended defaults to false because only a non-looping state past
// its length sets it.
stRow Step(float t, std::initializer_list<float> weights, const wchar_t* current, const wchar_t* next,
           bool ended = false)
{
    stRow row{stRow::STEP, nullptr, t, false, {OFF, OFF, OFF, OFF}, current, next, ended};
    std::copy(weights.begin(), weights.end(), row.weights);
    return row;
}

// A STOP row expects all four states disabled and no current or next state.
stRow Stop()
{
    return stRow{stRow::STOP, nullptr, 0.0f, false, {OFF, OFF, OFF, OFF}, nullptr, nullptr, false};
}

struct stScenario
{
    const char* title;
    std::vector<stRow> rows;
};

// Weights in the order Idle, Wave, Dance, Cheer; frame times are exact
// binary fractions, so that fades land exactly where the rules say.
const std::vector<stScenario>& Scenarios()
{
    // Built once, on the first call. In the first scenario, a 1-second fade stepped by 0.25 moves
    // Idle from 1 to 0.75, 0.5 and 0.25 while Wave moves the other way. The fourth step brings the
    // remaining time to exactly 0, so Wave becomes current and Idle is disabled. In the second
    // scenario, 0.5 seconds less 0.375 leaves 0.125 (weights 0.25 and 0.75), and the next 0.25
    // step goes to -0.125, which also hands over.
    static const std::vector<stScenario> scenarios = {
        {"a cross-fade weighs both states and hands over when it lands exactly on 0",
         {
             Play(L"Idle", 0.0f, true, {1}, L"Idle", nullptr),
             Step(0.25f, {1}, L"Idle", nullptr),
             Play(L"Wave", 1.0f, false, {1, 0}, L"Idle", L"Wave"),
             Step(0.25f, {0.75f, 0.25f}, L"Idle", L"Wave"),
             Step(0.25f, {0.5f, 0.5f}, L"Idle", L"Wave"),
             Step(0.25f, {0.25f, 0.75f}, L"Idle", L"Wave"),
             Step(0.25f, {OFF, 1}, L"Wave", nullptr),
             Step(0.25f, {OFF, 1}, L"Wave", nullptr),
         }},
        {"a fade that goes below 0 hands over too",
         {
             Play(L"Idle", 0.0f, true, {1}, L"Idle", nullptr),
             Play(L"Wave", 0.5f, true, {1, 0}, L"Idle", L"Wave"),
             Step(0.375f, {0.25f, 0.75f}, L"Idle", L"Wave"),
             Step(0.25f, {OFF, 1}, L"Wave", nullptr),
         }},
        {"a blend of 0 over a playing animation hands over at the next step",
         {
             Play(L"Idle", 0.0f, true, {1}, L"Idle", nullptr),
             Play(L"Wave", 0.0f, true, {1, 0}, L"Idle", L"Wave"),
             Step(0.25f, {OFF, 1}, L"Wave", nullptr),
         }},
        {"playing the animation fading out runs the fade back from its mix",
         {
             Play(L"Idle", 0.0f, true, {1}, L"Idle", nullptr),
             Play(L"Wave", 1.0f, true, {1, 0}, L"Idle", L"Wave"),
             Step(0.25f, {0.75f, 0.25f}, L"Idle", L"Wave"),
             Play(L"Idle", 1.0f, true, {0.75f, 0.25f}, L"Wave", L"Idle"),
             Step(0.125f, {0.875f, 0.125f}, L"Wave", L"Idle"),
             // Playing the one fading in changes nothing.
             Play(L"Idle", 0.25f, true, {0.875f, 0.125f}, L"Wave", L"Idle"),
             Step(0.125f, {1, OFF}, L"Idle", nullptr),
         }},
        {"a third animation with less than half the fade left replaces the one fading in",
         {
             Play(L"Idle", 0.0f, true, {1}, L"Idle", nullptr),
             Play(L"Wave", 1.0f, true, {1, 0}, L"Idle", L"Wave"),
             Step(0.75f, {0.25f, 0.75f}, L"Idle", L"Wave"),
             Play(L"Dance", 4.0f, true, {0.25f, OFF, 0.75f}, L"Idle", L"Dance"),
             Step(0.125f, {0.125f, OFF, 0.875f}, L"Idle", L"Dance"),
             Step(0.125f, {OFF, OFF, 1}, L"Dance", nullptr),
         }},
        {"a third animation with half the fade left drops the one fading out",
         {
             Play(L"Idle", 0.0f, true, {1}, L"Idle", nullptr),
             Play(L"Wave", 1.0f, true, {1, 0}, L"Idle", L"Wave"),
             Step(0.5f, {0.5f, 0.5f}, L"Idle", L"Wave"),
             Play(L"Dance", 4.0f, true, {OFF, 0.5f, 0.5f}, L"Wave", L"Dance"),
             Step(0.25f, {OFF, 0.25f, 0.75f}, L"Wave", L"Dance"),
         }},
        {"a third animation with more than half the fade left drops the one fading out",
         {
             Play(L"Idle", 0.0f, true, {1}, L"Idle", nullptr),
             Play(L"Wave", 1.0f, true, {1, 0}, L"Idle", L"Wave"),
             Step(0.25f, {0.75f, 0.25f}, L"Idle", L"Wave"),
             Play(L"Dance", 4.0f, true, {OFF, 0.25f, 0.25f}, L"Wave", L"Dance"),
             Step(0.25f, {OFF, 0.5f, 0.5f}, L"Wave", L"Dance"),
         }},
        {"playing the first animation again during its blend time keeps it playing",
         {
             Play(L"Idle", 0.5f, true, {1}, L"Idle", nullptr),
             Play(L"Idle", 0.5f, true, {0}, L"Idle", L"Idle"),
             Step(0.25f, {0.5f}, L"Idle", L"Idle"),
             Step(0.25f, {1}, L"Idle", nullptr),
             Step(0.25f, {1}, L"Idle", nullptr),
         }},
        {"another animation during the first one's blend time starts a fade of its own",
         {
             Play(L"Idle", 0.5f, true, {1}, L"Idle", nullptr),
             Step(0.25f, {1}, L"Idle", nullptr),
             Play(L"Wave", 1.0f, true, {1, 0}, L"Idle", L"Wave"),
             Step(0.5f, {0.5f, 0.5f}, L"Idle", L"Wave"),
         }},
        {"a non-looping animation has ended on the step after its time reached its length",
         {
             Play(L"Cheer", 0.0f, false, {OFF, OFF, OFF, 1}, L"Cheer", nullptr),
             Step(0.25f, {OFF, OFF, OFF, 1}, L"Cheer", nullptr),
             Step(0.25f, {OFF, OFF, OFF, 1}, L"Cheer", nullptr),
             Step(0.25f, {OFF, OFF, OFF, 1}, L"Cheer", nullptr),
             // Cheer lasts 0.8: its time reaches the end here...
             Step(0.25f, {OFF, OFF, OFF, 1}, L"Cheer", nullptr),
             // ...and this step finds it there.
             Step(0.25f, {OFF, OFF, OFF, 1}, L"Cheer", nullptr, true),
             // A new request starts afresh.
             Play(L"Cheer", 0.0f, false, {OFF, OFF, OFF, 0}, L"Cheer", L"Cheer"),
             Step(0.25f, {OFF, OFF, OFF, 1}, L"Cheer", nullptr),
         }},
        {"nothing ends while a fade runs",
         {
             Play(L"Idle", 0.0f, true, {1}, L"Idle", nullptr),
             Play(L"Cheer", 2.0f, false, {1, OFF, OFF, 0}, L"Idle", L"Cheer"),
             Step(0.5f, {0.75f, OFF, OFF, 0.25f}, L"Idle", L"Cheer"),
             Step(0.5f, {0.5f, OFF, OFF, 0.5f}, L"Idle", L"Cheer"),
             Step(0.5f, {0.25f, OFF, OFF, 0.75f}, L"Idle", L"Cheer"),
             Step(0.5f, {OFF, OFF, OFF, 1}, L"Cheer", nullptr, true),
         }},
        {"a looping animation never ends",
         {
             Play(L"Cheer", 0.0f, true, {OFF, OFF, OFF, 1}, L"Cheer", nullptr),
             Step(0.5f, {OFF, OFF, OFF, 1}, L"Cheer", nullptr),
             Step(0.5f, {OFF, OFF, OFF, 1}, L"Cheer", nullptr),
             Step(0.5f, {OFF, OFF, OFF, 1}, L"Cheer", nullptr),
         }},
        {"stopping forgets both states, and nothing has ended after it",
         {
             Play(L"Idle", 0.0f, true, {1}, L"Idle", nullptr),
             Play(L"Cheer", 0.0f, false, {1, OFF, OFF, 0}, L"Idle", L"Cheer"),
             Step(0.5f, {OFF, OFF, OFF, 1}, L"Cheer", nullptr),
             Step(0.5f, {OFF, OFF, OFF, 1}, L"Cheer", nullptr),
             Step(0.5f, {OFF, OFF, OFF, 1}, L"Cheer", nullptr, true),
             Stop(),
             Step(0.5f, {OFF, OFF, OFF, OFF}, nullptr, nullptr),
             Play(L"Wave", 1.0f, true, {OFF, 1}, L"Wave", nullptr),
         }},
        {"a name the mesh lacks fades what plays out towards nothing",
         {
             Play(L"Idle", 0.0f, true, {1}, L"Idle", nullptr),
             Play(L"Nowhere", 1.0f, true, {1}, L"Idle", nullptr),
             Step(0.5f, {0.5f}, L"Idle", nullptr),
         }},
    };
    // The same table serves every call.
    return scenarios;
}

// Creates the character mesh for each test and checks in SetUp that all four named states exist,
// so a missing one fails there rather than as a null handle later.
class CAnimationBlenderTest : public ModelKitTest::CModelKitTest
{
protected:
    void SetUp() override
    {
        ModelKitTest::CModelKitTest::SetUp();
        // The entity comes back through the out parameter; TearDown needs both it and the returned
        // node.
        m_node = Mesh()->CreateMesh(0, L"Dancer", L"WitchDoctor.mesh", &m_entity, false, true, false);
        ASSERT_NE(m_entity, nullptr);
        for (int i = 0; i < STATES; ++i)
            ASSERT_NE(State(NAMES[i]), nullptr) << "the game's character mesh has " << NAMES[i];
    }

    // The mesh is destroyed before the base TearDown, in the reverse order of SetUp.
    void TearDown() override
    {
        Mesh()->DestroyMesh(0, m_node, m_entity);
        ModelKitTest::CModelKitTest::TearDown();
    }

    // A null name gives a null handle, so that rows expecting no current or next state can be
    // compared directly.
    HRenderAnimState State(const wchar_t* name) { return name ? Animation()->GetAnimationState(m_entity, name) : nullptr; }

    HRenderNode m_node = nullptr;
    HRenderEntity m_entity = nullptr;
};

TEST_F(CAnimationBlenderTest, FollowsTheFadeTable)
{
    for (const stScenario& scenario : Scenarios())
    {
        SCOPED_TRACE(scenario.title);
        // A fresh start for every scenario: nothing enabled, all at 0.
        for (int i = 0; i < STATES; ++i)
        {
            // The loop flag is cleared as well, so a state that looped in an earlier scenario does
            // not bring that into a later one.
            Animation()->SetAnimationEnabled(State(NAMES[i]), false);
            Animation()->ResetAnimation(State(NAMES[i]));
            Animation()->SetAnimationLoop(State(NAMES[i]), false);
        }
        // A new blender for each scenario, so its current, next and fade times start empty.
        CAnimationBlender blender;
        ASSERT_TRUE(blender.Initialise(m_entity));
        for (size_t r = 0; r < scenario.rows.size(); ++r)
        {
            const stRow& row = scenario.rows[r];
            SCOPED_TRACE("row " + std::to_string(r + 1));
            switch (row.action)
            {
            case stRow::PLAY:
                // A PLAY of the state that is fading out reverses the fade from its mix: after
                // 0.25 of a 1-second Idle-to-Wave fade, Wave becomes current and Idle next at 0.75
                // and 0.25. With a third name, a fade with less than half left (0.25 of 1)
                // replaces the state fading in, while half or more left drops the state fading
                // out. Afterwards the weights still change by the step size, as in a 1-second
                // fade, although the new blend is 4.
                blender.Play(row.name, row.value, row.loop);
                break;
            case stRow::STEP:
                // Cheer lasts 0.8 and does not loop. Four steps of 0.25 bring its time to the end,
                // and only the fifth step reports ended. During a 2-second Idle-to-Cheer fade,
                // Cheer's time passes its length, but IsEnded stays false until the step that
                // hands over. For a name the mesh lacks, Idle stays current and fades alone, from
                // 1 to 0.5 over 0.5 of a 1-second blend.
                blender.Step(row.value);
                break;
            case stRow::STOP:
                // StopBoth disables every state and clears current, next and the ended flag; a
                // PLAY after it starts at full weight even with a 1-second blend, because nothing
                // fades out.
                blender.StopBoth();
                break;
            }
            // OFF columns check only that the state is disabled; the other states must be enabled
            // and within 1e-5 of the expected weight, which the binary-fraction frame times keep
            // exact.
            for (int i = 0; i < STATES; ++i)
            {
                HRenderAnimState state = State(NAMES[i]);
                if (row.weights[i] == OFF)
                {
                    EXPECT_FALSE(Animation()->IsAnimationEnabled(state)) << TestSupport::Narrow(NAMES[i]);
                    continue;
                }
                EXPECT_TRUE(Animation()->IsAnimationEnabled(state)) << TestSupport::Narrow(NAMES[i]);
                EXPECT_NEAR(Animation()->GetAnimationWeight(state), row.weights[i], 1e-5f)
                    << TestSupport::Narrow(NAMES[i]);
            }
            EXPECT_EQ(blender.GetCurrent(), State(row.current)) << "playing";
            EXPECT_EQ(blender.GetNext(), State(row.next)) << "fading in";
            EXPECT_EQ(blender.IsEnded(), row.ended);
        }
    }
}

// After 0.25 of Idle, Wave fades in from time 0, and each step advances both states during the
// fade, leaving 0.75 of the 1-second duration after one step. The step that ends the fade hands
// over, and the loop flag given to Play (false here) is then in force. So the next 0.25 step stops
// Wave at its length of 1.2 instead of wrapping.
TEST_F(CAnimationBlenderTest, BothStatesMoveOnDuringAFadeAndTheLoopFlagIsSetAfterIt)
{
    CAnimationBlender blender;
    ASSERT_TRUE(blender.Initialise(m_entity));
    blender.Play(L"Idle", 0.0f, true);
    blender.Step(0.25f);
    blender.Play(L"Wave", 1.0f, false);
    EXPECT_EQ(blender.GetMode(), CAnimationBlender::MODE_CROSSFADE);
    EXPECT_EQ(Animation()->GetTimePosition(State(L"Wave")), 0.0f) << "fades in from its start";
    blender.Step(0.25f);
    EXPECT_FLOAT_EQ(Animation()->GetTimePosition(State(L"Idle")), 0.5f);
    EXPECT_FLOAT_EQ(Animation()->GetTimePosition(State(L"Wave")), 0.25f);
    EXPECT_FLOAT_EQ(blender.GetRemaining(), 0.75f);
    EXPECT_FLOAT_EQ(blender.GetDuration(), 1.0f);
    blender.Step(0.75f);
    EXPECT_FLOAT_EQ(Animation()->GetTimePosition(State(L"Wave")), 1.0f) << "0.25 + 0.75 fading, then 0 more";
    EXPECT_FALSE(Animation()->GetAnimationLoop(State(L"Wave")));
    blender.Step(0.25f);
    EXPECT_FLOAT_EQ(Animation()->GetTimePosition(State(L"Wave")), 1.2f) << "stops at its length";
}

// ShowStill disables and rewinds what was playing, enables the named state at full weight with no
// current state, and later steps leave its time at 0.
TEST_F(CAnimationBlenderTest, AStillPoseIsShownOnceAndForgotten)
{
    CAnimationBlender blender;
    ASSERT_TRUE(blender.Initialise(m_entity));
    blender.Play(L"Idle", 0.0f, true);
    blender.Step(0.5f);
    blender.ShowStill(L"Dance");
    EXPECT_FALSE(Animation()->IsAnimationEnabled(State(L"Idle")));
    EXPECT_EQ(Animation()->GetTimePosition(State(L"Idle")), 0.0f);
    EXPECT_TRUE(Animation()->IsAnimationEnabled(State(L"Dance")));
    EXPECT_EQ(Animation()->GetAnimationWeight(State(L"Dance")), 1.0f);
    EXPECT_EQ(blender.GetCurrent(), nullptr);
    blender.Step(0.5f);
    EXPECT_EQ(Animation()->GetTimePosition(State(L"Dance")), 0.0f);

    // An empty, null or unknown name is ignored, so Dance stays enabled.
    blender.ShowStill(L"");
    blender.ShowStill(nullptr);
    blender.ShowStill(L"Nowhere");
    EXPECT_TRUE(Animation()->IsAnimationEnabled(State(L"Dance")));
}

// Without an entity, Initialise reports false and every call leaves the states alone.
TEST_F(CAnimationBlenderTest, WithoutAnEntityNothingReachesTheStates)
{
    CAnimationBlender blender;
    EXPECT_FALSE(blender.Initialise(nullptr));
    blender.Play(L"Idle", 0.0f, true);
    blender.Step(0.5f);
    blender.ShowStill(L"Idle");
    blender.StopBoth();
    EXPECT_EQ(blender.GetCurrent(), nullptr);
    EXPECT_FALSE(Animation()->IsAnimationEnabled(State(L"Idle")));

    // Cleared after use, it lets go of the states without touching them.
    ASSERT_TRUE(blender.Initialise(m_entity));
    blender.Play(L"Idle", 0.0f, true);
    // Clear drops the blender's hold on Idle without disabling it, and later steps no longer
    // advance its time.
    blender.Clear();
    EXPECT_EQ(blender.GetCurrent(), nullptr);
    EXPECT_TRUE(Animation()->IsAnimationEnabled(State(L"Idle")));
    blender.Step(0.5f);
    EXPECT_EQ(Animation()->GetTimePosition(State(L"Idle")), 0.0f);
}
}
