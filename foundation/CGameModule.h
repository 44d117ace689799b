#pragma once

#include "foundation/IGameModule.h"

// Defaults for every module: no per-frame work, and no input handled.
// Shutdown stays for each module to release what it acquired.
class CGameModule : public IGameModule
{
public:
    void Update(int, float) override {}
    bool OnKeyDown(int) override { return false; }
    bool OnKeyUp(int) override { return false; }
    bool OnEvent2(int) override { return false; }
    bool OnMouseMove(int, int, int, int, int) override { return false; }
    bool OnLeftButtonDown(int, int, int) override { return false; }
    bool OnLeftButtonUp(int, int, int) override { return false; }
    bool OnMiddleButtonDown(int, int, int) override { return false; }
    bool OnMiddleButtonUp(int, int, int) override { return false; }
    bool OnRightButtonDown(int, int, int) override { return false; }
    bool OnRightButtonUp(int, int, int) override { return false; }
    bool OnEvent10(int, int, int) override { return false; }
    bool OnEvent11(int, int, int) override { return false; }

    virtual ~CGameModule() = default;
    virtual bool OnMouseWheel(int, int) { return false; }
};
