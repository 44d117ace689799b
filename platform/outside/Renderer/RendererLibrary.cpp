/*
 * Exports, through the module macro, CRendererInstance as this library's IRenderer.
 */
#include "foundation/CModuleExports.h"
#include "platform/outside/Renderer/CRendererInstance.h"

MODULE_LIBRARY_EXPORTS(IRenderer, CRendererInstance)
