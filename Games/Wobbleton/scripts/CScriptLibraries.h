#pragma once

#include <cstddef>
#include <string>

#include "Games/Wobbleton/scripts/CScriptLimits.h"

struct lua_State;

// Lua's standard libraries as the game's scripts have them. A few of Lua's
// own functions would let a script corrupt the game's memory, or hold the
// game in C where nothing can stop it; each is mended where the script calls
// it, and a call it refuses is an ordinary script error at the script's line:
// - error places a text raised at a level that names no line of the scripts
//   at the line that raised it;
// - unpack refuses a range the Lua stack cannot hold;
// - string.find, match, gmatch (gfind) and gsub refuse a pattern longer than
//   PATTERN_LENGTH_LIMIT: Lua's matcher nests a C call for each of its
//   items;
// - string.rep refuses to make more than REP_LIMIT copies or bytes;
// - table.insert and table.remove refuse a position other than one in the
//   table or just past its end, as Lua 5.2 does (Lua's insert moves every value from
//   there to the end, in C); they, table.sort and foreachi refuse to move or
//   visit more than
//   TABLE_LENGTH_LIMIT values (Lua takes a table with holes for as long as
//   the border it finds);
// - chunks load from text only (loadstring, load, loadfile, dofile, require
//   and the game's own script list): Lua loads a binary chunk without
//   checking it, so a crafted one reads and writes the game's memory;
// - the debug library keeps only DEBUG_FUNCTIONS, which read and do not
//   rewrite (metatables, upvalues, locals, environments, the registry or
//   the hooks), and getinfo leaves out the C function running at a level
//   (one of the game's own would take any argument for its own record);
//   getinfo refuses an option Lua would not take, and getinfo, getlocal and
//   traceback take a level below 0 as no frame, as Lua 5.2 does; nothing
//   they do on another thread may fail there;
// - coroutine.resume and the functions of coroutine.wrap look whether the
//   coroutine can run before they make room on its stack for the values,
//   and a refusal of that room fails the call: Lua raises it on the
//   coroutine, where nothing catches it;
// - nothing leads out of the game: there is no io library, os keeps only
//   OS_FUNCTIONS (the clock and the calendar), package has no loadlib and
//   require no searcher for C modules; require finds a module's Lua file
//   only on the module path, which the game sets to its own scripts; no
//   route (loadfile, dofile, a searcher a script adds to require) opens a
//   file outside the module path's folders, or standard input.
class CScriptLibraries
{
public:
    static constexpr std::size_t PATTERN_LENGTH_LIMIT = 10000;
    static constexpr std::size_t REP_LIMIT = CScriptLimits::MEMORY_LIMIT;
    // The values a table's array part could hold in all the scripts' memory
    // (16 bytes each): a longer table has holes.
    static constexpr std::size_t TABLE_LENGTH_LIMIT = CScriptLimits::MEMORY_LIMIT / 16;
    static const char* const DEBUG_FUNCTIONS[];
    static const char* const OS_FUNCTIONS[];

    // A coroutine can be run: it has not started yet or waits in a yield.
    static bool IsResumable(lua_State* coroutine);
    // After luaL_openlibs: mends the libraries. False, with a message on the
    // stack, when Lua had no memory for it.
    static bool Guard(lua_State* lua);
    // Where require looks for a module's Lua file, in Lua's form
    // ("folder/?.lua;..."); package.path shows it. False, with a message on
    // the stack, when Lua had no memory for it.
    static bool SetModulePath(lua_State* lua, const std::string& path);
    // As luaL_loadfile: the file's chunk on the stack and 0, or a message
    // and Lua's status for the failure. A binary chunk is refused as a syntax
    // error, with a message that names the file. Only a regular file in a
    // folder of the module path (or below it) is opened: anything else, and
    // standard input (null), raises an error at the script's innermost line
    // that names the path and nothing read from it.
    static int LoadFile(lua_State* lua, const char* path);
    // What Lua calls a chunk of that source in its messages (its short
    // source): the file of "@file", the name of "=name", else the string.
    static stScriptName ChunkName(const char* source);
};
