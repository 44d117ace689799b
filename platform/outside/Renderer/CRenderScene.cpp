/*
 * Owns every scene node (keyed by address, with an index by id), the scenes that GetScene builds
 * on first use (each with a root and a camera), and the nodes that keep facing another node. A
 * node handle is the node's address, and FindNode checks it against m_nodes before any use.
 * Picking turns a window pixel into a camera ray in RayThroughPixel. CastRay then tests that ray
 * against each visible, in-scene entity's bounds box in the node's own space. ApplyTracking runs
 * before each pick, so cameras and trackers already face their targets.
 */
#include "platform/outside/Renderer/CRenderScene.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <limits>
#include <vector>

#include "foundation/IRenderer.h"
#include "platform/outside/Renderer/CRenderEntity.h"
#include "platform/outside/Renderer/GlmPoints.h"

using GlmPoints::FromGlm;
using GlmPoints::ToGlm;
using QuorrelGames::qeString;
using QuorrelGames::tagPOINT2D;
using QuorrelGames::tagPOINT3D;

namespace
{
// Both world codes make the getters report world values. Any other code reports the relative
// value.
bool IsWorldSpace(int space)
{
    return space == RENDER_SPACE_WORLD || space == RENDER_SPACE_WORLD_AXES;
}

// A tagPOINT3D or a glm::vec3.
template <class POINT>
bool Finite(const POINT& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

void CopyColour(unsigned char target[4], const unsigned char source[4])
{
    // A null source leaves the colour already stored, for every setter that uses this.
    if (source)
        std::copy(source, source + 4, target);
}

// Where a ray from origin along direction enters the box from lows to highs,
// as a distance along direction; false when it misses or the box lies behind.
bool HitBox(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& lows, const glm::vec3& highs,
            float& t)
{
    // enter starts at 0, so a ray starting inside the box hits at distance 0, and a box wholly
    // behind the origin ends with leave below enter. Example: origin x 0, direction x 1, box x
    // from 2 to 4 gives near 2 and far 4, so enter becomes 2.
    float enter = 0.0f;
    float leave = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i)
    {
        // A ray parallel to this pair of faces never crosses them, so it hits only if it starts
        // between them.
        if (std::fabs(direction[i]) < 1e-12f)
        {
            if (origin[i] < lows[i] || origin[i] > highs[i])
                return false;
            continue;
        }
        float near = (lows[i] - origin[i]) / direction[i];
        float far = (highs[i] - origin[i]) / direction[i];
        // A negative direction reaches the high face first, so the two are swapped.
        if (near > far)
            std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave)
            return false;
    }
    t = enter;
    return true;
}
}

CRenderScene::CRenderScene() : m_window(nullptr), m_renderer(nullptr), m_nextId(1) {}

CRenderScene::~CRenderScene()
{
    Clear();
}

void CRenderScene::SetWindow(HWND window)
{
    m_window = window;
}

void CRenderScene::GetWindowSize(int& width, int& height) const
{
    RECT rect;
    if (m_window && GetClientRect(m_window, &rect))
    {
        width = rect.right - rect.left;
        height = rect.bottom - rect.top;
        return;
    }
    // With no window, or when GetClientRect fails, callers get 800 by 600.
    width = 800;
    height = 600;
}

// Any valid index creates its scene on first call, including calls from getters such as
// IsViewportVisible. An index outside 0 to SCENE_COUNT-1 gives null.
CScene* CRenderScene::GetScene(int index)
{
    if (index < 0 || index >= SCENE_COUNT)
        return nullptr;
    auto found = m_scenes.find(index);
    if (found != m_scenes.end())
        return found->second.get();
    // The root takes an id but goes into the CScene, not into m_nodes or m_byId, so FindNode and
    // FindNodeById never return a root.
    auto root = std::make_unique<CRenderNode>(m_nextId++, index, true);
    CRenderNode* rootNode = root.get();
    auto scene = std::make_unique<CScene>(index, std::move(root));
    CScene* result = scene.get();
    m_scenes.emplace(index, std::move(scene));
    // The camera hangs under the root from the start.
    result->SetCamera(MakeNode(index, false, rootNode));
    // Only the main scene starts with a viewport, 1 by 1. Other scenes have none until
    // CreateViewport.
    if (index == RENDER_SCENE_MAIN)
    {
        CScene::stViewport& viewport = result->Viewport();
        viewport.exists = true;
        viewport.visible = true;
        viewport.width = 1.0f;
        viewport.height = 1.0f;
    }
    return result;
}

CRenderNode* CRenderScene::FindNode(HRenderNode node) const
{
    if (!node)
        return nullptr;
    auto found = m_nodes.find(reinterpret_cast<CRenderNode*>(node));
    return found != m_nodes.end() ? found->second.get() : nullptr;
}

CRenderNode* CRenderScene::FindNodeById(unsigned long long id) const
{
    auto found = m_byId.find(id);
    return found != m_byId.end() ? found->second : nullptr;
}

CRenderNode* CRenderScene::MakeNode(int scene, bool inScene, CRenderNode* parent)
{
    if (scene < 0 || scene >= SCENE_COUNT)
        return nullptr;
    auto node = std::make_unique<CRenderNode>(m_nextId++, scene, false);
    CRenderNode* result = node.get();
    m_byId[result->GetId()] = result;
    m_nodes.emplace(result, std::move(node));
    // An explicit parent wins over inScene. With neither, the node starts free, outside any
    // scene's tree.
    if (parent)
        result->SetParent(parent);
    else if (inScene)
        result->SetParent(GetScene(scene)->GetRoot());
    return result;
}

void CRenderScene::FreeNode(CRenderNode* node, bool toSceneRoot)
{
    if (!node)
        return;
    // The list is copied because MoveUnder takes each child out of node's own list.
    const std::vector<CRenderNode*> children = node->GetChildren();
    for (CRenderNode* child : children)
    {
        CScene* scene = GetScene(child->GetScene());
        // Children keep their world transform and go under their scene's root or become free.
        // Erasing from m_nodes then destroys the node itself.
        MoveUnder(child, toSceneRoot && scene ? scene->GetRoot() : nullptr, true);
    }
    m_byId.erase(node->GetId());
    // This drops only the node's own tracking. Nodes that track this one lose their target in the
    // next ApplyTracking.
    m_trackers.erase(node->GetId());
    m_nodes.erase(node);
}

bool CRenderScene::IsCamera(const CRenderNode* node)
{
    if (!node)
        return false;
    auto found = m_scenes.find(node->GetScene());
    return found != m_scenes.end() && found->second->GetCamera() == node;
}

bool CRenderScene::IsInScene(CRenderNode* node)
{
    if (!node)
        return false;
    CScene* scene = GetScene(node->GetScene());
    return scene && node->GetTop() == scene->GetRoot();
}

void CRenderScene::MoveUnder(CRenderNode* node, CRenderNode* parent, bool keepWorldTransform)
{
    // The world transform is read before reparenting, because the world getters work it out
    // through the parent chain.
    const glm::vec3 position = node->GetWorldPosition();
    const glm::quat orientation = node->GetWorldOrientation();
    const glm::vec3 scale = node->GetWorldScale();
    node->SetParent(parent);
    // Any move clears the detach-on-hide record, so a hidden mesh moved elsewhere is not put back
    // under its old parent.
    node->SetDetachedByHiding(false, 0);
    if (keepWorldTransform)
    {
        node->SetWorldScale(scale);
        node->SetWorldPosition(position);
        node->SetWorldOrientation(orientation);
    }
}

void CRenderScene::FaceTowards(CRenderNode* node, const glm::vec3& point)
{
    const glm::vec3 direction = point - node->GetWorldPosition();
    // A target closer than 1e-6 gives no usable direction, so the node is left as it is.
    if (glm::length(direction) > 1e-6f)
        node->FaceAlong(direction);
}

void CRenderScene::ApplyTracking()
{
    for (auto& entry : m_scenes)
    {
        CScene* scene = entry.second.get();
        if (!scene->GetAutoTrackTarget())
            continue;
        // A scene whose target no longer exists stops auto-tracking.
        if (CRenderNode* target = FindNodeById(scene->GetAutoTrackTarget()))
            FaceTowards(scene->GetCamera(), target->GetWorldPosition());
        else
            scene->SetAutoTrackTarget(0);
    }
    for (auto entry = m_trackers.begin(); entry != m_trackers.end();)
    {
        CRenderNode* node = entry->second;
        if (CRenderNode* target = FindNodeById(node->GetTrackTarget()))
        {
            FaceTowards(node, target->GetWorldPosition());
            ++entry;
            continue;
        }
        // A tracker whose target is gone stops tracking and leaves the list.
        node->SetTrackTarget(0);
        entry = m_trackers.erase(entry);
    }
}

void CRenderScene::SetTracking(CRenderNode* node, CRenderNode* goal)
{
    if (!node)
        return;
    // A null goal, or the node itself, turns tracking off.
    if (goal && goal != node)
    {
        node->SetTrackTarget(goal->GetId());
        m_trackers[node->GetId()] = node;
        return;
    }
    node->SetTrackTarget(0);
    m_trackers.erase(node->GetId());
}

unsigned int CRenderScene::CastRay(int scene, const glm::vec3& origin, const glm::vec3& direction,
                                   const CRenderEntity* ignore, unsigned int mask, CRenderNode** hitNode,
                                   float* distance)
{
    // GLM gives NaN for the zero vector; a ray without a direction hits nothing.
    const glm::vec3 unit = glm::dot(direction, direction) > 0.0f ? glm::normalize(direction) : glm::vec3(0.0f);
    // A non-finite origin is also refused, so NaN never reaches the box tests.
    if (glm::length(unit) == 0.0f || !Finite(origin))
        return 0;
    // The answer is the nearest hit's query flags masked by mask, or 0 when nothing is hit.
    unsigned int answer = 0;
    float nearest = std::numeric_limits<float>::max();
    CRenderNode* nearestNode = nullptr;
    for (auto& entry : m_nodes)
    {
        CRenderNode* node = entry.second.get();
        const CRenderEntity* entity = node->GetEntity();
        if (!entity || entity == ignore || node->GetScene() != scene || !entity->IsVisible() ||
            !(entity->GetQueryFlags() & mask) || !IsInScene(node))
            continue;
        const glm::vec3 scale = node->GetWorldScale();
        // A zero scale axis would divide by zero below, so such nodes cannot be hit.
        if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f)
            continue;
        // The ray in the node's own space, where the bounds are a plain box.
        const glm::quat back = glm::inverse(node->GetWorldOrientation());
        // Both origin and direction are divided by scale, so t along localDirection names the same
        // point as t along unit in the world. Distances therefore compare across nodes and come
        // out in world units.
        const glm::vec3 localOrigin = back * (origin - node->GetWorldPosition()) / scale;
        const glm::vec3 localDirection = back * unit / scale;
        const glm::vec3 half = entity->GetSize() * 0.5f;
        float t = 0.0f;
        if (HitBox(localOrigin, localDirection, entity->GetCentre() - half, entity->GetCentre() + half, t) &&
            t < nearest)
        {
            nearest = t;
            nearestNode = node;
            answer = entity->GetQueryFlags() & mask;
        }
    }
    if (hitNode)
        *hitNode = nearestNode;
    if (distance)
        *distance = nearestNode ? nearest : 0.0f;
    return answer;
}

bool CRenderScene::RayThroughPixel(int sceneIndex, float x, float y, glm::vec3& origin, glm::vec3& direction)
{
    CScene* scene = GetScene(sceneIndex);
    if (!scene || !scene->Viewport().exists || !scene->Viewport().visible)
        return false;
    int width = 0;
    int height = 0;
    GetWindowSize(width, height);
    // A point outside the viewport's pixel rect, or an empty rect, gives no ray.
    const CScene::stPixelRect rect = scene->Viewport().InPixels(width, height);
    if (rect.IsEmpty() || x < rect.left || y < rect.top || x >= rect.left + rect.width || y >= rect.top + rect.height)
        return false;
    const float tanHalf = std::tan(glm::radians(FIELD_OF_VIEW) * 0.5f);
    // The viewport's left edge maps to -1 and its right edge to +1. Y is flipped so the top is +1.
    // For example, x 400 in a rect 800 wide starting at 0 gives 0.
    const float ndcX = (x - rect.left) / rect.width * 2.0f - 1.0f;
    const float ndcY = 1.0f - (y - rect.top) / rect.height * 2.0f;
    const CRenderNode* camera = scene->GetCamera();
    origin = camera->GetWorldPosition();
    direction =
        glm::normalize(camera->GetWorldOrientation() * glm::vec3(ndcX * tanHalf * rect.aspect, ndcY * tanHalf, -1.0f));
    return true;
}

// Finds a pixel where a visible mesh whose name starts with prefix is the nearest thing under
// picking. Candidates are tried in id order, so the same scene always gives the same answer. open
// can refuse a pixel, and the next candidate is then tried.
bool CRenderScene::FindObjectPixel(int sceneIndex, const wchar_t* prefix, int& x, int& y,
                                   const std::function<bool(int x, int y)>& open)
{
    CScene* scene = GetScene(sceneIndex);
    if (!prefix || !scene || !scene->Viewport().exists || !scene->Viewport().visible || !scene->GetCamera())
        return false;
    // Tracking is applied first, so the camera pose matches the one that picking will use.
    ApplyTracking();
    const size_t prefixLength = std::wcslen(prefix);
    std::vector<CRenderNode*> candidates;
    for (auto& entry : m_nodes)
    {
        CRenderNode* node = entry.second.get();
        const CRenderEntity* entity = node->GetEntity();
        if (entity && node->GetScene() == sceneIndex && entity->IsVisible() && IsInScene(node) &&
            std::wcsncmp(entity->GetName(), prefix, prefixLength) == 0)
            candidates.push_back(node);
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const CRenderNode* a, const CRenderNode* b) { return a->GetId() < b->GetId(); });

    int width = 0;
    int height = 0;
    GetWindowSize(width, height);
    const CScene::stPixelRect rect = scene->Viewport().InPixels(width, height);
    if (rect.IsEmpty())
        return false;
    const float tanHalf = std::tan(glm::radians(FIELD_OF_VIEW) * 0.5f);
    const CRenderNode* camera = scene->GetCamera();
    const glm::quat view = glm::inverse(camera->GetWorldOrientation());
    for (CRenderNode* node : candidates)
    {
        // The middle of the bounds, seen from the camera (which looks along -z).
        const glm::vec3 centre = node->GetWorldPosition() +
                                 node->GetWorldOrientation() * (node->GetEntity()->GetCentre() * node->GetWorldScale());
        const glm::vec3 seen = view * (centre - camera->GetWorldPosition());
        // A centre behind the camera, or almost in its plane, has no pixel.
        if (!Finite(seen) || seen.z >= -1e-4f)
            continue;
        const float ndcX = seen.x / (-seen.z * tanHalf * rect.aspect);
        const float ndcY = seen.y / (-seen.z * tanHalf);
        // This reverses the pixel-to-NDC mapping of RayThroughPixel, and floor picks the pixel
        // that holds the point.
        const int px = static_cast<int>(std::floor(rect.left + (ndcX + 1.0f) * 0.5f * rect.width));
        const int py = static_cast<int>(std::floor(rect.top + (1.0f - ndcY) * 0.5f * rect.height));
        // Picking aims through the middle of the cursor's pixel: the mesh must
        // be the nearest there.
        glm::vec3 origin;
        glm::vec3 direction;
        CRenderNode* hit = nullptr;
        // The check casts with every query bit set, so any nearer mesh hides this one, whatever
        // its flags.
        if ((open && !open(px, py)) || !RayThroughPixel(sceneIndex, px + 0.5f, py + 0.5f, origin, direction) ||
            !CastRay(sceneIndex, origin, direction, nullptr, ~0u, &hit, nullptr) || hit != node)
            continue;
        x = px;
        y = py;
        return true;
    }
    return false;
}

void CRenderScene::Clear()
{
    // The maps of raw pointers are emptied before m_nodes destroys the nodes. m_scenes goes last,
    // taking the roots and the scene state with it.
    m_byId.clear();
    m_trackers.clear();
    m_nodes.clear();
    m_scenes.clear();
}

HRenderNode CRenderScene::CreateNode(int scene, bool inScene, HRenderNode parent)
{
    CRenderNode* parentNode = nullptr;
    // A parent handle that does not resolve fails the call rather than making a free node.
    if (parent && !(parentNode = FindNode(parent)))
        return nullptr;
    if (!GetScene(scene))
        return nullptr;
    // With a parent, the node joins the parent's scene, whatever index is passed. The index must
    // still be valid.
    return Handle(MakeNode(parentNode ? parentNode->GetScene() : scene, inScene, parentNode));
}

void CRenderScene::DestroyNode(HRenderNode node, bool toSceneRoot)
{
    CRenderNode* target = FindNode(node);
    // Cameras and nodes that hold an entity are never destroyed here.
    if (!target || IsCamera(target) || target->GetEntity())
        return;
    FreeNode(target, toSceneRoot);
}

void CRenderScene::AttachNode(int scene, HRenderNode child, HRenderNode parent)
{
    CRenderNode* node = FindNode(child);
    if (!node)
        return;
    CRenderNode* parentNode = nullptr;
    if (parent)
        parentNode = FindNode(parent);
    else if (CScene* target = GetScene(scene))
        parentNode = target->GetRoot();
    // A parent that is the node itself, or hangs below it, would close a loop, so the move is
    // refused.
    if (!parentNode || node->Holds(parentNode))
        return;
    // The relative transform is kept, so the node's world pose follows its new parent.
    MoveUnder(node, parentNode, false);
}

void CRenderScene::DetachNode(int, HRenderNode node, bool toSceneRoot, bool keepWorldTransform)
{
    CRenderNode* target = FindNode(node);
    if (!target)
        return;
    CScene* scene = GetScene(target->GetScene());
    // The root used is the one of the node's own scene.
    MoveUnder(target, toSceneRoot && scene ? scene->GetRoot() : nullptr, keepWorldTransform);
}

void CRenderScene::SetNodePosition(HRenderNode node, const tagPOINT3D* position)
{
    CRenderNode* target = FindNode(node);
    // A non-finite position is ignored. The value is relative to the parent.
    if (target && position && Finite(*position))
        target->SetPosition(ToGlm(*position));
}

void CRenderScene::GetNodePosition(HRenderNode node, tagPOINT3D* out, int space)
{
    CRenderNode* target = FindNode(node);
    if (target && out)
        *out = FromGlm(IsWorldSpace(space) ? target->GetWorldPosition() : target->GetPosition());
}

void CRenderScene::TranslateNode(HRenderNode node, const tagPOINT3D* delta, int space)
{
    CRenderNode* target = FindNode(node);
    if (target && delta && Finite(*delta))
        target->Translate(ToGlm(*delta), space);
}

void CRenderScene::RotateNode(HRenderNode node, float angle, int axis, int space)
{
    CRenderNode* target = FindNode(node);
    if (target && std::isfinite(angle))
        target->Rotate(angle, axis, space);
}

void CRenderScene::CopyNodePose(HRenderNode node, HRenderNode source, bool position, bool orientation)
{
    CRenderNode* target = FindNode(node);
    CRenderNode* from = FindNode(source);
    if (!target || !from || target == from)
        return;
    // The pose is copied in world terms, so the two nodes may hang under different parents.
    if (position)
        target->SetWorldPosition(from->GetWorldPosition());
    if (orientation)
        target->SetWorldOrientation(from->GetWorldOrientation());
}

void CRenderScene::SetNodeFlag(HRenderNode node, unsigned int flags)
{
    if (CRenderNode* target = FindNode(node))
        target->SetFlags(flags);
}

bool CRenderScene::CreateViewport(const tagPOINT2D* position, const tagPOINT2D* size, int sceneIndex, int zOrder,
                                  float aspectRatio)
{
    CScene* scene = GetScene(sceneIndex);
    // Both sizes must be positive and all four values finite, or nothing changes.
    if (!scene || !position || !size || !(size->x > 0.0f) || !(size->y > 0.0f) || !std::isfinite(position->x) ||
        !std::isfinite(position->y) || !std::isfinite(size->x) || !std::isfinite(size->y))
        return false;
    CScene::stViewport& viewport = scene->Viewport();
    viewport.exists = true;
    viewport.visible = true;
    viewport.x = position->x;
    viewport.y = position->y;
    viewport.width = size->x;
    viewport.height = size->y;
    viewport.zOrder = zOrder;
    // An aspect ratio that is not positive and finite is stored as 0.
    viewport.aspectRatio = std::isfinite(aspectRatio) && aspectRatio > 0.0f ? aspectRatio : 0.0f;
    return true;
}

void CRenderScene::HideViewport(int sceneIndex)
{
    if (CScene* scene = GetScene(sceneIndex))
        scene->Viewport().visible = false;
}

void CRenderScene::DestroyViewport(int sceneIndex)
{
    // Every field of the viewport goes back to its default, unlike HideViewport, which only clears
    // visible.
    if (CScene* scene = GetScene(sceneIndex))
        scene->Viewport() = CScene::stViewport();
}

void CRenderScene::GetViewportSize(int sceneIndex, int* width, int* height)
{
    CScene* scene = GetScene(sceneIndex);
    int windowWidth = 0;
    int windowHeight = 0;
    GetWindowSize(windowWidth, windowHeight);
    const bool exists = scene && scene->Viewport().exists;
    // A scene without a viewport reports the sizes of an empty stPixelRect.
    const CScene::stPixelRect rect =
        exists ? scene->Viewport().InPixels(windowWidth, windowHeight) : CScene::stPixelRect{};
    if (width)
        *width = rect.width;
    if (height)
        *height = rect.height;
}

void CRenderScene::SetSkyBox(int sceneIndex, const wchar_t* image, bool enabled, float distance)
{
    if (CScene* scene = GetScene(sceneIndex))
    {
        // Each look setter sets own, whatever values it is given.
        scene->Look().own = true;
        // A null image is stored as an empty string.
        scene->Look().skyBox = image ? image : L"";
        scene->Look().skyBoxEnabled = enabled;
        scene->Look().skyBoxDistance = distance;
    }
}

void CRenderScene::SetFog(int sceneIndex, int mode, const unsigned char colour[4], float density, float nearDistance,
                          float farDistance)
{
    if (CScene* scene = GetScene(sceneIndex))
    {
        CScene::stLook& look = scene->Look();
        look.own = true;
        look.fogMode = mode;
        // Without a colour the fog keeps the one it had.
        CopyColour(look.fogColour, colour);
        look.fogDensity = density;
        look.fogNear = nearDistance;
        look.fogFar = farDistance;
    }
}

void CRenderScene::SetAmbientLight(int sceneIndex, const unsigned char colour[4])
{
    if (CScene* scene = GetScene(sceneIndex))
    {
        scene->Look().own = true;
        CopyColour(scene->Look().ambientLight, colour);
    }
}

void CRenderScene::SetShadowColour(int sceneIndex, const unsigned char colour[4])
{
    if (CScene* scene = GetScene(sceneIndex))
    {
        scene->Look().own = true;
        CopyColour(scene->Look().shadowColour, colour);
    }
}

void CRenderScene::SetViewportColour(int sceneIndex, const unsigned char colour[4])
{
    if (CScene* scene = GetScene(sceneIndex))
    {
        scene->Look().own = true;
        CopyColour(scene->Look().viewportColour, colour);
    }
}

unsigned int CRenderScene::PickUnderCursor(int scene, HRenderNode* node, qeString* name, unsigned int mask)
{
    // Outputs are cleared first, so they hold nothing whenever no hit is found.
    if (node)
        *node = nullptr;
    if (name)
        name->Empty();
    POINT cursor;
    GetCursorPos(&cursor);
    // Cursor coordinates are on the screen; they are made relative to the window when there is
    // one.
    if (m_window)
        ScreenToClient(m_window, &cursor);
    ApplyTracking();
    glm::vec3 origin;
    glm::vec3 direction;
    // The ray goes through the middle of the cursor's pixel, matching the pixel FindObjectPixel
    // checks.
    if (!RayThroughPixel(scene, static_cast<float>(cursor.x) + 0.5f, static_cast<float>(cursor.y) + 0.5f, origin,
                         direction))
        return 0;
    CRenderNode* hit = nullptr;
    const unsigned int answer = CastRay(scene, origin, direction, nullptr, mask, &hit, nullptr);
    if (hit)
    {
        if (node)
            *node = Handle(hit);
        if (name)
            *name = hit->GetEntity()->GetName();
    }
    return answer;
}

unsigned int CRenderScene::RayQuery(int scene, const tagPOINT3D* origin, const tagPOINT3D* direction,
                                    HRenderEntity ignore, unsigned int mask, HRenderNode* node, float* distance)
{
    if (node)
        *node = nullptr;
    if (distance)
        *distance = 0.0f;
    if (!origin || !direction)
        return 0;
    CRenderNode* hit = nullptr;
    // The ignore handle is cast to an entity and only compared by address, never read through.
    const unsigned int answer = CastRay(scene, ToGlm(*origin), ToGlm(*direction),
                                        reinterpret_cast<const CRenderEntity*>(ignore), mask, &hit, distance);
    if (node)
        *node = Handle(hit);
    return answer;
}

void CRenderScene::RequestQuit()
{
    // Without a renderer the request does nothing.
    if (m_renderer)
        m_renderer->Close();
}

void CRenderScene::GetNodeOrientation(HRenderNode node, float out[4], int space)
{
    CRenderNode* target = FindNode(node);
    if (!target || !out)
        return;
    const glm::quat q = IsWorldSpace(space) ? target->GetWorldOrientation() : target->GetOrientation();
    // The order is w, x, y, z.
    out[0] = q.w;
    out[1] = q.x;
    out[2] = q.y;
    out[3] = q.z;
}

HRenderNode CRenderScene::GetNodeParent(HRenderNode node)
{
    CRenderNode* target = FindNode(node);
    CRenderNode* parent = target ? target->GetParent() : nullptr;
    // A parent that is a scene root is reported as null, so a node hanging directly under its root
    // looks free to callers.
    return parent && !parent->IsRoot() ? Handle(parent) : nullptr;
}

bool CRenderScene::IsNodeInScene(HRenderNode node)
{
    // FindNode gives null for an unknown handle, and IsInScene then returns false.
    return IsInScene(FindNode(node));
}

unsigned int CRenderScene::GetNodeFlags(HRenderNode node)
{
    CRenderNode* target = FindNode(node);
    return target ? target->GetFlags() : 0;
}

bool CRenderScene::IsViewportVisible(int sceneIndex)
{
    CScene* scene = GetScene(sceneIndex);
    // A viewport counts as visible only while it both exists and has not been hidden.
    return scene && scene->Viewport().exists && scene->Viewport().visible;
}
