/*
 * Builds the corner picture of the target shape in the target render scene. Load reads the view's
 * rectangle and makes its viewport, CreateBoard places a board node at the camera's start position
 * and attaches the camera to it, LoadBlocks lays out the grid and the solution's blocks, and
 * CreateFloor adds a floor mesh under them when one is described. The board node is the one handle
 * the Turn, Rotate and Move calls act on, so they do nothing before CreateBoard succeeds. Release
 * takes everything down and clears the node and viewport handles.
 */
#include "Games/Wobbleton/gameplay/CTargetShapeView.h"

#include <new>

#include "foundation/CPackages.h"
#include "foundation/CRenderer.h"
#include "foundation/CSceneMarshal.h"
#include "Games/Wobbleton/gameplay/CMediaBounds.h"
#include "Games/Wobbleton/gameplay/LevelErrors.h"
#include "Games/Wobbleton/gameplay/stBlockLayout.h"
#include "platform/base/Utils/Geometry.h"

using QuorrelGames::qeString;
using QuorrelGames::tagPOINT2D;
using QuorrelGames::tagPOINT3D;

namespace
{
const wchar_t* const SECTION = L"TargetShapeView";
const wchar_t* const CAMERA_SECTION = L"TargetShapeViewCamera";
const wchar_t* const BLOCKS_SECTION = L"TargetBlocks";
const wchar_t* const POSITION_KEY = L"position";
const wchar_t* const BLOCK_MESH = L"TargetViewBlock";
const wchar_t* const FLOOR_MESH_FORMAT = L"TargetViewFloor%dx%d";
// The view's camera keeps this shape whatever the viewport's.
const float ASPECT_RATIO = 1.29999f;

// A fresh renderer wrapper is made on each call; every caller treats a null scene as a failure or
// skips its work.
IRenderScene* GetRenderScene()
{
    CRenderer renderer;
    return renderer.GetScene();
}
}

CTargetShapeView::CTargetShapeView() : m_boardNode(nullptr), m_viewportMade(false) {}

CTargetShapeView::~CTargetShapeView() = default;

bool CTargetShapeView::Load()
{
    CPackages packages;
    IPackages* settings = packages.GetInterface();
    IRenderScene* scene = GetRenderScene();
    if (!settings || !scene)
        return false;
    // A position outside the allowed bounds stops the load before anything is created.
    if (!CMediaBounds::CheckPosition(SECTION, POSITION_KEY))
        return false;
    float values[2];
    // Position and size are converted with different flags; a missing key leaves that member's
    // earlier value.
    if (settings->GetVector2(SECTION, POSITION_KEY, values))
    {
        QuorrelGames::GetRelativeCoords(values[0], values[1], true);
        m_position = tagPOINT2D(values[0], values[1]);
    }
    if (settings->GetVector2Size(SECTION, L"size", values))
    {
        QuorrelGames::GetRelativeCoords(values[0], values[1], false);
        m_size = tagPOINT2D(values[0], values[1]);
    }
    // The configured position is the view's top-right corner.
    m_position.x -= m_size.x;
    // A viewport that cannot be made is reported as a size problem; m_viewportMade stays false, so
    // Release will not destroy it.
    if (!scene->CreateViewport(&m_position, &m_size, RENDER_SCENE_TARGET, 0, ASPECT_RATIO))
    {
        ReportLevelError(SECTION, L"size", L"the target view needs a size above 0 by 0");
        return false;
    }
    m_viewportMade = true;
    // The viewport stays made even when the board or the blocks fail; Release still removes it.
    return CreateBoard() && LoadBlocks();
}

bool CTargetShapeView::CreateBoard()
{
    CPackages packages;
    // The camera section must exist, because the board node takes its place from the camera's
    // start position.
    if (!packages.GetInterface() || !packages.GetInterface()->HasSection(CAMERA_SECTION))
    {
        ReportLevelError(CAMERA_SECTION, L"", L"missing: the target view needs a camera");
        return false;
    }
    if (!m_camera.Load(CAMERA_SECTION, RENDER_SCENE_TARGET))
        return false;
    IRenderScene* scene = GetRenderScene();
    m_boardNode = scene ? scene->CreateNode(RENDER_SCENE_TARGET, true, nullptr) : nullptr;
    if (!m_boardNode)
        return false;
    // The node is placed at the camera's start position, and only then is the camera attached to
    // it.
    tagPOINT3D start;
    m_camera.GetStartPosition(&start);
    scene->SetNodePosition(m_boardNode, &start);
    m_camera.AttachTo(m_boardNode, true);
    return true;
}

// The target board's invalid and protected slots are read but not marked:
// the view only shows the shape.
bool CTargetShapeView::LoadBlocks()
{
    stBlockLayout layout;
    if (!layout.Load(BLOCKS_SECTION))
        return false;
    if (!m_grid.Load(layout.GetGridSize(), layout.GetOrigin(), layout.GetBlockSize()))
        return false;
    // A layout without blocks fails the load just as a block set that cannot load does; the floor
    // is tried only after both succeed.
    if (!layout.HasBlocks(BLOCKS_SECTION) ||
        !m_blockSet.Load(&m_grid, layout.GetNumBlocks(), layout.GetBlockName(), BLOCK_MESH, false))
        return false;
    CreateFloor();
    return true;
}

// The floor's top lies under the bottom layer's cells, its middle under the
// grid's; a grid without cells or a size without a floor has none.
void CTargetShapeView::CreateFloor()
{
    const int across = m_grid.GetRowSize();
    // deep is the cell count divided by the slab size. With a row size of 4, a slab size of 4 and
    // 12 cells, deep is 3 and the last slot is 3 + 4 * 2 = 11, the corner opposite slot 0.
    const int deep = m_grid.GetSlabSize() > 0 ? m_grid.GetCellCount() / m_grid.GetSlabSize() : 0;
    tagPOINT3D first;
    tagPOINT3D last;
    if (across <= 0 || deep <= 0 || !m_grid.GetSlotPosition(0, &first) ||
        !m_grid.GetSlotPosition(across - 1 + m_grid.GetSlabSize() * (deep - 1), &last))
        return;
    qeString name;
    // For a grid 4 across and 3 deep, the mesh is named TargetViewFloor4x3 and read from section
    // mesh.TargetViewFloor4x3; without that section the view has no floor.
    name.Format(FLOOR_MESH_FORMAT, across, deep);
    CPackages packages;
    qeString section;
    section.Format(L"mesh.%s", static_cast<const wchar_t*>(name));
    CSceneMarshal sceneMarshal;
    if (!packages.GetInterface() || !packages.GetInterface()->HasSection(section) || !sceneMarshal.GetInterface())
        return;
    // The kit is held locally and moved into m_floor only once its object is created and placed,
    // so any failure frees it and leaves m_floor null.
    std::unique_ptr<CModelKit> floor(new (std::nothrow) CModelKit);
    if (!floor || !floor->GetObject() || !sceneMarshal.CreateNamedObject(name, floor->GetObject(), 0, true))
        return;
    // x and z lie midway between the first and last slots; y sits half a block below slot 0's
    // position.
    const tagPOINT3D middle((first.x + last.x) / 2.0f, first.y - m_grid.GetBlockSize() / 2.0f,
                            (first.z + last.z) / 2.0f);
    floor->SetPosition(&middle);
    m_floor = std::move(floor);
}

void CTargetShapeView::Show(bool show)
{
    m_blockSet.Show(show);
    if (m_floor)
        m_floor->SetVisible(show);
    // Showing again brings back only the blocks and the floor, not the viewport.
    if (!show)
        if (IRenderScene* scene = GetRenderScene())
            scene->HideViewport(RENDER_SCENE_TARGET);
}

void CTargetShapeView::Update(float dt) { m_camera.Update(dt); }

void CTargetShapeView::Release()
{
    m_blockSet.Release();
    m_floor.reset();
    m_grid.Clear();
    m_camera.Release();
    // The node and the viewport are destroyed only when they were made, and both handles are
    // reset, so a second Release skips them.
    IRenderScene* scene = GetRenderScene();
    if (scene && m_boardNode)
        scene->DestroyNode(m_boardNode, false);
    m_boardNode = nullptr;
    if (scene && m_viewportMade)
        scene->DestroyViewport(RENDER_SCENE_TARGET);
    m_viewportMade = false;
}

void CTargetShapeView::TurnBoard(float angle)
{
    IRenderScene* scene = GetRenderScene();
    // A zero angle is skipped here, unlike in RotateBoard; turning is about the world Y axis,
    // tilting about the node's own X axis.
    if (m_boardNode && angle != 0.0f && scene)
        scene->RotateNode(m_boardNode, angle, RENDER_AXIS_Y, RENDER_SPACE_WORLD_AXES);
}

void CTargetShapeView::RotateBoard(float angle)
{
    IRenderScene* scene = GetRenderScene();
    if (m_boardNode && scene)
        scene->RotateNode(m_boardNode, angle, RENDER_AXIS_X, RENDER_SPACE_LOCAL);
}

void CTargetShapeView::MoveBoard(float dy)
{
    IRenderScene* scene = GetRenderScene();
    // The rise is a world-space move along Y, so it stays vertical whatever the board's tilt.
    if (!m_boardNode || dy == 0.0f || !scene)
        return;
    const tagPOINT3D step(0.0f, dy, 0.0f);
    scene->TranslateNode(m_boardNode, &step, RENDER_SPACE_WORLD);
}
