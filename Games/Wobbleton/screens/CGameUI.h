#pragma once

#include "Games/Wobbleton/screens/CHUD.h"
#include "Games/Wobbleton/screens/CUIOverlay.h"

// The game's two GUI layers that live for the whole run: the overlay and the
// HUD. The game talks only to this container.
class CGameUI
{
public:
    // The overlay is built first and destroyed last.
    CGameUI() = default;
    CGameUI(const CGameUI&) = delete;
    CGameUI& operator=(const CGameUI&) = delete;

    // The overlay, then the HUD; false when either cannot bind its widgets.
    bool Initialise();
    void SetActive(bool active);
    void Update(float dt);
    void Shutdown();

    CHUD* GetHUD() { return &m_hud; }
    CUIOverlay* GetOverlay() { return &m_overlay; }

private:
    CUIOverlay m_overlay;
    CHUD m_hud;
};
