/*
 * Reads a section's numbered "Component" list and makes a mesh, light or particle component for
 * each entry by its "type". Each one is loaded by its name and kept. Showing and releasing pass
 * over the kept components in list order.
 */
#include "Games/Wobbleton/gameplay/CSection.h"

#include "foundation/CPackages.h"
#include "Games/Wobbleton/gameplay/CLightComponent.h"
#include "Games/Wobbleton/gameplay/CMeshComponent.h"
#include "Games/Wobbleton/gameplay/CParticleComponent.h"
#include "Games/Wobbleton/gameplay/LevelErrors.h"
#include "platform/base/Utils/qeString.h"

using QuorrelGames::qeString;

namespace
{
// Maps a type value to a new component, which the section then owns. Any other value gives null,
// which Load reports as a level error.
CComponent* MakeComponent(int type)
{
    switch (type)
    {
    case COMPONENT_MESH:
        return new CMeshComponent;
    case COMPONENT_LIGHT:
        return new CLightComponent;
    case COMPONENT_PARTICLE:
        return new CParticleComponent;
    default:
        return nullptr;
    }
}
}

CSection::CSection() = default;

CSection::~CSection() { Release(); }

bool CSection::Load(const wchar_t* name)
{
    qeString section;
    section.Format(L"section.%s", name);
    CPackages packages;
    QuorrelGames::qeArray<qeString, const qeString&> names;
    // A section without any "Component" list loads as empty and successful.
    if (!packages.GetNumberedStringList(section, L"Component", names))
        return true;
    for (int i = 0; i < names.GetSize(); ++i)
    {
        qeString componentSection;
        componentSection.Format(L"component.%s", static_cast<const wchar_t*>(names[i]));
        // A missing "type" reads as 0.
        const int type = packages.GetInt(componentSection, L"type", 0);
        CComponent* component = MakeComponent(type);
        if (!component)
        {
            qeString problem;
            problem.Format(L"%d is no component type (%d mesh, %d light, %d particle system)", type, COMPONENT_MESH,
                           COMPONENT_LIGHT, COMPONENT_PARTICLE);
            ReportLevelError(componentSection, L"type", problem);
            return false;
        }
        // The component says why it cannot be made.
        if (!component->Load(names[i]))
        {
            // The failed component is freed here because it never reached the list that Release
            // deletes.
            delete component;
            return false;
        }
        m_components.Add(component);
    }
    return true;
}

void CSection::Show(bool show)
{
    for (int i = 0; i < m_components.GetSize(); ++i)
        m_components[i]->Show(show);
}

void CSection::Release()
{
    for (int i = 0; i < m_components.GetSize(); ++i)
    {
        // Each component is unloaded before it is deleted; a mesh component stops its cycle timer
        // there.
        m_components[i]->Unload();
        delete m_components[i];
    }
    m_components.RemoveAll();
}
