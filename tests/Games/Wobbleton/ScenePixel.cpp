/*
 * Projects a world point onto the 800 by 600 main view: a renderer is made, a pick is run with the
 * cursor at the corner so the camera is left as picking leaves it, then the main camera's world
 * position and orientation are read. The offset from the eye is turned into camera space by the
 * inverse rotation and put through a 45-degree perspective.
 */
#include "tests/Games/Wobbleton/ScenePixel.h"

#include <cmath>

#include "foundation/CRenderer.h"
#include "foundation/IRenderCamera.h"
#include "foundation/IRenderScene.h"
#include "platform/base/Windows/Window.h"

using QuorrelGames::tagPOINT3D;

namespace
{
// The renderer's view: 45 degrees high, over the whole 800 by 600 window.
const float FIELD_OF_VIEW = 45.0f;
const int WIDTH = 800;
const int HEIGHT = 600;

// v turned by the unit quaternion (w, x, y, z).
tagPOINT3D Turn(const float q[4], const tagPOINT3D& v)
{
    const tagPOINT3D u(q[1], q[2], q[3]);
    // This is t = 2 (u × v), and the return adds w t + u × t to v, which is v turned by the
    // quaternion.
    const tagPOINT3D t(2.0f * (u.y * v.z - u.z * v.y), 2.0f * (u.z * v.x - u.x * v.z), 2.0f * (u.x * v.y - u.y * v.x));
    return tagPOINT3D(v.x + q[0] * t.x + (u.y * t.z - u.z * t.y), v.y + q[0] * t.y + (u.z * t.x - u.x * t.z),
                      v.z + q[0] * t.z + (u.x * t.y - u.y * t.x));
}
}

bool ScenePixel(const tagPOINT3D& point, int& x, int& y)
{
    CRenderer renderer;
    auto* camera = renderer.GetCamera();
    auto* scene = renderer.GetScene();
    if (!camera || !scene)
        return false;
    // The cursor is parked and a pick run first, so the camera pose read below is the one picking
    // uses.
    SetCursorPos(0, 0);
    scene->PickUnderCursor(RENDER_SCENE_MAIN, nullptr, nullptr, 0);
    HRenderNode node = camera->GetCameraNode(RENDER_SCENE_MAIN);
    tagPOINT3D eye;
    float q[4];
    scene->GetNodePosition(node, &eye, RENDER_SPACE_WORLD);
    scene->GetNodeOrientation(node, q, RENDER_SPACE_WORLD);
    // For a unit quaternion the conjugate is its inverse, so this turns world offsets into the
    // camera's frame.
    const float inverse[4] = {q[0], -q[1], -q[2], -q[3]};
    const tagPOINT3D local = Turn(inverse, tagPOINT3D(point.x - eye.x, point.y - eye.y, point.z - eye.z));
    // The camera looks down negative z; a point at or behind the eye plane has no pixel.
    if (local.z >= 0.0f)
        return false;
    // Half the field of view in radians: 45 * pi / 360 is 22.5 degrees.
    const float tanHalf = std::tan(FIELD_OF_VIEW * 3.14159265f / 360.0f);
    const float aspect = static_cast<float>(WIDTH) / HEIGHT;
    const float ndcX = local.x / -local.z / (tanHalf * aspect);
    const float ndcY = local.y / -local.z / tanHalf;
    x = static_cast<int>(std::floor((ndcX + 1.0f) * 0.5f * WIDTH));
    // Device y grows upward, so it is flipped; a point straight ahead gives ndc (0, 0) and pixel
    // (400, 300).
    y = static_cast<int>(std::floor((1.0f - ndcY) * 0.5f * HEIGHT));
    return x >= 0 && y >= 0 && x < WIDTH && y < HEIGHT;
}
