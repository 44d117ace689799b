/*
 * Keeps the playable board in step with the player's clicks. A click on a block lists its moves
 * through the rules and shows a highlight for each one. A click on a highlight starts the block
 * set's swing and updates the grid at once. The block set then reports the swing's start, frames
 * and end, and these drive the move effect, block picking, the HUD counter and the solved test.
 * Load builds the parts in a fixed order and registers for input, and Release undoes it.
 */
#include "Games/Wobbleton/gameplay/CArrangement.h"

#include <climits>
#include <cwchar>

#include "foundation/CPackages.h"
#include "foundation/CSceneMarshal.h"
#include "foundation/CSoundHub.h"
#include "Games/Wobbleton/core/CGame.h"
#include "Games/Wobbleton/core/CGameContext.h"
#include "Games/Wobbleton/core/CGameLevel.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/gameplay/CBlock.h"
#include "Games/Wobbleton/screens/CGameUI.h"
#include "platform/base/Utils/CStringTokenizer.h"

using QuorrelGames::CStringTokenizer;
using QuorrelGames::qeArray;
using QuorrelGames::qeString;
using QuorrelGames::tagPOINT3D;

namespace
{
const wchar_t* const SECTION = L"BlockArrangement";

// The C library's whole-number reading: leading digits, 0 when there are none.
int ReadInt(const wchar_t* text)
{
    // Clamping keeps values that fit in a long but not in an int at the int limits instead of
    // wrapping. Text with no leading digits gives 0.
    const long value = std::wcstol(text, nullptr, 10);
    return value > INT_MAX ? INT_MAX : (value < INT_MIN ? INT_MIN : static_cast<int>(value));
}

// A slot as cell coordinates of a grid; false for a slot off the grid.
struct stCell
{
    int x = 0;
    int y = 0;
    int z = 0;
};

// Reads the grid's size once as ints. Slots count x fastest, then y, then z.
struct stGridSize
{
    explicit stGridSize(const CBlockGrid& grid)
    {
        tagPOINT3D size;
        grid.GetGridSize(&size);
        x = static_cast<int>(size.x);
        y = static_cast<int>(size.y);
        z = static_cast<int>(size.z);
    }

    // With x=4, y=3, z=4, slot 13 gives x 13%4=1, y (13/4)%3=0, z 13/12=1. The size checks come
    // first so that a zero dimension never reaches the division.
    bool ToCell(int slot, stCell& out) const
    {
        if (slot < 0 || x <= 0 || y <= 0 || z <= 0 || slot >= x * y * z)
            return false;
        out.x = slot % x;
        out.y = (slot / x) % y;
        out.z = slot / (x * y);
        return true;
    }

    // -1 for a cell off the grid.
    int ToSlot(const stCell& cell) const
    {
        if (cell.x < 0 || cell.x >= x || cell.y < 0 || cell.y >= y || cell.z < 0 || cell.z >= z)
            return -1;
        // The inverse of ToCell: cell (1,0,1) on the 4x3x4 grid gives 1+0+12=13.
        return cell.x + x * cell.y + x * y * cell.z;
    }

    int x;
    int y;
    int z;
};
}

CArrangement::CArrangement()
    : m_selectedBlock(nullptr), m_selectedSlot(-1), m_inputEnabled(true), m_active(true), m_moveEffectMade(false),
      m_target(nullptr), m_registered(false)
{
}

CArrangement::~CArrangement() { Release(); }

// Each step needs the one before it: the layout gives the grid's sizes, the marks go into the
// built grid, and the blocks are placed on the marked grid. The unallowed types go onto the loaded
// blocks, and the rules read both grid and blocks.
bool CArrangement::Load()
{
    if (!m_layout.Load(SECTION))
        return false;
    if (!m_grid.Load(m_layout.GetGridSize(), m_layout.GetOrigin(), m_layout.GetBlockSize()))
        return false;
    MarkSlots();
    if (!m_layout.HasBlocks(SECTION) ||
        !m_blockSet.Load(&m_grid, m_layout.GetNumBlocks(), m_layout.GetBlockName(), nullptr, true))
        return false;
    LoadUnallowedTypes();
    m_blockSet.SetOwner(this);
    if (!m_highlights.Load())
        return false;
    stBlockBoard board;
    board.grid = &m_grid;
    board.blocks = &m_blockSet;
    board.target = this;
    if (!m_rules.Init(board))
        return false;
    CreateMoveEffect();
    // Registration comes last and is recorded, so Release unregisters only a sink that was really
    // added.
    if (CGameEvents* events = GameServices::GetEvents())
    {
        events->Register(GAME_EVENTS_INPUT, static_cast<IGameInputEventsSink*>(this));
        m_registered = true;
    }
    return true;
}

// A second call finds m_registered false and skips the hub. Clearing the valid moves and selection
// leaves later clicks with nothing selected.
void CArrangement::Release()
{
    if (m_registered)
    {
        if (CGameEvents* events = GameServices::GetEvents())
            events->Unregister(GAME_EVENTS_INPUT, static_cast<IGameInputEventsSink*>(this));
        m_registered = false;
    }
    m_rules.Release();
    m_highlights.Release();
    m_blockSet.Release();
    m_grid.Clear();
    m_validMoves.RemoveAll();
    m_selectedBlock = nullptr;
    m_selectedSlot = -1;
}

void CArrangement::Update(float dt) { m_blockSet.Update(dt); }

void CArrangement::Show(bool show)
{
    m_blockSet.Show(show);
    // Hiding the board also hides every highlight, so none stays on screen without its blocks.
    if (!show)
        m_highlights.HideAll();
}

// Slot numbers come from the layout. Invalid and protected marks are set independently, so one
// slot may carry both.
void CArrangement::MarkSlots()
{
    const qeArray<int, int>& invalid = m_layout.GetInvalidBlockSlots();
    for (int i = 0; i < invalid.GetSize(); ++i)
        m_grid.MarkInvalid(invalid[i], true);
    const qeArray<int, int>& protectedSlots = m_layout.GetProtectedBlockSlots();
    for (int i = 0; i < protectedSlots.GetSize(); ++i)
        m_grid.MarkProtected(protectedSlots[i], true);
}

// Entries "type index:list", for example 3:4,5 keeps a block of look 3 from
// standing next to looks 4 and 5; entries of another form are ignored.
void CArrangement::LoadUnallowedTypes()
{
    CPackages packages;
    qeArray<qeString, const qeString&> entries;
    // Without the package interface or the list, no block gets restrictions.
    if (!packages.GetInterface() ||
        !packages.GetInterface()->GetNumberedStringList(SECTION, L"BlockTypeUnallowedIndexes", entries))
        return;
    for (int i = 0; i < entries.GetSize(); ++i)
    {
        const CStringTokenizer parts(entries[i], L':');
        if (parts.GetCount() != 2)
            continue;
        // A non-numeric index reads as 0 through ReadInt.
        const int typeIndex = ReadInt(parts.GetTokenAt(0));
        const CStringTokenizer indexes(parts.GetTokenAt(1), L',');
        qeArray<int, int> list;
        for (int j = 0; j < indexes.GetCount(); ++j)
            list.Add(ReadInt(indexes.GetTokenAt(j)));
        m_blockSet.SetUnallowedTypes(typeIndex, list);
    }
}

void CArrangement::CreateMoveEffect()
{
    // Moves run without the effect when it is not described.
    CSceneMarshal sceneMarshal;
    // Later effect calls check this flag, so a move without the effect still runs normally.
    m_moveEffectMade =
        sceneMarshal.GetInterface() && m_moveEffect.GetObject() &&
        sceneMarshal.CreateNamedObject(L"BlockMoveEffect", m_moveEffect.GetObject(), OBJECT_UPDATE, true);
}

void CArrangement::OnBlockSelected(void* node)
{
    if (!m_inputEnabled)
        return;
    HRenderNode blockNode = static_cast<HRenderNode>(node);
    // A node that is not a board block gives -1 and the click is ignored, leaving highlights and
    // selection shown as they were.
    m_selectedSlot = m_blockSet.GetSlotOfNode(blockNode);
    if (m_selectedSlot == -1)
        return;
    m_highlights.HideAll();

    bool canMove = false;
    qeArray<stAvailableSlot, const stAvailableSlot&> candidates;
    // FindAvailableSlots lists the candidate slots, and FindValidMoves keeps the ones that can
    // really be reached, filling m_validMoves. Slots reported as obscured get a separate marker.
    if (m_rules.FindAvailableSlots(m_selectedSlot, candidates))
    {
        qeArray<int, int> obscured;
        if (m_rules.FindValidMoves(m_selectedSlot, candidates, m_validMoves, obscured))
        {
            PlaySound(L"General_BlockClickValid");
            for (int i = 0; i < m_validMoves.GetSize(); ++i)
                ShowHighlightAt(i, m_validMoves[i].slot);
            for (int i = 0; i < obscured.GetSize(); ++i)
                ShowObscuredAt(i, obscured[i]);
            // The block is kept only when it has a move, since OnBlockHighlightSelected needs both
            // it and m_selectedSlot.
            m_selectedBlock = blockNode;
            canMove = true;
        }
        else
            PlaySound(L"General_BlockClickInvalid");
    }
    else
        m_validMoves.RemoveAll();
    m_blockSet.ShowSelection(blockNode, canMove);
    // The hub hears of a block that cannot move both when no candidate slots exist and when none
    // is valid.
    if (!canMove)
        if (CGameEvents* events = GameServices::GetEvents())
            events->FireSelectedBlockCannotMove(node);
}

void CArrangement::ShowHighlightAt(int index, int slot)
{
    tagPOINT3D position;
    // A slot with no position leaves that highlight index unused.
    if (m_grid.GetSlotPosition(slot, &position))
        m_highlights.ShowHighlight(index, &position, slot);
}

void CArrangement::ShowObscuredAt(int index, int slot)
{
    tagPOINT3D position;
    if (m_grid.GetSlotPosition(slot, &position))
        m_highlights.ShowObscured(index, &position);
}

void CArrangement::OnBlockHighlightSelected(void* node)
{
    if (!m_selectedBlock || m_selectedSlot == -1)
        return;
    // The clicked highlight's slot is matched against the stored moves, and the first move with
    // that slot is made.
    const int target = m_highlights.GetSlotOfNode(static_cast<HRenderNode>(node));
    if (target == -1)
        return;
    for (int i = 0; i < m_validMoves.GetSize(); ++i)
    {
        const stValidSlot move = m_validMoves[i];
        if (move.slot != target)
            continue;
        // Kept before OnSelectionCancelled, which resets m_selectedSlot to -1.
        const int from = m_selectedSlot;
        m_blockSet.MoveBlock(m_selectedBlock, move.kind, move.second, move.pivotSide, move.sense, target);
        // The grid records the move at once, before the swing ends.
        m_grid.SetKind(from, CELL_EMPTY);
        m_grid.SetKind(target, CELL_TAKEN);
        OnSelectionCancelled();
        return;
    }
}

void CArrangement::OnSelectionCancelled()
{
    // Clears what OnBlockSelected set up, so the next click starts fresh.
    m_blockSet.ShowSelection(nullptr, false);
    m_highlights.HideAll();
    m_validMoves.RemoveAll();
    m_selectedBlock = nullptr;
    m_selectedSlot = -1;
}

void CArrangement::OnBlockMoveStarted(CBlock* block)
{
    if (!block)
        return;
    // Blocks cannot be picked while one swings. The last step of OnBlockMoveFinished turns picking
    // back on.
    SetBlockPicking(false);
    if (!m_moveEffectMade)
        return;
    // Placing the effect before it is shown keeps it from appearing at an old position.
    PlaceMoveEffect(block);
    m_moveEffect.SetActive(true, false);
    m_moveEffect.SetVisible(true);
}

void CArrangement::OnBlockMoving(CBlock* block)
{
    if (block && m_moveEffectMade)
        PlaceMoveEffect(block);
}

void CArrangement::PlaceMoveEffect(CBlock* block)
{
    tagPOINT3D position;
    block->GetPosition(&position);
    m_moveEffect.SetPosition(&position);
}

void CArrangement::OnBlockMoveFinished(CBlock* block)
{
    // An inactive board neither counts the move nor tests the shape.
    if (!m_active || !block)
        return;
    if (CGameUI* ui = GameServices::GetGameUI())
        ui->GetHUD()->GetMovesCounter()->Increment();
    if (IsSolved())
    {
        PlaySound(L"General_ShapeSolved");
        if (CGameEvents* events = GameServices::GetEvents())
            events->FireShapeSolved(GameServices::GetCurrentLevelNumber());
    }
    SetBlockPicking(true);
}

// The shape may stand anywhere on the bottom of the board: the board's
// lowest slot on the bottom layer is matched with the target's, and every
// target block must then find a block of its kind at the same offset on the
// board. A target that does not touch its bottom layer is compared where it
// stands. Standard blocks match by their look too.
bool CArrangement::IsSolved()
{
    // The counts must be equal, so the loop below, which finds a matching board block for every
    // target block, covers every board block too.
    if (!m_target || m_target->GetCount() == 0 || m_target->GetCount() != m_blockSet.GetCount() || !m_target->GetGrid())
        return false;
    const stGridSize boardSize(m_grid);
    const stGridSize targetSize(*m_target->GetGrid());

    stCell shift;
    // The shift stays zero when either lowest slot is missing or off its grid.
    const int boardLowest = m_blockSet.GetLowestBottomSlot();
    const int targetLowest = m_target->GetLowestBottomSlot();
    stCell boardCell, targetCell;
    if (boardLowest != -1 && targetLowest != -1 && boardSize.ToCell(boardLowest, boardCell) &&
        targetSize.ToCell(targetLowest, targetCell))
    {
        // Only x and z shift. For example, a board lowest at (3,0,2) and a target lowest at
        // (1,0,0) give a shift of (2,0,2). y is never shifted, so heights must match exactly.
        shift.x = boardCell.x - targetCell.x;
        shift.z = boardCell.z - targetCell.z;
    }

    for (int i = 0; i < m_target->GetCount(); ++i)
    {
        const int d = m_target->GetBlockSlot(i);
        stCell cell;
        if (!targetSize.ToCell(d, cell))
            return false;
        cell.x += shift.x;
        cell.y += shift.y;
        cell.z += shift.z;
        // A target block that lands off the board after the shift means the shape does not fit
        // there.
        const int e = boardSize.ToSlot(cell);
        if (e == -1)
            return false;
        const int type = m_blockSet.GetTypeAt(e);
        if (type != m_target->GetTypeAt(d))
            return false;
        // Chief and generic blocks match by type alone. Standard blocks must also share their
        // look.
        if (type == BLOCK_TYPE_STANDARD && m_blockSet.GetTypeIndexAt(e) != m_target->GetTypeIndexAt(d))
            return false;
    }
    return true;
}

void CArrangement::SetBlockPicking(bool picking)
{
    // Each call looks up the current level, and nothing happens when there is none.
    if (CGameLevel* level = GameServices::GetCurrentLevel())
        level->GetPlayerInput()->SetBlockPicking(picking);
}

void CArrangement::PlaySound(const wchar_t* name)
{
    // A new sound hub wrapper is made for each call, and without its interface the sound is
    // skipped.
    CSoundHub soundHub;
    if (soundHub.GetInterface())
        soundHub.Play(name);
}
