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
// a hold, each Unload with nulls gives its own back; the library is closed
// when no hold is left. A loader destroyed without Unload keeps its hold.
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
    // What the library's LoadGameLibrary returns; null when not initialised.
    void* Load(void* reserved = nullptr);
    // With an object: the library's KillGameLibrary deletes it. With nulls:
    // the library is given up, and with it every object this loader handed
    // out and did not get back (KillGameLibrary with each, or with null when
    // there is none, which is how a module drops its single instance).
    void Unload(void* object, void* reserved);

    bool IsInitialised() const;

    // The folder relative library paths are found in. Tests point it at a
    // run tree of their own; null restores the program's folder.
    static void SetLibraryRoot(const wchar_t* folder);
    static qeString GetLibraryRoot();
    // The folder of the running program.
    static qeString GetProgramFolder();
    // How many times this process has asked the system to open a library
    // file.
    static long GetOpenCount();

private:
    stLoadedLibrary* m_library;
    std::vector<void*> m_objects; // handed out by Load, not yet given back
};
}

#pragma GCC visibility pop
