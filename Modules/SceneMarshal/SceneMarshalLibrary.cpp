/*
 * Exports this library's module: a CSceneMarshalInstance behind the ISceneMarshal interface.
 */
#include "foundation/CModuleExports.h"
#include "Modules/SceneMarshal/CSceneMarshalInstance.h"

MODULE_LIBRARY_EXPORTS(ISceneMarshal, CSceneMarshalInstance)
