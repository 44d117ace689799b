#pragma once

#include "foundation/CModuleWrapper.h"
#include "foundation/IRenderer.h"

// The rendering module.
class CRenderer : public CTypedModuleWrapper<IRenderer>
{
public:
    CRenderer() : CTypedModuleWrapper(L"Renderer") {}

    void* GetSubInterface(unsigned char id) { return m_typed->GetSubInterface(id); }
    HWND GetWindowHandle() { return m_typed->GetWindowHandle(); }
};
