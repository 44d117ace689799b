#pragma once

// Tells the level's author, on standard error, why a level cannot be played:
// the file the section came from, the section, the key and the problem.
void ReportLevelError(const wchar_t* section, const wchar_t* key, const wchar_t* problem);

// The level file being loaded, named for a section that is missing from it;
// null or empty when no level is loading.
void SetLoadingLevelFile(const wchar_t* path);
