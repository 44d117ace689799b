#pragma once

#include "platform/base/Utils/tagPOINT3D.h"

class CCameraSystem;
struct lua_State;
struct luaL_Reg;

// A script's camera object, of the Lua class "ScriptCamera": the camera
// system of the level that is live when a method is called, so that the
// object outlives levels safely. Nothing happens without a level.
class CScriptCamera
{
public:
    void TrackAttachedEntity(bool tracking);
    // The offsets take effect when the camera is next attached.
    void SetTargetNodeOffset(const QuorrelGames::tagPOINT3D* offset);
    void SetFollowNodeOffset(const QuorrelGames::tagPOINT3D* offset);
    void SetTightness(float tightness);

    static const char* const CLASS_NAME;
    static const luaL_Reg* GetMethods();
    // Makes a new camera object the script global name, owned by Lua; false
    // when Lua has no memory for it.
    static bool Expose(lua_State* lua, const char* global);

private:
    static CCameraSystem* GetCameraSystem();
};
