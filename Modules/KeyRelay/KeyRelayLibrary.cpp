/*
 * Uses the module export macro to make CKeyRelayInstance the IKeyRelay this library provides.
 */
#include "foundation/CModuleExports.h"
#include "Modules/KeyRelay/CKeyRelayInstance.h"

MODULE_LIBRARY_EXPORTS(IKeyRelay, CKeyRelayInstance)
