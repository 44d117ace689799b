#include "Games/Wobbleton/gameplay/LevelErrors.h"

#include <cstdio>

#include "foundation/CPackages.h"
#include "platform/base/Unicode/Utf8.h"
#include "platform/base/Utils/GamePaths.h"
#include "platform/base/Utils/LoadFailure.h"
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
    section = section ? section : L"";
    key = key ? key : L"";
    problem = problem ? problem : L"";
    // A problem of the whole section names no key.
    QuorrelGames::qeString where;
    if (*key)
        where.Format(L"%s, section \"%s\", key \"%s\"", static_cast<const wchar_t*>(file), section, key);
    else
        where.Format(L"%s, section \"%s\"", static_cast<const wchar_t*>(file), section);
    std::fprintf(stderr, "Wobbleton: level file %s: %s\n", Unicode::ToUtf8(where).c_str(),
                 Unicode::ToUtf8(problem).c_str());
    // The same words for the player, when the screen that loads the level
    // cannot be shown.
    QuorrelGames::ReportLoadFailure(L"%s: %s", static_cast<const wchar_t*>(where), problem);
}

bool LoadLevelFile(const wchar_t* path, const wchar_t* package)
{
    CPackages packages;
    IPackages* settings = packages.GetInterface();
    if (!settings || !path || !*path)
        return false;
    QuorrelGames::qeString file;
    file.Format(L"%s.xml", path);
    if (!settings->Load(path, true, package))
    {
        if (!QuorrelGames::DoesFileExist(file))
            QuorrelGames::ReportLoadFailure(L"%s: the file is missing", static_cast<const wchar_t*>(file));
        return false;
    }
    SetLoadingLevelFile(file);
    return true;
}
