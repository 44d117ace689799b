/*
 * Checks that the scripts' camera and effect objects reach the game from a Lua handler. The camera
 * acts on whichever level is current when the handler runs, and an effect object with no live
 * effect does nothing. Bad arguments become script errors, and exposing to a null Lua state fails.
 * Start wraps a handler body into QS_OnLevelStarted, loads it through the fixture, exposes both
 * objects and empties the trace; Run then fires the level-started event and returns what was
 * written to stderr. Start has to come first, since exposing needs the Lua state the fixture's
 * Start sets up.
 */
#include <gmock/gmock.h>

#include "Games/Wobbleton/scripts/CScriptCamera.h"
#include "Games/Wobbleton/scripts/CScriptEffect.h"
#include "tests/Games/Wobbleton/scripts/GameScriptFixture.h"

namespace
{
using Lines = std::vector<std::string>;

// The scripts' camera and effect objects, given to them as "camera" and
// "effect" (an id no effect has); QS_OnLevelStarted is the test's.
class ScriptCameraTest : public CGameScriptFixture
{
protected:
    void Start(const std::string& handler)
    {
        // For a body "x()" the chunk is "function QS_OnLevelStarted()\nx()\nend".
        CGameScriptFixture::Start({"function QS_OnLevelStarted()\n" + handler + "\nend"});
        ASSERT_TRUE(CScriptCamera::Expose(ScriptSystem().GetLuaState(), "camera"));
        ASSERT_TRUE(CScriptEffect::Expose(ScriptSystem().GetLuaState(), "effect", 3));
        // Empties the trace so later checks see only lines the handler logs.
        Trace();
    }

    // Runs the handler; the errors it wrote.
    std::string Run()
    {
        // An empty capture means the handler raised no script error.
        testing::internal::CaptureStderr();
        Events().FireLevelStarted(1);
        return testing::internal::GetCapturedStderr();
    }

    // Looked up anew on each call, so after a state change it answers the new level's camera.
    CCameraSystem* LevelCamera() { return m_game->GetStateFactory()->GetCurrentLevel()->GetCameraSystem(); }
};
}

TEST_F(ScriptCameraTest, TheCameraIsTheLiveLevels)
{
    Start("camera:SetTightness(tightness); camera:TrackAttachedEntity(true); "
          "camera:SetTargetNodeOffset(0, 1, 2); camera:SetFollowNodeOffset(0, 4, 8)");
    // The handler reads tightness when it runs, so setting this global between runs changes the
    // value it passes.
    ASSERT_EQ(luaL_dostring(ScriptSystem().GetLuaState(), "tightness = 0.75"), 0);
    EXPECT_EQ(Run(), "") << "no level: nothing to do";

    m_game->GetStateFactory()->QueueState(GAME_STATE_STAGE, PLAY_MODE_STORY);
    // A frame lets the queued state become the current level.
    GameFrame(16);
    EXPECT_EQ(Run(), "");
    EXPECT_FLOAT_EQ(LevelCamera()->GetTightness(), 0.75f);
    EXPECT_TRUE(LevelCamera()->IsTracking());

    // The object outlives its level and acts on the next.
    m_game->GetStateFactory()->QueueState(GAME_STATE_CRAZY_COLLECTS, PLAY_MODE_STORY);
    GameFrame(16);
    // The new level's camera starts untracked, so tracking below can only come from the second
    // run.
    ASSERT_FALSE(LevelCamera()->IsTracking());
    ASSERT_EQ(luaL_dostring(ScriptSystem().GetLuaState(), "tightness = 0.25"), 0);
    EXPECT_EQ(Run(), "");
    EXPECT_FLOAT_EQ(LevelCamera()->GetTightness(), 0.25f);
    EXPECT_TRUE(LevelCamera()->IsTracking());
}

TEST_F(ScriptCameraTest, AnEffectObjectWithoutALiveEffectDoesNothing)
{
    Start("effect:Start(); effect:Start(true); effect:Stop(); effect:Move(1, 2, 3); effect:Rotate(0, 90, 0); "
          "log('id', effect:GetID())");
    EXPECT_EQ(Run(), "");
    // Only the log call adds a line; GetID answers the id 3 given to Expose though no effect has
    // it.
    EXPECT_EQ(Trace(), Lines({"id 3"}));
}

TEST_F(ScriptCameraTest, WrongArgumentsAreScriptErrors)
{
    const struct
    {
        const char* call;
        const char* message;
    } cases[] = {
        {"camera:SetTightness()", "ScriptCamera:SetTightness(tightness) called with 0 argument(s)"},
        {"camera.SetTightness(1)", "bad argument #1 to 'SetTightness' (ScriptCamera expected, got number)"},
        {"camera:TrackAttachedEntity('yes')",
         "bad argument #1 to 'TrackAttachedEntity' (boolean expected, got string)"},
        {"camera:SetFollowNodeOffset(1, 2)", "ScriptCamera:SetFollowNodeOffset(x, y, z) called with 2 argument(s)"},
        {"effect:Start(1)", "bad argument #1 to 'Start' (boolean expected, got number)"},
        {"effect:Stop(true, false)", "ScriptEffect:Stop([flag]) called with 2 argument(s)"},
        {"effect:Move(1, 2)", "ScriptEffect:Move(x, y, z) called with 2 argument(s)"},
        {"effect:GetID(1)", "ScriptEffect:GetID() called with 1 argument(s)"},
        {"camera.Start(effect)", "attempt to call field 'Start' (a nil value)"},
    };
    Start("");
    lua_State* lua = ScriptSystem().GetLuaState();
    for (const auto& test : cases)
    {
        // A failed chunk leaves its message on the stack; EndsWith skips the chunk name and line
        // before it, and the pop keeps the stack level across cases.
        ASSERT_NE(luaL_dostring(lua, test.call), 0) << test.call;
        EXPECT_THAT(lua_tostring(lua, -1), testing::EndsWith(test.message)) << test.call;
        lua_pop(lua, 1);
    }
}

TEST_F(ScriptCameraTest, AnObjectThatLuaCannotTakeIsLetGo)
{
    EXPECT_FALSE(CScriptCamera::Expose(nullptr, "camera"));
    EXPECT_FALSE(CScriptEffect::Expose(nullptr, "effect", 1));
}

// A script reaches an object's finaliser through its metatable: given
// anything but an object of its own class, it leaves the value alone.
TEST_F(ScriptCameraTest, AnObjectsFinaliserLeavesOtherValuesAlone)
{
    // select('#', ...) counts each call's results, so a total of 0 means the finaliser returned
    // nothing for no argument and for each value; effect and camera still work afterwards.
    Start("local finalise = getmetatable(camera).__gc\n"
          "local results = select('#', finalise())\n"
          "for _, value in ipairs({newproxy(), newproxy(true), {}, 1, effect}) do\n"
          " results = results + select('#', finalise(value))\n"
          "end\n"
          "log('results', results)\n"
          "log('id', effect:GetID())\n"
          "camera:SetTightness(0.5)");
    EXPECT_EQ(Run(), "");
    EXPECT_EQ(Trace(), Lines({"results 0", "id 3"}));
}
