#include "platform/base/Utils/GamePaths.h"

#include <cerrno>
#include <cstdlib>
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

bool IsFolder(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Makes every missing folder along the path.
bool MakeFolders(const std::string& path)
{
    for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1))
    {
        const std::string part = path.substr(0, slash);
        if (!part.empty() && ::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    return IsFolder(path);
}

bool GameFolder(const wchar_t* game, std::string& folder)
{
    if (!game || !*game)
        return false;
    const std::string name = Unicode::ToUtf8(game);
    if (name.find('/') != std::string::npos || name == "." || name == "..")
        return false;
    const std::string home = DataHome();
    if (home.empty())
        return false;
    folder = home + "/" + name;
    return MakeFolders(folder);
}
}

bool CreateGamePath(const wchar_t* game)
{
    std::string folder;
    return GameFolder(game, folder);
}

bool CreatePathWithFile(const wchar_t* game, const wchar_t* file, qeString& path)
{
    std::string folder;
    if (!file || !*file || !GameFolder(game, folder))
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
    return path && *path && ::lstat(Unicode::ToUtf8(path).c_str(), &info) == 0;
}
}
