/*
 * Exports CGlideTrackInstance as this library's object type through the shared export macro.
 */
#include "platform/GlideTrack/CGlideTrackInstance.h"
#include "Objects/CObjectExports.h"

OBJECT_LIBRARY_EXPORTS(CGlideTrackInstance)
