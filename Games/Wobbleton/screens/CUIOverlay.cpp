#include "Games/Wobbleton/screens/CUIOverlay.h"

bool CUIOverlay::Initialise() { return m_imageClips.Initialise() && m_muteControl.Initialise(); }

// The overlay's widgets move by their own timers and the GUI's events.
void CUIOverlay::SetActive(bool) {}

void CUIOverlay::Update(float) {}

void CUIOverlay::Shutdown() { m_imageClips.Shutdown(); }
