/*
 * Exports this library's module: a CSoundHubInstance behind the ISoundHub interface.
 */
#include "foundation/CModuleExports.h"
#include "Modules/SoundHub/CSoundHubInstance.h"

MODULE_LIBRARY_EXPORTS(ISoundHub, CSoundHubInstance)
