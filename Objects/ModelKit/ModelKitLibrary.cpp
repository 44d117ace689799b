/*
 * Declares the library's object exports for CModelKitInstance through the shared export macro.
 */
#include "foundation/CObjectExports.h"
#include "Objects/ModelKit/CModelKitInstance.h"

OBJECT_LIBRARY_EXPORTS(CModelKitInstance)
