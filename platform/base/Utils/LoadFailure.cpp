/*
 * Holds one process-wide report in function-local statics, made on first use. A flag records
 * whether the report names a refused file, so a later missing-setting report can cite it.
 */
#include "platform/base/Utils/LoadFailure.h"

#include <cstdarg>

#include "platform/base/Utils/qeString.h"

namespace QuorrelGames
{
namespace
{
qeString& Report()
{
    static qeString report;
    return report;
}

// Whether the report names a refused file, rather than a missing setting.
bool& NamesAFile()
{
    static bool namesAFile = false;
    return namesAFile;
}
}

void ReportLoadFailure(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    Report().FormatV(format ? format : L"", args);
    va_end(args);
    NamesAFile() = true;
}

void ReportMissingSetting(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    qeString missing;
    missing.FormatV(format ? format : L"", args);
    va_end(args);
    // Only a file report is cited. The flag is then cleared, so a second missing setting replaces
    // the first without nesting it.
    if (NamesAFile() && !Report().IsEmpty())
    {
        missing += L" (a file was refused: ";
        missing += Report();
        missing += L")";
    }
    Report() = missing;
    NamesAFile() = false;
}

const wchar_t* GetLoadFailure() { return Report(); }

void ClearLoadFailure()
{
    Report().Empty();
    NamesAFile() = false;
}
}
