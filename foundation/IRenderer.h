#pragma once

#include "foundation/CGameModule.h"
#include "platform/base/Windows/Windows.h"

struct ICoreSink;
struct IKeyRelay;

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
