#pragma once

#include "foundation/CModelKit.h"
#include "platform/base/Utils/qeArray.h"
#include "platform/base/Utils/qeString.h"
#include "platform/base/Utils/tagPOINT3D.h"

class CBlockGrid;
class CBlockSet;
struct IBlockSink;

// Block types. Every type but the generic and the chief is standard; a
// standard block's look is its type index.
enum
{
    // What a block set answers for a slot no block stands in; no block has it.
    BLOCK_TYPE_NONE = -1,
    BLOCK_TYPE_GENERIC = 1,
    BLOCK_TYPE_CHIEF = 2,
    BLOCK_TYPE_STANDARD = 3,
};

// What a block is doing.
enum
{
    BLOCK_IDLE = 0,
    BLOCK_QUARTER_TURN = 1, // a roll into a face neighbour
    BLOCK_HALF_TURN = 2,    // a swing into an edge neighbour
};

// One block of a puzzle: a mesh standing at the position of its grid slot,
// with the look of its type, and a pivot node about which it turns when it
// moves. A move hangs the mesh from the pivot, placed on the edge the block
// turns over, turns the pivot frame by frame, then puts the mesh back on its
// own at the new slot, turned by the whole move. Owned by a block set.
class CBlock : public CModelKit
{
public:
    // Degrees per second of a quarter roll and of a half-turn swing when
    // "General" gives no speed above 0: a speed of 0 would never finish.
    static constexpr float DEFAULT_HALF_SPEED = 225.0f;
    static constexpr float DEFAULT_FULL_SPEED = 360.0f;

    CBlock();
    ~CBlock() override;

    // Creates the mesh (the mesh name's description, "Block" when empty) at
    // position, named after the slot, and the pivot node; false when either
    // cannot be made.
    bool Load(CBlockGrid* grid, int slot, const QuorrelGames::tagPOINT3D& position, int type, int typeIndex);
    void SetMeshName(const wchar_t* name);
    void SetSink(IBlockSink* sink) { m_sink = sink; }
    // The set that finds the block by its slot: it hears of every change of
    // slot, however it comes. Null when no set holds the block.
    void SetOwnerSet(CBlockSet* set) { m_set = set; }
    void SetUnallowedTypes(const QuorrelGames::qeArray<int, int>& list) { m_unallowedTypes = list; }

    // The turn of a move: the offset from the block's centre to the edge it
    // turns over, and the sign of its angles (1 positive, 2 negative; 0 for a
    // half turn, whose sense the rules choose). Also sets the mode and axis.
    // False for a move that is no roll or swing.
    bool ComputeSwing(int kind, int second, int pivotSide, QuorrelGames::tagPOINT3D& offset, int& sign);
    // Begins the move to newSlot, which the block belongs to from now on.
    // Nothing happens when the turn cannot be computed.
    void StartMove(int kind, int second, int pivotSide, int sense, int newSlot);
    void Update(float dt) { Turn(dt); }
    void Turn(float dt);
    void FinishMove();

    // With place, the block stands at the slot's cell (which becomes taken);
    // otherwise only its number changes.
    void SetSlot(int slot, bool place);
    // Frees the pivot node; the mesh goes with the wrapper.
    void Release();

    bool IsAtSlot(int slot) const { return m_slot == slot; }
    int GetSlot() const { return m_slot; }
    bool OwnsNode(HRenderNode node);
    // False when the type index is one this block may not stand next to.
    bool IsTypeAllowed(int typeIndex) const;
    bool HasUnallowedTypes() const { return m_unallowedTypes.GetSize() > 0; }
    int GetType() const { return m_type; }
    int GetTypeIndex() const { return m_typeIndex; }
    int GetMode() const { return m_mode; }
    int GetAxis() const { return m_axis; }
    HRenderNode GetPivot() const { return m_pivot; }

private:
    bool CreateMesh(int slot, const QuorrelGames::tagPOINT3D& position);
    void ChangeSlot(int slot);
    bool CreatePivot();
    void MeasureSize();
    void ApplyMaterial();

    CBlockGrid* m_grid;
    IBlockSink* m_sink;
    CBlockSet* m_set;
    int m_slot;
    HRenderNode m_pivot;
    int m_type;
    int m_typeIndex;
    int m_mode;
    int m_sign;
    int m_axis;
    float m_turned;      // degrees turned so far in this move
    float m_targetAngle; // 90 or 180
    float m_halfSize;    // half the mesh's extent along x
    float m_halfSpeed;   // "BlockSwingSpeedHalf": quarter rolls, degrees per second
    float m_fullSpeed;   // "BlockSwingSpeedFull": half-turn swings, degrees per second
    QuorrelGames::qeString m_meshName;
    QuorrelGames::qeArray<int, int> m_unallowedTypes;
};
