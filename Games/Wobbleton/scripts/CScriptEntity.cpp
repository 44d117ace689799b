/*
 * Gives Lua scripts a "ScriptEntity" object built on the CScriptMesh base's entity pointer, which
 * may be null. Methods that need the entity test it first, and otherwise do nothing or return null
 * or false. The object also owns at most one path built on its entity: CreatePath replaces it,
 * Destroy drops it, and it is deleted along with the object. The Lua functions below check the
 * object and argument count, read arguments from slot 2, call the C++ method and push at most one
 * result. METHODS maps their script names, and Expose hands a new object to Lua with its deleter.
 */
#include "Games/Wobbleton/scripts/CScriptEntity.h"

#include <lua.hpp>

#include "foundation/IRenderScene.h"
#include "Games/Wobbleton/core/CEffect.h"
#include "Games/Wobbleton/core/CEffectRegistry.h"
#include "Games/Wobbleton/core/CEntityPath.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/gameplay/CEntityList.h"
#include "Games/Wobbleton/gameplay/IGameEntity.h"
#include "Games/Wobbleton/scripts/CScriptSystem.h"
#include "Games/Wobbleton/scripts/ScriptBindings.h"
#include "platform/base/Utils/CWideBuffer.h"

using QuorrelGames::CWideBuffer;
using QuorrelGames::tagPOINT3D;

const char* const CScriptEntity::CLASS_NAME = "ScriptEntity";

// The path starts out absent. The entity goes to the CScriptMesh base, and these methods reach it
// there as m_entity.
CScriptEntity::CScriptEntity(IGameEntity* entity) : CScriptMesh(entity), m_path(nullptr) {}

// Only the path is owned here. The entity is not deleted with the object; it is removed only
// through Destroy.
CScriptEntity::~CScriptEntity() { delete m_path; }

void CScriptEntity::Show(bool visible)
{
    if (m_entity)
        m_entity->SetVisible(visible);
}

void CScriptEntity::SetPosition(const tagPOINT3D* position, bool relative)
{
    if (!m_entity)
        return;
    tagPOINT3D to = *position;
    // A relative move adds the entity's current position. Standing at (1, 2, 3), SetPosition((0,
    // 5, 0), true) moves it to (1, 7, 3).
    if (relative)
    {
        tagPOINT3D here;
        m_entity->GetPosition(&here);
        to = tagPOINT3D(here.x + to.x, here.y + to.y, here.z + to.z);
    }
    m_entity->SetPosition(&to);
}

void CScriptEntity::SetRelativePosition(const tagPOINT3D* offset)
{
    IRenderScene* scene = Scene();
    // Both the entity and the scene from the mesh base are needed; if either is missing, nothing
    // moves.
    if (!m_entity || !scene)
        return;
    scene->TranslateNode(m_entity->GetSceneNode(), offset, RENDER_SPACE_LOCAL);
}

void CScriptEntity::SetupPhysics(int physicsType)
{
    if (m_entity)
        m_entity->SetupPhysics(physicsType);
}

bool CScriptEntity::Destroy()
{
    CEntityList* entities = GameServices::GetEntityList();
    // The tests short-circuit, so with no entity or no entity list DeleteEntity is never called.
    // If the list refuses, the object keeps its entity and path and returns false.
    if (!m_entity || !entities || !entities->DeleteEntity(m_entity))
        return false;
    // The path followed the entity that has gone.
    delete m_path;
    m_path = nullptr;
    // Once the pointer is cleared, later calls cannot reach the deleted entity; methods that test
    // m_entity then do nothing.
    m_entity = nullptr;
    return true;
}

void CScriptEntity::CopyPose(const wchar_t* name, bool position, bool orientation)
{
    // The name is looked up even when there is no entity. A name that finds nothing passes a null
    // node, and handling that case is left to the entity's CopyPose.
    IGameEntity* source = FindEntity(name);
    if (m_entity)
        m_entity->CopyPose(source ? source->GetSceneNode() : nullptr, position, orientation);
}

const wchar_t* CScriptEntity::GetName() { return m_entity ? m_entity->GetName() : nullptr; }

bool CScriptEntity::CreatePath(const wchar_t* trackName)
{
    if (!m_entity)
        return false;
    // Any previous path is deleted before the new one is built, so a failed CreatePath leaves the
    // object with no path at all, not the old one.
    delete m_path;
    m_path = new CEntityPath(m_entity);
    if (m_path->Build(trackName))
        return true;
    // A path that failed to build is discarded, so FollowPath then returns -1.
    delete m_path;
    m_path = nullptr;
    return false;
}

// -1 also stands for "no path"; PushAction turns it into no result.
int CScriptEntity::FollowPath() { return m_path ? m_path->Follow() : -1; }

void CScriptEntity::AttachEffect(int effectId, bool attach, const tagPOINT3D* position, const tagPOINT3D* rotation)
{
    // The id is looked up in the registry here, and the result is passed on as it is. Position and
    // rotation may be null, which is how the Lua wrapper passes parts that were not given.
    if (m_entity)
        m_entity->AttachEffect(CEffectRegistry::GetInstance()->FindEffect(effectId), attach, position, rotation);
}

namespace
{
CScriptEntity* Self(lua_State* lua)
{
    return static_cast<CScriptEntity*>(CheckScriptObject(lua, CScriptEntity::CLASS_NAME));
}

bool Counts(lua_State* lua, int count) { return GetMethodArgumentCount(lua) == count; }

// Each method: the object and its arguments are checked first (a wrong one
// is a script error), then the object acts, then the results are pushed.

int Show(lua_State* lua)
{
    CScriptEntity* self = Self(lua);
    CheckMethodArgumentCount(lua, Counts(lua, 1), "ScriptEntity:Show(visible)");
    self->Show(CheckFlag(lua, 2));
    return 0;
}

int SetPosition(lua_State* lua)
{
    CScriptEntity* self = Self(lua);
    const int count = GetMethodArgumentCount(lua);
    CheckMethodArgumentCount(lua, count == 3 || count == 4, "ScriptEntity:SetPosition(x, y, z [, relative])");
    const tagPOINT3D position = CheckPoint(lua, 2);
    self->SetPosition(&position, count == 4);
    return 0;
}

int SetRelativePosition(lua_State* lua)
{
    CScriptEntity* self = Self(lua);
    CheckMethodArgumentCount(lua, Counts(lua, 3), "ScriptEntity:SetRelativePosition(x, y, z)");
    const tagPOINT3D offset = CheckPoint(lua, 2);
    self->SetRelativePosition(&offset);
    return 0;
}

int SetupPhysics(lua_State* lua)
{
    CScriptEntity* self = Self(lua);
    const int count = GetMethodArgumentCount(lua);
    CheckMethodArgumentCount(lua, count <= 1, "ScriptEntity:SetupPhysics([physics type])");
    // Without an argument the physics type defaults to 1; with one, it must be an integer.
    self->SetupPhysics(count == 1 ? CScriptSystem::CheckInteger(lua, 2) : 1);
    return 0;
}

int Destroy(lua_State* lua)
{
    CScriptEntity* self = Self(lua);
    CheckMethodArgumentCount(lua, Counts(lua, 0), "ScriptEntity:Destroy()");
    // The success flag is dropped, so the script is not told when a delete is refused.
    self->Destroy();
    return 0;
}

int CopyPose(lua_State* lua)
{
    CScriptEntity* self = Self(lua);
    const int count = GetMethodArgumentCount(lua);
    CheckMethodArgumentCount(lua, count == 1 || count == 3,
                             "ScriptEntity:CopyPose(entity name [, position, orientation])");
    const char* name = luaL_checkstring(lua, 2);
    // With only the name, both flags default to true; with three arguments they come from slots 3
    // and 4.
    const bool position = count == 3 ? CheckFlag(lua, 3) : true;
    const bool orientation = count == 3 ? CheckFlag(lua, 4) : true;
    // The temporary wide copy of the name lasts until the end of this statement, which covers the
    // call.
    self->CopyPose(CWideBuffer(name), position, orientation);
    return 0;
}

// The game action, when there is one.
int PushAction(lua_State* lua, int action)
{
    // -1 from the entity means no action, so the function returns no values and a script reads
    // nil. Any other value is pushed as an integer.
    if (action == -1)
        return 0;
    lua_pushinteger(lua, action);
    return 1;
}

int PlayAnimation(lua_State* lua)
{
    CScriptEntity* self = Self(lua);
    CheckMethodArgumentCount(lua, Counts(lua, 1), "ScriptEntity:PlayAnimation(animation)");
    return PushAction(lua, self->PlayAnimation(CScriptSystem::CheckInteger(lua, 2)));
}

int AddAnimation(lua_State* lua)
{
    CScriptEntity* self = Self(lua);
    CheckMethodArgumentCount(lua, Counts(lua, 1), "ScriptEntity:AddAnimation(animation)");
    return PushAction(lua, self->AddAnimation(CScriptSystem::CheckInteger(lua, 2)));
}

int ResetAnimations(lua_State* lua)
{
    CScriptEntity* self = Self(lua);
    CheckMethodArgumentCount(lua, Counts(lua, 0), "ScriptEntity:ResetAnimations()");
    self->ResetAnimations();
    return 0;
}

int EnableAnimation(lua_State* lua)
{
    CScriptEntity* self = Self(lua);
    CheckMethodArgumentCount(lua, Counts(lua, 1), "ScriptEntity:EnableAnimation(animation)");
    self->EnableAnimation(CScriptSystem::CheckInteger(lua, 2));
    return 0;
}

int ClearAnimations(lua_State* lua)
{
    CScriptEntity* self = Self(lua);
    CheckMethodArgumentCount(lua, Counts(lua, 0), "ScriptEntity:ClearAnimations()");
    self->ClearAnimations();
    return 0;
}

int GetName(lua_State* lua)
{
    CScriptEntity* self = Self(lua);
    CheckMethodArgumentCount(lua, Counts(lua, 0), "ScriptEntity:GetName()");
    const wchar_t* name = self->GetName();
    // No entity means no name, so the script gets no value rather than an empty string.
    if (!name)
        return 0;
    PushText(lua, name);
    return 1;
}

int AttachEntity(lua_State* lua)
{
    CScriptEntity* self = Self(lua);
    const int count = GetMethodArgumentCount(lua);
    CheckMethodArgumentCount(lua, count == 2 || count == 5,
                             "ScriptEntity:AttachEntity(entity name, attach [, x, y, z])");
    const char* name = luaL_checkstring(lua, 2);
    const bool attach = CheckFlag(lua, 3);
    // The offset is read only when there are five arguments (x, y, z in slots 4 to 6). With two
    // arguments null is passed, and the default-made point goes unused.
    const tagPOINT3D offset = count == 5 ? CheckPoint(lua, 4) : tagPOINT3D();
    self->AttachEntity(CWideBuffer(name), attach, count == 5 ? &offset : nullptr);
    return 0;
}

int Rotate(lua_State* lua)
{
    CScriptEntity* self = Self(lua);
    CheckMethodArgumentCount(lua, Counts(lua, 3), "ScriptEntity:Rotate(x, y, z)");
    const tagPOINT3D angles = CheckPoint(lua, 2);
    self->Rotate(&angles);
    return 0;
}

int ApplyImpulse(lua_State* lua)
{
    CScriptEntity* self = Self(lua);
    CheckMethodArgumentCount(lua, Counts(lua, 6), "ScriptEntity:ApplyImpulse(impulse x, y, z, at x, y, z)");
    // The six numbers form two points: the impulse from slots 2 to 4, and the point it acts at
    // from slots 5 to 7.
    const tagPOINT3D impulse = CheckPoint(lua, 2);
    const tagPOINT3D position = CheckPoint(lua, 5);
    self->ApplyImpulse(&impulse, &position);
    return 0;
}

int CreatePath(lua_State* lua)
{
    CScriptEntity* self = Self(lua);
    CheckMethodArgumentCount(lua, Counts(lua, 1), "ScriptEntity:CreatePath(track name)");
    const char* track = luaL_checkstring(lua, 2);
    // The result is pushed as a boolean. A failed build also leaves the entity with no path,
    // because CreatePath deletes the old one first.
    const bool created = self->CreatePath(CWideBuffer(track));
    lua_pushboolean(lua, created);
    return 1;
}

int FollowPath(lua_State* lua)
{
    CScriptEntity* self = Self(lua);
    CheckMethodArgumentCount(lua, Counts(lua, 0), "ScriptEntity:FollowPath()");
    return PushAction(lua, self->FollowPath());
}

int AttachEffect(lua_State* lua)
{
    CScriptEntity* self = Self(lua);
    const int count = GetMethodArgumentCount(lua);
    CheckMethodArgumentCount(lua, count == 2 || count == 5 || count == 8,
                             "ScriptEntity:AttachEffect(effect id, attach [, x, y, z [, rx, ry, rz]])");
    const int effect = CScriptSystem::CheckInteger(lua, 2);
    const bool attach = CheckFlag(lua, 3);
    // Five arguments add a position in slots 4 to 6, and eight add a rotation in slots 7 to 9. A
    // part that is not given is passed as null, so AttachEffect(7, true) passes two nulls.
    const tagPOINT3D position = count >= 5 ? CheckPoint(lua, 4) : tagPOINT3D();
    const tagPOINT3D rotation = count == 8 ? CheckPoint(lua, 7) : tagPOINT3D();
    self->AttachEffect(effect, attach, count >= 5 ? &position : nullptr, count == 8 ? &rotation : nullptr);
    return 0;
}

int GetDistanceBetween(lua_State* lua)
{
    CScriptEntity* self = Self(lua);
    CheckMethodArgumentCount(lua, Counts(lua, 1), "ScriptEntity:GetDistanceBetween(entity name)");
    const char* name = luaL_checkstring(lua, 2);
    float distance = 0.0f;
    // On failure nothing is pushed and the script gets nil, not the 0 the distance started at.
    if (!self->GetDistanceBetween(CWideBuffer(name), &distance))
        return 0;
    lua_pushnumber(lua, distance);
    return 1;
}

const luaL_Reg METHODS[] = {
    {"Show", Show},
    {"SetPosition", SetPosition},
    {"SetRelativePosition", SetRelativePosition},
    {"SetupPhysics", SetupPhysics},
    {"Destroy", Destroy},
    {"CopyPose", CopyPose},
    {"PlayAnimation", PlayAnimation},
    {"AddAnimation", AddAnimation},
    {"ResetAnimations", ResetAnimations},
    {"EnableAnimation", EnableAnimation},
    {"ClearAnimations", ClearAnimations},
    {"GetName", GetName},
    {"AttachEntity", AttachEntity},
    {"Rotate", Rotate},
    {"ApplyImpulse", ApplyImpulse},
    {"CreatePath", CreatePath},
    {"FollowPath", FollowPath},
    {"AttachEffect", AttachEffect},
    {"GetDistanceBetween", GetDistanceBetween},
    {nullptr, nullptr},
};

// Deleting through CScriptEntity runs its destructor, which frees the path.
void DeleteEntityObject(void* object) { delete static_cast<CScriptEntity*>(object); }
}

const luaL_Reg* CScriptEntity::GetMethods() { return METHODS; }

bool CScriptEntity::Expose(lua_State* lua, const char* global, IGameEntity* entity)
{
    return ExposeScriptObject(lua, global, new CScriptEntity(entity), DeleteEntityObject, CLASS_NAME, METHODS);
}
