/*
 * Exports CRendererInstance as this library's IRenderer module.
 */
#include "Modules/CModuleExports.h"
#include "platform/Renderer/CRendererInstance.h"

MODULE_LIBRARY_EXPORTS(IRenderer, CRendererInstance)
