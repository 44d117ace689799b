/*
 * Answers geometry and placement questions for blocks on a CBlockGrid: where a slot's neighbours
 * lie, which surrounding cells are free, whether a roll or a swing is blocked, whether a target
 * would leave a block floating, whether block types may touch, and whether blocks stay held up.
 * Slots are the grid's flat numbers, turned back into positions only through the row length, slab
 * length and cell count, which are read from the grid on every query. Moves are named by the
 * neighbourhood codes of FindAvailableSlots, which MOVE_KINDS maps to a first and second direction
 * for the sweep tables. FindValidMoves ties these together for one block: it filters candidate
 * targets by usability, floating and types, sorts blocked moves into the obscured list and keeps
 * the rest only when the block's neighbours hold without it.
 */
#include "Games/Wobbleton/gameplay/CBlockRules.h"

#include "Games/Wobbleton/gameplay/CBlock.h"
#include "Games/Wobbleton/gameplay/CBlockGrid.h"
#include "Games/Wobbleton/gameplay/CBlockSet.h"

using QuorrelGames::qeArray;

namespace
{
// The loops from PY to PZ and the six-entry arrays indexed by direction - 1 need the directions to
// be the numbers 1 to 6, with PY first and PZ last.
const int PY = DIRECTION_UP;
const int NY = DIRECTION_DOWN;
const int NX = DIRECTION_MINUS_X;
const int PX = DIRECTION_PLUS_X;
const int NZ = DIRECTION_MINUS_Z;
const int PZ = DIRECTION_PLUS_Z;

// The move to each neighbourhood code: first and second direction.
struct stMoveKind
{
    int code;
    int kind;
    int second;
};

// Codes follow the numbering of FindAvailableSlots: code 4 is dz -1 alone, a straight NZ move, and
// code 5 is dz -1 with dx +1, giving NZ then PX. Only face and edge neighbours appear; the eight
// corner codes and 13, the slot itself, have no entry.
const stMoveKind MOVE_KINDS[] = {
    {1, NZ, NY},  {3, NZ, NX},  {4, NZ, NZ},  {5, NZ, PX},  {7, NZ, PY},  {9, NX, NY},
    {10, NY, NY}, {11, PX, NY}, {12, NX, NX}, {14, PX, PX}, {15, NX, PY}, {16, PY, PY},
    {17, PX, PY}, {19, PZ, NY}, {21, PZ, NX}, {22, PZ, PZ}, {23, PZ, PX}, {25, PZ, PY},
};

// The cells a half-turn swing sweeps besides the block's own and the
// target's, as five steps from the block, each from the cell before. The
// swing turns about the edge the block shares with the target, one way or
// the other (sense 1 or 2): over the block's side towards one of its two
// directions, passing halfway through the third cell. In the lists marked
// belowTarget, the last two cells lie one layer below the target: a target
// on the bottom layer does without them.
struct stSweep
{
    int steps[5];
    bool belowTarget;
};

struct stSwing
{
    int kind;
    int second;
    stSweep senses[2];
};

// One entry for each of the twelve first and second direction pairs of the edge moves in
// MOVE_KINDS; straight moves go to FindStraightPath instead.
const stSwing SWINGS[] = {
    {NX, PY, {{{PX, PY, NX, PY, NX}, false}, {{NY, NX, PY, NX, PY}, false}}},
    {PX, PY, {{{NY, PX, PY, PX, PY}, false}, {{NX, PY, PX, PY, PX}, false}}},
    {NZ, PY, {{{PZ, PY, NZ, PY, NZ}, false}, {{NY, NZ, PY, NZ, PY}, false}}},
    {PZ, PY, {{{NY, PZ, PY, PZ, PY}, false}, {{NZ, PY, PZ, PY, PZ}, false}}},
    {NX, NY, {{{PY, NX, NY, NX, NY}, false}, {{PX, NY, NX, NY, NX}, true}}},
    {PX, NY, {{{NX, NY, PX, NY, PX}, true}, {{PY, PX, NY, PX, NY}, false}}},
    {NZ, NY, {{{PY, NZ, NY, NZ, NY}, false}, {{PZ, NY, NZ, NY, NZ}, true}}},
    {PZ, NY, {{{NZ, NY, PZ, NY, PZ}, true}, {{PY, PZ, NY, PZ, NY}, false}}},
    {NZ, NX, {{{PZ, NX, NZ, NX, NZ}, false}, {{PX, NZ, NX, NZ, NX}, false}}},
    {PZ, NX, {{{PX, PZ, NX, PZ, NX}, false}, {{NZ, NX, PZ, NX, PZ}, false}}},
    {NZ, PX, {{{NX, NZ, PX, NZ, PX}, false}, {{PZ, PX, NZ, PX, NZ}, false}}},
    {PZ, PX, {{{NZ, PX, PZ, PX, PZ}, false}, {{NX, PZ, PX, PZ, PX}, false}}},
};

// The sides a straight roll may sweep, in the order they are tried.
const int* RollSides(int direction)
{
    // For a vertical roll the x sides are tried before the z sides; for a horizontal roll the two
    // horizontal sides come before above and below.
    static const int VERTICAL[] = {NX, PX, NZ, PZ};
    static const int ALONG_X[] = {NZ, PZ, PY, NY};
    static const int ALONG_Z[] = {NX, PX, PY, NY};
    switch (direction)
    {
    case PY:
    case NY:
        return VERTICAL;
    case NX:
    case PX:
        return ALONG_X;
    case NZ:
    case PZ:
        return ALONG_Z;
    default:
        // Any other direction yields null, which FindStraightPath treats as no path.
        return nullptr;
    }
}

// Plain types are ignored on both sides of the type check in CanPlace.
bool IsPlainType(int type) { return type == BLOCK_TYPE_GENERIC || type == BLOCK_TYPE_CHIEF; }
}

// The 18 face and edge codes, the same set as MOVE_KINDS, so every default candidate has a move
// kind.
const int CBlockRules::DEFAULT_CODES[DEFAULT_CODE_COUNT] = {1,  3,  4,  5,  7,  9,  10, 11, 12,
                                                            14, 15, 16, 17, 19, 21, 22, 23, 25};

bool CBlockRules::Init(const stBlockBoard& board)
{
    m_board = board;
    return true;
}

void CBlockRules::GetMoveKind(int code, int& kind, int& second)
{
    // An unknown code leaves both directions 0, which FindSwing reports as blocked.
    kind = second = 0;
    for (const stMoveKind& move : MOVE_KINDS)
        if (move.code == code)
        {
            kind = move.kind;
            second = move.second;
            return;
        }
}

// ---------------------------------------------------------------------------
// Grid geometry

CBlockRules::stSize CBlockRules::GetSize() const
{
    stSize size;
    if (!m_board.grid)
        return size;
    size.x = m_board.grid->GetRowSize();
    size.xy = m_board.grid->GetSlabSize();
    size.xyz = m_board.grid->GetCellCount();
    // A row or slab length of 0 would make the remainders below divide by zero, so the size is
    // reset to its default here.
    if (size.x == 0 || size.xy == 0)
        size = stSize();
    return size;
}

int CBlockRules::Neighbour(const stSize& size, int slot, int direction, int steps) const
{
    if (size.xyz == 0)
        return -1;
    int r = -1;
    switch (direction)
    {
    case PY:
    case NY:
        r = direction == PY ? slot + steps * size.x : slot - steps * size.x;
        if (r < 0)
            return -1;
        // One step from a slot on the grid stays in the slab when the slot is
        // not on its top (or bottom) row: one remainder instead of two.
        if (slot >= 0 && steps == 1)
            return (direction == PY ? slot % size.xy + size.x < size.xy : slot % size.xy >= size.x) ? r : -1;
        // Several steps: the result has to lie in the same slab; slot 1 two steps up is 9, still
        // in slab 0.
        return slot - slot % size.xy == r - r % size.xy ? r : -1;
    case NX:
    case PX:
        r = direction == PX ? slot + steps : slot - steps;
        if (r < 0)
            return -1;
        // Likewise, not at the end of its row.
        if (slot >= 0 && steps == 1)
            return (direction == PX ? slot % size.x != size.x - 1 : slot % size.x != 0) ? r : -1;
        // For slot 10 in that grid, 10 % 4 = 2, so PX gives 11 and NX gives 9; slot 11 has no PX
        // neighbour.
        return slot - slot % size.x == r - r % size.x ? r : -1;
    case NZ:
    case PZ:
        r = direction == PZ ? slot + steps * size.xy : slot - steps * size.xy;
        // Z steps cross whole slabs, so only the two ends of the grid stop them.
        return r >= 0 && r < size.xyz ? r : -1;
    default:
        return -1;
    }
}

void CBlockRules::AllNeighbours(const stSize& size, int slot, int out[6]) const
{
    // An empty grid or a negative slot is handled one direction at a time by Neighbour.
    if (size.xyz == 0 || slot < 0)
    {
        for (int direction = PY; direction <= PZ; ++direction)
            out[direction - 1] = Neighbour(size, slot, direction);
        return;
    }
    // Neighbour's answers, with the two remainders worked out once.
    const int inSlab = slot % size.xy;
    const int inRow = slot % size.x;
    out[PY - 1] = inSlab + size.x < size.xy ? slot + size.x : -1;
    out[NY - 1] = inSlab >= size.x ? slot - size.x : -1;
    out[NX - 1] = inRow != 0 ? slot - 1 : -1;
    out[PX - 1] = inRow != size.x - 1 ? slot + 1 : -1;
    const int back = slot - size.xy, front = slot + size.xy;
    out[NZ - 1] = back >= 0 && back < size.xyz ? back : -1;
    out[PZ - 1] = front >= 0 && front < size.xyz ? front : -1;
}

int CBlockRules::GetNeighbour(int slot, int direction, int steps) const
{
    return Neighbour(GetSize(), slot, direction, steps);
}

int CBlockRules::GetOpposite(int direction)
{
    switch (direction)
    {
    case PY:
        return NY;
    case NY:
        return PY;
    case NX:
        return PX;
    case PX:
        return NX;
    case NZ:
        return PZ;
    case PZ:
        return NZ;
    default:
        // Any value that is not one of the six directions comes back unchanged.
        return direction;
    }
}

int CBlockRules::GetDirection(int from, int to) const
{
    const stSize size = GetSize();
    // Returns the first direction whose one-step neighbour is to, and DIRECTION_NONE when to is
    // not a face neighbour, as when from equals to.
    for (int direction = PY; direction <= PZ; ++direction)
        if (Neighbour(size, from, direction) == to)
            return direction;
    return DIRECTION_NONE;
}

bool CBlockRules::GetNeighbours(int slot, qeArray<int, int>& out, int direction, bool includeBack) const
{
    out.RemoveAll();
    int all[6];
    AllNeighbours(GetSize(), slot, all);
    const int back = GetOpposite(direction);
    // Directions off the grid stay in the list as -1, so it always holds five or six entries and
    // the result is always true.
    for (int d = PY; d <= PZ; ++d)
        if (includeBack || d != back)
            out.Add(all[d - 1]);
    return out.GetSize() > 0;
}

bool CBlockRules::IsInside(int slot) const
{
    int neighbours[6];
    AllNeighbours(GetSize(), slot, neighbours);
    // Only the cell below may be missing: a slot is inside when it is off the top layer and off
    // every side face; in a 4 by 3 by 5 grid any slot with z index 0 fails on NZ.
    return neighbours[PY - 1] != -1 && neighbours[NX - 1] != -1 && neighbours[PX - 1] != -1 &&
           neighbours[NZ - 1] != -1 && neighbours[PZ - 1] != -1;
}

// Also true for slot -1, whose NY step falls below 0.
bool CBlockRules::IsOnBottomLayer(int slot) const { return GetNeighbour(slot, NY) == -1; }

// ---------------------------------------------------------------------------
// Cells

bool CBlockRules::IsProtected(int slot) const
{
    const CGridBlock* cell = m_board.grid ? m_board.grid->GetAt(slot) : nullptr;
    return cell && cell->IsProtected();
}

bool CBlockRules::IsUsable(int slot) const
{
    const CGridBlock* cell = m_board.grid ? m_board.grid->GetAt(slot) : nullptr;
    // Unlike CBlockGrid::IsUsableSlot, this does not check that the cell carries its own index.
    return cell && !cell->IsInvalid();
}

bool CBlockRules::IsTaken(int slot) const
{
    const CGridBlock* cell = m_board.grid ? m_board.grid->GetAt(slot) : nullptr;
    return cell && cell->GetKind() == CELL_TAKEN;
}

bool CBlockRules::IsFree(int slot, bool ignoreFlags) const
{
    const CGridBlock* cell = m_board.grid ? m_board.grid->GetAt(slot) : nullptr;
    // A slot with no cell, such as -1 from Neighbour, is never free; ignoreFlags drops only the
    // invalid and protected tests, never the kind test.
    return cell && cell->GetKind() == CELL_EMPTY && (ignoreFlags || (!cell->IsInvalid() && !cell->IsProtected()));
}

bool CBlockRules::IsAnyNotFree(const qeArray<int, int>& list, bool ignoreFlags) const
{
    // An empty list counts as not free, so false comes only from a non-empty list of free cells.
    if (list.GetSize() == 0)
        return true;
    for (int i = 0; i < list.GetSize(); ++i)
        if (!IsFree(list[i], ignoreFlags))
            return true;
    return false;
}

bool CBlockRules::Contains(int value, const qeArray<int, int>& list)
{
    for (int i = 0; i < list.GetSize(); ++i)
        if (list[i] == value)
            return true;
    return false;
}

// ---------------------------------------------------------------------------
// Moves

bool CBlockRules::FindAvailableSlots(int slot, qeArray<stAvailableSlot, const stAvailableSlot&>& out, const int* codes,
                                     int count) const
{
    out.RemoveAll();
    if (!codes)
    {
        codes = DEFAULT_CODES;
        count = DEFAULT_CODE_COUNT;
    }
    // Codes outside 0 to 26 are dropped, so an unknown code matches no cell.
    bool wanted[NEIGHBOURHOOD_SIZE] = {};
    for (int i = 0; i < count; ++i)
        if (codes[i] >= 0 && codes[i] < NEIGHBOURHOOD_SIZE)
            wanted[codes[i]] = true;
    const stSize size = GetSize();
    if (size.xyz == 0)
        return false;

    int code = 0;
    // Visiting dz, dy and dx from -1 to 1 with x innermost makes code = (dx + 1) + 3 * (dy + 1) +
    // 9 * (dz + 1); code 13 is the slot itself.
    for (int dz = -1; dz <= 1; ++dz)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx, ++code)
            {
                if (!wanted[code])
                    continue;
                // Each axis is bounded in turn: the z step within the grid, the y step within that
                // slab, the x step within that row. For slot 0 of a 4 by 3 by 5 grid, code 12 (dx
                // -1) gives -1, below row start 0, and is skipped, while code 22 (dz +1) gives 12.
                const int inSlab = slot + size.xy * dz;
                if (inSlab < 0 || inSlab >= size.xyz)
                    continue;
                const int slabStart = inSlab - inSlab % size.xy;
                const int inRow = inSlab + size.x * dy;
                if (inRow < slabStart || inRow > slabStart + size.xy - 1)
                    continue;
                const int rowStart = inRow - inRow % size.x;
                const int cell = inRow + dx;
                if (cell < rowStart || cell > rowStart + size.x - 1)
                    continue;
                // Taken, invalid and protected cells are left out; out is in code order.
                if (IsFree(cell, false))
                {
                    stAvailableSlot available;
                    available.slot = cell;
                    available.code = code;
                    out.Add(available);
                }
            }
    return out.GetSize() > 0;
}

bool CBlockRules::FindStraightPath(int slot, int direction, int& pivotSide) const
{
    const int* sides = RollSides(direction);
    if (!sides)
        return false;
    const stSize size = GetSize();
    // pivotSide is the side opposite the free one: for a roll up with the -x cell and the cell
    // above it free, the pivot side is PX.
    for (int i = 0; i < 4; ++i)
    {
        const int beside = Neighbour(size, slot, sides[i]);
        if (IsFree(beside, false) && IsFree(Neighbour(size, beside, direction), false))
        {
            pivotSide = GetOpposite(sides[i]);
            return true;
        }
    }
    return false;
}

bool CBlockRules::IsSwingBlocked(int slot, int kind, int second, int sense, int& pivotSide) const
{
    // A straight move uses the roll check, and only that path sets pivotSide.
    if (kind == second)
        return !FindStraightPath(slot, kind, pivotSide);
    if (sense != 1 && sense != 2)
        return true;
    const stSize size = GetSize();
    // The first entry with a matching pair decides; a pair with no entry counts as blocked.
    for (const stSwing& swing : SWINGS)
    {
        if (swing.kind != kind || swing.second != second)
            continue;
        const stSweep& sweep = swing.senses[sense - 1];
        int cell = slot;
        for (int i = 0; i < 5; ++i)
        {
            // Each step starts from the cell the previous step reached; a step off the grid gives
            // -1, which IsFree rejects, so the swing is blocked unless the exception below
            // applies.
            cell = Neighbour(size, cell, sweep.steps[i]);
            // Below a target on the bottom layer there is only the ground.
            if (cell == -1 && sweep.belowTarget && i == 3)
                return false;
            if (!IsFree(cell, false))
                return true;
        }
        return false;
    }
    return true;
}

bool CBlockRules::FindSwing(int code, int target, int slot, stValidSlot& record) const
{
    // sense stays 0 when neither sense is clear; the result is true for blocked and false once a
    // sense is found.
    record.sense = 0;
    GetMoveKind(code, record.kind, record.second);
    if (record.kind == 0 || record.second == 0)
        return true;
    // Sense 1 is tried first, so a move that is clear both ways always records sense 1.
    for (int sense = 1; sense <= 2; ++sense)
        if (!IsSwingBlocked(slot, record.kind, record.second, sense, record.pivotSide))
        {
            record.sense = sense;
            return false;
        }
    return true;
}

bool CBlockRules::WouldFloat(int target, int kind, bool straight) const
{
    const stSize size = GetSize();
    int neighbours[6];
    AllNeighbours(size, target, neighbours);
    // A straight move comes from the neighbour opposite its direction.
    const int back = straight ? GetOpposite(kind) : DIRECTION_NONE;
    // A neighbour off the grid is -1 and never free, so a target on the bottom layer or against a
    // wall never floats; only a target whose other neighbours are all empty does, unless the cell
    // below it is protected.
    for (int d = PY; d <= PZ; ++d)
        if (d != back && !IsFree(neighbours[d - 1], true))
            return false;
    return !IsProtected(neighbours[NY - 1]);
}

bool CBlockRules::CanPlace(int from, int target) const
{
    // A target on the top layer or on a side face is refused before any type check.
    if (!IsInside(target))
        return false;
    CBlockSet* blocks = m_board.blocks;
    if (!blocks)
        return true;
    // The moving block is found by its current slot; CBlockRandomiser gives a block its trial slot
    // before calling here.
    const CBlock* moving = blocks->GetBlockAt(from);
    // A block that lists no type index may stand next to any block.
    if (moving && (IsPlainType(moving->GetType()) || !moving->HasUnallowedTypes()))
        return true;
    const stSize size = GetSize();
    int neighbours[6];
    AllNeighbours(size, target, neighbours);
    for (int i = 0; i < 6; ++i)
    {
        // The block leaves its own slot: that is no neighbour.
        const CBlock* block = neighbours[i] == from ? nullptr : blocks->GetBlockAt(neighbours[i]);
        // Empty neighbours and plain blocks never restrict; every other neighbour's type index
        // must be allowed by the moving block, and a missing moving block allows none.
        if (!block || IsPlainType(block->GetType()))
            continue;
        if (!moving || !moving->IsTypeAllowed(block->GetTypeIndex()))
            return false;
    }
    return true;
}

bool CBlockRules::IsAnchored(int moving, int slot, qeArray<int, int>& visited) const
{
    return IsAnchored(GetSize(), moving, slot, visited);
}

bool CBlockRules::IsAnchored(const stSize& size, int moving, int slot, qeArray<int, int>& visited) const
{
    // nested is false only for the top call, where slot and moving are the same cell: then every
    // touching block must hold; in deeper calls one held block is enough.
    bool nested = moving != slot;
    int supported = 0;
    int counted = 0;
    // Nested calls share visited so the search cannot loop; the top call hands each neighbour a
    // fresh list instead.
    visited.Add(slot);
    if (nested)
        visited.Add(moving);

    const int below = Neighbour(size, slot, NY);
    int neighbours[6];
    AllNeighbours(size, slot, neighbours);
    bool kept[6] = {};
    for (int i = 0; i < 6; ++i)
    {
        const int n = neighbours[i];
        if (n == moving || Contains(n, visited))
            continue;
        // Only taken neighbours count, plus the cell below when it is protected.
        if (!IsTaken(n) && !(n == below && IsProtected(n)))
            continue;
        ++counted;
        // A block resting on the ground, or on a block or protected cell of
        // the bottom layer, is supported directly.
        const int under = Neighbour(size, n, NY);
        // under == -1 means n itself is on the bottom layer; otherwise under must be a taken or
        // protected bottom-layer cell other than the two cells being checked.
        if (under != slot && under != moving && (under == -1 || IsTaken(under) || IsProtected(under)) &&
            Neighbour(size, under, NY) == -1)
        {
            ++supported;
            // Within a nested search one directly supported neighbour settles it.
            if (nested)
                return true;
            continue;
        }
        kept[i] = true;
    }

    if (supported != counted)
    {
        // Neighbours not supported directly are tried again: a protected one counts as held, and
        // any other is searched recursively with moving still excluded.
        for (int i = 0; i < 6; ++i)
        {
            if (!kept[i])
                continue;
            const int n = neighbours[i];
            if (IsProtected(n))
                ++supported;
            else
            {
                qeArray<int, int> fresh;
                if (!IsAnchored(size, moving, n, nested ? visited : fresh))
                    continue;
                ++supported;
            }
            if (supported == counted || nested)
                return true;
        }
    }
    else if (counted == 0 && below != -1 && !IsProtected(below))
    {
        // Touching no block, the slot holds only on the ground or on a
        // protected cell.
        nested = false;
        // With supported still 0 this makes the result false, as for an empty slot one layer up
        // with nothing beside it and an unprotected cell below; on the bottom layer below is -1
        // and the 0 == 0 result stands.
        counted = 1;
    }
    return supported == counted || (nested && supported == 1);
}

bool CBlockRules::FindValidMoves(int slot, const qeArray<stAvailableSlot, const stAvailableSlot&>& candidates,
                                 qeArray<stValidSlot, const stValidSlot&>& valid, qeArray<int, int>& obscured) const
{
    valid.RemoveAll();
    obscured.RemoveAll();
    // Whether the block's neighbours hold without it does not depend on the
    // target: it is asked once, when a move first needs it.
    int anchored = -1;
    for (int i = 0; i < candidates.GetSize(); ++i)
    {
        const int target = candidates[i].slot;
        // Invalid targets are dropped silently, not listed as obscured.
        if (!IsUsable(target))
            continue;
        stValidSlot record;
        GetMoveKind(candidates[i].code, record.kind, record.second);
        // A target that a straight move would reach is not held by the block
        // that comes from beside it.
        if (WouldFloat(target, record.kind, record.kind == record.second) || !CanPlace(slot, target))
            continue;
        // The swept cells only for a target the block could stand at.
        const bool blocked = FindSwing(candidates[i].code, target, slot, record);
        if (blocked)
        {
            obscured.Add(target);
            continue;
        }
        // Asked lazily, so a block with no clear move never runs the anchoring search.
        if (anchored == -1)
        {
            qeArray<int, int> visited;
            anchored = IsAnchored(slot, slot, visited) ? 1 : 0;
        }
        // When the block's neighbours would not hold without it, no target is valid, though
        // blocked targets are still listed in obscured.
        if (anchored == 1)
        {
            record.slot = target;
            valid.Add(record);
        }
    }
    return valid.GetSize() > 0;
}
