#include "Objects/CObjectExports.h"
#include "RouteKit/CRouteKitInstance.h"

OBJECT_LIBRARY_EXPORTS(CRouteKitInstance)
