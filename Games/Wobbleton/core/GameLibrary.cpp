#include <new>

#include "foundation/LibraryExport.h"
#include "Games/Wobbleton/core/CGame.h"

// A new game on every load (null when there is no memory for one); a kill
// deletes the game it is given.
LIBRARY_EXPORT void* LoadGameLibrary()
{
    return static_cast<IGame*>(new (std::nothrow) CGame);
}

LIBRARY_EXPORT void KillGameLibrary(void* game)
{
    delete static_cast<CGame*>(static_cast<IGame*>(game));
}
