#pragma once

#include "foundation/CModuleWrapper.h"
#include "foundation/IRenderer.h"

struct IRenderAnimation;
struct IRenderCamera;
struct IRenderDebug;
struct IRenderGUI;
struct IRenderMaths;
struct IRenderMesh;
struct IRenderParticles;
struct IRenderPhysics;
struct IRenderScene;

// The rendering module.
class CRenderer : public CTypedModuleWrapper<IRenderer>
{
public:
    CRenderer() : CTypedModuleWrapper(L"Renderer") {}

    void* GetSubInterface(unsigned char id) { return m_typed->GetSubInterface(id); }
    HWND GetWindowHandle() { return m_typed->GetWindowHandle(); }

    // The sub-interfaces by type; null when the module did not load.
    IRenderScene* GetScene() { return GetSub<IRenderScene, RENDER_SCENE>(); }
    IRenderMaths* GetMaths() { return GetSub<IRenderMaths, RENDER_MATHS>(); }
    IRenderCamera* GetCamera() { return GetSub<IRenderCamera, RENDER_CAMERA>(); }
    IRenderAnimation* GetAnimation() { return GetSub<IRenderAnimation, RENDER_ANIMATION>(); }
    IRenderMesh* GetMesh() { return GetSub<IRenderMesh, RENDER_MESH>(); }
    IRenderPhysics* GetPhysics() { return GetSub<IRenderPhysics, RENDER_PHYSICS>(); }
    IRenderGUI* GetGUI() { return GetSub<IRenderGUI, RENDER_GUI>(); }
    IRenderDebug* GetDebug() { return GetSub<IRenderDebug, RENDER_DEBUG>(); }
    // Asked for only by the particle library.
    IRenderParticles* GetParticles() { return GetSub<IRenderParticles, RENDER_PARTICLES>(); }

private:
    template <class SUB, unsigned char ID>
    SUB* GetSub()
    {
        return m_typed ? static_cast<SUB*>(m_typed->GetSubInterface(ID)) : nullptr;
    }
};
