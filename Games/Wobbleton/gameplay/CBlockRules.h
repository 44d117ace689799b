#pragma once

#include "Games/Wobbleton/gameplay/stAvailableSlot.h"
#include "Games/Wobbleton/gameplay/stBlockBoard.h"
#include "Games/Wobbleton/gameplay/stValidSlot.h"
#include "platform/base/Utils/qeArray.h"

// Directions between slots, in slot-index terms: slot z grows towards world
// -z, so DIRECTION_MINUS_Z points to world +z.
enum
{
    DIRECTION_NONE = 0,
    DIRECTION_UP = 1,      // +y
    DIRECTION_DOWN = 2,    // -y
    DIRECTION_MINUS_X = 3, // -x
    DIRECTION_PLUS_X = 4,  // +x
    DIRECTION_MINUS_Z = 5, // -z
    DIRECTION_PLUS_Z = 6,  // +z
};

// The neighbourhood codes of the 27 cells around a slot: 9*(dz+1) +
// 3*(dy+1) + (dx+1) for offsets dx, dy, dz from -1 to 1.
enum
{
    NEIGHBOURHOOD_SIZE = 27,
    NEIGHBOURHOOD_SELF = 13,
    // The cells sharing a face or an edge with the slot.
    DEFAULT_CODE_COUNT = 18,
};

// The rule book of the puzzle: how slots are numbered and connected, where a
// block may move, by which roll or swing and through which cells, when it
// would float or leave other blocks hanging, and which moves a clicked block
// is offered. The rules keep no state of their own: they read the cells and
// blocks of the board they are given (see stBlockBoard).
//
// A block rolls a quarter turn over one of its own edges into a face
// neighbour, or swings half a turn over the edge it shares with an edge
// neighbour; every cell it sweeps must be free.
class CBlockRules
{
public:
    CBlockRules() = default;
    explicit CBlockRules(const stBlockBoard& board) : m_board(board) {}

    // The board every rule reads from now on. Always true.
    bool Init(const stBlockBoard& board);
    void Release() {}
    const stBlockBoard& GetBoard() const { return m_board; }

    // The default codes, in ascending order.
    static const int DEFAULT_CODES[DEFAULT_CODE_COUNT];
    // The move to the cell of a code: its first direction and its second
    // (equal for a face neighbour); 0 and 0 for a code that is no move.
    static void GetMoveKind(int code, int& kind, int& second);

    // Grid geometry, from the grid's size. Slots are x + X*y + X*Y*z; -1 is
    // no slot. Remainders truncate, as in C, so slot -1 has neighbours of its
    // own in some directions; callers never follow them.
    int GetNeighbour(int slot, int direction, int steps = 1) const;
    static int GetOpposite(int direction);
    // The first direction from 1 to 6 that leads from one slot to the other;
    // 0 when none does.
    int GetDirection(int from, int to) const;
    // The neighbours in directions 1 to 6 (-1 for none), leaving out the one
    // opposite to direction unless includeBack. True when any was listed.
    bool GetNeighbours(int slot, QuorrelGames::qeArray<int, int>& out, int direction, bool includeBack) const;
    // Not on the top layer nor on an outer x or z face.
    bool IsInside(int slot) const;
    // True for slot -1 too.
    bool IsOnBottomLayer(int slot) const;

    // Cell predicates; a slot without a cell is none of these.
    bool IsProtected(int slot) const;
    bool IsUsable(int slot) const;
    bool IsTaken(int slot) const;
    // An empty cell, neither invalid nor protected unless ignoreFlags.
    bool IsFree(int slot, bool ignoreFlags) const;
    // True when the list is empty or any entry is not free.
    bool IsAnyNotFree(const QuorrelGames::qeArray<int, int>& list, bool ignoreFlags) const;
    static bool Contains(int value, const QuorrelGames::qeArray<int, int>& list);

    // The free cells around slot whose codes are listed (the default codes
    // when codes is null), in code order. True when any was found.
    bool FindAvailableSlots(int slot, QuorrelGames::qeArray<stAvailableSlot, const stAvailableSlot&>& out,
                            const int* codes = nullptr, int count = 0) const;
    // A quarter roll from slot into its neighbour in direction: the first side
    // (in a fixed order) whose two cells, beside the block and beside the
    // target, are free; the block turns over its edge on the opposite side,
    // which becomes pivotSide.
    bool FindStraightPath(int slot, int direction, int& pivotSide) const;
    // True when the move cannot turn in that sense: for a straight move, no
    // roll path; for a diagonal one, a swept cell not free or off the grid.
    bool IsSwingBlocked(int slot, int kind, int second, int sense, int& pivotSide) const;
    // Fills the record's kind, second, sense (and, for a straight move, pivot
    // side) for the move from slot to the cell of code. True when blocked.
    bool FindSwing(int code, int target, int slot, stValidSlot& record) const;
    // Whether a block would float at target: no neighbour off the grid or
    // holding a block, and no protected cell below. A straight move from the
    // neighbour opposite kind leaves that neighbour out.
    bool WouldFloat(int target, int kind, bool straight) const;
    // Whether the block at from may stand at target: target inside the grid,
    // and no block next to target whose type index the block lists as
    // unallowed. The block's own slot is no neighbour: it is leaving it.
    bool CanPlace(int from, int target) const;
    // Whether, with the block at moving taken away, every block touching slot
    // still rests on the bottom of the grid or on a protected cell, directly
    // or through other blocks. The top call passes slot = moving and an empty
    // list of visited slots.
    bool IsAnchored(int moving, int slot, QuorrelGames::qeArray<int, int>& visited) const;
    // The moves of the block at slot to the candidates: valid (reachable,
    // supported, placeable, anchoring kept) in candidate order, and obscured
    // (supported and placeable, but not reachable). True when any is valid.
    bool FindValidMoves(int slot, const QuorrelGames::qeArray<stAvailableSlot, const stAvailableSlot&>& candidates,
                        QuorrelGames::qeArray<stValidSlot, const stValidSlot&>& valid,
                        QuorrelGames::qeArray<int, int>& obscured) const;

private:
    // The grid's size as whole numbers: X, X*Y and X*Y*Z; all 0 without cells.
    struct stSize
    {
        int x = 0;
        int xy = 0;
        int xyz = 0;
    };
    stSize GetSize() const;
    int Neighbour(const stSize& size, int slot, int direction, int steps = 1) const;
    // The six neighbours in direction order.
    void AllNeighbours(const stSize& size, int slot, int out[6]) const;
    bool IsAnchored(const stSize& size, int moving, int slot, QuorrelGames::qeArray<int, int>& visited) const;

    stBlockBoard m_board;
};
