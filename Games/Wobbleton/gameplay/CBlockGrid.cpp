/*
 * Holds the puzzle board as a flat array of cells laid out x-fastest, together with the row and
 * slab lengths that turn slot numbers back into rows and layers. Load runs Build, which clears
 * everything and lays the cells out, and only then stores the size and the two lengths; Build on
 * its own leaves those lengths at 0 because Clear zeroes them. Every kind change goes through
 * SetKind or ResetKinds, which keep the highest taken slot current. Invalid and protected marks
 * set a flag on the cell and append its position to a list that, in this class, only Clear
 * empties.
 */
#include "Games/Wobbleton/gameplay/CBlockGrid.h"

#include "foundation/CPackages.h"
#include "foundation/CRenderer.h"
#include "foundation/IRenderDebug.h"
#include "foundation/IRenderScene.h"

using QuorrelGames::qeArray;
using QuorrelGames::tagPOINT3D;

namespace
{
// The number of cells along one side: a whole number, none below 1.
int Side(float size)
{
    // Truncates, so 2.7 gives 2; a value below 1, above MAX_CELLS or NaN gives 0, which makes the
    // cell count 0.
    return size >= 1.0f && size <= static_cast<float>(CBlockGrid::MAX_CELLS) ? static_cast<int>(size) : 0;
}

bool ShowDebug()
{
    // Read on every build; without a settings interface no markers are drawn.
    CPackages packages;
    IPackages* settings = packages.GetInterface();
    return settings && settings->GetBool(L"BlockArrangement", L"ShowDebug", false);
}

IRenderDebug* Debug()
{
    CRenderer renderer;
    return renderer.GetDebug();
}
}

// m_lastTaken of -1 means no cell holds a block.
CBlockGrid::CBlockGrid() : m_blockSize(0.0f), m_rowSize(0), m_slabSize(0), m_lastTaken(-1) {}

bool CBlockGrid::Load(const tagPOINT3D& gridSize, const tagPOINT3D& origin, float blockSize)
{
    if (!Build(gridSize, origin, blockSize))
        return false;
    m_gridSize = gridSize;
    // Build returns true even when it made no cells, so the lengths follow whether any cell
    // exists.
    const bool built = m_cells.GetSize() > 0;
    // Example: a size of (4, 3, 5) gives a row of 4, a slab of 12 and 60 cells.
    m_rowSize = built ? Side(gridSize.x) : 0;
    m_slabSize = built ? m_rowSize * Side(gridSize.y) : 0;
    return true;
}

bool CBlockGrid::Build(const tagPOINT3D& gridSize, const tagPOINT3D& origin, float blockSize)
{
    // Looked up before Clear, once per build rather than once per cell.
    IRenderDebug* debug = ShowDebug() ? Debug() : nullptr;
    Clear();
    m_blockSize = blockSize;
    // The product is 64-bit so that three sides of up to MAX_CELLS each cannot overflow before the
    // MAX_CELLS check; 1000 by 1000 by 2 is refused.
    const long long sizeX = Side(gridSize.x), sizeY = Side(gridSize.y), sizeZ = Side(gridSize.z);
    const long long count = sizeX * sizeY * sizeZ;
    if (count == 0 || count > MAX_CELLS)
        return true;
    m_cells.SetSize(static_cast<int>(count));
    int index = 0;
    // With z outermost and x innermost, index equals x + X*y + X*Y*z, the numbering the rules'
    // slot arithmetic works on.
    for (int z = 0; z < sizeZ; ++z)
        for (int y = 0; y < sizeY; ++y)
            for (int x = 0; x < sizeX; ++x)
            {
                // Each z step moves toward world -z, so slot 2*X*Y lies 2*blockSize behind the
                // origin.
                const tagPOINT3D position(blockSize * x + origin.x, blockSize * y + origin.y,
                                          -blockSize * z + origin.z);
                m_cells[index].Init(index, position);
                ++index;
                if (debug)
                    debug->AddDebugMarker(RENDER_SCENE_MAIN, &position, 1.0f, RENDER_MARKER_BOX, 0);
            }
    return true;
}

void CBlockGrid::Clear()
{
    // The block size and the stored grid size keep their values; only the cells, lengths,
    // last-taken slot and both position lists are reset.
    m_cells.RemoveAll();
    m_rowSize = m_slabSize = 0;
    m_lastTaken = -1;
    m_invalidPositions.RemoveAll();
    m_protectedPositions.RemoveAll();
}

CGridBlock* CBlockGrid::GetAt(int slot) { return slot >= 0 && slot < m_cells.GetSize() ? &m_cells[slot] : nullptr; }

const CGridBlock* CBlockGrid::GetAt(int slot) const
{
    return slot >= 0 && slot < m_cells.GetSize() ? &m_cells[slot] : nullptr;
}

bool CBlockGrid::GetSlotPosition(int slot, tagPOINT3D* out) const
{
    const CGridBlock* cell = GetAt(slot);
    if (!cell)
        return false;
    cell->GetPosition(out);
    return true;
}

void CBlockGrid::SetKind(int slot, int kind)
{
    CGridBlock* cell = GetAt(slot);
    if (!cell)
        return;
    cell->SetKind(kind);
    if (kind == CELL_TAKEN)
    {
        // A newly taken slot can only raise the maximum; taking a slot below it changes nothing.
        if (slot > m_lastTaken)
            m_lastTaken = slot;
    }
    else if (slot == m_lastTaken)
    {
        // The last block has gone: the next taken cell down is the last.
        while (m_lastTaken >= 0 && m_cells[m_lastTaken].GetKind() != CELL_TAKEN)
            --m_lastTaken;
    }
}

int CBlockGrid::GetKind(int slot) const
{
    const CGridBlock* cell = GetAt(slot);
    return cell ? cell->GetKind() : CELL_UNSET;
}

void CBlockGrid::ResetKinds()
{
    // Calls the cell's SetKind directly, so the last-taken walk is skipped and m_lastTaken is set
    // by hand below.
    for (int i = 0; i < m_cells.GetSize(); ++i)
        m_cells[i].SetKind(CELL_EMPTY);
    m_lastTaken = -1;
}

// Cell i holds slot i once built; the index check keeps a cell that was
// never built from counting.
bool CBlockGrid::IsUsableSlot(int slot) const
{
    const CGridBlock* cell = GetAt(slot);
    return cell && cell->HasIndex(slot) && !cell->IsInvalid();
}

bool CBlockGrid::IsProtectedSlot(int slot) const
{
    const CGridBlock* cell = GetAt(slot);
    return cell && cell->HasIndex(slot) && cell->IsProtected();
}

void CBlockGrid::MarkInvalid(int slot, bool on)
{
    if (CGridBlock* cell = GetAt(slot))
    {
        cell->SetInvalid(on);
        m_invalidPositions.Add(cell->GetPosition());
    }
}

void CBlockGrid::MarkProtected(int slot, bool on)
{
    if (CGridBlock* cell = GetAt(slot))
    {
        cell->SetProtected(on);
        m_protectedPositions.Add(cell->GetPosition());
    }
}

void CBlockGrid::GetTakenPositions(qeArray<tagPOINT3D, const tagPOINT3D&>& out) const
{
    // out is emptied first, so a grid with no taken cell yields an empty list.
    out.RemoveAll();
    for (int i = 0; i < m_cells.GetSize(); ++i)
        if (m_cells[i].GetKind() == CELL_TAKEN)
            out.Add(m_cells[i].GetPosition());
}
