#pragma once

// A free cell around a block: its slot, and where it lies from the block as
// a neighbourhood code (9*(dz+1) + 3*(dy+1) + (dx+1), 13 being the block).
struct stAvailableSlot
{
    int slot = -1;
    int code = 0;
};
