#include "Objects/CObjectExports.h"
#include "platform/RouteKit/CRouteKitInstance.h"

OBJECT_LIBRARY_EXPORTS(CRouteKitInstance)
