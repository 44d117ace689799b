/*
 * Shuffles a level's blocks into new slots by growing a connected cluster: each attempt empties
 * the cells and takes every block off, puts one block at the start slot, then repeatedly draws a
 * pending block and a placed anchor and tries the anchor's free neighbours. A block that finds no
 * slot in a pass moves to m_deferred, which becomes the pending list of the next pass; after
 * MAX_PASSES, PlaceRemaining tries the neighbours of every placed block and then fresh start
 * slots. CanPlaceAt checks every slot chosen by a search, combining the grid's flags, anchoring
 * and the type rules of CBlockRules; a startSlot passed in by the caller is used unchecked. An
 * attempt is kept when every block has a slot and the target shape is not already solved;
 * otherwise the saved layout is restored after MAX_ATTEMPTS.
 */
#include "Games/Wobbleton/gameplay/CBlockRandomiser.h"

#include "Games/Wobbleton/gameplay/CBlock.h"
#include "Games/Wobbleton/gameplay/CBlockGrid.h"
#include "Games/Wobbleton/gameplay/CBlockSet.h"
#include "Games/Wobbleton/gameplay/ITargetShape.h"
#include "platform/base/Utils/CRandomNumber.h"

using QuorrelGames::qeArray;
using QuorrelGames::tagPOINT3D;

CBlockRandomiser::CBlockRandomiser(const stBlockBoard& board)
    : m_grid(board.grid), m_blocks(board.blocks), m_target(board.target), m_rules(board), m_firstPlaced(false),
      m_attempts(0)
{
}

void CBlockRandomiser::Run(int startSlot)
{
    const int count = GetBlockCount();
    // The level's own layout, kept when no shuffle succeeds.
    qeArray<int, int> layout;
    for (int b = 0; b < count; ++b)
        layout.Add(m_blocks->GetBlockSlot(b));

    // Counting from 1 lets GetAttempts report how many attempts ran when one succeeds.
    for (m_attempts = 1; m_attempts <= MAX_ATTEMPTS; ++m_attempts)
    {
        Reset();
        InitPending();
        // Once a search succeeds the slot overwrites startSlot and later attempts reuse it; a
        // failed search leaves -1 and runs again next attempt.
        if (startSlot == -1)
            FindStartSlot(startSlot);
        // Every cell is emptied and every block loses its slot, so the trial in CanPlaceAt, which
        // puts a block's slot back to -1, leaves pending blocks as they were.
        if (m_grid)
        {
            m_grid->ResetKinds();
            for (int b = 0; b < count; ++b)
                m_blocks->GetBlock(b)->SetSlot(-1, false);
        }
        if (startSlot != -1)
        {
            bool done = false;
            for (int pass = 0; pass < MAX_PASSES && !done; ++pass)
            {
                // The pick budget is fixed when the pass begins: with 5 pending blocks a pass
                // makes at most 100 picks, counting picks that placed nothing.
                int picks = PICKS_PER_BLOCK * m_pending.GetSize();
                while (m_pending.GetSize() > 0)
                {
                    // Out of picks: every block still pending is deferred, which also ends the
                    // while loop.
                    if (picks-- <= 0)
                    {
                        for (int i = 0; i < m_pending.GetSize(); ++i)
                            m_deferred.Add(m_pending[i]);
                        m_pending.RemoveAll();
                        break;
                    }
                    int i = 0;
                    // A failed draw still uses up a pick.
                    if (!PickPending(i))
                        continue;
                    if (!m_firstPlaced)
                    {
                        // The first block goes to startSlot with no CanPlaceAt check, since there
                        // is no placed block yet to stand beside.
                        Place(i, startSlot);
                        m_firstPlaced = true;
                    }
                    else
                        PlaceNext(i);
                }
                // An empty deferred list means every block of the pass was placed.
                if (m_deferred.GetSize() == 0)
                    done = true;
                else
                {
                    // On the last pass this copy leaves the deferred blocks pending, and those are
                    // the blocks PlaceRemaining works through.
                    m_pending = m_deferred;
                    m_deferred.RemoveAll();
                }
            }
            if (!done)
                PlaceRemaining();
        }
        // A shuffle that reproduces the solved shape is rejected just like one that left a block
        // out; with no blocks at all IsDone is true at once.
        if (IsDone() && !(m_target && m_target->IsSolved()))
            return;
    }
    // The loop ends with m_attempts one past MAX_ATTEMPTS, so the reported count is set back to
    // the limit.
    m_attempts = MAX_ATTEMPTS;
    RestoreLayout(layout);
}

void CBlockRandomiser::Reset()
{
    m_pending.RemoveAll();
    m_deferred.RemoveAll();
    m_placedSlots.RemoveAll();
}

void CBlockRandomiser::InitPending()
{
    const int count = GetBlockCount();
    for (int b = 0; b < count; ++b)
    {
        stBlockPair pair;
        pair.index = b;
        m_pending.Add(pair);
    }
    // Appends to m_pending, so Reset has to run first or every block would be listed twice.
    m_firstPlaced = false;
}

bool CBlockRandomiser::FindStartSlot(int& slot, int i)
{
    if (!m_grid || i < 0 || i >= m_pending.GetSize())
        return false;
    tagPOINT3D size;
    m_grid->GetGridSize(&size);
    const int layer = static_cast<int>(size.x * size.y);
    // The middle of the bottom layer.
    const int centre = static_cast<int>(size.x * 0.5f) + layer * static_cast<int>(size.z * 0.5f);
    // For a 5 by 3 by 5 grid, layer is 15 and centre is 2 + 15 * 2 = 32: x 2, y 0, z 2. Start
    // slots are tried without the anchoring check.
    if (CanPlaceAt(centre, i, false))
    {
        slot = centre;
        return true;
    }
    // Then rings around it on the bottom layer, each one cell further out
    // towards -x and -z: the whole first row of a ring, both ends of the
    // others. Candidates are plain slot arithmetic; one that is no cell fails.
    const int limit = static_cast<int>(size.x * size.z);
    int counter = 0;
    int base = centre;
    // In that grid the first ring starts at base 16 and tries 16, 17, 18, then 31 and 33, then 46
    // and 48, leaving counter at 8; after the second ring, from base 0, it is 22, so a third ring
    // from base -16 still runs, since the limit is checked only between rings.
    for (int width = 3; counter < limit; width += 2)
    {
        ++counter;
        // base drops by one slab and one cell, to the first corner of the next ring.
        base = base - layer - 1;
        for (int row = 0; row < width; ++row)
            for (int column = 0; column < width; column += row == 0 ? 1 : width - 1)
            {
                const int candidate = base + layer * row + column;
                if (CanPlaceAt(candidate, i, false))
                {
                    slot = candidate;
                    return true;
                }
                ++counter;
            }
    }
    return false;
}

bool CBlockRandomiser::PickPending(int& i) { return Draw(0, m_pending.GetSize() - 1, i); }

void CBlockRandomiser::PlaceNext(int i)
{
    int anchor = -1;
    // With no anchor the block stays in m_pending and the pick is simply spent.
    if (!PickAnchor(anchor))
        return;
    int slot = -1;
    if (PickNeighbourSlot(anchor, i, slot))
        Place(i, slot);
    else
    {
        // A deferred block is tried again in the next pass, or by PlaceRemaining after the last
        // one.
        m_deferred.Add(m_pending[i]);
        m_pending.RemoveAt(i);
    }
}

bool CBlockRandomiser::PickAnchor(int& anchor)
{
    const int count = m_placedSlots.GetSize();
    if (count == 0 || !m_grid)
        return false;
    // Every draw is made, and the last one whose slot has a free neighbour is
    // the anchor: searched from the last draw back, the others need no search.
    int drawn[ANCHOR_DRAWS];
    for (int draw = 0; draw < ANCHOR_DRAWS; ++draw)
        if (!Draw(0, count - 1, drawn[draw]))
            drawn[draw] = -1;
    // FindAvailableSlots clears this list on every call, so one list serves all the draws.
    qeArray<stAvailableSlot, const stAvailableSlot&> available;
    for (int draw = ANCHOR_DRAWS - 1; draw >= 0; --draw)
        if (drawn[draw] != -1 && m_rules.FindAvailableSlots(m_placedSlots[drawn[draw]], available))
        {
            anchor = m_placedSlots[drawn[draw]];
            return true;
        }
    return false;
}

bool CBlockRandomiser::PickNeighbourSlot(int anchor, int i, int& slot)
{
    qeArray<stAvailableSlot, const stAvailableSlot&> candidates;
    m_rules.FindAvailableSlots(anchor, candidates);
    // Candidates are drawn without replacement, so each free neighbour is tried at most once.
    while (candidates.GetSize() > 0)
    {
        int r = 0;
        if (!Draw(0, candidates.GetSize() - 1, r))
            return false;
        const int candidate = candidates[r].slot;
        candidates.RemoveAt(r);
        if (CanPlaceAt(candidate, i, true))
        {
            slot = candidate;
            return true;
        }
    }
    return false;
}

bool CBlockRandomiser::CanPlaceAt(int slot, int i, bool checkAnchoring)
{
    // A slot with no cell, or whose cell does not carry its own index, already fails IsUsableSlot.
    if (!m_grid || !m_grid->IsUsableSlot(slot) || m_grid->IsProtectedSlot(slot) || m_grid->GetKind(slot) != CELL_EMPTY)
        return false;
    if (checkAnchoring)
    {
        qeArray<int, int> visited;
        // A fresh visited list for each check, with the slot passed as both the moving and the
        // checked cell.
        if (!m_rules.IsAnchored(slot, slot, visited))
            return false;
    }
    // Also guards i: an index outside m_pending fails here rather than reading past the list.
    CBlock* block = i >= 0 && i < m_pending.GetSize() ? m_blocks->GetBlock(m_pending[i].index) : nullptr;
    if (!block)
        return false;
    // A trial: the block takes the slot's number without standing there.
    block->SetSlot(slot, false);
    // CanPlace finds the moving block through GetBlockAt(from), so it sees this block only while
    // the block carries the slot's number; the slot goes back to -1 straight after.
    const bool placeable = m_rules.CanPlace(slot, slot);
    block->SetSlot(-1, false);
    return placeable;
}

void CBlockRandomiser::PlaceRemaining()
{
    qeArray<stAvailableSlot, const stAvailableSlot&> available;
    const int count = GetBlockCount();
    // i advances only when block i finds no slot, because Place removes it and shifts the next
    // block into index i.
    for (int i = 0; i < m_pending.GetSize();)
    {
        int slot = -1;
        // Placed blocks are scanned in set order and the first slot that takes the block wins, so
        // this phase involves no random draw.
        for (int b = 0; b < count && slot == -1; ++b)
        {
            const int from = m_blocks->GetBlockSlot(b);
            if (from == -1)
                continue;
            m_rules.FindAvailableSlots(from, available);
            for (int k = 0; k < available.GetSize(); ++k)
                if (CanPlaceAt(available[k].slot, i, true))
                {
                    slot = available[k].slot;
                    break;
                }
        }
        if (slot != -1)
            Place(i, slot);
        else
            ++i;
    }
    // Whatever is still pending gets a start slot of its own, searched outward from the middle
    // without the anchoring check, so such a block may stand apart from the cluster.
    for (int i = 0; i < m_pending.GetSize();)
    {
        int slot = -1;
        if (FindStartSlot(slot, i))
            Place(i, slot);
        else
            ++i;
    }
}

bool CBlockRandomiser::Draw(int low, int high, int& out)
{
    // An empty range such as 0 to -1 can never pass the check below, so a draw over an empty list
    // is always false.
    const int value = QuorrelGames::CRandomNumber(low, high);
    if (value < low || value > high)
        return false;
    out = value;
    return true;
}

void CBlockRandomiser::Place(int i, int slot)
{
    // Removing the entry shifts the later pending blocks down by one, so a caller must not advance
    // i after a placement.
    m_blocks->GetBlock(m_pending[i].index)->SetSlot(slot, true);
    m_pending.RemoveAt(i);
    m_placedSlots.Add(slot);
}

int CBlockRandomiser::GetBlockCount() const { return m_blocks ? m_blocks->GetCount() : 0; }

bool CBlockRandomiser::IsDone() const
{
    const int count = GetBlockCount();
    for (int b = 0; b < count; ++b)
        if (m_blocks->GetBlockSlot(b) == -1)
            return false;
    return true;
}

void CBlockRandomiser::RestoreLayout(const qeArray<int, int>& slots)
{
    if (m_grid)
        m_grid->ResetKinds();
    // ResetKinds runs first, so only the restored blocks mark cells; a block whose saved slot was
    // -1 stays off the board.
    for (int b = 0; b < slots.GetSize(); ++b)
        m_blocks->GetBlock(b)->SetSlot(slots[b], true);
}
