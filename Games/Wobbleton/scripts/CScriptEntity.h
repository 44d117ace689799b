#pragma once

#include "Games/Wobbleton/scripts/CScriptMesh.h"

class CEntityPath;
struct lua_State;
struct luaL_Reg;

// A script's entity object, of the Lua class "ScriptEntity": the mesh part,
// and showing, placing, physics, poses, names, paths and effects. Without an
// entity nothing happens.
class CScriptEntity : public CScriptMesh
{
public:
    explicit CScriptEntity(IGameEntity* entity);
    // Deletes the path.
    ~CScriptEntity() override;

    void Show(bool visible);
    // relative: the point is added to where the entity stands.
    void SetPosition(const QuorrelGames::tagPOINT3D* position, bool relative);
    // Moves the entity's node by the offset, along its own axes.
    void SetRelativePosition(const QuorrelGames::tagPOINT3D* offset);
    void SetupPhysics(int physicsType);
    // Deletes the entity through the game's entity list; false when the
    // entity is not the list's.
    bool Destroy();
    // Takes the pose of the entity of that name.
    void CopyPose(const wchar_t* name, bool position, bool orientation);
    // Null without an entity.
    const wchar_t* GetName();
    // A new path along the named glide track; false when it cannot be built.
    bool CreatePath(const wchar_t* trackName);
    // The path's game action; -1 without a path or while it runs.
    int FollowPath();
    // The effect of that id in the effect registry, hung on the entity or
    // taken off; position and rotation may be null.
    void AttachEffect(int effectId, bool attach, const QuorrelGames::tagPOINT3D* position,
                      const QuorrelGames::tagPOINT3D* rotation);

    CEntityPath* GetPath() const { return m_path; }

    static const char* const CLASS_NAME;
    static const luaL_Reg* GetMethods();
    // Makes a new object of the entity the script global name, owned by Lua;
    // the entity must outlive the scripts' use of it. False when Lua has no
    // memory for it.
    static bool Expose(lua_State* lua, const char* global, IGameEntity* entity);

private:
    CEntityPath* m_path;
};
