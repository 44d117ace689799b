#pragma once

#include "foundation/CGameModule.h"
#include "platform/base/Windows/Windows.h"

struct ICoreSink;
struct IKeyRelay;
struct IRenderAnimation;
struct IRenderCamera;
struct IRenderDebug;
struct IRenderGUI;
struct IRenderMaths;
struct IRenderMesh;
struct IRenderParticles;
struct IRenderPhysics;
struct IRenderScene;

// Sub-interfaces of the rendering module, by number.
enum
{
    RENDER_SCENE = 0,
    RENDER_MATHS = 1,
    RENDER_CAMERA = 2,
    RENDER_ANIMATION = 3,
    RENDER_MESH = 4,
    RENDER_PHYSICS = 6,
    RENDER_GUI = 7,
    RENDER_PARTICLES = 8, // asked for only by the particle library
    RENDER_DEBUG = 9,
};

// The rendering module: the window and its loop, and the sub-interfaces for
// scenes, meshes, animation, physics and the GUI.
struct IRenderer : public CGameModule
{
    virtual bool Initialise(const wchar_t* title, int position[2], int size[2], bool clientArea, bool fullscreen,
                            int options) = 0;
    virtual void SetCoreSink(ICoreSink* sink) = 0;
    virtual void SetKeyRelay(IKeyRelay* keyRelay) = 0;
    // Runs the message and frame loop until Close.
    virtual void Run() = 0;
    virtual void Reserved() = 0;
    virtual void Close() = 0;
    // The same pointer for one id for the whole run.
    virtual void* GetSubInterface(unsigned char id) = 0;
    virtual HWND GetWindowHandle() = 0;
};

// The number of each sub-interface's type, named once here; the argument
// only picks the type.
constexpr unsigned char GetSubInterfaceId(const IRenderScene*) { return RENDER_SCENE; }
constexpr unsigned char GetSubInterfaceId(const IRenderMaths*) { return RENDER_MATHS; }
constexpr unsigned char GetSubInterfaceId(const IRenderCamera*) { return RENDER_CAMERA; }
constexpr unsigned char GetSubInterfaceId(const IRenderAnimation*) { return RENDER_ANIMATION; }
constexpr unsigned char GetSubInterfaceId(const IRenderMesh*) { return RENDER_MESH; }
constexpr unsigned char GetSubInterfaceId(const IRenderPhysics*) { return RENDER_PHYSICS; }
constexpr unsigned char GetSubInterfaceId(const IRenderGUI*) { return RENDER_GUI; }
constexpr unsigned char GetSubInterfaceId(const IRenderParticles*) { return RENDER_PARTICLES; }
constexpr unsigned char GetSubInterfaceId(const IRenderDebug*) { return RENDER_DEBUG; }

// The renderer's sub-interface of type SUB (IRenderScene, IRenderMesh, ...);
// null without a renderer.
template <class SUB>
SUB* GetTypedSubInterface(IRenderer* renderer)
{
    return renderer ? static_cast<SUB*>(renderer->GetSubInterface(GetSubInterfaceId(static_cast<SUB*>(nullptr))))
                    : nullptr;
}
