#include "Modules/CModuleExports.h"
#include "Renderer/CRendererInstance.h"

MODULE_LIBRARY_EXPORTS(IRenderer, CRendererInstance)
