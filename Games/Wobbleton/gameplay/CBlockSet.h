#pragma once

#include "foundation/CModelKit.h"
#include "Games/Wobbleton/gameplay/IBlockSink.h"
#include "Games/Wobbleton/gameplay/ICollisionObjectSet.h"
#include "platform/base/Utils/qeArray.h"
#include "platform/base/Utils/tagPOINT3D.h"

class CBlock;
class CBlockGrid;
struct ITargetShape;

// The blocks of one board: made from the level's block sections, asked which
// block stands where and of what type, marking the clicked block, passing its
// blocks' moves on to its owner, and the ground falling collects land on.
// The arrangement and the target view each own one.
class CBlockSet : public IBlockSink, public ICollisionObjectSet
{
public:
    CBlockSet();
    virtual ~CBlockSet();
    CBlockSet(const CBlockSet&) = delete;
    CBlockSet& operator=(const CBlockSet&) = delete;

    // Keeps the grid, loads the blocks, and with marks creates the two
    // selection marks; false when any of that fails.
    bool Load(CBlockGrid* grid, int count, const wchar_t* prefix, const wchar_t* meshName, bool marks);
    // One block from each section "<prefix>.<n>", n from 1 to count, that has
    // an "index" (its slot), with its "type" and "typeindex". True when at
    // least one block was added and none failed. A slot off the board or a
    // type below 0 fails the load, reported on standard error.
    bool LoadBlocks(CBlockGrid* grid, int count, const wchar_t* prefix, const wchar_t* meshName);
    // A new block at the slot, replacing any block already there; false when
    // the grid has no such slot or the block cannot be made.
    bool AddBlock(CBlockGrid* grid, int slot, int type, int typeIndex, const wchar_t* meshName);
    bool CreateMarks();
    void SetOwner(IBlockSink* owner) { m_owner = owner; }
    // The board the set stands on, for a set whose blocks are added one by
    // one; Load sets it too.
    void SetGrid(CBlockGrid* grid) { m_grid = grid; }

    // A block's move, passed on to the owner.
    void OnBlockMoveStarted(CBlock* block) override;
    void OnBlockMoving(CBlock* block) override;
    void OnBlockMoveFinished(CBlock* block) override;
    // A block of the set has left oldSlot for the one it holds now.
    void OnBlockSlotChanged(CBlock* block, int oldSlot);

    int GetCount() const { return m_blocks.GetSize(); }
    // The block at an index of the list; null outside it.
    CBlock* GetBlock(int index) const { return index >= 0 && index < m_blocks.GetSize() ? m_blocks[index] : nullptr; }
    // -1 for an index outside the list.
    int GetBlockSlot(int index) const;
    // The first block whose slot is slot; null for slot -1 or none. Found
    // through the set's index of slots, in constant time.
    CBlock* GetBlockAt(int slot) const;
    // The type of the block in the slot; BLOCK_TYPE_NONE for an empty slot,
    // so that no empty slot passes for a block.
    int GetTypeAt(int slot) const;
    // -1 when no block stands there.
    int GetTypeIndexAt(int slot) const;
    // False when no block stands there or it lists the type index as
    // unallowed.
    bool IsTypeAllowedAt(int slot, int typeIndex) const;
    // -1 when no block's mesh is the node.
    int GetSlotOfNode(HRenderNode node);
    // Starts the move of the block whose mesh is the node. Always false.
    bool MoveBlock(HRenderNode node, int kind, int second, int pivotSide, int sense, int newSlot);
    // Shows the valid or the invalid mark on the block whose mesh is the
    // node; a null node hides both.
    void ShowSelection(HRenderNode node, bool canMove);
    void Show(bool show);
    void Update(float dt);
    // Every block of that type index may not stand next to the listed ones.
    void SetUnallowedTypes(int typeIndex, const QuorrelGames::qeArray<int, int>& list);
    // The smallest slot of the blocks on the bottom layer; -1 when none is.
    int GetLowestBottomSlot() const;
    // Scatters the blocks over the board, never leaving it solved for the
    // target (may be null).
    void Randomise(ITargetShape* target);
    bool RemoveBlockAt(int slot);
    void Clear();
    void Release() { Clear(); }

    // Landing on the board: on invalid and protected cells and on blocks.
    bool Collide(const QuorrelGames::tagPOINT3D* extent, const QuorrelGames::tagPOINT3D* position, float* top,
                 CCollect* collect) override;

    CBlockGrid* GetGrid() const { return m_grid; }
    CModelKit& GetValidMark() { return m_validMark; }
    CModelKit& GetInvalidMark() { return m_invalidMark; }

    // The largest slot the index holds; blocks beyond it are searched for.
    static constexpr int INDEXED_SLOTS = 1 << 16;

private:
    // The blocks standing in one slot: the block when one does; when more
    // than one do (while blocks are moved one by one), the list decides.
    struct stSlotEntry
    {
        CBlock* block = nullptr;
        int count = 0;
    };

    void IndexBlock(CBlock* block, int slot);
    void UnindexBlock(int slot);
    CBlock* FindInList(int slot) const;

    bool HitsCell(const QuorrelGames::tagPOINT3D& centre, const QuorrelGames::tagPOINT3D& half,
                  const QuorrelGames::tagPOINT3D& position, float radius, float* top) const;
    bool HitsTaken(const QuorrelGames::tagPOINT3D& half, const QuorrelGames::tagPOINT3D& position, float radius,
                   float* top) const;
    static bool Overlaps(float centre, float radius, float at, float half);
    bool HitsAny(const QuorrelGames::qeArray<QuorrelGames::tagPOINT3D, const QuorrelGames::tagPOINT3D&>& centres,
                 const QuorrelGames::tagPOINT3D& half, const QuorrelGames::tagPOINT3D& position, float radius,
                 float* top) const;

    QuorrelGames::qeArray<CBlock*, CBlock*> m_blocks; // owned
    // Slot -> the blocks there, kept on every load, move, shuffle and removal.
    QuorrelGames::qeArray<stSlotEntry, const stSlotEntry&> m_slots;
    // Blocks at slots the index does not hold (slot -1 aside).
    int m_unindexed;
    CBlockGrid* m_grid;
    IBlockSink* m_owner;
    CModelKit m_validMark;
    CModelKit m_invalidMark;
};
