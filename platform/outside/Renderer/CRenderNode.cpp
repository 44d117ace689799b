/*
 * Implements a transform tree in which each node keeps a position, orientation and scale relative
 * to its parent. World values are composed up the parent chain on each read rather than cached.
 * SetParent keeps parent and child pointers in step and moves a whole branch into the parent's
 * scene, and the destructor unhooks the node from both sides. World-value setters undo the
 * parent's world transform, and the rotation helpers apply a turn in local, world or parent space
 * according to the side it is multiplied on.
 */
#include "platform/outside/Renderer/CRenderNode.h"

#include <algorithm>
#include <cmath>

#include "foundation/IRenderScene.h"

namespace
{
glm::vec3 AxisVector(int axis)
{
    switch (axis)
    {
    case RENDER_AXIS_X:
        return glm::vec3(1, 0, 0);
    case RENDER_AXIS_Y:
        return glm::vec3(0, 1, 0);
    case RENDER_AXIS_Z:
        return glm::vec3(0, 0, 1);
    default:
        // Unknown axis values give a zero vector, which Rotate treats as no turn.
        return glm::vec3(0.0f);
    }
}

bool IsWorldSpace(int space)
{
    return space == RENDER_SPACE_WORLD || space == RENDER_SPACE_WORLD_AXES;
}

const glm::quat NO_TURN = glm::identity<glm::quat>();

// Component by component; a component divided by 0 gives 0.
glm::vec3 DivideOrZero(const glm::vec3& a, const glm::vec3& b)
{
    // This keeps infinities and NaNs out of local values when a parent's scale is 0 on some axis.
    return glm::vec3(b.x != 0.0f ? a.x / b.x : 0.0f, b.y != 0.0f ? a.y / b.y : 0.0f, b.z != 0.0f ? a.z / b.z : 0.0f);
}

glm::quat TurnAbout(const glm::vec3& axis, float degrees)
{
    // An axis of no length, or too long to measure, gives no direction.
    const float squared = glm::dot(axis, axis);
    // The test !(x > 0) also catches NaN.
    if (!(squared > 0.0f) || !std::isfinite(squared))
        return NO_TURN;
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

// The turn about y, then about x, that points -z along direction. Straight
// up or down there is no level side to keep, so there is no turn about y.
// (GLM's look-at loses the side within a hair of straight up or down.)
glm::quat Facing(const glm::vec3& direction)
{
    const float squared = glm::dot(direction, direction);
    if (!(squared > 0.0f) || !std::isfinite(squared))
        return NO_TURN;
    const glm::vec3 d = glm::normalize(direction);
    const float horizontal = std::sqrt(d.x * d.x + d.z * d.z);
    // For example, direction (1,0,0) gives yaw atan2(-1,-0) = -90° and pitch 0, and -z turned -90°
    // about y points along +x.
    const float yaw = horizontal > 1e-6f ? std::atan2(-d.x, -d.z) : 0.0f;
    const float pitch = std::atan2(d.y, horizontal);
    // Yaw is outermost, so the pitch happens about the node's own side axis after it has turned.
    return glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(pitch, glm::vec3(1, 0, 0));
}
}

CRenderNode::CRenderNode(unsigned long long id, int scene, bool root)
    : m_id(id), m_scene(scene), m_root(root), m_parent(nullptr), m_position(0.0f), m_orientation(NO_TURN),
      m_scale(1.0f), m_flags(0), m_entity(nullptr), m_trackTarget(0), m_detachedByHiding(false), m_hiddenParent(0)
{
}

CRenderNode::~CRenderNode()
{
    // Children become tops but keep their local values, so their world placement changes to those
    // values.
    SetParent(nullptr);
    for (CRenderNode* child : m_children)
        child->m_parent = nullptr;
}

CRenderNode* CRenderNode::GetTop()
{
    CRenderNode* node = this;
    while (node->m_parent)
        node = node->m_parent;
    return node;
}

bool CRenderNode::Holds(const CRenderNode* node) const
{
    // Walks up from node, so a node holds itself and all of its descendants.
    for (; node; node = node->m_parent)
        if (node == this)
            return true;
    return false;
}

void CRenderNode::SetParent(CRenderNode* parent)
{
    if (m_parent)
    {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    m_parent = parent;
    if (parent)
    {
        // The caller must not pass this node or one of its descendants, or the parent chain would
        // loop; Holds is the test for that.
        parent->m_children.push_back(this);
        // A branch hung into another scene belongs to that scene, all of it.
        if (parent->m_scene != m_scene)
            SetScene(parent->m_scene);
    }
}

void CRenderNode::SetScene(int scene)
{
    m_scene = scene;
    for (CRenderNode* child : m_children)
        child->SetScene(scene);
}

glm::vec3 CRenderNode::GetWorldPosition() const
{
    if (!m_parent)
        return m_position;
    // The local position is scaled, turned and offset by the parent's world transform, so each
    // read walks the whole chain.
    return m_parent->ToWorld(m_position);
}

glm::quat CRenderNode::GetWorldOrientation() const
{
    if (!m_parent)
        return m_orientation;
    // Normalising stops rounding drift from building up over long chains of products.
    return glm::normalize(m_parent->GetWorldOrientation() * m_orientation);
}

glm::vec3 CRenderNode::GetWorldScale() const
{
    if (!m_parent)
        return m_scale;
    // The product is taken component by component, with no shear: parent (2,1,1) and child (3,1,1)
    // give (6,1,1).
    return m_parent->GetWorldScale() * m_scale;
}

glm::vec3 CRenderNode::ToWorld(const glm::vec3& local) const
{
    // Local to world: scale first, then turn, then offset.
    return GetWorldPosition() + GetWorldOrientation() * (GetWorldScale() * local);
}

void CRenderNode::SetWorldPosition(const glm::vec3& position)
{
    if (!m_parent)
    {
        m_position = position;
        return;
    }
    const glm::vec3 relative = position - m_parent->GetWorldPosition();
    // This is the inverse of the parent's ToWorld. With the parent at (10,0,0), unturned and at
    // scale 2, world (14,0,0) gives local (4,0,0)/2 = (2,0,0).
    m_position = DivideOrZero(glm::inverse(m_parent->GetWorldOrientation()) * relative, m_parent->GetWorldScale());
}

void CRenderNode::SetWorldOrientation(const glm::quat& orientation)
{
    if (!m_parent)
        SetOrientation(orientation);
    else
        SetOrientation(glm::inverse(m_parent->GetWorldOrientation()) * orientation);
}

void CRenderNode::SetWorldScale(const glm::vec3& scale)
{
    m_scale = m_parent ? DivideOrZero(scale, m_parent->GetWorldScale()) : scale;
}

void CRenderNode::FaceAlong(const glm::vec3& direction) { SetWorldOrientation(Facing(direction)); }

void CRenderNode::Translate(const glm::vec3& delta, int space)
{
    if (IsWorldSpace(space))
        SetWorldPosition(GetWorldPosition() + delta);
    else if (space == RENDER_SPACE_LOCAL)
        m_position += m_orientation * delta;
    else
        m_position += delta;
}

void CRenderNode::Rotate(float degrees, int axis, int space)
{
    if (axis == RENDER_AXIS_RESET)
    {
        // A reset clears only the local orientation, ignoring degrees and space.
        m_orientation = NO_TURN;
        return;
    }
    const glm::vec3 vector = AxisVector(axis);
    if (glm::length(vector) > 0.0f)
        RotateAbout(vector, degrees, space);
}

void CRenderNode::RotateAbout(const glm::vec3& axis, float degrees, int space)
{
    const glm::quat turn = TurnAbout(axis, degrees);
    if (space == RENDER_SPACE_LOCAL)
        SetOrientation(m_orientation * turn);
    else if (IsWorldSpace(space))
    {
        // The turn about a world axis, expressed in the node's own frame.
        const glm::quat world = GetWorldOrientation();
        // With W = parent·m, the new world orientation is parent·m·W⁻¹·turn·W = turn·W, so the
        // turn is applied on the world side.
        SetOrientation(m_orientation * glm::inverse(world) * turn * world);
    }
    else
        SetOrientation(turn * m_orientation);
}
