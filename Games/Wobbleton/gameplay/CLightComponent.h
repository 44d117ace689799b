#pragma once

#include "foundation/CLampKit.h"
#include "Games/Wobbleton/gameplay/CComponent.h"

// A light of the environment, made from the light description named by the
// component's "light".
class CLightComponent : public CComponent
{
public:
    CLightComponent();
    ~CLightComponent() override;

    bool Load(const wchar_t* name) override;
    void Show(bool show) override;

    CLampKit& GetLight() { return m_light; }

private:
    CLampKit m_light;
};
