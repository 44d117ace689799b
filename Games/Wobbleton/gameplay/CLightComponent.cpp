/*
 * Makes the component's light from the description named by "light" in "component.<name>", and
 * shows or hides it; Load's result is that of CreateLevelObject.
 */
#include "Games/Wobbleton/gameplay/CLightComponent.h"

#include "foundation/CPackages.h"
#include "Games/Wobbleton/gameplay/LevelErrors.h"

CLightComponent::CLightComponent() = default;
CLightComponent::~CLightComponent() = default;

bool CLightComponent::Load(const wchar_t* name)
{
    QuorrelGames::qeString section;
    section.Format(L"component.%s", name);
    QuorrelGames::qeString light;
    CPackages().GetString(section, L"light", light);
    return CreateLevelObject(light, m_light.GetObject(), 0, true, section, L"light");
}

void CLightComponent::Show(bool show) { m_light.SetVisible(show); }
