/*
 * Exports CLampKitInstance as this library's object type through the shared export macro.
 */
#include "platform/LampKit/CLampKitInstance.h"
#include "Objects/CObjectExports.h"

OBJECT_LIBRARY_EXPORTS(CLampKitInstance)
