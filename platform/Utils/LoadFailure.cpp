/*
 * Keeps one process-wide load-failure message: each report replaces the last, GetLoadFailure
 * returns it until cleared, empty when none.
 */
#include "platform/Utils/LoadFailure.h"

#include <cstdarg>

#include "platform/Utils/qeString.h"

namespace QuorrelGames
{
namespace
{
qeString& Report()
{
    static qeString report;
    return report;
}
}

void ReportLoadFailure(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    Report().FormatV(format ? format : L"", args);
    va_end(args);
}

const wchar_t* GetLoadFailure() { return Report(); }

void ClearLoadFailure() { Report().Empty(); }
}
