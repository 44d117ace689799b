#pragma once

#include <cstddef>

#include "Games/Wobbleton/scripts/CScriptLimits.h"

struct lua_State;

// Lua's standard libraries as the game's scripts have them. A few of Lua's
// own functions would let a script corrupt the game's memory, or hold the
// game in C where nothing can stop it; each is mended where the script calls
// it, and a call it refuses is an ordinary script error at the script's line:
// - unpack refuses a range the Lua stack cannot hold;
// - string.find, match, gmatch (gfind) and gsub refuse a pattern longer than
//   PATTERN_LENGTH_LIMIT: Lua's matcher nests a C call for each of its
//   items;
// - string.rep refuses to make more than REP_LIMIT copies or bytes;
// - chunks load from text only (loadstring, load, loadfile, dofile, require
//   and the game's own script list): Lua loads a binary chunk without
//   checking it, so a crafted one reads and writes the game's memory;
// - the debug library keeps only DEBUG_FUNCTIONS, which read and do not
//   rewrite (metatables, upvalues, locals, environments, the registry or
//   the hooks), and getinfo leaves out the C function running at a level
//   (one of the game's own would take any argument for its own record).
class CScriptLibraries
{
public:
    static constexpr std::size_t PATTERN_LENGTH_LIMIT = 10000;
    static constexpr std::size_t REP_LIMIT = CScriptLimits::MEMORY_LIMIT;
    static const char* const DEBUG_FUNCTIONS[];

    // After luaL_openlibs: mends the libraries. False, with a message on the
    // stack, when Lua had no memory for it.
    static bool Guard(lua_State* lua);
    // As luaL_loadfile (null: standard input): the file's chunk on the stack
    // and 0, or a message and Lua's status for the failure. A binary chunk is
    // refused as a syntax error, with a message that names the file.
    static int LoadFile(lua_State* lua, const char* path);
    // What Lua calls a chunk of that source in its messages (its short
    // source): the file of "@file", the name of "=name", else the string.
    static stScriptName ChunkName(const char* source);
};
