/*
 * Exports, through the object macro, CRouteKitInstance as this library's object.
 */
#include "foundation/CObjectExports.h"
#include "platform/outside/RouteKit/CRouteKitInstance.h"

OBJECT_LIBRARY_EXPORTS(CRouteKitInstance)
