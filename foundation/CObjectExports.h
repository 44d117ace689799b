#pragma once

#include <new>

#include "foundation/IGameObject.h"
#include "foundation/LibraryExport.h"

// An object library's two entry points over its object class: every load
// makes a new object, and a kill deletes the object it is given.
template <class INSTANCE>
class CObjectExports
{
public:
    // Handed out as the exact interface type the object manager casts to.
    static void* Load() { return static_cast<IGameObject*>(new (std::nothrow) INSTANCE); }

    static void Kill(void* object) { delete static_cast<IGameObject*>(object); }
};

#define OBJECT_LIBRARY_EXPORTS(INSTANCE)                                               \
    LIBRARY_EXPORT void* LoadGameLibrary() { return CObjectExports<INSTANCE>::Load(); } \
    LIBRARY_EXPORT void KillGameLibrary(void* object) { CObjectExports<INSTANCE>::Kill(object); }
