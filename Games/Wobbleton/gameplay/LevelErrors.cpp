#include "Games/Wobbleton/gameplay/LevelErrors.h"

#include <cstdio>

#include "foundation/CPackages.h"
#include "platform/base/Unicode/Utf8.h"
#include "platform/base/Utils/qeString.h"

namespace
{
QuorrelGames::qeString g_loadingLevelFile;
}

void SetLoadingLevelFile(const wchar_t* path) { g_loadingLevelFile = path ? path : L""; }

void ReportLevelError(const wchar_t* section, const wchar_t* key, const wchar_t* problem)
{
    // Every section knows the file it came from; a missing one is missing
    // from the level file being loaded.
    QuorrelGames::qeString file;
    CPackages packages;
    if (!packages.GetInterface() || !section || !packages.GetString(section, L"filename", file))
        file = g_loadingLevelFile.IsEmpty() ? QuorrelGames::qeString(L"(unknown file)") : g_loadingLevelFile;
    std::fprintf(stderr, "Wobbleton: level file %s, section \"%s\", key \"%s\": %s\n", Unicode::ToUtf8(file).c_str(),
                 Unicode::ToUtf8(section ? section : L"").c_str(), Unicode::ToUtf8(key ? key : L"").c_str(),
                 Unicode::ToUtf8(problem ? problem : L"").c_str());
}
