/*
 * Drives the camera pivot from camera keys, the mouse at the screen edges and auto-rotation, and
 * turns clicks into game events. The input handlers only set bits in m_motion. Each frame, Update
 * turns those bits into a turn about the world vertical, then a rise or fall. Going down first
 * takes back any tilt, and going up tilts only once the top of the height range is reached. In
 * stage mode every pivot step is repeated on the live stage's target board. Load must run first:
 * without a pivot, Move, RotatePivot and Release do nothing.
 */
#include "Games/Wobbleton/gameplay/CPlayerInput.h"

#include "foundation/CPackages.h"
#include "foundation/CRenderer.h"
#include "foundation/KeyCodes.h"
#include "foundation/Truncated.h"
#include "Games/Wobbleton/core/CGame.h"
#include "Games/Wobbleton/core/CGameContext.h"
#include "Games/Wobbleton/core/CGameLevel.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/gameplay/CArrangement.h"
#include "Games/Wobbleton/gameplay/CStage.h"
#include "Games/Wobbleton/gameplay/CTargetShapeView.h"
#include "platform/base/Windows/ClampedInt.h"

using QuorrelGames::qeString;
using QuorrelGames::tagPOINT3D;

namespace
{
const wchar_t* const SECTION = L"PlayerInput";

// The target view of the live stage, in stage mode; null otherwise.
CTargetShapeView* GetTargetView(bool stageMode)
{
    CStage* stage = stageMode ? CStage::GetLiveStage() : nullptr;
    return stage ? stage->GetTargetShapeView() : nullptr;
}

// Raises value by step, up to top at the most; returns how far it went.
float StepUpTo(float& value, float step, float top)
{
    const float old = value;
    value += step;
    if (value >= top)
    {
        value = top;
        return top - old;
    }
    return step;
}

// Lowers value by step, down to 0 at the least; returns how far it went.
float StepDownToZero(float& value, float step)
{
    const float old = value;
    value -= step;
    if (value <= 0.0f)
    {
        value = 0.0f;
        return old;
    }
    return step;
}
}

IRenderScene* CPlayerInput::GetRenderScene()
{
    return m_renderer.GetScene();
}

CPlayerInput::CPlayerInput()
    : m_motion(MOTION_NONE), m_moveSpeed(0.0f), m_rotateSpeed(0.0f), m_autoRotateSpeed(0.0f), m_roll(0.0f),
      m_targetRoll(0.0f), m_rollSpeed(0.0f), m_targetRollSpeed(0.0f), m_maxRoll(0.0f), m_maxTargetRoll(0.0f),
      m_pivot(nullptr), m_stageMode(false), m_blockClicked(false), m_cameraControl(true), m_blockPicking(true),
      m_autoRotate(false), m_mousePanning(false), m_keyHeld(false)
{
}

CPlayerInput::~CPlayerInput() = default;

bool CPlayerInput::Load(bool stageMode)
{
    m_stageMode = stageMode;
    IRenderScene* scene = GetRenderScene();
    // The pivot is made in the main scene; a missing scene or a failed creation makes Load fail
    // before the camera is touched.
    m_pivot = scene ? scene->CreateNode(RENDER_SCENE_MAIN, true, nullptr) : nullptr;
    if (!m_pivot)
        return false;
    // Without a current level the pivot stays where the scene made it, and no camera is attached
    // to it.
    if (CGameLevel* level = GameServices::GetCurrentLevel())
    {
        CCameraSystem* camera = level->GetCameraSystem();
        tagPOINT3D start;
        camera->GetStartPosition(&start);
        scene->SetNodePosition(m_pivot, &start);
        camera->AttachTo(m_pivot, true);
    }
    LoadSettings();
    CPackages packages;
    IPackages* settings = packages.GetInterface();
    // Without the settings interface all three values are 0: only the outermost pixel column or
    // row then counts as an edge, and the centre bands shrink to the middle pixel.
    SetPanZones(settings ? settings->GetInt(SECTION, L"ScreenPanX", 0) : 0,
                settings ? settings->GetInt(SECTION, L"ScreenPanY", 0) : 0,
                settings ? settings->GetInt(SECTION, L"MousePanAreaPercentage", 0) : 0);
    return true;
}

void CPlayerInput::LoadSettings()
{
    CPackages packages;
    IPackages* settings = packages.GetInterface();
    // Without settings the speeds keep their earlier values, which are 0 from the constructor on a
    // first load.
    if (!settings)
        return;
    m_rotateSpeed = settings->GetFloat(SECTION, L"RotateSpeed", 0.0f);
    m_autoRotateSpeed = settings->GetFloat(SECTION, L"AutoRotateSpeed", 0.0f);
    m_moveSpeed = settings->GetFloat(SECTION, L"MoveSpeed", 0.0f);
    m_rollSpeed = settings->GetFloat(SECTION, L"RollSpeed", 0.0f);
    m_targetRollSpeed = settings->GetFloat(SECTION, L"TargetRollSpeed", 0.0f);
    m_maxRoll = settings->GetFloat(SECTION, L"MaxRollAmount", 0.0f);
    m_maxTargetRoll = settings->GetFloat(SECTION, L"MaxTargetRollAmount", 0.0f);
    m_mousePanning = settings->GetBool(SECTION, L"EnableMousePanning", false);
}

void CPlayerInput::Release()
{
    if (!m_pivot)
        return;
    // The camera is detached before the node it hangs from is destroyed, so it is not left
    // attached to a node that is gone.
    if (CGameLevel* level = GameServices::GetCurrentLevel())
        level->GetCameraSystem()->Detach();
    if (IRenderScene* scene = GetRenderScene())
        scene->DestroyNode(m_pivot, false);
    // Clearing the pivot makes a second Release do nothing.
    m_pivot = nullptr;
}

void CPlayerInput::SetAutoRotate(bool on)
{
    m_autoRotate = on;
    // Auto-rotation takes the camera from the player, because keys and edge panning check camera
    // control. Turning it off also clears the motion, since Update has been forcing
    // MOTION_AUTO_ROTATE every frame.
    m_cameraControl = !on;
    if (!on)
        m_motion = MOTION_NONE;
}

void CPlayerInput::StopMotion()
{
    m_motion = MOTION_NONE;
    m_keyHeld = false;
}

void CPlayerInput::RotatePivot(const tagPOINT3D* angles, int space)
{
    IRenderScene* scene = GetRenderScene();
    if (!m_pivot || !angles || !scene)
        return;
    // The three rotations are applied one after another, x then y then z, in the given space;
    // rotations do not commute, so this order matters.
    scene->RotateNode(m_pivot, angles->x, RENDER_AXIS_X, space);
    scene->RotateNode(m_pivot, angles->y, RENDER_AXIS_Y, space);
    scene->RotateNode(m_pivot, angles->z, RENDER_AXIS_Z, space);
}

// halfW and halfH are half the share of the width and height that the bands
// cover, computed in floating point and truncated, then halved.
void CPlayerInput::SetPanZones(int panX, int panY, int percentage)
{
    int width = 0;
    int height = 0;
    if (IRenderScene* scene = GetRenderScene())
        scene->GetViewportSize(RENDER_SCENE_MAIN, &width, &height);
    // Example: width 1024 and percentage 10 give 102.4, truncated to 102 and halved to 51, so the
    // horizontal band runs from 461 to 563.
    const int halfW = Truncated(static_cast<double>(width) * percentage / 100.0) / 2;
    const int halfH = Truncated(static_cast<double>(height) * percentage / 100.0) / 2;
    m_panZones.left = panX;
    // A margin of the lowest int leaves the highest: the zone covers all.
    m_panZones.right = ClampedDifference(width, panX);
    m_panZones.top = panY;
    m_panZones.bottom = ClampedDifference(height, panY);
    // Both bands are centred on the middle of the viewport.
    m_panZones.verticalLow = height / 2 - halfH;
    m_panZones.verticalHigh = height / 2 + halfH;
    m_panZones.horizontalLow = width / 2 - halfW;
    m_panZones.horizontalHigh = width / 2 + halfW;
}

int CPlayerInput::MotionOfKey(int key)
{
    switch (key)
    {
    case KEY_A:
    case KEY_LEFT:
        return MOTION_TURN_NEGATIVE;
    case KEY_D:
    case KEY_RIGHT:
        return MOTION_TURN_POSITIVE;
    case KEY_W:
    case KEY_UP:
        return MOTION_UP;
    case KEY_S:
    case KEY_DOWN:
        return MOTION_DOWN;
    default:
        return MOTION_NONE;
    }
}

bool CPlayerInput::OnKeyDown(int key)
{
    // Without camera control the key is not claimed and the motion is left as it is.
    if (!m_cameraControl)
        return false;
    const int motion = MotionOfKey(key);
    if (motion == MOTION_NONE)
        return false;
    // A camera key replaces the motion rather than adding to it, so only the latest key pressed
    // moves the camera.
    m_motion = motion;
    m_keyHeld = true;
    return true;
}

// Releasing a key stops its motion only while that motion still runs: a
// camera key pressed since has taken over.
bool CPlayerInput::OnKeyUp(int key)
{
    if (!m_cameraControl)
        return true;
    const int motion = MotionOfKey(key);
    if (motion != MOTION_NONE && (m_motion & motion) != 0)
    {
        // Only this key's bit is cleared. Example: W held, then A pressed, makes m_motion
        // TURN_NEGATIVE; releasing W then finds no UP bit, and the turn goes on.
        m_motion &= ~motion;
        m_keyHeld = false;
    }
    return true;
}

void CPlayerInput::PanAtScreenEdge(int x, int y)
{
    // Edge panning yields to a held camera key. Negative coordinates, such as the -1 sent by
    // Update's hover refresh, leave the motion as it is.
    if (!m_mousePanning || !m_cameraControl || m_keyHeld || x < 0 || y < 0)
        return;
    const stPanZones& zones = m_panZones;
    const bool inVerticalBand = y >= zones.verticalLow && y <= zones.verticalHigh;
    const bool inHorizontalBand = x >= zones.horizontalLow && x <= zones.horizontalHigh;
    // The sides are tested before the top and bottom, so a corner takes the side's result, and a
    // side outside its centre band stops the motion. Example: at 1024x768 with ScreenPanX 10 and
    // 10%, the vertical band is 346 to 422; x 5, y 400 turns negative, while x 5, y 100 stops.
    if (x <= zones.left)
        m_motion = inVerticalBand ? MOTION_TURN_NEGATIVE : MOTION_NONE;
    else if (x >= zones.right)
        m_motion = inVerticalBand ? MOTION_TURN_POSITIVE : MOTION_NONE;
    else if (y <= zones.top)
        m_motion = inHorizontalBand ? MOTION_UP : MOTION_NONE;
    else if (y >= zones.bottom)
        m_motion = inHorizontalBand ? MOTION_DOWN : MOTION_NONE;
    else
        m_motion = MOTION_NONE;
}

void CPlayerInput::Update(float dt)
{
    // Auto-rotation overrides any key or edge motion every frame.
    if (m_autoRotate)
        m_motion = MOTION_AUTO_ROTATE;
    Move(dt);
    if (m_blockClicked)
    {
        // The clicked block may now hide or show a highlight under the cursor.
        OnMouseMove(-1, -1, -1, -1, -1);
        m_blockClicked = false;
    }
}

void CPlayerInput::Move(float dt)
{
    IRenderScene* scene = GetRenderScene();
    if (!m_pivot || !scene)
        return;
    const float turnRate = TurnRate();
    const float heightRate = HeightRate();
    // Most frames nothing moves, and nothing is looked for.
    if (turnRate == 0.0f && heightRate == 0.0f)
        return;
    // The target view is looked up only when something moves, and it is null outside stage mode.
    CTargetShapeView* targetView = GetTargetView(m_stageMode);
    if (turnRate != 0.0f)
        Turn(scene, targetView, dt * turnRate);
    if (heightRate == 0.0f)
        return;
    // DOWN takes the untilt path and UP takes the rise path. Under auto-rotation the DOWN bit
    // makes the camera untilt and then sink while it turns.
    const bool lift = (m_motion & MOTION_DOWN) ? UntiltBeforeLowering(scene, targetView, dt)
                                               : RiseBeforeTilting(scene, targetView, dt);
    if (lift)
        Lift(scene, targetView, dt * heightRate);
}

float CPlayerInput::TurnRate() const
{
    // The negative turn wins when both turn bits are set. MOTION_AUTO_ROTATE carries that bit, so
    // auto-rotation always turns the negative way, at its own speed.
    const float turnSpeed = m_autoRotate ? m_autoRotateSpeed : m_rotateSpeed;
    if (m_motion & MOTION_TURN_NEGATIVE)
        return -turnSpeed;
    if (m_motion & MOTION_TURN_POSITIVE)
        return turnSpeed;
    return 0.0f;
}

float CPlayerInput::HeightRate() const
{
    // UP wins over DOWN when both bits are set.
    if (m_motion & MOTION_UP)
        return m_moveSpeed;
    if (m_motion & MOTION_DOWN)
        return -m_moveSpeed;
    return 0.0f;
}

void CPlayerInput::Turn(IRenderScene* scene, CTargetShapeView* targetView, float angle)
{
    // The pivot turns about the world vertical, so even a tilted pivot still turns round the
    // board's vertical.
    scene->RotateNode(m_pivot, angle, RENDER_AXIS_Y, RENDER_SPACE_WORLD_AXES);
    if (targetView)
        targetView->TurnBoard(angle);
}

// Down first takes the tilt back to 0, then lowers the camera.
bool CPlayerInput::UntiltBeforeLowering(IRenderScene* scene, CTargetShapeView* targetView, float dt)
{
    // While any roll remains, the frame is spent untilting and the camera does not sink. Example:
    // roll 3, RollSpeed 30 and dt 0.05 give a step of 1.5, which leaves roll at 1.5 and turns the
    // pivot by +1.5 about its local x.
    if (m_roll > 0.0f)
    {
        const float r = StepDownToZero(m_roll, dt * m_rollSpeed);
        // The board's tilt steps by its own speed; once it reaches 0 it moves by 0 while the pivot
        // finishes.
        const float t = StepDownToZero(m_targetRoll, dt * m_targetRollSpeed);
        Tilt(scene, targetView, r, t);
        return false;
    }
    // Lowering is allowed only while the pivot is still above the level's minimum height.
    m_roll = 0.0f;
    tagPOINT3D minimum, maximum;
    GetHeightRange(minimum, maximum);
    return minimum.y < PivotPosition(scene).y;
}

// Up first raises the camera to its top, then tilts it.
bool CPlayerInput::RiseBeforeTilting(IRenderScene* scene, CTargetShapeView* targetView, float dt)
{
    tagPOINT3D minimum, maximum;
    GetHeightRange(minimum, maximum);
    // Below the top the camera rises, and the roll is not touched.
    if (PivotPosition(scene).y < maximum.y)
        return true;
    if (m_roll < m_maxRoll)
    {
        const float r = StepUpTo(m_roll, dt * m_rollSpeed, m_maxRoll);
        const float t = StepUpTo(m_targetRoll, dt * m_targetRollSpeed, m_maxTargetRoll);
        // Tilting up rotates by the negated steps, and untilting by the positive ones, so each
        // tilt is taken back by the same amount.
        Tilt(scene, targetView, -r, -t);
    }
    return false;
}

void CPlayerInput::Tilt(IRenderScene* scene, CTargetShapeView* targetView, float pivotAngle, float boardAngle)
{
    scene->RotateNode(m_pivot, pivotAngle, RENDER_AXIS_X, RENDER_SPACE_LOCAL);
    if (targetView)
        targetView->RotateBoard(boardAngle);
}

void CPlayerInput::Lift(IRenderScene* scene, CTargetShapeView* targetView, float dy)
{
    const tagPOINT3D step(0.0f, dy, 0.0f);
    // The step is in world space, so the pivot rises straight up even when it is tilted.
    scene->TranslateNode(m_pivot, &step, RENDER_SPACE_WORLD);
    if (targetView)
        targetView->MoveBoard(dy);
}

tagPOINT3D CPlayerInput::PivotPosition(IRenderScene* scene) const
{
    tagPOINT3D position;
    scene->GetNodePosition(m_pivot, &position, RENDER_SPACE_WORLD);
    return position;
}

void CPlayerInput::GetHeightRange(tagPOINT3D& minimum, tagPOINT3D& maximum)
{
    // Without a current level both outputs are left as the caller made them.
    if (CGameLevel* level = GameServices::GetCurrentLevel())
    {
        level->GetCameraSystem()->GetMinPosition(&minimum);
        level->GetCameraSystem()->GetMaxPosition(&maximum);
    }
}

bool CPlayerInput::OnMouseMove(int x, int y, int dx, int dy, int buttons)
{
    // The hover changes only in stage mode with a selection. A pick that answers with a highlight
    // shows the hover there; any other hit, or a miss, clears it.
    CStage* stage = m_stageMode ? CStage::GetLiveStage() : nullptr;
    if (stage && stage->GetArrangement()->HasSelection())
    {
        HRenderNode node = nullptr;
        IRenderScene* scene = GetRenderScene();
        const unsigned int answer =
            scene ? scene->PickUnderCursor(RENDER_SCENE_MAIN, &node, nullptr, PICK_BLOCK | PICK_HIGHLIGHT) : 0;
        stage->GetArrangement()->GetHighlights().ShowHover(answer == PICK_HIGHLIGHT ? node : nullptr);
    }
    PanAtScreenEdge(x, y);
    return false;
}

bool CPlayerInput::OnLeftButtonDown(int x, int y, int buttons)
{
    // Highlights and collects are always pickable, blocks only while block picking is on, and
    // every added kind as well.
    unsigned long mask = PICK_HIGHLIGHT | PICK_COLLECT;
    if (m_blockPicking)
        mask |= PICK_BLOCK;
    for (int i = 0; i < m_pickableKinds.GetSize(); ++i)
        mask |= m_pickableKinds[i];
    HRenderNode node = nullptr;
    IRenderScene* scene = GetRenderScene();
    const unsigned int answer =
        scene ? scene->PickUnderCursor(RENDER_SCENE_MAIN, &node, nullptr, static_cast<unsigned int>(mask)) : 0;
    CGameEvents* events = GameServices::GetEvents();
    switch (answer)
    {
    case PICK_COLLECT:
        if (events)
            events->FireCollectSelected(node);
        return true;
    case PICK_HIGHLIGHT:
        if (events)
            events->FireBlockHighlightSelected(node);
        return true;
    case PICK_BLOCK:
        if (events)
            events->FireBlockSelected(node);
        // Only a block click marks the hover for a refresh at the next Update.
        m_blockClicked = true;
        return true;
    default:
        // Any other answer is matched against the added kinds. The first match fires once, and the
        // click is not claimed either way.
        for (int i = 0; i < m_pickableKinds.GetSize(); ++i)
        {
            if (m_pickableKinds[i] != answer)
                continue;
            if (events)
                events->FireObjectPicked(node, static_cast<int>(m_pickableKinds[i]));
            break;
        }
        return false;
    }
}

bool CPlayerInput::OnRightButtonDown(int x, int y, int buttons)
{
    // A right click always cancels the selection and is claimed, even when there is no events hub.
    if (CGameEvents* events = GameServices::GetEvents())
        events->FireSelectionCancelled();
    return true;
}
