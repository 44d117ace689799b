#pragma once

#include "platform/base/Utils/qeArray.h"
#include "platform/base/Utils/qeString.h"
#include "platform/base/Utils/tagPOINT3D.h"

// A board definition: the settings section that gives a board its size
// ("gridsize", three whole numbers of cells along x, y and z), its block size
// ("blocksize"), its number of blocks ("numblocks") and the prefix of their
// sections ("blockname"), whether the blocks are shuffled at the start
// ("Randomise"), and the slots that no block may enter ("InvalidBlockSlots",
// "ProtectedBlockSlots", comma-separated slot numbers).
struct stBlockLayout
{
    stBlockLayout();

    // True exactly when the section gives a well-formed "gridsize" and no
    // more blocks than its cells; the slot lists are read in every case. A
    // "gridsize" that is missing or not three whole numbers from 1 up, and a
    // "numblocks" above the cell count, are reported on standard error.
    bool Load(const wchar_t* section);
    // Whether the board loaded from section has blocks to place: a missing
    // "blockname" or a "numblocks" below 1 is reported as a level error.
    bool HasBlocks(const wchar_t* section) const;
    // Each comma-separated token read as a whole number (0 when it is none).
    static void LoadSlotList(const wchar_t* section, const wchar_t* key, QuorrelGames::qeArray<int, int>& out);

    const QuorrelGames::tagPOINT3D& GetGridSize() const { return m_gridSize; }
    const QuorrelGames::tagPOINT3D& GetOrigin() const { return m_origin; }
    float GetBlockSize() const { return m_blockSize; }
    int GetNumBlocks() const { return m_numBlocks; }
    const QuorrelGames::qeString& GetBlockName() const { return m_blockName; }
    const QuorrelGames::qeArray<int, int>& GetInvalidBlockSlots() const { return m_invalidBlockSlots; }
    const QuorrelGames::qeArray<int, int>& GetProtectedBlockSlots() const { return m_protectedBlockSlots; }
    bool IsRandomised() const { return m_randomise; }

private:
    QuorrelGames::tagPOINT3D m_gridSize;
    // The centre of slot 0: the board stands on the ground (its bottom layer
    // one block size up) around the world's vertical axis.
    QuorrelGames::tagPOINT3D m_origin;
    float m_blockSize;
    int m_numBlocks;
    QuorrelGames::qeString m_blockName;
    QuorrelGames::qeArray<int, int> m_invalidBlockSlots;
    QuorrelGames::qeArray<int, int> m_protectedBlockSlots;
    bool m_randomise;
};
