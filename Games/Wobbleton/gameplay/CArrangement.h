#pragma once

#include "foundation/CSparkKit.h"
#include "Games/Wobbleton/core/IGameInputEventsSink.h"
#include "Games/Wobbleton/gameplay/CBlockGrid.h"
#include "Games/Wobbleton/gameplay/CBlockRules.h"
#include "Games/Wobbleton/gameplay/CBlockSet.h"
#include "Games/Wobbleton/gameplay/CHighlights.h"
#include "Games/Wobbleton/gameplay/IBlockSink.h"
#include "Games/Wobbleton/gameplay/ITargetShape.h"
#include "Games/Wobbleton/gameplay/stBlockLayout.h"
#include "Games/Wobbleton/gameplay/stValidSlot.h"
#include "platform/base/Utils/qeArray.h"
#include "platform/base/Utils/tagPOINT3D.h"

// The playable board of the stage: the board definition "BlockArrangement",
// its grid and blocks, and the player's clicks turned into moves. A click on
// a block shows a highlight on every slot it may move to; a click on a
// highlight swings the block there. After each finished move the move is
// counted on the HUD and the board is compared with the target shape; when
// they match, the solved sound plays and the hub hears that the shape is
// solved.
class CArrangement : public IGameInputEventsSink, public IBlockSink, public ITargetShape
{
public:
    CArrangement();
    virtual ~CArrangement();
    CArrangement(const CArrangement&) = delete;
    CArrangement& operator=(const CArrangement&) = delete;

    // The board definition, grid, marked slots, blocks with their unallowed
    // neighbours, highlights and rules; false at the first step that fails
    // (what was made so far stays until Release).
    bool Load();
    void Release();
    void Update(float dt);
    void Show(bool show);
    // While off, block clicks are ignored.
    void SetInputEnabled(bool enabled) { m_inputEnabled = enabled; }
    // While off, finished moves are neither counted nor tested.
    void SetActive(bool active) { m_active = active; }
    // The blocks the board must match: the target view's.
    void SetTargetBlocks(CBlockSet* target) { m_target = target; }

    // Whether the board's blocks stand in the target shape, anywhere on the
    // bottom of the board but in the same form and orientation.
    bool IsSolved() override;
    bool HasSelection() const { return m_selectedBlock != nullptr; }
    const stBlockLayout& GetBlockLayout() const { return m_layout; }

    // What the player picked, through the hub.
    void OnCollectSelected(void* node) override {}
    void OnBlockHighlightSelected(void* node) override;
    void OnBlockSelected(void* node) override;
    void OnSelectedBlockCannotMove(void* node) override {}
    void OnSelectionCancelled() override;

    // The blocks' moves, passed on by the block set.
    void OnBlockMoveStarted(CBlock* block) override;
    void OnBlockMoving(CBlock* block) override;
    void OnBlockMoveFinished(CBlock* block) override;

    CBlockGrid& GetGrid() { return m_grid; }
    CBlockSet& GetBlockSet() { return m_blockSet; }
    CHighlights& GetHighlights() { return m_highlights; }
    CBlockRules& GetRules() { return m_rules; }
    CSparkKit& GetMoveEffect() { return m_moveEffect; }
    int GetSelectedSlot() const { return m_selectedSlot; }
    HRenderNode GetSelectedBlock() const { return m_selectedBlock; }
    const QuorrelGames::qeArray<stValidSlot, const stValidSlot&>& GetValidMoves() const { return m_validMoves; }
    bool IsInputEnabled() const { return m_inputEnabled; }
    bool IsActive() const { return m_active; }

private:
    void MarkSlots();
    void LoadUnallowedTypes();
    void ShowHighlightAt(int index, int slot);
    void ShowObscuredAt(int index, int slot);
    void CreateMoveEffect();
    void PlaceMoveEffect(CBlock* block);
    static void SetBlockPicking(bool picking);
    static void PlaySound(const wchar_t* name);

    CBlockGrid m_grid;
    CBlockSet m_blockSet;
    CHighlights m_highlights;
    CBlockRules m_rules;
    QuorrelGames::qeArray<stValidSlot, const stValidSlot&> m_validMoves;
    HRenderNode m_selectedBlock;
    int m_selectedSlot;
    stBlockLayout m_layout;
    bool m_inputEnabled;
    bool m_active;
    CSparkKit m_moveEffect;
    bool m_moveEffectMade;
    CBlockSet* m_target; // the target view's; not owned
    bool m_registered;   // the input sink is with the hub
};
