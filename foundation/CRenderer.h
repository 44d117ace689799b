/*
 * Forwards to the Renderer module, which hands out its parts as sub-interfaces chosen by a byte
 * id. The typed getters fetch each part through GetTypedSubInterface, so callers need not cast.
 */
#pragma once

#include "foundation/CModuleWrapper.h"
#include "foundation/IRenderer.h"

// The rendering module.
class CRenderer : public CTypedModuleWrapper<IRenderer>
{
public:
    CRenderer() : CTypedModuleWrapper(L"Renderer") {}

    // Returns an untyped pointer; the typed getters below do the cast for the caller.
    void* GetSubInterface(unsigned char id) { return m_typed->GetSubInterface(id); }
    // The module's window, as a Windows handle.
    HWND GetWindowHandle() { return m_typed->GetWindowHandle(); }

    // The sub-interfaces by type; null when the module did not load.
    IRenderScene* GetScene() { return GetTypedSubInterface<IRenderScene>(m_typed); }
    // Like GetScene, each typed getter returns null when the module did not load.
    IRenderMaths* GetMaths() { return GetTypedSubInterface<IRenderMaths>(m_typed); }
    IRenderCamera* GetCamera() { return GetTypedSubInterface<IRenderCamera>(m_typed); }
    IRenderAnimation* GetAnimation() { return GetTypedSubInterface<IRenderAnimation>(m_typed); }
    IRenderMesh* GetMesh() { return GetTypedSubInterface<IRenderMesh>(m_typed); }
    IRenderPhysics* GetPhysics() { return GetTypedSubInterface<IRenderPhysics>(m_typed); }
    IRenderGUI* GetGUI() { return GetTypedSubInterface<IRenderGUI>(m_typed); }
    IRenderDebug* GetDebug() { return GetTypedSubInterface<IRenderDebug>(m_typed); }
    // Asked for only by the particle library.
    IRenderParticles* GetParticles() { return GetTypedSubInterface<IRenderParticles>(m_typed); }
};
