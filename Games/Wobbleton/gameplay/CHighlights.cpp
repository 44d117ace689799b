/*
 * Builds the pools of highlight and obscured meshes and the hover mesh once per level, registers
 * them with the scene and hides them; later calls only move, show and hide them. A highlight
 * remembers the slot it stands for, so a clicked render node maps back to a slot through
 * GetSlotOfNode, and ShowHover follows the same node to place the hover mesh. HideAll clears every
 * slot, so a hidden highlight answers no click. Release drops the two lists but keeps the hover
 * mesh.
 */
#include "Games/Wobbleton/gameplay/CHighlights.h"

#include "foundation/CSceneMarshal.h"
#include "Games/Wobbleton/gameplay/LevelErrors.h"

using QuorrelGames::qeString;
using QuorrelGames::tagPOINT3D;

bool CHighlights::Load()
{
    // The highlights are made first; if they fail, the obscured meshes are never made.
    if (!CreateHighlights() || !CreateObscured())
        return false;
    if (!CreateLevelObject(L"HoverHighlight", m_hover.GetObject(), OBJECT_UPDATE, true))
        return false;
    // A new mesh shows in the scene: the highlights wait hidden for a click.
    HideAll();
    return true;
}

bool CHighlights::CreateHighlights()
{
    return CreateList(m_highlights, HIGHLIGHT_COUNT, L"Highlight", L"Highlight_%d_%d", 0);
}

bool CHighlights::CreateObscured()
{
    return CreateList(m_obscured, OBSCURED_COUNT, L"ObscuredHighlight", L"ObscuredHighlight_%d_%d", OBJECT_UPDATE);
}

bool CHighlights::CreateList(HighlightArray& list, int count, const wchar_t* description, const wchar_t* nameFormat,
                             int flags)
{
    // Sized once while empty and never grown: the objects know their
    // wrappers by address.
    list.RemoveAll();
    // Sizing gives count records, 0 to 17 for the highlights, each starting with slot -1.
    list.SetSize(count);
    CSceneMarshal sceneMarshal;
    for (int i = 0; i < count; ++i)
    {
        IModelKit* object = list[i].mesh.GetObject();
        // A record without an object fails the whole list, and the meshes made before it stay
        // registered.
        if (!object)
            return false;
        if (!object->Create(description))
        {
            ReportObjectNotMade(description, object);
            return false;
        }
        qeString name;
        // The second number is always 0, so the names run Highlight_0_0, Highlight_1_0 and so on.
        name.Format(nameFormat, i, 0);
        object->SetName(name);
        // Without a scene interface the meshes are still made and named, but not registered.
        if (sceneMarshal.GetInterface())
            sceneMarshal.RegisterObject(object, flags);
        list[i].slot = -1;
    }
    return true;
}

void CHighlights::ShowHighlight(int index, const tagPOINT3D* position, int slot)
{
    if (index < 0 || index >= m_highlights.GetSize())
        return;
    stHighlight& highlight = m_highlights[index];
    highlight.mesh.SetVisible(true);
    highlight.mesh.SetPosition(position);
    // This is the slot that GetSlotOfNode returns when this mesh is clicked.
    highlight.slot = slot;
}

void CHighlights::ShowObscured(int index, const tagPOINT3D* position)
{
    if (index < 0 || index >= m_obscured.GetSize())
        return;
    stHighlight& obscured = m_obscured[index];
    obscured.mesh.SetVisible(true);
    // Obscured meshes keep no slot, and GetSlotOfNode never looks at them, so clicking one gives
    // -1.
    obscured.mesh.SetPosition(position);
}

void CHighlights::HideAll()
{
    for (int i = 0; i < m_highlights.GetSize(); ++i)
    {
        m_highlights[i].mesh.SetVisible(false);
        m_highlights[i].slot = -1;
    }
    for (int i = 0; i < m_obscured.GetSize(); ++i)
        m_obscured[i].mesh.SetVisible(false);
    // The hover mesh may not exist when Load failed before making it.
    if (m_hover.GetObject())
        m_hover.SetVisible(false);
}

int CHighlights::GetSlotOfNode(HRenderNode node)
{
    if (!node)
        return -1;
    for (int i = 0; i < m_highlights.GetSize(); ++i)
        if (m_highlights[i].mesh.GetObject() && m_highlights[i].mesh.GetNode() == node)
            return m_highlights[i].slot;
    return -1;
}

void CHighlights::ShowHover(HRenderNode node)
{
    if (!m_hover.GetObject())
        return;
    if (!node)
    {
        m_hover.SetVisible(false);
        return;
    }
    for (int i = 0; i < m_highlights.GetSize(); ++i)
    {
        stHighlight& highlight = m_highlights[i];
        if (!highlight.mesh.GetObject() || highlight.mesh.GetNode() != node)
            continue;
        tagPOINT3D position;
        // The hover mesh takes the highlight's current position, not the slot's.
        highlight.mesh.GetPosition(&position);
        m_hover.SetPosition(&position);
        m_hover.SetVisible(true);
        return;
    }
}

void CHighlights::Release()
{
    // The hover mesh stays made; only the two pools are dropped.
    m_highlights.RemoveAll();
    m_obscured.RemoveAll();
}
