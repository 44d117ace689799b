#pragma once

#include <memory>

#include "foundation/CModelKit.h"
#include "foundation/IRenderScene.h"
#include "Games/Wobbleton/gameplay/CBlockGrid.h"
#include "Games/Wobbleton/gameplay/CBlockSet.h"
#include "Games/Wobbleton/gameplay/CCameraSystem.h"
#include "platform/base/Utils/tagPOINT2D.h"

// The small picture, in a corner of the screen, of the shape the player has
// to build: a second viewport (scene 1) with its own camera, looking at a
// board of its own on which the blocks stand in the solution's arrangement.
// Its board turns, tilts and rises with the player's view of the main board.
//
// Section "TargetShapeView": "position" (the view's top-right corner) and
// "size", in pixels of the 800 by 600 layout; its camera is
// "TargetShapeViewCamera", its board definition "TargetBlocks". Under the
// blocks lies a floor of the grid's cells, as under the main board, so that
// the shape's lie reads from any side: the mesh description
// "TargetViewFloor<X>x<Z>" for a grid X cells across and Z deep; a grid size
// without one shows the blocks alone.
class CTargetShapeView
{
public:
    CTargetShapeView();
    ~CTargetShapeView();
    CTargetShapeView(const CTargetShapeView&) = delete;
    CTargetShapeView& operator=(const CTargetShapeView&) = delete;

    // The viewport, the camera on its board node and the target blocks; false
    // at the first that cannot be made.
    bool Load();
    // Hiding also hides the viewport, for good.
    void Show(bool show);
    void Update(float dt);
    void Release();

    // Board movements; none without a board node.
    void TurnBoard(float angle);
    void RotateBoard(float angle);
    void MoveBoard(float dy);

    CBlockSet* GetBlockSet() { return &m_blockSet; }
    CBlockGrid* GetGrid() { return &m_grid; }
    CCameraSystem* GetCamera() { return &m_camera; }
    HRenderNode GetBoardNode() const { return m_boardNode; }
    // Null when the grid's size has no floor.
    CModelKit* GetFloor() { return m_floor.get(); }
    const QuorrelGames::tagPOINT2D& GetPosition() const { return m_position; }
    const QuorrelGames::tagPOINT2D& GetSize() const { return m_size; }

private:
    bool CreateBoard();
    bool LoadBlocks();
    void CreateFloor();

    QuorrelGames::tagPOINT2D m_position; // relative to the screen
    QuorrelGames::tagPOINT2D m_size;
    CCameraSystem m_camera;
    CBlockGrid m_grid;
    CBlockSet m_blockSet;
    std::unique_ptr<CModelKit> m_floor;
    HRenderNode m_boardNode;
    bool m_viewportMade;
};
