/*
 * Stores the start folder as a wide string and resolves relative paths against it.
 */
#include "platform/base/Utils/StartFolder.h"

#include <filesystem>
#include <string>

namespace QuorrelGames
{
namespace
{
std::wstring g_startFolder;
}

void RememberStartFolder()
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    // If the current folder cannot be read, the start folder stays empty and FromStartFolder
    // returns paths unchanged.
    g_startFolder = error ? std::wstring() : folder.wstring();
}

qeString GetStartFolder() { return qeString(g_startFolder.c_str()); }

qeString FromStartFolder(const wchar_t* path)
{
    const std::wstring given = path ? path : L"";
    if (given.empty() || given[0] == L'/' || g_startFolder.empty())
        return qeString(given.c_str());
    return qeString((std::filesystem::path(g_startFolder) / given).wstring().c_str());
}
}
