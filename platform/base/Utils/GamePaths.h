#pragma once

#include "platform/base/Utils/qeString.h"

#pragma GCC visibility push(default)

namespace QuorrelGames
{
// The per-user data-store folder of a game: $XDG_DATA_HOME/<game>, or
// ~/.local/share/<game> when that is not set. True when it exists or was made.
// folder, when given, gets its path; reason, on failure, the system's words
// for why it could not be made.
bool CreateGamePath(const wchar_t* game, qeString* folder = nullptr, qeString* reason = nullptr);
// The path of a file in the game's data-store folder, made if need be.
bool CreatePathWithFile(const wchar_t* game, const wchar_t* file, qeString& path);
bool DoesFileExist(const wchar_t* path);
// Whether anything has the name: a file, a folder, a device, a link (also
// one to nothing).
bool DoesPathExist(const wchar_t* path);
}
#pragma GCC visibility pop
