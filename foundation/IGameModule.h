/*
 * Declares the operations that every engine module's interface starts with: shutdown, the frame
 * update once per phase, and the keyboard and mouse handlers. Every handler returns a bool, and
 * the mouse-button handlers take the position and the button state.
 */
#pragma once

#include "foundation/ICoreSink.h"

// The first operations of every engine module's interface.
struct IGameModule
{
    virtual void Shutdown() = 0;
    // phase: an EFramePhase.
    virtual void Update(int phase, float frameTime) = 0;
    virtual bool OnKeyDown(int key) = 0;
    virtual bool OnKeyUp(int key) = 0;
    virtual bool OnEvent2(int value) = 0;
    // Unlike the object interface's OnMouseMove, this one also carries the movement as dx and dy.
    virtual bool OnMouseMove(int x, int y, int dx, int dy, int buttons) = 0;
    virtual bool OnLeftButtonDown(int x, int y, int buttons) = 0;
    virtual bool OnLeftButtonUp(int x, int y, int buttons) = 0;
    virtual bool OnMiddleButtonDown(int x, int y, int buttons) = 0;
    virtual bool OnMiddleButtonUp(int x, int y, int buttons) = 0;
    virtual bool OnRightButtonDown(int x, int y, int buttons) = 0;
    virtual bool OnRightButtonUp(int x, int y, int buttons) = 0;
    virtual bool OnEvent10(int x, int y, int buttons) = 0;
    virtual bool OnEvent11(int x, int y, int buttons) = 0;
};
