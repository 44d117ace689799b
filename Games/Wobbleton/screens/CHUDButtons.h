#pragma once

#include "foundation/CButtonWidget.h"
#include "Games/Wobbleton/screens/CClickSink.h"

// The HUD's menu button, which opens the in-game menu over the level as
// Escape does.
class CHUDButtons : public CClickSink
{
public:
    CHUDButtons() = default;
    CHUDButtons(const CHUDButtons&) = delete;
    CHUDButtons& operator=(const CHUDButtons&) = delete;

    // Binds "menubutton" and listens to it.
    bool Initialise();
    void Show(bool show);

    void OnClick(const wchar_t* name) override;

private:
    CButtonWidget m_menuButton;
};
