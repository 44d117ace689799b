#include "Games/Wobbleton/gameplay/CLightComponent.h"

#include "foundation/CPackages.h"
#include "foundation/CSceneMarshal.h"

CLightComponent::CLightComponent() = default;
CLightComponent::~CLightComponent() = default;

bool CLightComponent::Load(const wchar_t* name)
{
    QuorrelGames::qeString section;
    section.Format(L"component.%s", name);
    QuorrelGames::qeString light;
    if (!CPackages().GetString(section, L"light", light))
        return false;
    return CSceneMarshal().CreateNamedObject(light, m_light.GetObject(), 0, true);
}

void CLightComponent::Show(bool show) { m_light.SetVisible(show); }
