#pragma once

#include <cstdint>

#include "foundation/IRenderScene.h"

// The renderer's particles (RENDER_PARTICLES): what an emitter on a scene
// node has live, drawn as sprites flying out of the node.
struct IRenderParticles
{
    // The emitter on node has count live particles born at these tick counts
    // (GetTickCount), each living lifetime seconds (the renderer ages them
    // itself); this replaces what it had, and a count of 0 forgets the
    // emitter.
    virtual void SetParticles(HRenderNode node, const std::uint32_t* births, int count, float lifetime) = 0;
};
