#pragma once

#include "foundation/CRenderer.h"
#include "foundation/IRenderScene.h"
#include "platform/base/Utils/qeArray.h"
#include "platform/base/Utils/tagPOINT3D.h"

// Turns the player's keys, mouse and clicks into camera motion and game-input
// events. It owns a pivot node in the main scene to which the level's camera
// is attached: turning the pivot about the vertical carries the camera round
// the board, lifting it raises the camera, and at the top of its range the
// pivot tilts (the roll) instead. In stage mode the target view's board turns,
// tilts and rises with it, and the hover highlight follows the cursor. Clicks
// are picked by the renderer and reported through the hub.
//
// Section "PlayerInput": "RotateSpeed", "AutoRotateSpeed" (degrees per
// second), "MoveSpeed" (height units per second), "RollSpeed",
// "TargetRollSpeed" (degrees per second), "MaxRollAmount",
// "MaxTargetRollAmount" (degrees), "ScreenPanX", "ScreenPanY" (pixels from the
// edge), "MousePanAreaPercentage" (the share of the side the edge zones
// cover) and "EnableMousePanning".
class CTargetShapeView;

class CPlayerInput
{
public:
    // The motion asked for; one value at a time.
    enum
    {
        MOTION_NONE = 0,
        MOTION_TURN_NEGATIVE = 1,
        MOTION_TURN_POSITIVE = 2,
        MOTION_UP = 4,
        MOTION_DOWN = 8,
        // Auto-rotation: turning and going back down at once.
        MOTION_AUTO_ROTATE = MOTION_TURN_NEGATIVE | MOTION_DOWN,
    };

    // Query flags of the meshes a click may hit.
    enum
    {
        PICK_BLOCK = 2,
        PICK_HIGHLIGHT = 4,
        PICK_COLLECT = 8,
    };

    // The screen-edge zones, in pixels.
    struct stPanZones
    {
        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;
        int verticalLow = 0; // the band of y in which the left and right edges turn
        int verticalHigh = 0;
        int horizontalLow = 0; // the band of x in which the top and bottom edges lift
        int horizontalHigh = 0;
    };

    CPlayerInput();
    virtual ~CPlayerInput();
    CPlayerInput(const CPlayerInput&) = delete;
    CPlayerInput& operator=(const CPlayerInput&) = delete;

    // Makes the pivot at the current level camera's start and attaches the
    // camera; false without a pivot.
    bool Load(bool stageMode);
    void Update(float dt);
    void Release();

    void SetAutoRotate(bool on);
    void SetCameraControl(bool on) { m_cameraControl = on; }
    void SetBlockPicking(bool on) { m_blockPicking = on; }
    void AddPickableKind(unsigned long flags) { m_pickableKinds.Add(flags); }
    void ClearPickableKinds() { m_pickableKinds.RemoveAll(); }
    void RotatePivot(const QuorrelGames::tagPOINT3D* angles, int space);
    // Whatever moves the camera stops, as if every camera key were let go.
    void StopMotion();

    virtual bool OnKeyDown(int key);
    virtual bool OnKeyUp(int key);
    virtual bool OnLeftButtonDown(int x, int y, int buttons);
    virtual bool OnRightButtonDown(int x, int y, int buttons);
    virtual bool OnMouseMove(int x, int y, int dx, int dy, int buttons);

    void SetPanZones(int panX, int panY, int percentage);
    void PanAtScreenEdge(int x, int y);
    void Move(float dt);

    int GetMotion() const { return m_motion; }
    float GetRoll() const { return m_roll; }
    float GetTargetRoll() const { return m_targetRoll; }
    const stPanZones& GetPanZones() const { return m_panZones; }
    HRenderNode GetPivot() const { return m_pivot; }
    bool IsStageMode() const { return m_stageMode; }
    bool IsBlockPicking() const { return m_blockPicking; }
    bool HasCameraControl() const { return m_cameraControl; }
    bool IsAutoRotating() const { return m_autoRotate; }
    bool IsKeyHeld() const { return m_keyHeld; }

private:
    // The motion of a camera key; 0 for any other key.
    static int MotionOfKey(int key);
    void LoadSettings();
    // The scene the camera pivot turns in, every frame.
    IRenderScene* GetRenderScene();
    // The motion's turn about the vertical, degrees per second.
    float TurnRate() const;
    // The motion's rise (down: below 0), height units per second.
    float HeightRate() const;
    // The steps of a move: the pivot and the target view's board (when
    // there is one) go together.
    void Turn(IRenderScene* scene, CTargetShapeView* targetView, float angle);
    // Whether the camera lowers now: not while there is tilt to take back.
    bool UntiltBeforeLowering(IRenderScene* scene, CTargetShapeView* targetView, float dt);
    // Whether the camera rises now: not at its top, where it tilts instead.
    bool RiseBeforeTilting(IRenderScene* scene, CTargetShapeView* targetView, float dt);
    void Tilt(IRenderScene* scene, CTargetShapeView* targetView, float pivotAngle, float boardAngle);
    void Lift(IRenderScene* scene, CTargetShapeView* targetView, float dy);
    QuorrelGames::tagPOINT3D PivotPosition(IRenderScene* scene) const;
    // The camera's lowest and highest positions in the current level.
    static void GetHeightRange(QuorrelGames::tagPOINT3D& minimum, QuorrelGames::tagPOINT3D& maximum);

    int m_motion;
    float m_moveSpeed;
    float m_rotateSpeed;
    float m_autoRotateSpeed;
    float m_roll;       // the pivot's tilt, degrees
    float m_targetRoll; // the target view board's tilt, degrees
    float m_rollSpeed;
    float m_targetRollSpeed;
    float m_maxRoll;
    float m_maxTargetRoll;
    stPanZones m_panZones;
    HRenderNode m_pivot;
    bool m_stageMode;
    bool m_blockClicked; // the hover is refreshed at the next update
    bool m_cameraControl;
    bool m_blockPicking;
    bool m_autoRotate;
    bool m_mousePanning;
    bool m_keyHeld;
    QuorrelGames::qeArray<unsigned long, unsigned long> m_pickableKinds;
    CRenderer m_renderer;
};
