#include "Games/Wobbleton/scripts/CScriptLibraries.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <lua.hpp>

const char* const CScriptLibraries::DEBUG_FUNCTIONS[] = {"getinfo",    "getlocal", "getmetatable",
                                                         "getupvalue", "gethook",  "traceback"};
const char* const CScriptLibraries::OS_FUNCTIONS[] = {"clock", "date", "difftime", "time"};

namespace
{
// The characters that make Lua's string.find match a pattern rather than
// look for the text as it is.
const char* const PATTERN_SPECIALS = "^$*+?.([%-";

// Lua's own function, kept as the upvalue of the function that stands in for
// it, is called in that function's frame: its errors name the script's line
// and the function as the script called it.
int CallOriginal(lua_State* lua)
{
    const auto original = reinterpret_cast<lua_CFunction>(lua_touserdata(lua, lua_upvalueindex(1)));
    return original(lua);
}

// The pattern at index 2, which Lua's matcher would take, is not too long.
void CheckPattern(lua_State* lua)
{
    luaL_checkstring(lua, 1);
    std::size_t length = 0;
    luaL_checklstring(lua, 2, &length);
    if (length > CScriptLibraries::PATTERN_LENGTH_LIMIT)
        luaL_argerror(lua, 2,
                      lua_pushfstring(lua, "pattern longer than %d bytes",
                                      static_cast<int>(CScriptLibraries::PATTERN_LENGTH_LIMIT)));
}

// string.match, gmatch (and its old name gfind) and gsub.
int MatchPattern(lua_State* lua)
{
    CheckPattern(lua);
    return CallOriginal(lua);
}

// string.find: a plain search, or a pattern without special characters,
// does not go through the matcher.
int FindPattern(lua_State* lua)
{
    const char* pattern = lua_isstring(lua, 2) ? lua_tostring(lua, 2) : nullptr;
    if (pattern && !lua_toboolean(lua, 4) && std::strpbrk(pattern, PATTERN_SPECIALS))
        CheckPattern(lua);
    return CallOriginal(lua);
}

// string.rep(s, n), counted as Lua counts: n is an int.
int Repeat(lua_State* lua)
{
    std::size_t length = 0;
    luaL_checklstring(lua, 1, &length);
    const int copies = luaL_checkint(lua, 2);
    const double limit = static_cast<double>(CScriptLibraries::REP_LIMIT);
    if (copies > limit || static_cast<double>(copies) * static_cast<double>(length) > limit)
        luaL_argerror(lua, 2, lua_pushfstring(lua, "more than %d copies or bytes", static_cast<int>(limit)));
    return CallOriginal(lua);
}

// A table's length is a border Lua searches for: with holes it may be far
// longer than the values the table holds.
void CheckLength(lua_State* lua, int length)
{
    if (length > static_cast<int>(CScriptLibraries::TABLE_LENGTH_LIMIT))
        luaL_argerror(lua, 1,
                      lua_pushfstring(lua, "table longer than %d values",
                                      static_cast<int>(CScriptLibraries::TABLE_LENGTH_LIMIT)));
}

// table.insert(t, [pos,] value): Lua's own moves the values from pos to the
// end up one, from any pos, and grows the table to a pos past its end.
int Insert(lua_State* lua)
{
    luaL_checktype(lua, 1, LUA_TTABLE);
    if (lua_gettop(lua) != 3)
        return CallOriginal(lua);
    const int end = luaL_getn(lua, 1) + 1;
    const int position = luaL_checkint(lua, 2);
    luaL_argcheck(lua, 1 <= position && position <= end, 2, "position out of bounds");
    CheckLength(lua, end - position);
    return CallOriginal(lua);
}

// table.remove(t [, pos]): the values from pos to the end move down one; a
// position outside the table or just past its end is refused, as Lua 5.2
// does.
int Remove(lua_State* lua)
{
    luaL_checktype(lua, 1, LUA_TTABLE);
    const int length = luaL_getn(lua, 1);
    const int position = luaL_optint(lua, 2, length);
    if (position != length)
        luaL_argcheck(lua, 1 <= position && position <= length + 1, 2, "position out of bounds");
    if (position < length)
        CheckLength(lua, length - position);
    return CallOriginal(lua);
}

// table.sort and table.foreachi visit the table up to its length.
int VisitAll(lua_State* lua)
{
    luaL_checktype(lua, 1, LUA_TTABLE);
    CheckLength(lua, luaL_getn(lua, 1));
    return CallOriginal(lua);
}

// unpack(t [, i [, j]]): t[i], ..., t[j], from 1 to the length by default.
// Lua's own counts the values in an int, which a range of 2^31 overflows.
int Unpack(lua_State* lua)
{
    luaL_checktype(lua, 1, LUA_TTABLE);
    const int first = luaL_optint(lua, 2, 1);
    const int last = luaL_opt(lua, luaL_checkint, 3, luaL_getn(lua, 1));
    if (first > last)
        return 0;
    const long long count = static_cast<long long>(last) - first + 1;
    if (count >= INT_MAX || !lua_checkstack(lua, static_cast<int>(count)))
        return luaL_error(lua, "too many results to unpack");
    for (long long i = first; i <= last; ++i)
        lua_rawgeti(lua, 1, static_cast<int>(i));
    return static_cast<int>(count);
}

// The options of debug.getinfo. Lua 5.1 reads a first '>' as "the function
// is on top of the stack" whatever is there, and pushes the function and the
// lines asked for even when it refuses another option.
const char* const INFO_OPTIONS = "SlnufL";

// A level below 0 names no frame, as in Lua 5.2: Lua 5.1 takes it for a
// frame lost to tail calls, and debug.traceback counts up from it frame by
// frame, in C.
bool IsBelowZero(lua_State* lua, int level)
{
    return lua_isnumber(lua, level) && static_cast<int>(lua_tointeger(lua, level)) < 0;
}

// Lua grows another thread's stack where a refused allocation is raised on
// that thread, whose protected call lies on another fiber's stack (one that
// waits there) or nowhere (a suspended coroutine). The room is made here in a
// protected call of this fiber's on that thread, its hook off (the return
// would look at the stretch there). False, with Lua's error on top of lua,
// when it was refused; past Lua's bound for a stack nothing grows, and Lua's
// own function then refuses the call as it does.
int GrowStack(lua_State* thread)
{
    const int count = *static_cast<const int*>(lua_touserdata(thread, 1));
    // Lua's bound counts the values of the frame: this one holds none.
    lua_settop(thread, 0);
    lua_checkstack(thread, count);
    return 0;
}

bool MakeRoom(lua_State* lua, lua_State* thread, int count)
{
    const lua_Hook hook = lua_gethook(thread);
    const int mask = lua_gethookmask(thread);
    const int hookCount = lua_gethookcount(thread);
    lua_sethook(thread, nullptr, 0, 0);
    const int status = lua_cpcall(thread, GrowStack, &count);
    lua_sethook(thread, hook, mask, hookCount);
    if (status == 0)
        return true;
    lua_xmove(thread, lua, 1);
    return false;
}

// Lua's resume makes room for the values on the coroutine's stack before it
// looks whether the coroutine can run at all. A coroutine that cannot is
// given no values, so Lua's own refuses it without touching its stack; for
// one that can, the room is made first.
bool PrepareResume(lua_State* lua, lua_State* coroutine, int first)
{
    if (!CScriptLibraries::IsResumable(coroutine))
    {
        lua_settop(lua, first - 1);
        return true;
    }
    lua_setlevel(lua, coroutine);
    return MakeRoom(lua, coroutine, lua_gettop(lua) - first + 1);
}

// coroutine.resume(co, ...): false and Lua's message when the room for the
// values was refused, as for a refusal inside the coroutine.
int Resume(lua_State* lua)
{
    lua_State* coroutine = lua_tothread(lua, 1);
    luaL_argcheck(lua, coroutine, 1, "coroutine expected");
    if (PrepareResume(lua, coroutine, 2))
        return CallOriginal(lua);
    lua_pushboolean(lua, 0);
    lua_insert(lua, -2);
    return 2;
}

// The function coroutine.wrap makes: Lua's own, called in this frame, whose
// first upvalue is the coroutine as in its own. A refused room is raised as
// Lua's error for it.
int ResumeWrapped(lua_State* lua)
{
    if (!PrepareResume(lua, lua_tothread(lua, lua_upvalueindex(1)), 1))
        return lua_error(lua);
    const auto original = reinterpret_cast<lua_CFunction>(lua_touserdata(lua, lua_upvalueindex(2)));
    return original(lua);
}

// coroutine.wrap(f)
int Wrap(lua_State* lua)
{
    CallOriginal(lua);
    lua_getupvalue(lua, -1, 1);
    lua_pushlightuserdata(lua, reinterpret_cast<void*>(lua_tocfunction(lua, -2)));
    lua_pushcclosure(lua, ResumeWrapped, 2);
    return 1;
}

// debug.getinfo([thread,] function or level [, what]). Lua's own makes the
// table of lines on the thread it is given: they are made here, so that
// memory the cap refuses fails the call, never the other thread, which may
// be held by another fiber or by no protected call. The function running
// at a level is left out when it is a C function: a function the game calls
// into Lua with lua_cpcall runs at a level and reads its first argument as
// its own record.
int GetInfo(lua_State* lua)
{
    const int level = lua_type(lua, 1) == LUA_TTHREAD ? 2 : 1;
    const char* what = luaL_optstring(lua, level + 1, "flnSu");
    luaL_argcheck(lua, what[std::strspn(what, INFO_OPTIONS)] == '\0', level + 1, "invalid option");
    const bool atLevel = lua_isnumber(lua, level) != 0;
    if (IsBelowZero(lua, level))
    {
        lua_pushnil(lua);
        return 1;
    }
    const bool lines = std::strchr(what, 'L') != nullptr;
    const bool function = std::strchr(what, 'f') != nullptr;
    char options[sizeof("Slnuf")] = {};
    for (const char* option = "Slnu"; *option; ++option)
        if (std::strchr(what, *option))
            options[std::strlen(options)] = *option;
    if (lines || function)
        options[std::strlen(options)] = 'f';
    // The function is pushed on the thread read, then moved here.
    lua_State* thread = level == 2 ? lua_tothread(lua, 1) : lua;
    if (thread != lua && (lines || function) && !MakeRoom(lua, thread, 1))
        return lua_error(lua);
    lua_settop(lua, level);
    lua_pushstring(lua, options);
    const int results = CallOriginal(lua);
    if (results != 1 || !lua_istable(lua, -1))
        return results;
    const int info = lua_gettop(lua);
    lua_getfield(lua, info, "func");
    if (lines && lua_isfunction(lua, -1))
    {
        lua_pushvalue(lua, -1);
        lua_Debug frame;
        lua_getinfo(lua, ">L", &frame);
        lua_setfield(lua, info, "activelines");
    }
    const bool hidden = !function || (atLevel && lua_iscfunction(lua, -1));
    lua_pop(lua, 1);
    if (hidden)
    {
        lua_pushnil(lua);
        lua_setfield(lua, info, "func");
    }
    return results;
}

// error(message [, level]): a text raised at a level that names no line of
// the scripts (past the end of the stack, or a C function) is placed at the
// line that raised it, where Lua's own would leave it without a place.
int RaiseError(lua_State* lua)
{
    const lua_Number level = luaL_optnumber(lua, 2, 1);
    if (lua_type(lua, 1) == LUA_TSTRING && level >= 2)
    {
        lua_Debug frame;
        const bool named = level < INT_MAX && lua_getstack(lua, static_cast<int>(level), &frame) &&
                           lua_getinfo(lua, "l", &frame) && frame.currentline > 0;
        if (!named)
        {
            lua_settop(lua, 1);
            lua_pushinteger(lua, 1);
        }
    }
    return CallOriginal(lua);
}

// debug.getlocal([thread,] level, local): a level below 0 is out of range.
int GetLocal(lua_State* lua)
{
    const int level = lua_type(lua, 1) == LUA_TTHREAD ? 2 : 1;
    luaL_argcheck(lua, !IsBelowZero(lua, level), level, "level out of range");
    return CallOriginal(lua);
}

// debug.traceback([thread,] [message [, level]]): from a level below 0,
// the message and no frames.
int Traceback(lua_State* lua)
{
    const int message = lua_type(lua, 1) == LUA_TTHREAD ? 2 : 1;
    if (!IsBelowZero(lua, message + 1))
        return CallOriginal(lua);
    lua_settop(lua, message);
    if (!lua_isstring(lua, message))
        return 1;
    lua_pushliteral(lua, "\nstack traceback:");
    lua_concat(lua, 2);
    return 1;
}

// The chunk as load and loadstring return it: the function, or nil and the
// message.
int Loaded(lua_State* lua, int status)
{
    if (status == 0)
        return 1;
    lua_pushnil(lua);
    lua_insert(lua, -2);
    return 2;
}

// Pushes the message for a binary chunk of the source; returns the status.
int RefuseBinary(lua_State* lua, const char* source)
{
    lua_pushfstring(lua, "%s: a binary chunk, which the game does not load: scripts are text",
                    CScriptLibraries::ChunkName(source).text);
    return LUA_ERRSYNTAX;
}

// A chunk's pieces as Lua's parser reads them. The parser takes a chunk for
// a binary one when the first byte of the first piece is Lua's signature;
// such a chunk ends before it begins, and the parser makes an empty function
// of it.
struct stTextReader
{
    lua_Reader read;
    void* data;
    bool started;
    bool binary;
};

const char* ReadText(lua_State* lua, void* data, std::size_t* size)
{
    auto* reader = static_cast<stTextReader*>(data);
    *size = 0;
    if (reader->binary)
        return nullptr;
    const char* piece = reader->read(lua, reader->data, size);
    if (!reader->started)
    {
        reader->started = true;
        reader->binary = piece && *size > 0 && piece[0] == LUA_SIGNATURE[0];
        if (reader->binary)
        {
            *size = 0;
            return nullptr;
        }
    }
    return piece;
}

// lua_load from text only: a binary chunk is refused as a syntax error.
int LoadText(lua_State* lua, lua_Reader read, void* data, const char* source)
{
    stTextReader reader{read, data, false, false};
    const int status = lua_load(lua, ReadText, &reader, source);
    if (!reader.binary || status != 0)
        return status;
    lua_pop(lua, 1);
    return RefuseBinary(lua, source);
}

struct stStringReader
{
    const char* text;
    std::size_t size;
};

const char* ReadString(lua_State*, void* data, std::size_t* size)
{
    auto* reader = static_cast<stStringReader*>(data);
    if (reader->size == 0)
        return nullptr;
    *size = reader->size;
    reader->size = 0;
    return reader->text;
}

// loadstring(s [, chunk name])
int LoadString(lua_State* lua)
{
    std::size_t size = 0;
    const char* text = luaL_checklstring(lua, 1, &size);
    const char* source = luaL_optstring(lua, 2, text);
    stStringReader reader{text, size};
    return Loaded(lua, LoadText(lua, ReadString, &reader, source));
}

// The pieces load's function returns, kept in slot 3 while the parser reads
// them.
const char* ReadFunction(lua_State* lua, void*, std::size_t* size)
{
    luaL_checkstack(lua, 2, "too many nested functions");
    lua_pushvalue(lua, 1);
    lua_call(lua, 0, 1);
    if (lua_isnil(lua, -1))
    {
        *size = 0;
        return nullptr;
    }
    if (!lua_isstring(lua, -1))
        luaL_error(lua, "reader function must return a string");
    lua_replace(lua, 3);
    return lua_tolstring(lua, 3, size);
}

// load(function [, chunk name])
int Load(lua_State* lua)
{
    const char* source = luaL_optstring(lua, 2, "=(load)");
    luaL_checktype(lua, 1, LUA_TFUNCTION);
    lua_settop(lua, 3);
    return Loaded(lua, LoadText(lua, ReadFunction, nullptr, source));
}

// loadfile([file])
int LoadFile(lua_State* lua)
{
    const char* path = luaL_optstring(lua, 1, nullptr);
    return Loaded(lua, CScriptLibraries::LoadFile(lua, path));
}

// dofile([file])
int DoFile(lua_State* lua)
{
    const char* path = luaL_optstring(lua, 1, nullptr);
    const int top = lua_gettop(lua);
    if (CScriptLibraries::LoadFile(lua, path) != 0)
        lua_error(lua);
    lua_call(lua, 0, LUA_MULTRET);
    return lua_gettop(lua) - top;
}

// Where require looks for a module's Lua file: a key in the registry, set
// by the game alone. Its folders are the only ones a script opens files in.
const char MODULE_PATH_KEY = 0;

// Why a script cannot open what it asked for.
const char* const REFUSAL = "the scripts open only regular files in the folders of the game's scripts";

// Lua's second searcher of require: the module's Lua file among the game's
// own scripts (the module path), loaded as text. The message of the files
// tried when there is none. package.path is the script's to read, not to
// change where require looks.
int SearchLuaFile(lua_State* lua)
{
    const char* name = luaL_checkstring(lua, 1);
    const char* file = luaL_gsub(lua, name, ".", LUA_DIRSEP);
    lua_pushlightuserdata(lua, const_cast<char*>(&MODULE_PATH_KEY));
    lua_rawget(lua, LUA_REGISTRYINDEX);
    const char* path = lua_tostring(lua, -1);
    if (!path)
        path = "";
    lua_pushliteral(lua, ""); // the files tried
    for (;;)
    {
        while (*path == *LUA_PATHSEP)
            ++path;
        if (!*path)
            return 1;
        const char* end = std::strchr(path, *LUA_PATHSEP);
        if (!end)
            end = path + std::strlen(path);
        lua_pushlstring(lua, path, end - path);
        path = end;
        const char* candidate = luaL_gsub(lua, lua_tostring(lua, -1), LUA_PATH_MARK, file);
        lua_remove(lua, -2);
        // Looked for without opening it: a FIFO would hold the game in C.
        if (access(candidate, R_OK) == 0)
        {
            if (CScriptLibraries::LoadFile(lua, candidate) != 0)
                return luaL_error(lua, "error loading module " LUA_QS " from file " LUA_QS ":\n\t%s",
                                  lua_tostring(lua, 1), candidate, lua_tostring(lua, -1));
            return 1;
        }
        lua_pushfstring(lua, "\n\tno file " LUA_QS, candidate);
        lua_remove(lua, -2);
        lua_concat(lua, 2);
    }
}

struct stFileReader
{
    std::FILE* file;
    bool extraLine; // the first line was skipped: the parser counts it
    char buffer[LUAL_BUFFERSIZE];
};

const char* ReadFile(lua_State*, void* data, std::size_t* size)
{
    auto* reader = static_cast<stFileReader*>(data);
    if (reader->extraLine)
    {
        reader->extraLine = false;
        *size = 1;
        return "\n";
    }
    if (std::feof(reader->file))
        return nullptr;
    *size = std::fread(reader->buffer, 1, sizeof(reader->buffer), reader->file);
    return *size > 0 ? reader->buffer : nullptr;
}

// What a script may open: a regular file in a folder of the module path (or
// below it), by its real path. A path that names anything outside those
// folders is refused without a look at what it names, so that the answer
// says nothing of what lies outside; one inside is followed through its
// links, and refused when it leads out or to something that is not a
// regular file (a FIFO would hold the game in C). Nothing of Lua's is
// called here.
enum eScriptFile
{
    SCRIPT_FILE,    // open: the file
    SCRIPT_MISSING, // inside the folders, but it cannot be had: the error says why
    SCRIPT_REFUSED,
};

namespace fs = std::filesystem;

// The path as it reads, absolute and without "." or "..": no look at the
// file system.
fs::path Plain(const fs::path& path)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    return error ? fs::path() : absolute.lexically_normal();
}

// The file lies in the folder or below it.
bool IsBelow(const fs::path& file, const fs::path& folder)
{
    if (file.empty() || folder.empty())
        return false;
    auto part = file.begin();
    for (const fs::path& step : folder)
    {
        if (step.empty())
            continue; // a trailing separator
        if (part == file.end() || *part != step)
            return false;
        ++part;
    }
    return part != file.end() && !part->empty();
}

// The folders of a module path ("folder/?.lua;..."), each as it reads and
// as it really is.
struct stFolder
{
    fs::path plain;
    fs::path real;
};

std::vector<stFolder> FoldersOf(const char* modulePath)
{
    std::vector<stFolder> folders;
    for (const char* entry = modulePath; *entry;)
    {
        const char* end = std::strchr(entry, *LUA_PATHSEP);
        const std::string pattern(entry, end ? end - entry : std::strlen(entry));
        entry = end ? end + 1 : entry + pattern.size();
        const std::size_t mark = pattern.find(LUA_PATH_MARK);
        const std::size_t slash = pattern.rfind('/', mark);
        if (mark == std::string::npos)
            continue;
        stFolder folder;
        folder.plain = Plain(slash == std::string::npos ? "." : pattern.substr(0, slash + 1));
        std::error_code error;
        folder.real = fs::canonical(folder.plain, error);
        if (!error)
            folders.push_back(folder);
    }
    return folders;
}

eScriptFile OpenScriptFile(const char* path, const char* modulePath, std::FILE** file, int* why)
{
    const std::vector<stFolder> folders = FoldersOf(modulePath);
    const fs::path plain = Plain(path);
    bool inside = false;
    for (const stFolder& folder : folders)
        inside = inside || IsBelow(plain, folder.plain);
    if (!inside)
        return SCRIPT_REFUSED;
    std::error_code error;
    const fs::path real = fs::canonical(plain, error);
    if (error)
    {
        *why = error.value();
        return SCRIPT_MISSING;
    }
    inside = false;
    for (const stFolder& folder : folders)
        inside = inside || IsBelow(real, folder.real);
    if (!inside)
        return SCRIPT_REFUSED;
    const int descriptor = open(real.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
    {
        *why = errno;
        return SCRIPT_MISSING;
    }
    struct stat status;
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
    {
        close(descriptor);
        return SCRIPT_REFUSED;
    }
    *file = fdopen(descriptor, "r");
    if (*file)
        return SCRIPT_FILE;
    *why = errno;
    close(descriptor);
    return SCRIPT_MISSING;
}

// Pushes where the innermost line of the scripts runs, as Lua's messages
// begin ("file:line: "): a file that a C function (require) was asked to
// open is refused at the script's line that asked.
void PushScriptPlace(lua_State* lua)
{
    lua_Debug frame;
    for (int level = 1; lua_getstack(lua, level, &frame); ++level)
    {
        lua_getinfo(lua, "Sl", &frame);
        if (frame.currentline > 0)
        {
            lua_pushfstring(lua, "%s:%d: ", frame.short_src, frame.currentline);
            return;
        }
    }
    lua_pushliteral(lua, "");
}

// Replaces the message on the stack at index with Lua's for a file that
// could not be opened or read.
int FileError(lua_State* lua, const char* what, int index)
{
    const char* error = std::strerror(errno);
    lua_pushfstring(lua, "cannot %s %s: %s", what, lua_tostring(lua, index) + 1, error);
    lua_remove(lua, index);
    return LUA_ERRFILE;
}

// Stands function in for table[name], calling Lua's own (a C function).
void Replace(lua_State* lua, int table, const char* name, lua_CFunction function)
{
    lua_getfield(lua, table, name);
    const lua_CFunction original = lua_tocfunction(lua, -1);
    lua_pop(lua, 1);
    if (!original)
        luaL_error(lua, "the library has no function %s", name);
    lua_pushlightuserdata(lua, reinterpret_cast<void*>(original));
    lua_pushcclosure(lua, function, 1);
    lua_setfield(lua, table, name);
}

bool IsKept(const char* name, const char* const* kept, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        if (std::strcmp(name, kept[i]) == 0)
            return true;
    return false;
}

// Leaves in the library table at index only the functions named in kept.
template <std::size_t COUNT>
void KeepOnly(lua_State* lua, int library, const char* const (&kept)[COUNT])
{
    // Clearing fields while traversing the table is allowed.
    lua_pushnil(lua);
    while (lua_next(lua, library))
    {
        lua_pop(lua, 1);
        if (lua_type(lua, -1) == LUA_TSTRING && IsKept(lua_tostring(lua, -1), kept, COUNT))
            continue;
        lua_pushvalue(lua, -1);
        lua_pushnil(lua);
        lua_rawset(lua, library);
    }
}

// Sets the module path, in protected mode.
int StoreModulePath(lua_State* lua)
{
    const char* path = static_cast<const char*>(lua_touserdata(lua, 1));
    lua_pushlightuserdata(lua, const_cast<char*>(&MODULE_PATH_KEY));
    lua_pushstring(lua, path);
    lua_rawset(lua, LUA_REGISTRYINDEX);
    lua_getfield(lua, LUA_GLOBALSINDEX, LUA_LOADLIBNAME);
    if (lua_istable(lua, -1))
    {
        lua_pushstring(lua, path);
        lua_setfield(lua, -2, "path");
    }
    return 0;
}

// Runs in protected mode.
int GuardLibraries(lua_State* lua)
{
    lua_pushcfunction(lua, Unpack);
    lua_setfield(lua, LUA_GLOBALSINDEX, "unpack");
    lua_pushcfunction(lua, LoadString);
    lua_setfield(lua, LUA_GLOBALSINDEX, "loadstring");
    lua_pushcfunction(lua, Load);
    lua_setfield(lua, LUA_GLOBALSINDEX, "load");
    lua_pushcfunction(lua, LoadFile);
    lua_setfield(lua, LUA_GLOBALSINDEX, "loadfile");
    lua_pushcfunction(lua, DoFile);
    lua_setfield(lua, LUA_GLOBALSINDEX, "dofile");
    Replace(lua, LUA_GLOBALSINDEX, "error", RaiseError);

    lua_getfield(lua, LUA_GLOBALSINDEX, LUA_STRLIBNAME);
    const int strings = lua_gettop(lua);
    Replace(lua, strings, "find", FindPattern);
    for (const char* name : {"match", "gmatch", "gfind", "gsub"})
        Replace(lua, strings, name, MatchPattern);
    Replace(lua, strings, "rep", Repeat);

    lua_getfield(lua, LUA_GLOBALSINDEX, LUA_TABLIBNAME);
    const int tables = lua_gettop(lua);
    Replace(lua, tables, "insert", Insert);
    Replace(lua, tables, "remove", Remove);
    Replace(lua, tables, "sort", VisitAll);
    Replace(lua, tables, "foreachi", VisitAll);

    // No door out of the game: no programs, no files but the game's own
    // scripts, no C code.
    lua_pushnil(lua);
    lua_setfield(lua, LUA_GLOBALSINDEX, LUA_IOLIBNAME);
    lua_getfield(lua, LUA_GLOBALSINDEX, LUA_OSLIBNAME);
    KeepOnly(lua, lua_gettop(lua), CScriptLibraries::OS_FUNCTIONS);

    lua_getfield(lua, LUA_GLOBALSINDEX, LUA_LOADLIBNAME);
    const int package = lua_gettop(lua);
    lua_getfield(lua, package, "loaded");
    lua_pushnil(lua);
    lua_setfield(lua, -2, LUA_IOLIBNAME);
    lua_pop(lua, 1);
    lua_pushnil(lua);
    lua_setfield(lua, package, "loadlib");
    lua_pushnil(lua);
    lua_setfield(lua, package, "cpath");
    // The searchers: the preloaded, the Lua files; not the two for C modules.
    lua_getfield(lua, package, "loaders");
    lua_pushcfunction(lua, SearchLuaFile);
    lua_rawseti(lua, -2, 2);
    for (int searcher : {4, 3})
    {
        lua_pushnil(lua);
        lua_rawseti(lua, -2, searcher);
    }

    lua_getfield(lua, LUA_GLOBALSINDEX, LUA_COLIBNAME);
    const int coroutines = lua_gettop(lua);
    Replace(lua, coroutines, "resume", Resume);
    Replace(lua, coroutines, "wrap", Wrap);

    lua_getfield(lua, LUA_GLOBALSINDEX, LUA_DBLIBNAME);
    const int debug = lua_gettop(lua);
    Replace(lua, debug, "getinfo", GetInfo);
    Replace(lua, debug, "getlocal", GetLocal);
    Replace(lua, debug, "traceback", Traceback);
    KeepOnly(lua, debug, CScriptLibraries::DEBUG_FUNCTIONS);
    return 0;
}
}

bool CScriptLibraries::IsResumable(lua_State* coroutine)
{
    if (lua_status(coroutine) == LUA_YIELD)
        return true;
    lua_Debug frame;
    return lua_status(coroutine) == 0 && lua_getstack(coroutine, 0, &frame) == 0 && lua_gettop(coroutine) > 0;
}

bool CScriptLibraries::Guard(lua_State* lua) { return lua_cpcall(lua, GuardLibraries, nullptr) == 0; }

bool CScriptLibraries::SetModulePath(lua_State* lua, const std::string& path)
{
    return lua_cpcall(lua, StoreModulePath, const_cast<char*>(path.c_str())) == 0;
}

int CScriptLibraries::LoadFile(lua_State* lua, const char* path)
{
    if (!path)
    {
        PushScriptPlace(lua);
        lua_pushfstring(lua, "cannot read standard input: %s", REFUSAL);
        lua_concat(lua, 2);
        lua_error(lua);
    }
    // The chunk's name first, as Lua does: pushing it may raise, and nothing
    // is open yet.
    const int source = lua_gettop(lua) + 1;
    lua_pushfstring(lua, "@%s", path);
    lua_pushlightuserdata(lua, const_cast<char*>(&MODULE_PATH_KEY));
    lua_rawget(lua, LUA_REGISTRYINDEX);
    const char* modulePath = lua_isstring(lua, -1) ? lua_tostring(lua, -1) : "";
    stFileReader reader;
    reader.file = nullptr;
    reader.extraLine = false;
    int why = 0;
    const eScriptFile opened = OpenScriptFile(path, modulePath, &reader.file, &why);
    lua_pop(lua, 1);
    if (opened == SCRIPT_REFUSED)
    {
        PushScriptPlace(lua);
        lua_pushfstring(lua, "cannot open %s: %s", path, REFUSAL);
        lua_concat(lua, 2);
        lua_error(lua);
    }
    if (opened == SCRIPT_MISSING)
    {
        errno = why;
        return FileError(lua, "open", source);
    }
    int c = std::getc(reader.file);
    if (c == '#')
    {
        // A first line for the shell: skipped, and still counted.
        reader.extraLine = true;
        while ((c = std::getc(reader.file)) != EOF && c != '\n')
        {
        }
        if (c == '\n')
            c = std::getc(reader.file);
    }
    const bool binary = c == LUA_SIGNATURE[0];
    std::ungetc(c, reader.file);
    const int status = binary ? LUA_ERRSYNTAX : LoadText(lua, ReadFile, &reader, lua_tostring(lua, source));
    const bool failed = std::ferror(reader.file) != 0;
    std::fclose(reader.file);
    if (failed)
    {
        lua_settop(lua, source);
        return FileError(lua, "read", source);
    }
    if (binary)
        RefuseBinary(lua, lua_tostring(lua, source));
    lua_remove(lua, source);
    return status;
}

// As Lua's own, with room for LUA_IDSIZE characters; control characters (a
// binary chunk's, in a chunk named by its text) are shown as '?'.
stScriptName CScriptLibraries::ChunkName(const char* source)
{
    const std::size_t room = LUA_IDSIZE;
    std::string name;
    if (*source == '=')
        name.assign(source + 1, strnlen(source + 1, room - 1));
    else if (*source == '@')
    {
        const std::size_t fits = room - sizeof(" '...' ");
        const std::size_t length = std::strlen(source + 1);
        name = length > fits ? "..." + std::string(source + 1 + length - fits) : std::string(source + 1);
    }
    else
    {
        const std::size_t fits = room - sizeof(" [string \"...\"] ");
        const std::size_t line = std::min(std::strcspn(source, "\n\r"), fits);
        name = "[string \"" + std::string(source, line) + (source[line] ? "..." : "") + "\"]";
    }
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    stScriptName chunk;
    chunk.Set(name.c_str());
    return chunk;
}
