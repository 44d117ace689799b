#pragma once

#include "Games/Wobbleton/gameplay/CBlockRules.h"
#include "Games/Wobbleton/gameplay/stBlockBoard.h"
#include "platform/base/Utils/qeArray.h"

// Scatters the blocks of a board at the start of a level: the first block
// goes into a start slot in the middle of the bottom layer, every other one
// into a free slot beside a block placed before it, obeying the placement
// rules. A shuffle that leaves a block without a slot, or the board solved,
// is done again; after MAX_ATTEMPTS the level's own layout stays.
class CBlockRandomiser
{
public:
    // One block still to place: its index in the set's list.
    struct stBlockPair
    {
        int index = -1;
    };

    static constexpr int MAX_ATTEMPTS = 20;
    static constexpr int MAX_PASSES = 10;
    // Draws of an anchor for one block.
    static constexpr int ANCHOR_DRAWS = 10;
    // A pass ends after this many picks per block it began with; the blocks
    // still pending wait for the next pass.
    static constexpr int PICKS_PER_BLOCK = 20;

    // Every number is drawn with the utility library's CRandomNumber.
    explicit CBlockRandomiser(const stBlockBoard& board);

    // Shuffles the board, starting from startSlot, or from a slot found near
    // the middle of the bottom layer when it is -1.
    void Run(int startSlot);

    // The steps of one attempt.
    void Reset();
    void InitPending();
    // A slot where pending block i may start, searched outward from the
    // middle of the bottom layer.
    bool FindStartSlot(int& slot, int i = 0);
    // The index into pending of a random pending block; false for no pick.
    bool PickPending(int& i);
    // Puts pending block i beside a placed block, defers it when no slot
    // beside the anchor takes it, or leaves it pending when there is no
    // anchor.
    void PlaceNext(int i);
    // The last of ANCHOR_DRAWS placed slots, drawn at random, that has a free
    // neighbour; false when none has.
    bool PickAnchor(int& anchor);
    // The first of the anchor's free neighbours, drawn at random, that takes
    // pending block i.
    bool PickNeighbourSlot(int anchor, int i, int& slot);
    // Whether pending block i may stand at slot.
    bool CanPlaceAt(int slot, int i, bool checkAnchoring);
    // After the passes: each block still pending goes to the first free slot
    // beside a placed block that takes it, or to a start slot of its own.
    void PlaceRemaining();

    int GetPendingCount() const { return m_pending.GetSize(); }
    int GetDeferredCount() const { return m_deferred.GetSize(); }
    const QuorrelGames::qeArray<int, int>& GetPlacedSlots() const { return m_placedSlots; }
    // How many attempts the last run made.
    int GetAttempts() const { return m_attempts; }

private:
    // A number from low to high; false for a value outside them (no pick).
    bool Draw(int low, int high, int& out);
    void Place(int i, int slot);
    int GetBlockCount() const;
    bool IsDone() const;
    void RestoreLayout(const QuorrelGames::qeArray<int, int>& slots);

    CBlockGrid* m_grid;
    CBlockSet* m_blocks;
    QuorrelGames::qeArray<stBlockPair, const stBlockPair&> m_pending;
    QuorrelGames::qeArray<stBlockPair, const stBlockPair&> m_deferred;
    QuorrelGames::qeArray<int, int> m_placedSlots;
    ITargetShape* m_target;
    CBlockRules m_rules;
    bool m_firstPlaced;
    int m_attempts;
};
