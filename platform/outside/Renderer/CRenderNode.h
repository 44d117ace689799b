#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

class CRenderEntity;

// One node of a scene graph: a position, orientation and scale relative to
// its parent, and the children that hang under it. The world transform is
// worked out from the chain of parents when asked for. Turns are right-handed:
// a positive angle turns anticlockwise seen from the tip of the axis.
class CRenderNode
{
public:
    CRenderNode(unsigned long long id, int scene, bool root);
    ~CRenderNode();
    CRenderNode(const CRenderNode&) = delete;
    CRenderNode& operator=(const CRenderNode&) = delete;

    unsigned long long GetId() const { return m_id; }
    int GetScene() const { return m_scene; }
    bool IsRoot() const { return m_root; }
    CRenderNode* GetParent() const { return m_parent; }
    const std::vector<CRenderNode*>& GetChildren() const { return m_children; }
    // The top of the node's chain of parents (the node itself when free).
    CRenderNode* GetTop();
    // Whether node is this one or hangs somewhere below it.
    bool Holds(const CRenderNode* node) const;

    // Hangs the node under parent (null: free), keeping its relative transform.
    void SetParent(CRenderNode* parent);

    const glm::vec3& GetPosition() const { return m_position; }
    void SetPosition(const glm::vec3& position) { m_position = position; }
    const glm::quat& GetOrientation() const { return m_orientation; }
    void SetOrientation(const glm::quat& orientation) { m_orientation = glm::normalize(orientation); }
    const glm::vec3& GetScale() const { return m_scale; }
    void SetScale(const glm::vec3& scale) { m_scale = scale; }

    glm::vec3 GetWorldPosition() const;
    glm::quat GetWorldOrientation() const;
    glm::vec3 GetWorldScale() const;
    // A point given in the node's own space, in the world.
    glm::vec3 ToWorld(const glm::vec3& local) const;
    // Along an axis the parent scales to 0, the node's own part becomes 0.
    void SetWorldPosition(const glm::vec3& position);
    void SetWorldOrientation(const glm::quat& orientation);
    void SetWorldScale(const glm::vec3& scale);
    // Turns the node so that its -z points along direction with +y kept up;
    // straight up or down it tips over its x axis, with no turn about y.
    void FaceAlong(const glm::vec3& direction);

    // Space codes of IRenderScene.
    void Translate(const glm::vec3& delta, int space);
    void Rotate(float degrees, int axis, int space);
    // The axis need not be of unit length; a zero axis turns nothing.
    void RotateAbout(const glm::vec3& axis, float degrees, int space);

    unsigned int GetFlags() const { return m_flags; }
    void SetFlags(unsigned int flags) { m_flags = flags; }

    // The mesh the node holds, if any (owned by the mesh interface).
    CRenderEntity* GetEntity() const { return m_entity; }
    void SetEntity(CRenderEntity* entity) { m_entity = entity; }

    // The node this one keeps facing (by id; 0 for none).
    unsigned long long GetTrackTarget() const { return m_trackTarget; }
    void SetTrackTarget(unsigned long long id) { m_trackTarget = id; }

    // Where a mesh hidden with detach-on-hide hung (by id; 0 for the root).
    bool IsDetachedByHiding() const { return m_detachedByHiding; }
    unsigned long long GetHiddenParent() const { return m_hiddenParent; }
    void SetDetachedByHiding(bool detached, unsigned long long parent)
    {
        m_detachedByHiding = detached;
        m_hiddenParent = parent;
    }

private:
    void SetScene(int scene);

    unsigned long long m_id;
    int m_scene;
    bool m_root;
    CRenderNode* m_parent;
    std::vector<CRenderNode*> m_children;
    glm::vec3 m_position;
    glm::quat m_orientation;
    glm::vec3 m_scale;
    unsigned int m_flags;
    CRenderEntity* m_entity;
    unsigned long long m_trackTarget;
    bool m_detachedByHiding;
    unsigned long long m_hiddenParent;
};
