/*
 * Reports level and screen load problems twice: on standard error for the media's author, and as
 * the load failure the player is shown. SetLoadingLevelFile and LoadLevelFile set a file-wide name
 * that the reports fall back on when a section has no "filename" of its own. CreateLevelObject and
 * ReportObjectNotMade work out which thing is to blame: the value that gave a name, the missing
 * description, or the description itself. They pass that to ReportLevelError. IsNamedSection does
 * the same for a name that must match a section.
 */
#include "Games/Wobbleton/gameplay/LevelErrors.h"

#include <cstdio>

#include "foundation/CPackages.h"
#include "foundation/CSceneMarshal.h"
#include "foundation/IGameObject.h"
#include "platform/base/Unicode/Utf8.h"
#include "platform/base/Utils/LoadFailure.h"
#include "platform/base/Utils/qeString.h"

namespace
{
// The file blamed for sections without a "filename" of their own. Empty outside a level load,
// which switches ReportLevelError and ReportMissingWidget to their missing-setting wording.
QuorrelGames::qeString g_loadingLevelFile;
}

// A null path clears the name, so later reports speak of missing settings instead of a file.
void SetLoadingLevelFile(const wchar_t* path) { g_loadingLevelFile = path ? path : L""; }

void ReportMissingWidget(const wchar_t* name)
{
    name = name ? name : L"";
    if (g_loadingLevelFile.IsEmpty())
        QuorrelGames::ReportMissingSetting(L"the widget layouts have no widget \"%s\"", name);
    else
        QuorrelGames::ReportLoadFailure(L"%s: the widget layouts have no widget \"%s\"",
                                        static_cast<const wchar_t*>(g_loadingLevelFile), name);
}

void ReportLevelError(const wchar_t* section, const wchar_t* key, const wchar_t* problem)
{
    // Every section knows the file it came from; a missing one is missing
    // from the level file being loaded.
    QuorrelGames::qeString file;
    CPackages packages;
    // The section's own "filename" wins over the loading file. A section that came from a package
    // loaded earlier is blamed on that package, not on the file now loading.
    if (!packages.GetInterface() || !section || !packages.GetString(section, L"filename", file))
        file = g_loadingLevelFile;
    // Nulls become empty only after the file lookup, so a null section still skips the "filename"
    // query above.
    section = section ? section : L"";
    key = key ? key : L"";
    problem = problem ? problem : L"";
    if (file.IsEmpty())
    {
        // Outside a level no file is the one to blame: the settings lack the
        // section, perhaps because a file was refused before.
        if (*key)
            QuorrelGames::ReportMissingSetting(L"the settings have no \"%s\" in section \"%s\"", key, section);
        else
            QuorrelGames::ReportMissingSetting(L"the settings have no section \"%s\"", section);
        // ReportMissingSetting keeps its text as the load failure. Reading it back here puts the
        // same words on standard error.
        std::fprintf(stderr, "Wobbleton: %s\n", Unicode::ToUtf8(QuorrelGames::GetLoadFailure()).c_str());
        return;
    }
    // A problem of the whole section names no key.
    QuorrelGames::qeString where;
    if (*key)
        where.Format(L"section \"%s\", key \"%s\"", section, key);
    else
        where.Format(L"section \"%s\"", section);
    std::fprintf(stderr, "Wobbleton: %s, %s: %s\n", Unicode::ToUtf8(file).c_str(), Unicode::ToUtf8(where).c_str(),
                 Unicode::ToUtf8(problem).c_str());
    // The same words for the player, when the screen that loads the level
    // cannot be shown.
    QuorrelGames::ReportLoadFailure(L"%s, %s: %s", static_cast<const wchar_t*>(file),
                                    static_cast<const wchar_t*>(where), problem);
}

bool CreateLevelObject(const wchar_t* name, IGameObject* object, int flags, bool registerObject, const wchar_t* section,
                       const wchar_t* key)
{
    CSceneMarshal sceneMarshal;
    // A null object or an absent scene marshal fails with no report, since there is no refusal to
    // explain.
    if (!object || !sceneMarshal.GetInterface())
        return false;
    if (sceneMarshal.CreateNamedObject(name, object, flags, registerObject))
        return true;
    // Only a refusal by the marshal itself is explained.
    ReportObjectNotMade(name, object, section, key);
    return false;
}

void ReportObjectNotMade(const wchar_t* name, IGameObject* object, const wchar_t* section, const wchar_t* key)
{
    // The caller's section/key counts only when both are non-empty. Otherwise the value that gave
    // the name cannot be pointed at.
    const bool named = section && *section && key && *key;
    // With no name or no object, only the caller's key can be blamed, and without one nothing is
    // reported.
    if (!name || !*name || !object)
    {
        if (named)
            ReportLevelError(section, key, L"missing");
        return;
    }
    // The object's kind has given it its description's section, unless the
    // name was taken before it was asked.
    const QuorrelGames::qeString described = object->GetSection() ? object->GetSection() : L"";
    CSceneMarshal sceneMarshal;
    IGameObject* existing = nullptr;
    // A name the marshal already finds is reported first, ahead of any fault in its description.
    // It is blamed on the caller's key, else the object's section, else the name itself.
    if (sceneMarshal.GetInterface() && sceneMarshal.GetInterface()->FindObject(name, existing))
    {
        QuorrelGames::qeString problem;
        problem.Format(L"\"%s\" is made already, and each name is made once", name);
        if (named)
            ReportLevelError(section, key, problem);
        else
            ReportLevelError(described.IsEmpty() ? name : static_cast<const wchar_t*>(described), nullptr, problem);
        return;
    }
    CPackages packages;
    // The description exists, so it is the cause. A model kit without a "mesh" has that key named;
    // anything else is reported for the whole section.
    if (!described.IsEmpty() && packages.HasSection(described))
    {
        QuorrelGames::qeString shape;
        if (object->GetType() == OBJECT_MODELKIT && !packages.GetString(described, L"mesh", shape))
            ReportLevelError(described, L"mesh", L"missing: a mesh names its shape");
        else
            ReportLevelError(described, nullptr, L"nothing can be made of it");
    }
    else if (named)
        IsNamedSection(section, key, nullptr, described);
    else
        ReportLevelError(described.IsEmpty() ? name : static_cast<const wchar_t*>(described), nullptr, L"missing");
}

bool IsNamedSection(const wchar_t* section, const wchar_t* key, const wchar_t* kind, const wchar_t* name)
{
    // Example: kind "route" and name "r1" look for section "route.r1", while a null kind looks for
    // "r1" itself.
    QuorrelGames::qeString named(name ? name : L"");
    if (kind)
        named.Format(L"%s.%s", kind, name ? name : L"");
    CPackages packages;
    if (packages.GetInterface() && packages.HasSection(named))
        return true;
    QuorrelGames::qeString value;
    // The raw value at section/key is quoted so the author sees what was written. It stays empty
    // when there is no settings store.
    if (packages.GetInterface())
        packages.GetString(section, key, value);
    QuorrelGames::qeString problem;
    problem.Format(L"\"%s\" names nothing: the settings have no section \"%s\"", static_cast<const wchar_t*>(value),
                   static_cast<const wchar_t*>(named));
    ReportLevelError(section, key, problem);
    return false;
}

bool LoadLevelFile(const wchar_t* path, const wchar_t* package)
{
    CPackages packages;
    IPackages* settings = packages.GetInterface();
    if (!settings || !path || !*path)
        return false;
    QuorrelGames::qeString file;
    // The name kept for reports carries ".xml", while the store is handed path as it stands.
    file.Format(L"%s.xml", path);
    // The settings store has reported why it refused the file.
    if (!settings->Load(path, true, package))
        return false;
    // Only a file the store accepted becomes the one that later reports blame.
    SetLoadingLevelFile(file);
    return true;
}
