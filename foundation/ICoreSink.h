#pragma once

// The rendering module's per-frame call: once per phase 1, 2 and 3 of each
// frame, with the frame time in seconds.
struct ICoreSink
{
    virtual void Update(int phase, float frameTime) = 0;
};
