/*
 * Reads a light's description, then keeps a CKitNode in step with the object. Build remakes the
 * node at the light's position and visibility; SetPosition and SetVisible let the base class
 * record each change first and then pass it on to the node; Release destroys the node.
 */
#include "platform/outside/LampKit/CLampKitInstance.h"

#include "foundation/CPackages.h"

using QuorrelGames::tagPOINT3D;

namespace
{
const unsigned int WHITE = 0x00ffffffu; // red in the low byte, as the settings give colours
const float DEFAULT_RANGE = 100.0f;
}

CLampKitInstance::CLampKitInstance() : m_colour(WHITE), m_range(DEFAULT_RANGE)
{
    m_type = OBJECT_LAMPKIT;
}

CLampKitInstance::~CLampKitInstance() = default;

bool CLampKitInstance::Create(const wchar_t* name)
{
    if (!name || !*name)
        return false;
    m_name = name;
    m_section.Format(L"light.%s", name);

    CPackages packages;
    float position[3] = {0.0f, 0.0f, 0.0f};
    // The position changes only when the key reads; otherwise m_position keeps its earlier value.
    if (packages.GetVector3(m_section, L"pos", position))
        m_position = tagPOINT3D(position[0], position[1], position[2]);
    if (!packages.GetColour(m_section, L"colour", m_colour))
        m_colour = WHITE;
    m_range = packages.GetFloat(m_section, L"range", DEFAULT_RANGE);
    m_renderSet = packages.GetInt(m_section, L"renderset", 0);
    return Build();
}

bool CLampKitInstance::Build()
{
    // Any earlier node is destroyed first, so building twice leaves one node, not two.
    m_node.Destroy();
    return m_node.Create(m_renderSet, m_position, RENDER_NODE_PIVOT, m_visible);
}

void CLampKitInstance::Release()
{
    m_node.Destroy();
}

void CLampKitInstance::SetPosition(const tagPOINT3D* position)
{
    // The base class stores m_position first; the node then takes that stored value.
    CGameObjectInstance::SetPosition(position);
    m_node.SetPosition(m_position);
}

void CLampKitInstance::SetVisible(bool visible)
{
    CGameObjectInstance::SetVisible(visible);
    // Attaches the node to its scene or detaches it, keeping it alive while hidden.
    m_node.Show(visible);
}
