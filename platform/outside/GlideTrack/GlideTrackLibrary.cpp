/*
 * Exports the track object type through the shared object-library macro.
 */
#include "foundation/CObjectExports.h"
#include "platform/outside/GlideTrack/CGlideTrackInstance.h"

OBJECT_LIBRARY_EXPORTS(CGlideTrackInstance)
