/*
 * Drives one puzzle block: its mesh, look, slot and the animated turn that carries it to a
 * neighbouring slot. StartMove works out the turn with ComputeSwing and hangs the mesh from a
 * pivot node at the edge it turns over. It also moves the block to its new slot at once and tells
 * the sink. Update calls Turn each frame to rotate the pivot until 90 or 180 degrees are reached.
 * FinishMove then puts the mesh back at the slot's position, turned by the whole angle, and resets
 * the mode. Every slot change goes through ChangeSlot, so the owning set is kept informed.
 */
#include "Games/Wobbleton/gameplay/CBlock.h"

#include "foundation/CPackages.h"
#include "foundation/CRenderer.h"
#include "foundation/CSceneMarshal.h"
#include "foundation/CSoundHub.h"
#include "foundation/IRenderMaths.h"
#include "foundation/IRenderScene.h"
#include "Games/Wobbleton/gameplay/CBlockGrid.h"
#include "Games/Wobbleton/gameplay/CBlockRules.h"
#include "Games/Wobbleton/gameplay/CBlockSet.h"
#include "Games/Wobbleton/gameplay/IBlockSink.h"
#include "Games/Wobbleton/gameplay/LevelErrors.h"

using QuorrelGames::qeString;
using QuorrelGames::tagPOINT3D;

namespace
{
const wchar_t* const DEFAULT_MESH = L"Block";

// The world's unit vector of a direction; slot direction -z is world +z.
tagPOINT3D Unit(int direction)
{
    // An unknown direction gives the zero vector, which would add nothing to a swing offset.
    switch (direction)
    {
    case DIRECTION_UP:
        return tagPOINT3D(0.0f, 1.0f, 0.0f);
    case DIRECTION_DOWN:
        return tagPOINT3D(0.0f, -1.0f, 0.0f);
    case DIRECTION_MINUS_X:
        return tagPOINT3D(-1.0f, 0.0f, 0.0f);
    case DIRECTION_PLUS_X:
        return tagPOINT3D(1.0f, 0.0f, 0.0f);
    case DIRECTION_MINUS_Z:
        return tagPOINT3D(0.0f, 0.0f, 1.0f);
    case DIRECTION_PLUS_Z:
        return tagPOINT3D(0.0f, 0.0f, -1.0f);
    default:
        return tagPOINT3D();
    }
}

// A quarter roll's axis and sign (1 positive angles, 2 negative) by its
// direction (rows, directions 1 to 6) and the side whose edge it turns over
// (columns, directions 1 to 6); axis 0 where there is no such roll.
struct stRoll
{
    int axis;
    int sign;
};

// Looked up as ROLLS[kind - 1][pivotSide - 1] after both are range-checked. An entry with axis 0
// rejects the roll.
const stRoll ROLLS[6][6] = {
    {{0, 0}, {0, 0}, {RENDER_AXIS_Z, 1}, {RENDER_AXIS_Z, 2}, {RENDER_AXIS_X, 1}, {RENDER_AXIS_X, 2}},
    {{0, 0}, {0, 0}, {RENDER_AXIS_Z, 2}, {RENDER_AXIS_Z, 1}, {RENDER_AXIS_X, 2}, {RENDER_AXIS_X, 1}},
    {{RENDER_AXIS_Z, 2}, {RENDER_AXIS_Z, 1}, {0, 0}, {0, 0}, {RENDER_AXIS_Y, 1}, {RENDER_AXIS_Y, 2}},
    {{RENDER_AXIS_Z, 1}, {RENDER_AXIS_Z, 2}, {0, 0}, {0, 0}, {RENDER_AXIS_Y, 2}, {RENDER_AXIS_Y, 1}},
    {{RENDER_AXIS_X, 2}, {RENDER_AXIS_X, 1}, {RENDER_AXIS_Y, 2}, {RENDER_AXIS_Y, 1}, {0, 0}, {0, 0}},
    {{RENDER_AXIS_X, 1}, {RENDER_AXIS_X, 2}, {RENDER_AXIS_Y, 1}, {RENDER_AXIS_Y, 2}, {0, 0}, {0, 0}},
};

// The axis of a half turn: the one axis neither direction runs along.
int SwingAxis(int kind, int second)
{
    const bool alongX = kind == DIRECTION_MINUS_X || kind == DIRECTION_PLUS_X;
    const bool alongZ = kind == DIRECTION_MINUS_Z || kind == DIRECTION_PLUS_Z;
    const bool secondY = second == DIRECTION_UP || second == DIRECTION_DOWN;
    const bool secondX = second == DIRECTION_MINUS_X || second == DIRECTION_PLUS_X;
    const bool secondZ = second == DIRECTION_MINUS_Z || second == DIRECTION_PLUS_Z;
    if (alongX && secondY)
        return RENDER_AXIS_Z;
    if (alongZ && secondY)
        return RENDER_AXIS_X;
    if ((alongZ && secondX) || (alongX && secondZ))
        return RENDER_AXIS_Y;
    return 0;
}

IRenderScene* Scene()
{
    // A fresh renderer wrapper is made for each call. Callers check the result for null.
    CRenderer renderer;
    return renderer.GetScene();
}

IRenderMaths* Maths()
{
    CRenderer renderer;
    return renderer.GetMaths();
}

void PlaySound(const wchar_t* name)
{
    CSoundHub soundHub;
    if (soundHub.GetInterface())
        soundHub.Play(name);
}

// A swing speed from "General"; one that is missing or not above 0 would
// never finish a turn, so the game's own takes its place.
float SwingSpeed(IPackages* settings, const wchar_t* key, float fallback)
{
    // For example, a missing key reads as 0, and 225 is used instead for the half speed.
    const float speed = settings ? settings->GetFloat(L"General", key, 0.0f) : 0.0f;
    return speed > 0.0f ? speed : fallback;
}
}

CBlock::CBlock()
    : m_grid(nullptr), m_sink(nullptr), m_set(nullptr), m_slot(-1), m_pivot(nullptr), m_type(0), m_typeIndex(-1),
      m_mode(BLOCK_IDLE), m_sign(0), m_axis(0), m_turned(0.0f), m_targetAngle(0.0f), m_halfSize(0.0f),
      m_halfSpeed(0.0f), m_fullSpeed(0.0f)
{
}

CBlock::~CBlock() { Release(); }

bool CBlock::Load(CBlockGrid* grid, int slot, const tagPOINT3D& position, int type, int typeIndex)
{
    // Type and index are stored before CreateMesh, whose ApplyMaterial reads them.
    m_grid = grid;
    m_type = type;
    m_typeIndex = typeIndex;
    // The pivot comes second because CreatePivot needs the slot that CreateMesh sets.
    if (!CreateMesh(slot, position) || !CreatePivot())
        return false;
    // Measured after the mesh exists, since its extent gives the swing offsets.
    MeasureSize();
    CPackages packages;
    IPackages* settings = packages.GetInterface();
    m_halfSpeed = SwingSpeed(settings, L"BlockSwingSpeedHalf", DEFAULT_HALF_SPEED);
    m_fullSpeed = SwingSpeed(settings, L"BlockSwingSpeedFull", DEFAULT_FULL_SPEED);
    return true;
}

void CBlock::SetMeshName(const wchar_t* name) { m_meshName = name ? name : L""; }

bool CBlock::CreateMesh(int slot, const tagPOINT3D& position)
{
    IModelKit* mesh = GetObject();
    if (!mesh)
        return false;
    const wchar_t* meshName = m_meshName.IsEmpty() ? DEFAULT_MESH : static_cast<const wchar_t*>(m_meshName);
    if (!mesh->Create(meshName))
    {
        ReportObjectNotMade(meshName, mesh);
        return false;
    }
    // The board's block and the target view's block at one slot share a
    // name; blocks are found by their nodes, never by name.
    qeString name;
    // The second number is always 0, so the name depends only on the slot.
    name.Format(L"Block_%d_%d", slot, 0);
    mesh->SetName(name);
    CSceneMarshal sceneMarshal;
    if (sceneMarshal.GetInterface())
        sceneMarshal.RegisterObject(mesh, 0);
    SetPosition(&position);
    ApplyMaterial();
    // This sets m_slot and, with an owner set, tells it of the change from -1.
    ChangeSlot(slot);
    return true;
}

bool CBlock::CreatePivot()
{
    IRenderScene* scene = Scene();
    if (m_slot != -1 && scene)
    {
        m_pivot = scene->CreateNode(RENDER_SCENE_MAIN, true, nullptr);
        if (m_pivot)
            scene->SetNodeFlag(m_pivot, RENDER_NODE_PIVOT);
    }
    return m_pivot != nullptr;
}

void CBlock::MeasureSize()
{
    tagPOINT3D extent;
    GetExtent(&extent);
    // Only the x extent is read, and half of it is used for offsets along every axis.
    m_halfSize = extent.x / 2.0f;
}

void CBlock::ApplyMaterial()
{
    // The chief and generic types force their index, so a given index is ignored. A standard block
    // with index 4 gets the material "StandardBlock4".
    if (m_type == BLOCK_TYPE_CHIEF)
    {
        SetMaterial(L"ChiefBlock");
        m_typeIndex = 0;
    }
    else if (m_type == BLOCK_TYPE_GENERIC)
    {
        SetMaterial(L"GenericBlock");
        m_typeIndex = -1;
    }
    else
    {
        qeString material;
        material.Format(L"StandardBlock%d", m_typeIndex);
        SetMaterial(material);
    }
}

bool CBlock::ComputeSwing(int kind, int second, int pivotSide, tagPOINT3D& offset, int& sign)
{
    if (kind < DIRECTION_UP || kind > DIRECTION_PLUS_Z)
        return false;
    int mode = BLOCK_IDLE, axis = 0, edge = 0;
    sign = 0;
    // Equal directions mean a quarter roll over the pivotSide edge. Differing ones mean a
    // half-turn swing over the second direction's edge.
    if (kind == second)
    {
        if (pivotSide < DIRECTION_UP || pivotSide > DIRECTION_PLUS_Z)
            return false;
        const stRoll& roll = ROLLS[kind - 1][pivotSide - 1];
        if (roll.axis == 0)
            return false;
        mode = BLOCK_QUARTER_TURN;
        axis = roll.axis;
        sign = roll.sign;
        edge = pivotSide;
    }
    else
    {
        axis = SwingAxis(kind, second);
        if (axis == 0)
            return false;
        mode = BLOCK_HALF_TURN;
        edge = second;
    }
    const tagPOINT3D along = Unit(kind), across = Unit(edge);
    // With m_halfSize 0.5, kind PLUS_X and edge DOWN, the offset is (0.5, -0.5, 0): the lower edge
    // on the +x side.
    offset = tagPOINT3D(m_halfSize * (along.x + across.x), m_halfSize * (along.y + across.y),
                        m_halfSize * (along.z + across.z));
    // Mode and axis change only on success, so a rejected move leaves the block idle.
    m_mode = mode;
    m_axis = axis;
    return true;
}

void CBlock::StartMove(int kind, int second, int pivotSide, int sense, int newSlot)
{
    IRenderScene* scene = Scene();
    IRenderMaths* maths = Maths();
    if (!scene || !maths || !m_pivot)
        return;
    tagPOINT3D offset;
    int sign = 0;
    if (!ComputeSwing(kind, second, pivotSide, offset, sign))
        return;
    tagPOINT3D position;
    GetPosition(&position);
    // The pivot is set at the block's centre plus the offset.
    const tagPOINT3D pivotPoint = maths->OffsetPoint(&position, &offset, 1);
    // The mesh hangs from the pivot on the edge it turns over, where it was.
    scene->AttachNode(RENDER_SCENE_MAIN, GetNode(), m_pivot);
    const tagPOINT3D back(-offset.x, -offset.y, -offset.z);
    // The mesh's position is now relative to the pivot. -offset puts it back where it stood, so
    // attaching does not make it jump.
    SetPosition(&back);
    scene->SetNodePosition(m_pivot, &pivotPoint);
    // Clears the pivot's rotation left from the previous move, so angles count from 0.
    scene->RotateNode(m_pivot, 0.0f, RENDER_AXIS_RESET, RENDER_SPACE_WORLD_AXES);
    // Quarter rolls take their sign from the table. Half turns take the sense the caller passes.
    m_sign = sign != 0 ? sign : sense;
    // The slot changes at the start of the move, so the set finds the block at its destination
    // while it swings.
    ChangeSlot(newSlot);
    if (m_sink)
        m_sink->OnBlockMoveStarted(this);
    PlaySound(L"General_BlockSwish");
}

void CBlock::Turn(float dt)
{
    if (m_mode == BLOCK_IDLE || !m_pivot)
        return;
    float step = 0.0f;
    if (m_mode == BLOCK_QUARTER_TURN)
    {
        m_targetAngle = 90.0f;
        // For example, at 225 degrees per second and dt 0.1 the step is 22.5, so a quarter roll
        // takes four frames.
        step = dt * m_halfSpeed;
    }
    else if (m_mode == BLOCK_HALF_TURN)
    {
        m_targetAngle = 180.0f;
        step = dt * m_fullSpeed;
    }
    if (m_turned + step > m_targetAngle)
        step = m_targetAngle - m_turned;
    if (step != 0.0f)
    {
        m_turned += step;
        if (IRenderScene* scene = Scene())
            scene->RotateNode(m_pivot, m_sign == 1 ? step : -step, m_axis, RENDER_SPACE_WORLD_AXES);
    }
    if (m_turned >= m_targetAngle)
        FinishMove();
    else if (m_sink)
        m_sink->OnBlockMoving(this);
}

void CBlock::FinishMove()
{
    // The whole move's angle, applied to the mesh once it is free of the pivot.
    const float angle = m_sign == 1 ? m_targetAngle : -m_targetAngle;
    IRenderScene* scene = Scene();
    if (scene)
        scene->DetachNode(RENDER_SCENE_MAIN, GetNode(), true, false);
    // The mesh leaves the pivot's turn behind: it stands at its slot, turned
    // by the whole move.
    tagPOINT3D position;
    if (m_grid)
        m_grid->GetSlotPosition(m_slot, &position);
    SetPosition(&position);
    if (scene)
        scene->RotateNode(GetNode(), angle, m_axis, RENDER_SPACE_WORLD_AXES);
    // The sink is called before the mode resets, so during that call the block still reports its
    // turn's mode and axis.
    if (m_sink)
        m_sink->OnBlockMoveFinished(this);
    m_sign = 0;
    m_mode = BLOCK_IDLE;
    m_axis = 0;
    m_turned = 0.0f;
    PlaySound(L"General_BlockCollide");
}

void CBlock::ChangeSlot(int slot)
{
    // The old slot is passed so the set can find the block under its previous number. Nothing is
    // sent when the slot is unchanged or no set owns the block.
    const int old = m_slot;
    m_slot = slot;
    if (m_set && old != slot)
        m_set->OnBlockSlotChanged(this, old);
}

void CBlock::SetSlot(int slot, bool place)
{
    ChangeSlot(slot);
    tagPOINT3D position;
    // The cell is marked taken and the block placed only when the grid gives a position for the
    // slot.
    if (place && m_grid && m_grid->GetSlotPosition(slot, &position))
    {
        m_grid->SetKind(slot, CELL_TAKEN);
        SetPosition(&position);
    }
}

void CBlock::Release()
{
    // A repeat call, as from the destructor after an explicit Release, finds m_pivot null and
    // returns.
    if (!m_pivot)
        return;
    if (IRenderScene* scene = Scene())
        scene->DestroyNode(m_pivot, false);
    m_pivot = nullptr;
}

// A null node, or a block with no model, never matches.
bool CBlock::OwnsNode(HRenderNode node) { return node && GetObject() && node == GetNode(); }

bool CBlock::IsTypeAllowed(int typeIndex) const
{
    // A linear scan, so a block with an empty list allows every index.
    for (int i = 0; i < m_unallowedTypes.GetSize(); ++i)
        if (m_unallowedTypes[i] == typeIndex)
            return false;
    return true;
}
