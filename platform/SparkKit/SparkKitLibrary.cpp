/*
 * Exports CSparkKitInstance as this library's game object type.
 */
#include "Objects/CObjectExports.h"
#include "platform/SparkKit/CSparkKitInstance.h"

OBJECT_LIBRARY_EXPORTS(CSparkKitInstance)
