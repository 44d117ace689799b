#pragma once

#include "platform/base/Utils/tagPOINT3D.h"

// What stands in a cell.
enum
{
    CELL_UNSET = 0, // not initialised yet
    CELL_EMPTY = 1,
    CELL_TAKEN = 2, // a block stands in it
};

// One cell of the board: its slot, the world position of its centre, what
// stands in it, and whether the level declares it invalid (never entered,
// carries nothing) or protected (never entered, carries a block standing on
// it). Kept by value in the grid's array.
class CGridBlock
{
public:
    CGridBlock() : m_index(-1), m_kind(CELL_UNSET), m_invalid(false), m_protected(false) {}

    // The cell becomes slot index at position, empty. Always true.
    bool Init(int index, const QuorrelGames::tagPOINT3D& position);

    bool HasIndex(int index) const { return m_index == index; }
    void GetPosition(QuorrelGames::tagPOINT3D* out) const { *out = m_position; }
    const QuorrelGames::tagPOINT3D& GetPosition() const { return m_position; }
    int GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }
    bool IsInvalid() const { return m_invalid; }
    void SetInvalid(bool invalid) { m_invalid = invalid; }
    bool IsProtected() const { return m_protected; }
    void SetProtected(bool on) { m_protected = on; }

private:
    int m_index;
    QuorrelGames::tagPOINT3D m_position;
    int m_kind;
    bool m_invalid;
    bool m_protected;
};
