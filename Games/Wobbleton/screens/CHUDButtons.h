#pragma once

#include "foundation/CButtonWidget.h"
#include "Games/Wobbleton/screens/CClickSink.h"

// The HUD's menu button, which opens the in-game menu over the level as
// Escape does. It shows with the rest of the HUD; while a click would open
// nothing (the intro, a panel that waits for the player, play over) it is
// disabled, drawn dimmed and silent.
class CHUDButtons : public CClickSink
{
public:
    CHUDButtons() = default;
    CHUDButtons(const CHUDButtons&) = delete;
    CHUDButtons& operator=(const CHUDButtons&) = delete;

    // Binds "menubutton" and listens to it.
    bool Initialise();
    void Show(bool show);
    // Enables the button exactly while a click would open the menu.
    void Update();

    void OnClick(const wchar_t* name) override;

private:
    CButtonWidget m_menuButton;
    bool m_shown = false;
    int m_enabled = -1; // as last told to the widget; -1 before it was told
};
