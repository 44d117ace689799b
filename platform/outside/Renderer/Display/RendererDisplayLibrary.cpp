#include "foundation/LibraryExport.h"
#include "platform/outside/Renderer/Display/CDisplay.h"

// Each load hands out a display of its own; a kill deletes the one given
// (null, when the library is given up, has none left to delete).
LIBRARY_EXPORT void* LoadGameLibrary()
{
    return static_cast<IDisplay*>(new CDisplay);
}

LIBRARY_EXPORT void KillGameLibrary(void* display)
{
    delete static_cast<IDisplay*>(display);
}
