/*
 * Builds and queries the crazy collects field as a flat array of squares, row by row, at index r *
 * columns + c. BuildSquares places every square and clears its occupied flag. GetNeighbour and
 * GetFreeNeighbours find adjacent free squares without wrapping across the ends of a row.
 * PickSquare uses them to choose a square at random, either anywhere or beside a given square, and
 * can move occupancy from the old square to the new one. Occupancy is the only state a pick
 * changes.
 */
#include "Games/Wobbleton/screens/CCrazyGrid.h"

#include "platform/base/Utils/CRandomNumber.h"

using QuorrelGames::CRandomNumber;
using QuorrelGames::qeArray;
using QuorrelGames::tagPOINT3D;

namespace
{
// Draws before a pick from anywhere settles for the first free square.
const int RANDOM_TRIES = 5;
// More squares than a field can show; a larger size is a damaged file.
const long long MAX_SQUARES = 65536;

enum
{
    DIRECTION_LEFT = 3,
    DIRECTION_RIGHT = 4,
    DIRECTION_PREVIOUS_ROW = 5,
    DIRECTION_NEXT_ROW = 6,
};
}

CCrazyGrid::CCrazyGrid() : m_width(0), m_height(0) {}

bool CCrazyGrid::Init(const float squareSize[2], const int gridSize[2])
{
    m_width = gridSize[0];
    m_height = gridSize[1];
    return BuildSquares(squareSize, gridSize);
}

bool CCrazyGrid::BuildSquares(const float squareSize[2], const int gridSize[2])
{
    const int columns = gridSize[0];
    const int rows = gridSize[1];
    // A size that is not positive would size the array negatively, and a
    // huge one would overflow the count.
    if (columns <= 0 || rows <= 0 || static_cast<long long>(columns) * rows > MAX_SQUARES)
    {
        // A rejected size also empties the squares of any earlier build, so IsIndex then fails for
        // every index.
        m_squares.RemoveAll();
        return false;
    }
    m_squares.SetSize(columns * rows);
    const float sx = squareSize[0];
    const float sz = squareSize[1];
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
        {
            stCrazySquare& square = m_squares[r * columns + c];
            square.occupied = false;
            // Columns are centred on x = 0, and rows run from +z downwards. With 4 columns of size
            // 2, column 0 sits at x = -4 and column 3 at x = 2. With 3 rows of size 2, row 0 sits
            // at z = 3 and row 2 at z = -1.
            square.position = tagPOINT3D(c * sx - columns * sx / 2, 0.0f, rows * sz / 2 - r * sz);
        }
    return m_squares.GetSize() > 0;
}

bool CCrazyGrid::IsFree(int index) const { return IsIndex(index) && !m_squares[index].occupied; }

int CCrazyGrid::GetNeighbour(int index, int direction) const
{
    // InSameRow takes the remainder by m_width, so a width of 0 must not reach it. Init stores the
    // width even when the build fails, and IsIndex then guards against the empty array.
    if (!IsIndex(index) || m_width <= 0)
        return -1;
    int neighbour = -1;
    switch (direction)
    {
    case DIRECTION_LEFT:
        neighbour = index - 1;
        // Both indexes are rounded down to the start of their row. With width 4, index 4 has no
        // left neighbour, because index 3 lies in row 0.
        return neighbour >= 0 && InSameRow(index, neighbour) ? neighbour : -1;
    case DIRECTION_RIGHT:
        neighbour = index + 1;
        return InSameRow(index, neighbour) && IsIndex(neighbour) ? neighbour : -1;
    case DIRECTION_PREVIOUS_ROW:
        neighbour = index - m_width;
        break;
    case DIRECTION_NEXT_ROW:
        neighbour = index + m_width;
        break;
    default:
        return -1;
    }
    // Row steps need only a range check: with width 4 and height 3, index 9 has no next row, since
    // 13 is past 11.
    return neighbour >= 0 && neighbour < m_width * m_height ? neighbour : -1;
}

bool CCrazyGrid::GetFreeNeighbours(int index, qeArray<int, int>& out) const
{
    out.RemoveAll();
    static const int DIRECTIONS[] = {DIRECTION_LEFT, DIRECTION_RIGHT, DIRECTION_PREVIOUS_ROW, DIRECTION_NEXT_ROW};
    for (int direction : DIRECTIONS)
    {
        const int neighbour = GetNeighbour(index, direction);
        if (neighbour != -1 && IsFree(neighbour))
            out.Add(neighbour);
    }
    return out.GetSize() > 0;
}

int CCrazyGrid::PickSquare(tagPOINT3D* outPosition, int from, bool occupy)
{
    const int count = m_squares.GetSize();
    int picked = -1;
    if (from == -1)
    {
        // Up to RANDOM_TRIES random draws come first, then a scan from index 0 takes the first
        // free square, so this branch fails only when no square is free.
        for (int i = 0; i < RANDOM_TRIES && picked == -1 && count > 0; ++i)
        {
            const int index = CRandomNumber(0, count - 1);
            if (IsFree(index))
                picked = index;
        }
        for (int index = 0; index < count && picked == -1; ++index)
            if (IsFree(index))
                picked = index;
    }
    else
    {
        qeArray<int, int> free;
        // Only free neighbours of from count, so a full neighbourhood returns -1 even when squares
        // elsewhere are free.
        if (GetFreeNeighbours(from, free))
            picked = free[CRandomNumber(0, free.GetSize() - 1)];
    }
    if (picked == -1)
        return -1;
    if (outPosition)
        *outPosition = m_squares[picked].position;
    if (occupy)
    {
        m_squares[picked].occupied = true;
        // from is freed only when it is a real index, so a pick from -1 just occupies the new
        // square.
        if (IsIndex(from))
            m_squares[from].occupied = false;
    }
    return picked;
}
