#pragma once

#include <vector>

#include "platform/base/Utils/qeString.h"

#pragma GCC visibility push(default)

namespace QuorrelGames
{
// Binds a library of the system at run time. Every such library exports
//   extern "C" void* LoadGameLibrary(void);
//   extern "C" void KillGameLibrary(void* object);
// A library stays loaded, with whatever single instance it keeps, after its
// loader is destroyed; only Unload gives it up.
//
// The process keeps one table of the libraries loaded, by path: a loader of
// a library already in it takes a hold on the entry and opens nothing, so a
// wrapper built around a single call costs a look-up. Each Initialise takes
// a hold, each Unload with nulls gives its own back and closes the library
// when no hold is left. A loader destroyed without Unload gives its hold back
// too but closes nothing: the library stays until a later loader's Unload.
struct stLoadedLibrary;

class CLibraryLoader
{
public:
    CLibraryLoader();
    ~CLibraryLoader();
    CLibraryLoader(const CLibraryLoader&) = delete;
    CLibraryLoader& operator=(const CLibraryLoader&) = delete;

    // path: the library's path without extension; a relative path is found
    // below the library root (the program's own folder).
    bool Initialise(const wchar_t* path);
    // The library "folder/name" below the library root. One that a loader
    // reached so before is found by the two names alone: no path is built,
    // nothing is allocated.
    bool Initialise(const wchar_t* folder, const wchar_t* name);
    // What the library's LoadGameLibrary returns; null when not initialised.
    void* Load(void* reserved = nullptr);
    // With an object: the library's KillGameLibrary deletes it. With nulls:
    // the library is given up, and with it every object this loader handed
    // out and did not get back (KillGameLibrary with each, or with null when
    // there is none, which is how a module drops its single instance).
    void Unload(void* object, void* reserved);

    bool IsInitialised() const;
    // How many loaders hold this loader's library, this one among them; 0
    // when not initialised.
    long GetHoldCount() const;

    // The folder relative library paths are found in. Tests point it at a
    // run tree of their own; null restores the program's folder.
    static void SetLibraryRoot(const wchar_t* folder);
    static qeString GetLibraryRoot();
    // The folder of the running program.
    static qeString GetProgramFolder();
    // How many times this process has asked the system to open a library
    // file.
    static long GetOpenCount();
    // How many times a loader of this process has been initialised: each is
    // a look-up by name, under the table's lock.
    static long GetLookUpCount();

private:
    bool Holds(const void* object) const;

    stLoadedLibrary* m_library;
    // Handed out by Load and not yet given back: the first one here, so that
    // a loader built around a single call allocates nothing; the rest after.
    void* m_object;
    std::vector<void*> m_moreObjects;
};
}

#pragma GCC visibility pop
