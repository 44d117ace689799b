#pragma once

#include "foundation/LibraryExport.h"

// The single instance behind a module library's two entry points: the first
// load creates it, every later load returns it, and a kill deletes it.
template <class INTERFACE, class INSTANCE>
class CModuleExports
{
public:
    // The pointer is handed out as the exact interface type clients cast to.
    static void* Load()
    {
        if (!s_instance)
            s_instance = new INSTANCE;
        return static_cast<INTERFACE*>(s_instance);
    }

    static void Kill()
    {
        delete s_instance;
        s_instance = nullptr;
    }

private:
    static inline INSTANCE* s_instance = nullptr;
};

// Defines a module library's entry points over its instance class.
#define MODULE_LIBRARY_EXPORTS(INTERFACE, INSTANCE)                                 \
    LIBRARY_EXPORT void* LoadGameLibrary() { return CModuleExports<INTERFACE, INSTANCE>::Load(); } \
    LIBRARY_EXPORT void KillGameLibrary(void*) { CModuleExports<INTERFACE, INSTANCE>::Kill(); }
