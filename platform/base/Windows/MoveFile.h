#pragma once

#pragma GCC visibility push(default)

using BOOL = int;

// Gives a file (or folder) a new name on the same file system. As on
// Windows, an existing file is never replaced: FALSE when newName is taken,
// as when the move fails for any other reason.
BOOL MoveFileW(const wchar_t* existingName, const wchar_t* newName);
#pragma GCC visibility pop
