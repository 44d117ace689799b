/*
 * Checks that the scripts' entity object turns each Lua method into calls on a game entity, with
 * the arguments and defaults each takes. CRecordingEntity writes every overridden call as
 * "Name.Call(args)" into a log it shares with the fixture. It hands out its own address as its
 * scene node, so node arguments can be named again. The fixture's Start puts a parrot and a pygmy
 * in the game's entity list and exposes only the parrot; scripts reach the pygmy by name. Taken
 * drains the log, so each check compares just the calls since the last drain.
 */
#include <gmock/gmock.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Games/Wobbleton/gameplay/CEntity.h"
#include "Games/Wobbleton/gameplay/CEntityList.h"
#include "Games/Wobbleton/scripts/CScriptEntity.h"
#include "tests/Games/Wobbleton/scripts/GameScriptFixture.h"

using QuorrelGames::tagPOINT3D;

namespace
{
using Lines = std::vector<std::string>;

// Null becomes "-", marking an optional point the script left out; (1, 2, 3) becomes "1,2,3".
std::string Point(const tagPOINT3D* point)
{
    if (!point)
        return "-";
    char text[64];
    std::snprintf(text, sizeof(text), "%g,%g,%g", point->x, point->y, point->z);
    return text;
}

// An entity of the game's entity list that writes what it is asked into a
// log, keeps its position and names its node after itself.
class CRecordingEntity : public CEntity
{
public:
    // The log is held by reference and written to from the destructor too, so it has to outlive
    // the entity.
    CRecordingEntity(const std::string& name, Lines& log) : m_name(TestSupport::Wide(name)), m_log(log) {}
    ~CRecordingEntity() override { m_log.push_back(Label() + " deleted"); }

    void SetPosition(const tagPOINT3D* position) override
    {
        // Kept so GetPosition answers it, which the distance between entities is measured from.
        m_position = *position;
        Write("SetPosition(" + Point(position) + ")");
    }
    void GetPosition(tagPOINT3D* out) override { *out = m_position; }
    // NodeLabel casts a node back to a CRecordingEntity, so nodes logged must come from these
    // entities.
    HRenderNode GetSceneNode() override { return reinterpret_cast<HRenderNode>(this); }
    const wchar_t* GetName() override { return m_name.c_str(); }
    void SetVisible(bool visible) override { Write("SetVisible(" + std::to_string(visible) + ")"); }
    void SetupPhysics(int type) override { Write("SetupPhysics(" + std::to_string(type) + ")"); }
    void CopyPose(HRenderNode source, bool position, bool orientation) override
    {
        Write("CopyPose(" + NodeLabel(source) + "," + std::to_string(position) + "," + std::to_string(orientation) +
              ")");
    }
    int AddAnimation(int index, bool replace, int key) override
    {
        Write("AddAnimation(" + std::to_string(index) + "," + std::to_string(replace) + "," + std::to_string(key) +
              ")");
        // The answer depends on the index, so a test can tell which index a script's call reached.
        return 40 + index;
    }
    void EnableAnimation(int index) override { Write("EnableAnimation(" + std::to_string(index) + ")"); }
    void ClearAnimations() override { Write("ClearAnimations"); }
    void ResetAnimations() override { Write("ResetAnimations"); }
    void AttachEntity(IGameEntity* other, bool attach, const tagPOINT3D* offset) override
    {
        Write("AttachEntity(" + (other ? NodeLabel(other->GetSceneNode()) : std::string("none")) + "," +
              std::to_string(attach) + "," + Point(offset) + ")");
    }
    void AttachEffect(IEffect* effect, bool attach, const tagPOINT3D* position, const tagPOINT3D* rotation) override
    {
        Write("AttachEffect(" + std::string(effect ? "effect" : "none") + "," + std::to_string(attach) + "," +
              Point(position) + "," + Point(rotation) + ")");
    }
    void ApplyImpulse(const tagPOINT3D* impulse, const tagPOINT3D* position) override
    {
        Write("ApplyImpulse(" + Point(impulse) + " at " + Point(position) + ")");
    }

    std::string Label() const { return TestSupport::Narrow(m_name.c_str()); }

private:
    void Write(const std::string& call) { m_log.push_back(Label() + "." + call); }
    static std::string NodeLabel(HRenderNode node)
    {
        // A null node, as for a name no entity has, logs as "none".
        return node ? reinterpret_cast<CRecordingEntity*>(node)->Label() : std::string("none");
    }

    std::wstring m_name;
    Lines& m_log;
    tagPOINT3D m_position;
};

// Two entities of the game's list, the parrot given to the scripts as
// "parrot"; the scripts' QS_OnLevelStarted is the test's.
class ScriptEntityTest : public CGameScriptFixture
{
protected:
    void Start(const std::string& handler, const std::string& sections = "")
    {
        // sections is passed on to the fixture; the path test uses it to define a track.
        CGameScriptFixture::Start({"function QS_OnLevelStarted()\n" + handler + "\nend"}, sections);
        CEntityList* entities = m_game->GetGameContext()->GetEntityList();
        m_parrot = new CRecordingEntity("Parrot", m_log);
        m_pygmy = new CRecordingEntity("Pygmy", m_log);
        // Being in the list is what lets Destroy delete the parrot and CopyPose or AttachEntity
        // find the pygmy by name.
        entities->AddEntity(m_parrot);
        entities->AddEntity(m_pygmy);
        ASSERT_TRUE(CScriptEntity::Expose(ScriptSystem().GetLuaState(), "parrot", m_parrot));
        // Empties the trace of anything logged while loading.
        Trace();
    }

    // Runs the handler; the errors it wrote.
    std::string Run()
    {
        testing::internal::CaptureStderr();
        Events().FireLevelStarted(1);
        return testing::internal::GetCapturedStderr();
    }

    Lines Taken()
    {
        Lines calls;
        // Swapping leaves m_log empty, so the next Taken answers only calls made after this one.
        calls.swap(m_log);
        return calls;
    }

    Lines m_log;
    CRecordingEntity* m_parrot = nullptr;
    CRecordingEntity* m_pygmy = nullptr;
};
}

TEST_F(ScriptEntityTest, TheMethodsDriveTheEntity)
{
    Start(R"(
parrot:Show(true)
parrot:SetPosition(1, 2, 3)
parrot:SetPosition(1, 1, 1, true)
parrot:SetupPhysics()
parrot:SetupPhysics(3)
parrot:CopyPose('PYGMY')
parrot:CopyPose('pygmy', false, true)
parrot:CopyPose('nobody')
log('play', parrot:PlayAnimation(2))
log('add', parrot:AddAnimation(1))
parrot:EnableAnimation(3)
parrot:ResetAnimations()
parrot:ClearAnimations()
log('name', parrot:GetName())
parrot:AttachEntity('Pygmy', true, 1, 0, 0)
parrot:AttachEntity('nobody', false)
parrot:ApplyImpulse(1, 2, 3, 4, 5, 6)
log('distance', parrot:GetDistanceBetween('pygmy'), parrot:GetDistanceBetween('nobody'))
parrot:AttachEffect(5, true)
parrot:AttachEffect(5, false, 1, 2, 3)
parrot:AttachEffect(5, true, 1, 2, 3, 0, 90, 0)
parrot:Rotate(90, 0, 45)
parrot:SetRelativePosition(1, 0, 0)
log('path', parrot:CreatePath('nowhere'), parrot:FollowPath())
)");
    // Parrot ends at (2, 3, 4): (1, 2, 3) and then (1, 1, 1) added as relative. From the pygmy at
    // (2, 7, 7) that is sqrt(0 + 16 + 9) = 5, the distance logged.
    tagPOINT3D there(2, 7, 7);
    m_pygmy->SetPosition(&there);
    // Drops the pygmy's own SetPosition entry so the expected calls begin with the handler's.
    Taken();

    EXPECT_EQ(Run(), "");
    // PlayAnimation(2) clears and adds animation 1, answering 41; AddAnimation(1) adds 0,
    // answering 40, and EnableAnimation(3) enables 2: script indices are one above the entity's.
    EXPECT_EQ(Trace(), Lines({"play 41", "add 40", "name Parrot", "distance 5", "path false"}))
        << "a call that answers nothing adds nothing to the list";
    // Names of entities are matched whatever their case, and an unknown one passes a null node or
    // entity. SetupPhysics defaults to 1, and CopyPose defaults to position and orientation both
    // on. Rotate and SetRelativePosition reach none of these calls.
    EXPECT_EQ(Taken(), Lines({
                           "Parrot.SetVisible(1)",
                           "Parrot.SetPosition(1,2,3)",
                           "Parrot.SetPosition(2,3,4)",
                           "Parrot.SetupPhysics(1)",
                           "Parrot.SetupPhysics(3)",
                           "Parrot.CopyPose(Pygmy,1,1)",
                           "Parrot.CopyPose(Pygmy,0,1)",
                           "Parrot.CopyPose(none,1,1)",
                           "Parrot.ClearAnimations",
                           "Parrot.AddAnimation(1,0,0)",
                           "Parrot.AddAnimation(0,0,0)",
                           "Parrot.EnableAnimation(2)",
                           "Parrot.ResetAnimations",
                           "Parrot.ClearAnimations",
                           "Parrot.AttachEntity(Pygmy,1,1,0,0)",
                           "Parrot.AttachEntity(none,0,-)",
                           "Parrot.ApplyImpulse(1,2,3 at 4,5,6)",
                           "Parrot.AttachEffect(none,1,-,-)",
                           "Parrot.AttachEffect(none,0,1,2,3,-)",
                           "Parrot.AttachEffect(none,1,1,2,3,0,90,0)",
                       }))
        << "no effect has id 5; no scenes here to turn or move the node in";
}

TEST_F(ScriptEntityTest, DestroyDeletesAnEntityOfTheListAndLeavesTheObjectEmpty)
{
    // After Destroy, GetName answers nothing, so only "name after" is logged, and Show reaches no
    // entity.
    Start("parrot:Destroy(); log('name after', parrot:GetName()); parrot:Show(true)");
    // Lives on this stack frame and is never added to the entity list.
    CRecordingEntity outsider("Outsider", m_log);
    ASSERT_TRUE(CScriptEntity::Expose(ScriptSystem().GetLuaState(), "outsider", &outsider));
    EXPECT_EQ(Run(), "");
    EXPECT_EQ(Taken(), Lines({"Parrot deleted"}));
    EXPECT_EQ(Trace(), Lines({"name after"}));
    EXPECT_EQ(m_game->GetGameContext()->GetEntityList()->FindEntity(L"parrot"), nullptr);

    // An entity that is not the list's is not the scripts' to delete.
    testing::internal::CaptureStderr();
    // Destroy leaves the outsider in place with no error, and the following Show still reaches it.
    ASSERT_EQ(luaL_dostring(ScriptSystem().GetLuaState(), "outsider:Destroy(); outsider:Show(false)"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(Taken(), Lines({"Outsider.SetVisible(0)"}));
    // Drops and collects the script object while the outsider it points at is still alive.
    ASSERT_EQ(luaL_dostring(ScriptSystem().GetLuaState(), "outsider = nil collectgarbage()"), 0);
}

TEST_F(ScriptEntityTest, WrongArgumentsAreScriptErrors)
{
    const struct
    {
        const char* call;
        const char* message;
    } cases[] = {
        {"parrot:Show()", "ScriptEntity:Show(visible) called with 0 argument(s)"},
        {"parrot:Show(1)", "bad argument #1 to 'Show' (boolean expected, got number)"},
        {"parrot.Show(true)", "bad argument #1 to 'Show' (ScriptEntity expected, got boolean)"},
        {"parrot:SetPosition(1, 2)", "ScriptEntity:SetPosition(x, y, z [, relative]) called with 2 argument(s)"},
        {"parrot:CopyPose('pygmy', true)",
         "ScriptEntity:CopyPose(entity name [, position, orientation]) called with 2 argument(s)"},
        {"parrot:CopyPose({})", "bad argument #1 to 'CopyPose' (string expected, got table)"},
        {"parrot:AddAnimation('walk')", "bad argument #1 to 'AddAnimation' (number expected, got string)"},
        {"parrot:ApplyImpulse(1, 2, 3, 4, 5, 'x')", "bad argument #6 to 'ApplyImpulse' (number expected, got string)"},
        {"parrot:AttachEffect(1, true, 2)",
         "ScriptEntity:AttachEffect(effect id, attach [, x, y, z [, rx, ry, rz]]) called with 3 argument(s)"},
        {"parrot:SetupPhysics(1, 2)", "ScriptEntity:SetupPhysics([physics type]) called with 2 argument(s)"},
        {"parrot:GetDistanceBetween()", "ScriptEntity:GetDistanceBetween(entity name) called with 0 argument(s)"},
    };
    // One chunk holds every call, each guarded by its index; it is loaded once as the global Case
    // and called with the index of the case to run.
    std::string handler = "local case = ...\n";
    for (size_t i = 0; i < std::size(cases); ++i)
        handler += "if case == " + std::to_string(i) + " then " + cases[i].call + " end\n";
    Start("");
    lua_State* lua = ScriptSystem().GetLuaState();
    ASSERT_EQ(luaL_loadstring(lua, handler.c_str()), 0);
    lua_setglobal(lua, "Case");
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        lua_getglobal(lua, "Case");
        lua_pushinteger(lua, static_cast<lua_Integer>(i));
        // With no message handler the error message is left on top of the stack, popped after the
        // check.
        ASSERT_NE(lua_pcall(lua, 1, 0, 0), 0) << cases[i].call;
        EXPECT_THAT(lua_tostring(lua, -1), testing::EndsWith(cases[i].message)) << cases[i].call;
        lua_pop(lua, 1);
    }
    // No wrong call reached the entity.
    EXPECT_TRUE(Taken().empty());
}

TEST_F(ScriptEntityTest, APathIsFollowedOnceAtATime)
{
    Start("log('created', parrot:CreatePath('line')); log('first', parrot:FollowPath()); "
          "log('again', parrot:FollowPath())",
          "<track.line point1='0,0,0' point2='10,0,0' speed='5'/>");
    Run();
    const Lines trace = Trace();
    ASSERT_EQ(trace.size(), 3u);
    EXPECT_EQ(trace[0], "created true");
    // The first FollowPath answers a value, so its line holds more than the label; the second,
    // while the path still runs, answers nothing.
    EXPECT_NE(trace[1], "first") << "the path's game action";
    EXPECT_EQ(trace[2], "again") << "it runs already";
}
