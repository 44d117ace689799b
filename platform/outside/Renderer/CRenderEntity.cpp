/*
 * Builds a scene's mesh instance from the mesh library's description. It copies the bounds and
 * look, and creates one owned animation state per described animation. Lookups by name hand out
 * pointers into that owned list, valid while the entity lives.
 */
#include "platform/outside/Renderer/CRenderEntity.h"

#include "platform/outside/Renderer/GlmPoints.h"

CRenderEntity::CRenderEntity(const wchar_t* name, const wchar_t* meshFile,
                             const CMeshLibrary::stDescription& description, bool fixUnitY, bool castShadows)
    : m_name(name ? name : L""), m_meshFile(meshFile ? meshFile : L""), m_centre(GlmPoints::ToGlm(description.centre)),
      m_size(GlmPoints::ToGlm(description.size)), m_node(0), m_queryFlags(0xFFFFFFFFu), m_visible(true),
      m_castShadows(castShadows), m_description(description)
{
    // Fixing the unit height scales the bounds evenly to one unit high.
    if (fixUnitY && m_size.y > 0.0f)
    {
        // Example: size 1,2,1 with centre 0,1,0 becomes 0.5,1,0.5 and 0,0.5,0. The centre is
        // scaled by the same factor so the bounds keep their place relative to the origin.
        const float factor = 1.0f / m_size.y;
        m_size *= factor;
        m_centre *= factor;
    }
    // States are created in the description's order, and FindAnimation returns the first one whose
    // name matches.
    for (const CMeshLibrary::stAnimation& animation : description.animations)
        m_animations.push_back(std::make_unique<CAnimationState>(animation.name, animation.length, animation.loop));
}

CAnimationState* CRenderEntity::FindAnimation(const wchar_t* name) const
{
    if (!name)
        return nullptr;
    for (const auto& animation : m_animations)
        if (animation->GetName().Compare(name) == 0)
            return animation.get();
    return nullptr;
}
