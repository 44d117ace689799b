#pragma once

// The phases of a frame, in the order the rendering module runs them. Each
// module acts on its own: KeyRelay reads the input devices in the first, the
// object manager and the game update in the second, SoundHub tidies its
// sounds in the third.
enum EFramePhase
{
    FRAME_PHASE_INPUT = 1,
    FRAME_PHASE_UPDATE = 2,
    FRAME_PHASE_SOUND = 3,
};

// The rendering module's per-frame call: once per phase of each frame, with
// the frame time in seconds.
struct ICoreSink
{
    virtual void Update(int phase, float frameTime) = 0;
};
