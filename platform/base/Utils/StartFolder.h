#pragma once

#include "platform/base/Utils/qeString.h"

#pragma GCC visibility push(default)

namespace QuorrelGames
{
// The folder the program was started in. The program moves to its own folder
// at once (its libraries, settings and media are found from there), so a path
// that a person gave relative to where they started it is found from here.

// Records the current folder as the start folder; called before the move.
void RememberStartFolder();
// Empty when none was recorded.
qeString GetStartFolder();
// An absolute path as it is; a relative one joined to the start folder, or as
// it is when none was recorded.
qeString FromStartFolder(const wchar_t* path);
}

#pragma GCC visibility pop
