#pragma once

#include "foundation/CButtonWidget.h"
#include "foundation/IGUIEventSink.h"

// The HUD's menu button, which opens the in-game menu over the level.
class CHUDButtons : public IGUIEventSink
{
public:
    CHUDButtons() = default;
    CHUDButtons(const CHUDButtons&) = delete;
    CHUDButtons& operator=(const CHUDButtons&) = delete;

    // Binds "menubutton" and listens to it.
    bool Initialise();
    void Show(bool show);

    void OnClick(const wchar_t* name) override;
    void OnHover(const wchar_t*, bool) override {}
    void OnPress(const wchar_t*, bool, int) override {}
    void OnDrag(const wchar_t*, int, int) override {}

private:
    CButtonWidget m_menuButton;
};
