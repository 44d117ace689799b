/*
 * Binds the HUD background and the target-view frame, and shows both together or the background
 * alone.
 */
#include "Games/Wobbleton/screens/CHUDFrame.h"

#include "Games/Wobbleton/screens/ScreenParts.h"

using ScreenParts::BindWidget;

bool CHUDFrame::Initialise()
{
    return BindWidget(L"hud_background", m_background) && BindWidget(L"TargetViewFrame", m_targetViewFrame);
}

void CHUDFrame::Show(bool show)
{
    m_background.SetVisible(show);
    m_targetViewFrame.SetVisible(show);
}

void CHUDFrame::ShowBackground(bool show)
{
    m_background.SetVisible(show);
    // The target-view frame stays hidden here whatever show is.
    m_targetViewFrame.SetVisible(false);
}
