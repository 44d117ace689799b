#pragma once

#include "Games/Wobbleton/gameplay/CGridBlock.h"
#include "platform/base/Utils/qeArray.h"
#include "platform/base/Utils/tagPOINT3D.h"

// The board of the puzzle: one cell for every slot of an X by Y by Z box.
// Slot x + X*y + X*Y*z lies at origin + (s*x, s*y, -s*z) for block size s:
// x grows to world +x, y (the layer, 0 at the bottom) to world +y, and z to
// world -z.
class CBlockGrid
{
public:
    // The most cells a board may have: larger sizes are no puzzle, and their
    // slot numbers would not fit the rules' arithmetic.
    static constexpr int MAX_CELLS = 1000000;

    CBlockGrid();
    CBlockGrid(const CBlockGrid&) = delete;
    CBlockGrid& operator=(const CBlockGrid&) = delete;

    // Builds the cells, then keeps the size. Always true.
    bool Load(const QuorrelGames::tagPOINT3D& gridSize, const QuorrelGames::tagPOINT3D& origin, float blockSize);
    // The size's components count as whole numbers (truncated); a size with a
    // component below 1, or with more than MAX_CELLS cells, gives no cells.
    // "BlockArrangement"/"ShowDebug" marks every cell in the main scene.
    // Always true.
    bool Build(const QuorrelGames::tagPOINT3D& gridSize, const QuorrelGames::tagPOINT3D& origin, float blockSize);
    void Clear();

    // Null for a slot outside the cells.
    CGridBlock* GetAt(int slot);
    const CGridBlock* GetAt(int slot) const;
    int GetCellCount() const { return m_cells.GetSize(); }
    bool GetSlotPosition(int slot, QuorrelGames::tagPOINT3D* out) const;
    void SetKind(int slot, int kind);
    // CELL_UNSET outside the cells.
    int GetKind(int slot) const;
    // Every cell empty.
    void ResetKinds();
    bool IsUsableSlot(int slot) const;
    bool IsProtectedSlot(int slot) const;
    // Slots outside the cells are ignored; every call appends the cell's
    // position to its list, so a slot marked twice is there twice.
    void MarkInvalid(int slot, bool on);
    void MarkProtected(int slot, bool on);
    // The largest slot holding a block; -1 when none does. Kept by SetKind
    // and ResetKinds, through which every cell's kind changes.
    int GetLastTakenSlot() const { return m_lastTaken; }
    // The positions of the cells a block stands in, in slot order.
    void GetTakenPositions(QuorrelGames::qeArray<QuorrelGames::tagPOINT3D, const QuorrelGames::tagPOINT3D&>& out) const;
    const QuorrelGames::qeArray<QuorrelGames::tagPOINT3D, const QuorrelGames::tagPOINT3D&>& GetInvalidPositions() const
    {
        return m_invalidPositions;
    }
    const QuorrelGames::qeArray<QuorrelGames::tagPOINT3D, const QuorrelGames::tagPOINT3D&>& GetProtectedPositions()
        const
    {
        return m_protectedPositions;
    }
    void GetGridSize(QuorrelGames::tagPOINT3D* out) const { *out = m_gridSize; }
    // The size as whole numbers: cells in a row (X), in a layer of a slab
    // (X*Y) and in the grid (X*Y*Z); 0 until a load built cells.
    int GetRowSize() const { return m_rowSize; }
    int GetSlabSize() const { return m_slabSize; }
    float GetBlockSize() const { return m_blockSize; }

private:
    QuorrelGames::qeArray<CGridBlock, const CGridBlock&> m_cells;
    QuorrelGames::tagPOINT3D m_gridSize;
    float m_blockSize;
    QuorrelGames::qeArray<QuorrelGames::tagPOINT3D, const QuorrelGames::tagPOINT3D&> m_invalidPositions;
    QuorrelGames::qeArray<QuorrelGames::tagPOINT3D, const QuorrelGames::tagPOINT3D&> m_protectedPositions;
    int m_rowSize;
    int m_slabSize;
    int m_lastTaken;
};
