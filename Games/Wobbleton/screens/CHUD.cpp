/*
 * Passes each HUD call on to its six parts. Initialise binds them in order, Update ticks only the
 * menu button and the time counter, and the Show calls decide which parts a stage or a mini-game
 * displays.
 */
#include "Games/Wobbleton/screens/CHUD.h"

bool CHUD::Initialise()
{
    // The && chain stops at the first part that fails, and the parts after it are left unbound.
    return m_frame.Initialise() && m_menuButton.Initialise() && m_levelIndicator.Initialise() &&
           m_movesCounter.Initialise() && m_collectCounter.Initialise() && m_timeCounter.Initialise();
}

void CHUD::Update(float dt)
{
    m_menuButton.Update();
    m_timeCounter.Update(dt);
}

void CHUD::Shutdown()
{
    m_collectCounter.Shutdown();
    m_timeCounter.Shutdown();
}

void CHUD::ResetCounters()
{
    m_movesCounter.Reset();
    m_collectCounter.Reset();
    m_timeCounter.Reset();
}

void CHUD::ShowStageHUD(bool show, bool allowTimePurchase)
{
    m_frame.Show(show);
    m_menuButton.Show(show);
    m_levelIndicator.Show(show);
    m_movesCounter.Show(show);
    m_collectCounter.Show(show);
    m_timeCounter.SetTimePurchaseAllowed(allowTimePurchase);
    m_timeCounter.Show(show);
}

void CHUD::ShowIntervalHUD(bool show)
{
    m_frame.ShowBackground(show);
    m_menuButton.Show(show);
    // A mini-game hides the level indicator and the moves counter even when show is true.
    m_levelIndicator.Show(false);
    m_movesCounter.Show(false);
    m_collectCounter.Show(show);
    m_timeCounter.SetTimePurchaseAllowed(false);
    m_timeCounter.Show(show);
}

void CHUD::HideAll()
{
    m_frame.Show(false);
    m_menuButton.Show(false);
    m_levelIndicator.Show(false);
    m_movesCounter.Show(false);
    m_collectCounter.Show(false);
    m_timeCounter.Show(false);
}
