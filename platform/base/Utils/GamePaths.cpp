/*
 * Finds or makes a game's per-user data folder and answers whether paths exist. DataHome picks the
 * base folder, MakeFolders creates it level by level, and GameFolder checks the name and joins the
 * two. The public makers turn its UTF-8 path and reason into wide strings.
 */
#include "platform/base/Utils/GamePaths.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/Unicode/Utf8.h"

namespace QuorrelGames
{
namespace
{
std::string DataHome()
{
    // A relative XDG_DATA_HOME is not used. HOME is used instead, and the password entry when HOME
    // is unset or empty. An empty result means there is no base folder.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    if (!home || !*home)
    {
        const passwd* user = ::getpwuid(::getuid());
        home = user ? user->pw_dir : nullptr;
    }
    return home && *home ? std::string(home) + "/.local/share" : std::string();
}

// Makes every missing folder along the path; 0, or the system's error for
// the first part that could not be made or is not a folder.
int MakeFolders(const std::string& path)
{
    // The search starts at 1 to skip the leading slash, and each pass adds one level: /h/a/g gives
    // /h, then /h/a, then /h/a/g once find returns npos. EEXIST is not an error here; the stat
    // below checks that the last level is a folder.
    for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1))
    {
        const std::string part = path.substr(0, slash);
        if (!part.empty() && ::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
            return errno;
        if (slash == std::string::npos)
            break;
    }
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return errno;
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

// The game's folder, made if need be; on failure reason says why.
bool GameFolder(const wchar_t* game, std::string& folder, std::string& reason)
{
    if (!game || !*game)
    {
        reason = "no game is named";
        return false;
    }
    const std::string name = Unicode::ToUtf8(game);
    folder = name;
    // Refusing slashes and dot names keeps the folder exactly one level under the base.
    if (name.find('/') != std::string::npos || name == "." || name == "..")
    {
        reason = "a game's name is not a path";
        return false;
    }
    const std::string home = DataHome();
    if (home.empty())
    {
        reason = "there is no home folder";
        return false;
    }
    folder = home + "/" + name;
    const int error = MakeFolders(folder);
    if (error != 0)
        reason = std::strerror(error);
    return error == 0;
}
}

bool CreateGamePath(const wchar_t* game, qeString* folder, qeString* reason)
{
    std::string path, why;
    const bool made = GameFolder(game, path, why);
    // folder is filled even on failure, with whatever path or name GameFolder reached.
    if (folder)
        *folder = Unicode::FromUtf8(path.c_str()).c_str();
    if (reason)
        *reason = Unicode::FromUtf8(why.c_str()).c_str();
    return made;
}

bool CreatePathWithFile(const wchar_t* game, const wchar_t* file, qeString& path)
{
    std::string folder, reason;
    if (!file || !*file || !GameFolder(game, folder, reason))
        return false;
    path = Unicode::FromUtf8((folder + "/").c_str()).c_str();
    path += file;
    return true;
}

bool DoesFileExist(const wchar_t* path)
{
    if (!path || !*path)
        return false;
    struct stat info;
    return ::stat(Unicode::ToUtf8(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool DoesPathExist(const wchar_t* path)
{
    struct stat info;
    // lstat does not follow links, so a dangling link still counts; DoesFileExist uses stat and
    // requires a regular file.
    return path && *path && ::lstat(Unicode::ToUtf8(path).c_str(), &info) == 0;
}
}
