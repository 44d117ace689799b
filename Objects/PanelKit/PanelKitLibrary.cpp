// The PanelKit object library: a new widget object on every load.

#include "foundation/CObjectExports.h"
#include "Objects/PanelKit/CPanelKitInstance.h"

OBJECT_LIBRARY_EXPORTS(CPanelKitInstance)
