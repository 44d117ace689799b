/*
 * Keeps a board's blocks. LoadBlocks reads each block section from the settings packages, and
 * AddBlock creates, registers and indexes each block and marks its cell taken. A slot index
 * (m_slots, with m_unindexed counting blocks beyond it) answers which block stands where.
 * IndexBlock and UnindexBlock keep that index in step on every add, move (through
 * OnBlockSlotChanged) and removal, and a linear search of the list settles slots that hold more
 * than one block. Block moves are passed on to the owner sink, the two marks show whether the
 * clicked block can move, and Collide tests a falling object against invalid, protected and taken
 * cells in that order.
 */
#include "Games/Wobbleton/gameplay/CBlockSet.h"

#include <new>

#include "foundation/CPackages.h"
#include "Games/Wobbleton/gameplay/CBlock.h"
#include "Games/Wobbleton/gameplay/CBlockGrid.h"
#include "Games/Wobbleton/gameplay/CBlockRandomiser.h"
#include "Games/Wobbleton/gameplay/CBlockRules.h"
#include "Games/Wobbleton/gameplay/LevelErrors.h"

using QuorrelGames::qeArray;
using QuorrelGames::qeString;
using QuorrelGames::tagPOINT3D;

namespace
{
// A mark is touched only when its object exists.
void ShowMark(CModelKit& mark, bool visible)
{
    if (mark.GetObject())
        mark.SetVisible(visible);
}

void PlaceMark(CModelKit& mark, const tagPOINT3D& position)
{
    if (mark.GetObject())
        mark.SetPosition(&position);
}
}

CBlockSet::CBlockSet() : m_unindexed(0), m_grid(nullptr), m_owner(nullptr) {}

CBlockSet::~CBlockSet() { Clear(); }

bool CBlockSet::Load(CBlockGrid* grid, int count, const wchar_t* prefix, const wchar_t* meshName, bool marks)
{
    // The grid is kept before loading, so it stays set even when loading fails; marks are created
    // only after every block has loaded.
    m_grid = grid;
    if (!LoadBlocks(grid, count, prefix, meshName))
        return false;
    return !marks || CreateMarks();
}

bool CBlockSet::LoadBlocks(CBlockGrid* grid, int count, const wchar_t* prefix, const wchar_t* meshName)
{
    // A null grid, an empty prefix or a count of 0 or less fails without any report.
    if (!grid || !prefix || !*prefix || count <= 0)
        return false;
    CPackages packages;
    IPackages* settings = packages.GetInterface();
    if (!settings)
        return false;
    bool loaded = false;
    // Sections are numbered from 1: with prefix "Block" and count 3, the sections "Block.1" to
    // "Block.3" are read.
    for (int n = 1; n <= count; ++n)
    {
        qeString section;
        section.Format(L"%s.%d", prefix, n);
        const int slot = settings->GetInt(section, L"index", -1);
        // A section without an index (or with index -1) is skipped rather than reported, so gaps
        // in the numbering are allowed.
        if (slot == -1)
            continue;
        const int type = settings->GetInt(section, L"type", 0);
        const int typeIndex = settings->GetInt(section, L"typeindex", -1);
        if (!grid->GetAt(slot))
        {
            qeString problem;
            problem.Format(L"slot %d is not on the board, whose slots run from 0 to %d", slot,
                           grid->GetCellCount() - 1);
            ReportLevelError(section, L"index", problem);
            // The first bad block stops the load, and blocks added before it stay in the set.
            return false;
        }
        if (type < 0)
        {
            ReportLevelError(section, L"type", L"must be 0 or more (1 generic, 2 chief, any other standard)");
            return false;
        }
        if (!AddBlock(grid, slot, type, typeIndex, meshName))
            return false;
        loaded = true;
    }
    // Reached only when every section was skipped; the problem is reported once, against the first
    // section's index.
    if (!loaded)
    {
        qeString first;
        first.Format(L"%s.1", prefix);
        qeString problem;
        problem.Format(L"missing: none of the %d blocks \"%s.1\" to \"%s.%d\" has a slot on the board", count, prefix,
                       prefix, count);
        ReportLevelError(first, L"index", problem);
    }
    return loaded;
}

bool CBlockSet::AddBlock(CBlockGrid* grid, int slot, int type, int typeIndex, const wchar_t* meshName)
{
    // Any block already at the slot is removed and deleted first, so a slot added twice ends up
    // with the newer block.
    RemoveBlockAt(slot);
    tagPOINT3D position;
    if (!grid || !grid->GetSlotPosition(slot, &position))
        return false;
    CBlock* block = new (std::nothrow) CBlock;
    if (!block)
        return false;
    block->SetMeshName(meshName);
    // A block that fails to load is deleted before it is registered anywhere, so neither the list,
    // the index nor the grid's cell kind changes.
    if (!block->Load(grid, slot, position, type, typeIndex))
    {
        delete block;
        return false;
    }
    block->SetSink(this);
    grid->SetKind(slot, CELL_TAKEN);
    m_blocks.Add(block);
    block->SetOwnerSet(this);
    // The block is indexed by the slot it reports after loading, which is the slot UnindexBlock
    // will later be given.
    IndexBlock(block, block->GetSlot());
    return true;
}

bool CBlockSet::CreateMarks()
{
    if (!CreateLevelObject(L"BlockHighlightValid", m_validMark.GetObject(), 0, true) ||
        !CreateLevelObject(L"BlockHighlightInvalid", m_invalidMark.GetObject(), 0, true))
        return false;
    // A new mesh shows in the scene: the marks wait hidden for a selection.
    ShowMark(m_validMark, false);
    ShowMark(m_invalidMark, false);
    return true;
}

void CBlockSet::OnBlockMoveStarted(CBlock* block)
{
    // Moves are dropped while no owner has been set.
    if (block && m_owner)
        m_owner->OnBlockMoveStarted(block);
}

void CBlockSet::OnBlockMoving(CBlock* block)
{
    if (block && m_owner)
        m_owner->OnBlockMoving(block);
}

void CBlockSet::OnBlockMoveFinished(CBlock* block)
{
    if (block && m_owner)
        m_owner->OnBlockMoveFinished(block);
}

int CBlockSet::GetBlockSlot(int index) const
{
    const CBlock* block = GetBlock(index);
    return block ? block->GetSlot() : -1;
}

CBlock* CBlockSet::GetBlockAt(int slot) const
{
    // Slot -1 means no slot and is never indexed, so it never yields a block.
    if (slot == -1)
        return nullptr;
    // Slots outside the index are searched for only when some block was counted there; otherwise
    // no block can stand there.
    if (slot < 0 || slot >= m_slots.GetSize())
        return m_unindexed > 0 ? FindInList(slot) : nullptr;
    const stSlotEntry& entry = m_slots[slot];
    // With two or more blocks in one slot, the entry holds no single block, so the list decides:
    // the first block in list order at that slot is returned.
    return entry.count > 1 ? FindInList(slot) : entry.block;
}

CBlock* CBlockSet::FindInList(int slot) const
{
    for (int i = 0; i < m_blocks.GetSize(); ++i)
        if (m_blocks[i]->IsAtSlot(slot))
            return m_blocks[i];
    return nullptr;
}

void CBlockSet::OnBlockSlotChanged(CBlock* block, int oldSlot)
{
    // This is called after the block has taken its new slot, so UnindexBlock's search for a block
    // still at oldSlot cannot find the one that left.
    UnindexBlock(oldSlot);
    IndexBlock(block, block->GetSlot());
}

void CBlockSet::IndexBlock(CBlock* block, int slot)
{
    if (slot == -1)
        return;
    // A slot at INDEXED_SLOTS (65536) or beyond, or below -1, is only counted, so the index never
    // grows past that many entries.
    if (slot < 0 || slot >= INDEXED_SLOTS)
    {
        ++m_unindexed;
        return;
    }
    // The index grows just far enough to hold the slot.
    if (slot >= m_slots.GetSize())
        m_slots.SetSize(slot + 1);
    stSlotEntry& entry = m_slots[slot];
    // Only the first block in a slot is stored. A second block raises the count to 2 and leaves
    // block as it was, and GetBlockAt then ignores that stored block.
    if (++entry.count == 1)
        entry.block = block;
}

// The block that left is no longer at the slot: when one stays, the list
// names it.
void CBlockSet::UnindexBlock(int slot)
{
    if (slot == -1)
        return;
    // A slot the index does not reach was counted in m_unindexed by IndexBlock.
    if (slot < 0 || slot >= m_slots.GetSize())
    {
        --m_unindexed;
        return;
    }
    stSlotEntry& entry = m_slots[slot];
    --entry.count;
    // When the count drops back to one block, the list is searched for it; this relies on the
    // leaving block no longer reporting this slot. At 0 the entry is empty again.
    entry.block = entry.count == 1 ? FindInList(slot) : nullptr;
}

int CBlockSet::GetTypeAt(int slot) const
{
    const CBlock* block = GetBlockAt(slot);
    return block ? block->GetType() : BLOCK_TYPE_NONE;
}

int CBlockSet::GetTypeIndexAt(int slot) const
{
    const CBlock* block = GetBlockAt(slot);
    return block ? block->GetTypeIndex() : -1;
}

bool CBlockSet::IsTypeAllowedAt(int slot, int typeIndex) const
{
    const CBlock* block = GetBlockAt(slot);
    return block && block->IsTypeAllowed(typeIndex);
}

int CBlockSet::GetSlotOfNode(HRenderNode node)
{
    for (int i = 0; i < m_blocks.GetSize(); ++i)
        if (m_blocks[i]->OwnsNode(node))
            return m_blocks[i]->GetSlot();
    return -1;
}

bool CBlockSet::MoveBlock(HRenderNode node, int kind, int second, int pivotSide, int sense, int newSlot)
{
    if (!node)
        return false;
    // Only the first block owning the node is started; a node no block owns starts nothing.
    for (int i = 0; i < m_blocks.GetSize(); ++i)
        if (m_blocks[i]->OwnsNode(node))
        {
            m_blocks[i]->StartMove(kind, second, pivotSide, sense, newSlot);
            break;
        }
    return false;
}

void CBlockSet::ShowSelection(HRenderNode node, bool canMove)
{
    if (node)
    {
        tagPOINT3D position;
        for (int i = 0; i < m_blocks.GetSize(); ++i)
            if (m_blocks[i]->OwnsNode(node))
            {
                m_blocks[i]->GetPosition(&position);
                break;
            }
        PlaceMark(m_validMark, position);
        PlaceMark(m_invalidMark, position);
    }
    // For a non-null node exactly one mark shows, chosen by canMove; a null node hides both, and
    // they keep their last place.
    ShowMark(m_validMark, node && canMove);
    ShowMark(m_invalidMark, node && !canMove);
}

void CBlockSet::Show(bool show)
{
    for (int i = 0; i < m_blocks.GetSize(); ++i)
        m_blocks[i]->SetVisible(show);
    // Hiding the set also hides the marks, but showing it leaves them hidden until the next
    // selection.
    if (!show)
    {
        ShowMark(m_validMark, false);
        ShowMark(m_invalidMark, false);
    }
}

void CBlockSet::Update(float dt)
{
    for (int i = 0; i < m_blocks.GetSize(); ++i)
        m_blocks[i]->Update(dt);
}

void CBlockSet::SetUnallowedTypes(int typeIndex, const qeArray<int, int>& list)
{
    for (int i = 0; i < m_blocks.GetSize(); ++i)
        if (m_blocks[i]->GetTypeIndex() == typeIndex)
            m_blocks[i]->SetUnallowedTypes(list);
}

int CBlockSet::GetLowestBottomSlot() const
{
    stBlockBoard board;
    board.grid = m_grid;
    // The rules are given only the grid, which is all the bottom-layer test reads here.
    const CBlockRules rules(board);
    int lowest = -1;
    bool found = false;
    for (int i = 0; i < m_blocks.GetSize(); ++i)
    {
        const int slot = m_blocks[i]->GetSlot();
        // found lets the first bottom block set lowest whatever its slot; later ones replace it
        // only when their slot is smaller.
        if (rules.IsOnBottomLayer(slot) && (!found || slot < lowest))
        {
            lowest = slot;
            found = true;
        }
    }
    return lowest;
}

void CBlockSet::Randomise(ITargetShape* target)
{
    stBlockBoard board;
    board.grid = m_grid;
    board.blocks = this;
    board.target = target;
    CBlockRandomiser randomiser(board);
    randomiser.Run(-1);
}

bool CBlockSet::RemoveBlockAt(int slot)
{
    CBlock* block = GetBlockAt(slot);
    if (!block)
        return false;
    // The block is removed from the list before unindexing, so UnindexBlock's search for a block
    // still at the slot cannot return the one being deleted.
    for (int i = 0; i < m_blocks.GetSize(); ++i)
        if (m_blocks[i] == block)
        {
            m_blocks.RemoveAt(i);
            break;
        }
    UnindexBlock(slot);
    block->SetOwnerSet(nullptr);
    block->Release();
    delete block;
    return true;
}

void CBlockSet::Clear()
{
    for (int i = 0; i < m_blocks.GetSize(); ++i)
    {
        m_blocks[i]->SetOwnerSet(nullptr);
        m_blocks[i]->Release();
        delete m_blocks[i];
    }
    m_blocks.RemoveAll();
    // The index is emptied along with the list and the unindexed count is reset, so later loads
    // start from an empty index.
    m_slots.RemoveAll();
    m_unindexed = 0;
}

bool CBlockSet::Collide(const tagPOINT3D* extent, const tagPOINT3D* position, float* top, CCollect*)
{
    if (!m_grid || !extent || !position || !top)
        return false;
    // These are half widths in x and z. Each cell is a square of side block size around its
    // centre, so radius is half the block size.
    const tagPOINT3D half(extent->x * 0.5f, extent->y, extent->z * 0.5f);
    const float radius = m_grid->GetBlockSize() * 0.5f;
    // Invalid cells, then protected cells, then taken cells are tested. The first hit ends the
    // search, and on a miss top holds the last cell top that was tested.
    return HitsAny(m_grid->GetInvalidPositions(), half, *position, radius, top) ||
           HitsAny(m_grid->GetProtectedPositions(), half, *position, radius, top) ||
           HitsTaken(half, *position, radius, top);
}

bool CBlockSet::HitsAny(const qeArray<tagPOINT3D, const tagPOINT3D&>& centres, const tagPOINT3D& half,
                        const tagPOINT3D& position, float radius, float* top) const
{
    for (int i = 0; i < centres.GetSize(); ++i)
        if (HitsCell(centres[i], half, position, radius, top))
            return true;
    return false;
}

// The cells holding a block, in slot order, as the grid keeps them: the first
// hit is the one a walk over all of them would find, and a miss leaves top at
// the last taken cell's top, the last such a walk would test. Only the
// columns the object's square overlaps can be hit, so on a board of rows,
// layers and slabs only those are walked.
bool CBlockSet::HitsTaken(const tagPOINT3D& half, const tagPOINT3D& position, float radius, float* top) const
{
    // last is the highest taken slot. When no cell is taken, top stays as the earlier tests left
    // it.
    const int last = m_grid->GetLastTakenSlot();
    if (last < 0)
        return false;
    const int row = m_grid->GetRowSize();
    const int slab = m_grid->GetSlabSize();
    const int cells = m_grid->GetCellCount();
    // The fast path needs slabs made of whole rows and a cell count made of whole slabs: with row
    // 4, slab 16 and 48 cells there are 3 slabs of 4 rows each.
    if (row > 0 && slab > 0 && slab % row == 0 && cells % slab == 0)
    {
        // Every cell shares its x with the cell of its column in the first
        // row, and its z with the first cell of its slab: the grid places
        // them so.
        int firstX = row, lastX = -1;
        // Columns overlapping the object on x are found in the first row. firstX starts at row and
        // lastX at -1, so with no overlap the walk below is empty.
        for (int x = 0; x < row; ++x)
            if (Overlaps(m_grid->GetAt(x)->GetPosition().x, radius, position.x, half.x))
            {
                firstX = firstX == row ? x : firstX;
                lastX = x;
            }
        const int slabs = cells / slab;
        int firstZ = slabs, lastZ = -1;
        // Slabs overlapping on z are found by testing each slab's first cell, slot z * slab.
        for (int z = 0; z < slabs; ++z)
            if (Overlaps(m_grid->GetAt(z * slab)->GetPosition().z, radius, position.z, half.z))
            {
                firstZ = firstZ == slabs ? z : firstZ;
                lastZ = z;
            }
        // Rows step by row within each slab, and slots past last are never walked. For example,
        // columns 1 to 2 of slab 1 with row 4 and slab 16 walk slots 17-18, 21-22, 25-26 and
        // 29-30.
        for (int z = firstZ; z <= lastZ; ++z)
            for (int layer = z * slab; layer < (z + 1) * slab; layer += row)
                for (int slot = layer + firstX; slot <= layer + lastX && slot <= last; ++slot)
                    if (m_grid->GetKind(slot) == CELL_TAKEN &&
                        HitsCell(m_grid->GetAt(slot)->GetPosition(), half, position, radius, top))
                        return true;
    }
    else
    {
        for (int slot = 0; slot <= last; ++slot)
            if (m_grid->GetKind(slot) == CELL_TAKEN &&
                HitsCell(m_grid->GetAt(slot)->GetPosition(), half, position, radius, top))
                return true;
    }
    *top = m_grid->GetAt(last)->GetPosition().y + radius;
    return false;
}

// The object's bottom has reached the cell's top and their squares overlap
// seen from above; top is the cell's top either way.
bool CBlockSet::HitsCell(const tagPOINT3D& centre, const tagPOINT3D& half, const tagPOINT3D& position, float radius,
                         float* top) const
{
    *top = centre.y + radius;
    // This is a hit only when the object's bottom is at or below the cell top. A cell at centre y
    // 0 with radius 0.5 has top 0.5: an object at y 0.6 misses, while one at 0.5 can hit.
    if (position.y - *top > 0.0f)
        return false;
    return Overlaps(centre.x, radius, position.x, half.x) && Overlaps(centre.z, radius, position.z, half.z);
}

// Along one axis: the cell's side, from centre - radius to centre + radius,
// touches or crosses the object's, from at - half to at + half.
bool CBlockSet::Overlaps(float centre, float radius, float at, float half)
{
    // The intervals are closed, so touching counts: centre 0 with radius 0.5, and at 1 with half
    // 0.5, meet at 0.5 and overlap.
    return !(centre - radius > at + half) && !(centre + radius < at - half);
}
