/*
 * Places a cell at its slot and centre, empty.
 */
#include "Games/Wobbleton/gameplay/CGridBlock.h"

bool CGridBlock::Init(int index, const QuorrelGames::tagPOINT3D& position)
{
    m_index = index;
    m_position = position;
    m_kind = CELL_EMPTY;
    return true;
}
