#pragma once

// The client of an object (its wrapper) listens to it here; true means the
// event was handled.
struct IGameObjectSink
{
    virtual bool OnKeyDown(int key) = 0;
    virtual bool OnLeftButtonDown(int x, int y, int buttons) = 0;
    virtual bool OnNotify() = 0;

protected:
    ~IGameObjectSink() = default;
};
