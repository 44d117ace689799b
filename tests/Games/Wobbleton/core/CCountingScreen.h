#pragma once
// A screen that loads and counts its entries and exits: the menus and maps a
// player is sent back to.

#include "Games/Wobbleton/core/CGameStateImpl.h"

class CCountingScreen : public CGameStateImpl
{
public:
    explicit CCountingScreen(const wchar_t* name) : CGameStateImpl(name) {}
    bool Load() override { return true; }
    void Enter() override
    {
        ++entered;
        CGameStateImpl::Enter();
    }
    void Exit() override
    {
        ++exited;
        CGameStateImpl::Exit();
    }

    int entered = 0;
    int exited = 0;
};
