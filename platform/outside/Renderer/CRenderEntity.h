#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/base/Utils/qeString.h"
#include "platform/outside/Renderer/CAnimationState.h"
#include "platform/outside/Renderer/CMeshLibrary.h"

// A mesh in a scene: its bounds in its node's space, its picking flags, its
// look and its animation states. It is shown through the node that holds it.
class CRenderEntity
{
public:
    CRenderEntity(const wchar_t* name, const wchar_t* meshFile, const CMeshLibrary::stDescription& description,
                  bool fixUnitY, bool castShadows);

    const QuorrelGames::qeString& GetName() const { return m_name; }
    const QuorrelGames::qeString& GetMeshFile() const { return m_meshFile; }

    // The bounds in the node's own space (before the node's scale).
    const glm::vec3& GetCentre() const { return m_centre; }
    const glm::vec3& GetSize() const { return m_size; }

    unsigned long long GetNode() const { return m_node; }
    void SetNode(unsigned long long id) { m_node = id; }

    unsigned int GetQueryFlags() const { return m_queryFlags; }
    void SetQueryFlags(unsigned int flags) { m_queryFlags = flags; }
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    bool CastsShadows() const { return m_castShadows; }
    const QuorrelGames::qeString& GetTexture() const { return m_texture; }
    void SetTexture(const wchar_t* texture) { m_texture = texture ? texture : L""; }
    const QuorrelGames::qeString& GetMaterial() const { return m_material; }
    void SetMaterial(const wchar_t* material) { m_material = material ? material : L""; }

    // What the mesh file says of the mesh's shape, colour and poses.
    const CMeshLibrary::stDescription& GetDescription() const { return m_description; }

    // The state of that name; null when the mesh has no such animation.
    CAnimationState* FindAnimation(const wchar_t* name) const;
    const std::vector<std::unique_ptr<CAnimationState>>& GetAnimations() const { return m_animations; }

private:
    QuorrelGames::qeString m_name;
    QuorrelGames::qeString m_meshFile;
    glm::vec3 m_centre;
    glm::vec3 m_size;
    unsigned long long m_node;
    unsigned int m_queryFlags;
    bool m_visible;
    bool m_castShadows;
    QuorrelGames::qeString m_texture;
    QuorrelGames::qeString m_material;
    std::vector<std::unique_ptr<CAnimationState>> m_animations;
    CMeshLibrary::stDescription m_description;
};
