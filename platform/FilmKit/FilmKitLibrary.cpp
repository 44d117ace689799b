/*
 * Exports CFilmKitInstance as this library's object type through the shared export macro.
 */
#include "platform/FilmKit/CFilmKitInstance.h"
#include "Objects/CObjectExports.h"

OBJECT_LIBRARY_EXPORTS(CFilmKitInstance)
