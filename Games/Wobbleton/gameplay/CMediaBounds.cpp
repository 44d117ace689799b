/*
 * Checks level values against the bounds. Each check reads the value both as a list of whole
 * numbers and as a list of reals, and accepts it only when every number in both readings lies
 * within bounds. Otherwise it reports a level error with the value's text and the bound it broke,
 * and returns false. CheckRoute and CheckPositions apply CheckPosition and CheckDuration to the
 * keys of a route or a numbered list.
 */
#include "Games/Wobbleton/gameplay/CMediaBounds.h"

#include "foundation/CPackages.h"
#include "Games/Wobbleton/gameplay/LevelErrors.h"

using QuorrelGames::qeArray;
using QuorrelGames::qeString;

namespace
{
// The four points of a route, each checked in this order before the route's duration.
const wchar_t* const ROUTE_POINTS[] = {L"start", L"end", L"control1", L"control2"};

// Whether every number of the value lies from low to high, in both of the
// settings' readings; true for a missing value.
bool IsWithin(IPackages& settings, const wchar_t* section, const wchar_t* key, double low, double high)
{
    qeArray<int, int> whole;
    qeArray<float, float> real;
    // A value that reads as no list leaves the arrays empty, so a missing value passes.
    settings.GetIntList(section, key, whole);
    settings.GetFloatList(section, key, real);
    for (int i = 0; i < whole.GetSize(); ++i)
        if (whole[i] < low || whole[i] > high)
            return false;
    // Written so that a reading that is no number (NaN) is outside too.
    for (int i = 0; i < real.GetSize(); ++i)
        if (!(real[i] >= low && real[i] <= high))
            return false;
    return true;
}

bool Check(const wchar_t* section, const wchar_t* key, double low, double high, const wchar_t* bound)
{
    CPackages packages;
    IPackages* settings = packages.GetInterface();
    // With no settings interface every value passes and nothing is reported.
    if (!settings || IsWithin(*settings, section, key, low, high))
        return true;
    qeString value;
    settings->GetString(section, key, value);
    qeString problem;
    // For example, the message reads: "1e40" is past the bounds of a duration, 0 to 3600000 ms.
    problem.Format(L"\"%s\" %s", static_cast<const wchar_t*>(value), bound);
    ReportLevelError(section, key, problem);
    return false;
}
}

bool CMediaBounds::CheckDuration(const wchar_t* section, const wchar_t* key)
{
    qeString bound;
    bound.Format(L"is past the bounds of a duration, 0 to %d ms", MAX_DURATION_MS);
    return Check(section, key, 0.0, MAX_DURATION_MS, bound);
}

bool CMediaBounds::CheckPosition(const wchar_t* section, const wchar_t* key)
{
    qeString bound;
    bound.Format(L"is past the bounds of a position, %d to %d on each axis", -static_cast<int>(MAX_COORDINATE),
                 static_cast<int>(MAX_COORDINATE));
    return Check(section, key, -MAX_COORDINATE, MAX_COORDINATE, bound);
}

bool CMediaBounds::CheckRoute(const wchar_t* name)
{
    qeString section;
    // A null name checks the section "route.".
    section.Format(L"route.%s", name ? name : L"");
    for (const wchar_t* key : ROUTE_POINTS)
        if (!CheckPosition(section, key))
            return false;
    return CheckDuration(section, L"duration");
}

bool CMediaBounds::CheckPositions(const wchar_t* section, const wchar_t* prefix)
{
    CPackages packages;
    qeString key;
    qeString value;
    for (int n = 1;; ++n)
    {
        key.Format(L"%s%d", prefix, n);
        // The loop stops at the first missing key, so with pos1, pos2 and pos4 only pos1 and pos2
        // are checked.
        if (!packages.GetInterface() || !packages.GetString(section, key, value))
            return true;
        if (!CheckPosition(section, key))
            return false;
    }
}
