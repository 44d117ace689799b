/*
 * Runs the overlay, then the HUD; a failing overlay skips the HUD's set-up, and only the overlay
 * takes SetActive.
 */
#include "Games/Wobbleton/screens/CGameUI.h"

bool CGameUI::Initialise() { return m_overlay.Initialise() && m_hud.Initialise(); }

void CGameUI::SetActive(bool active) { m_overlay.SetActive(active); }

void CGameUI::Update(float dt)
{
    m_overlay.Update(dt);
    m_hud.Update(dt);
}

void CGameUI::Shutdown()
{
    m_overlay.Shutdown();
    m_hud.Shutdown();
}
