#include "Objects/CObjectExports.h"
#include "SparkKit/CSparkKitInstance.h"

OBJECT_LIBRARY_EXPORTS(CSparkKitInstance)
