/*
 * Hands the macro MODULE_LIBRARY_EXPORTS the interface IPackages and its class CPackagesInstance.
 */
#include "foundation/CModuleExports.h"
#include "Modules/Packages/CPackagesInstance.h"

MODULE_LIBRARY_EXPORTS(IPackages, CPackagesInstance)
