#pragma once

#pragma GCC visibility push(default)

using BOOL = int;

// Gives a file (or folder) a new name on the same file system. As on
// Windows, an existing file is never replaced: FALSE when newName is taken,
// as when the move fails for any other reason.
BOOL MoveFileW(const wchar_t* existingName, const wchar_t* newName);
// Copies a file's bytes to a new file (mode 0644), synced to the disk. With
// failIfExists a taken newName is never replaced (FALSE); without it, it is.
// A copy that fails part way is removed.
BOOL CopyFileW(const wchar_t* existingName, const wchar_t* newName, BOOL failIfExists);
#pragma GCC visibility pop
