#pragma once

#include "platform/base/Utils/qeArray.h"
#include "platform/base/Utils/tagPOINT3D.h"

// The field of the crazy collects: a grid of squares on the ground, row by
// row, on which the pygmies stand and walk, one pygmy a square. Row 0 lies at
// the largest z; the columns run along x, centred on the origin.
class CCrazyGrid
{
public:
    struct stCrazySquare
    {
        bool occupied;
        QuorrelGames::tagPOINT3D position;
    };

    CCrazyGrid();
    CCrazyGrid(const CCrazyGrid&) = delete;
    CCrazyGrid& operator=(const CCrazyGrid&) = delete;

    // squareSize: x and z size of a square; gridSize: columns, then rows.
    // False for a grid without squares.
    bool Init(const float squareSize[2], const int gridSize[2]);
    // Every square free and placed; false when there is none (a size that is
    // not positive makes none).
    bool BuildSquares(const float squareSize[2], const int gridSize[2]);
    bool IsFree(int index) const;
    // Directions 3 (-x), 4 (+x), 5 (the row before), 6 (the row after); -1
    // off the grid or for any other direction.
    int GetNeighbour(int index, int direction) const;
    // The free neighbours in the order of the directions; false for none.
    bool GetFreeNeighbours(int index, QuorrelGames::qeArray<int, int>& out) const;
    // A free square: anywhere (from -1), or next to from. With occupy the
    // square taken is occupied and from is freed. -1 when none is free.
    int PickSquare(QuorrelGames::tagPOINT3D* outPosition, int from, bool occupy);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetSquareCount() const { return m_squares.GetSize(); }
    const stCrazySquare& GetSquare(int index) const { return m_squares[index]; }

private:
    bool IsIndex(int index) const { return index >= 0 && index < m_squares.GetSize(); }
    bool InSameRow(int a, int b) const { return a - a % m_width == b - b % m_width; }

    QuorrelGames::qeArray<stCrazySquare, const stCrazySquare&> m_squares;
    int m_width;  // columns
    int m_height; // rows
};
