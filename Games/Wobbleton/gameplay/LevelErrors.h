#pragma once

struct IGameObject;

// Tells the media's author, on standard error, why a level or a screen cannot
// be shown: the file the section came from, the section, the key (none when
// null or empty) and the problem. The same text is kept as the load failure
// (platform/base/Utils/LoadFailure.h) that the player is shown when the
// screen is dropped. Where no file holds the section (none is loading), the
// settings are said to lack the section or key, as for a missing setting
// (LoadFailure.h).
void ReportLevelError(const wchar_t* section, const wchar_t* key, const wchar_t* problem);

// Makes object from the description that name gives (a mesh, a route...),
// as ISceneMarshal::CreateNamedObject does with flags and registerObject.
// When it cannot be made, a level error says why: the value at section/key
// that gave the name is missing or names no description, or the description
// (by its own file and section) makes nothing. A name of the game's own
// passes no section and key: a missing description is then missing from the
// file being loaded.
bool CreateLevelObject(const wchar_t* name, IGameObject* object, int flags, bool registerObject,
                       const wchar_t* section = nullptr, const wchar_t* key = nullptr);
// The report of CreateLevelObject, for an object that the caller could not
// make of name.
void ReportObjectNotMade(const wchar_t* name, IGameObject* object, const wchar_t* section = nullptr,
                         const wchar_t* key = nullptr);

// Whether the kind's section "<kind>.<name>" (the section name itself for a
// null kind) is there, for the name that the value at section/key gave; a
// level error names the value when it is not.
bool IsNamedSection(const wchar_t* section, const wchar_t* key, const wchar_t* kind, const wchar_t* name);

// The level file or mini-game package being loaded, named for a section or
// widget that is missing from it; null or empty when none is loading.
void SetLoadingLevelFile(const wchar_t* path);
// A widget that the screen needs is not there: named against the file being
// loaded, else as a missing setting (LoadFailure.h).
void ReportMissingWidget(const wchar_t* name);

// Loads the level file or mini-game package at path (without ".xml") as the
// named package, cleared first, and names it for the sections missing from
// it. False when it cannot be read, as the settings store reports.
bool LoadLevelFile(const wchar_t* path, const wchar_t* package);
