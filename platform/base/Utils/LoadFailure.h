#pragma once

#pragma GCC visibility push(default)

namespace QuorrelGames
{
// Why the last file that was refused was refused: the file and, where known,
// the key at fault, in words for the player's terminal. The reader that
// refuses a file reports it; the host clears the report when start-up begins
// and adds it to the message when start-up stops. One report for the whole
// process, kept on the main thread.
void ReportLoadFailure(const wchar_t* format, ...);
// A setting that start-up needs is not there at all, so no file can be
// named: the text says what is missing, and the file refused before it, if
// any, is named as the likely cause.
void ReportMissingSetting(const wchar_t* format, ...);
// The report; empty text when there is none.
const wchar_t* GetLoadFailure();
void ClearLoadFailure();
}
#pragma GCC visibility pop
