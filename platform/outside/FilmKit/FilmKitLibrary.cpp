/*
 * Exports the video object type through the shared object-library macro.
 */
#include "foundation/CObjectExports.h"
#include "platform/outside/FilmKit/CFilmKitInstance.h"

OBJECT_LIBRARY_EXPORTS(CFilmKitInstance)
