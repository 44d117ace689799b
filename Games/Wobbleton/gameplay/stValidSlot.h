#pragma once

// One move offered to a block: the target slot, the move's first and second
// directions (equal for a straight roll into a face neighbour), the side of
// the block whose edge a straight roll turns over, and the sense of the
// swing (1 or 2; 0 when none was found).
struct stValidSlot
{
    int slot = -1;
    int kind = 0;
    int second = 0;
    int pivotSide = 0;
    int sense = 0;
};
