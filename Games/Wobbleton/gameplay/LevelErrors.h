#pragma once

// Tells the level's author, on standard error, why a level cannot be played:
// the file the section came from, the section, the key (none when null or
// empty) and the problem. The
// same text is kept as the load failure (platform/base/Utils/LoadFailure.h)
// that the player is shown when the level's screen is dropped.
void ReportLevelError(const wchar_t* section, const wchar_t* key, const wchar_t* problem);

// The level file or mini-game package being loaded, named for a section that
// is missing from it; null or empty when none is loading.
void SetLoadingLevelFile(const wchar_t* path);

// Loads the level file or mini-game package at path (without ".xml") as the
// named package, cleared first, and names it for the sections missing from
// it. False when it cannot be read: a missing file is reported here, a file
// that is there and refused by its reader.
bool LoadLevelFile(const wchar_t* path, const wchar_t* package);
