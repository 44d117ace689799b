/*
 * Exports the light object type through the shared object-library macro.
 */
#include "foundation/CObjectExports.h"
#include "platform/outside/LampKit/CLampKitInstance.h"

OBJECT_LIBRARY_EXPORTS(CLampKitInstance)
