/*
 * Exports, through the object macro, CSparkKitInstance as this library's object.
 */
#include "foundation/CObjectExports.h"
#include "platform/outside/SparkKit/CSparkKitInstance.h"

OBJECT_LIBRARY_EXPORTS(CSparkKitInstance)
