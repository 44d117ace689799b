#pragma once

#include <cstdint>

#include "foundation/IRenderScene.h"

// The renderer's particles (RENDER_PARTICLES): what an emitter on a scene
// node has live, drawn as sprites flying out of the node. They age on the
// particles' clock: the tick count (GetTickCount) without the stretches the
// clock was held.
struct IRenderParticles
{
    // The emitter on node has count live particles born at these times of the
    // particles' clock, each living lifetime seconds (the renderer ages them
    // itself); this replaces what it had, and a count of 0 forgets the
    // emitter.
    virtual void SetParticles(HRenderNode node, const std::uint32_t* births, int count, float lifetime) = 0;
    // The particles' clock, in ms.
    virtual std::uint32_t GetTime() = 0;
    // Held, the clock stands still, and every particle where it is; let go,
    // it goes on from there.
    virtual void Hold(bool hold) = 0;
};
