#pragma once

#include "Games/Wobbleton/screens/CCollectCounter.h"
#include "Games/Wobbleton/screens/CHUDButtons.h"
#include "Games/Wobbleton/screens/CHUDFrame.h"
#include "Games/Wobbleton/screens/CLevelIndicator.h"
#include "Games/Wobbleton/screens/CMovesCounter.h"
#include "Games/Wobbleton/screens/CTimeCounter.h"

// The in-play display over the board of the stage and the mini-games: the
// frame, the menu button, the level indicator, the moves, gold and time
// counters. Its widgets are bound once at start-up; the stage and the
// mini-games show, hide and reset it as they come and go.
class CHUD
{
public:
    CHUD() = default;
    CHUD(const CHUD&) = delete;
    CHUD& operator=(const CHUD&) = delete;

    // Each part in turn; false at the first that cannot bind its widgets.
    bool Initialise();
    void Update(float dt);
    // The counters stop listening and the time counter stops its timer.
    void Shutdown();

    // Moves and gold back to 0; no time can be bought until the next refresh.
    void ResetCounters();
    // Everything a level shows; purchases as the stage allows them.
    void ShowStageHUD(bool show, bool allowTimePurchase);
    // What a mini-game shows: the background, the menu button and the gold
    // and time counters, with no time for sale.
    void ShowIntervalHUD(bool show);
    void HideAll();

    CHUDButtons* GetMenuButton() { return &m_menuButton; }
    CLevelIndicator* GetLevelIndicator() { return &m_levelIndicator; }
    CMovesCounter* GetMovesCounter() { return &m_movesCounter; }
    CCollectCounter* GetCollectCounter() { return &m_collectCounter; }
    CTimeCounter* GetTimeCounter() { return &m_timeCounter; }

private:
    CHUDButtons m_menuButton;
    CHUDFrame m_frame;
    CLevelIndicator m_levelIndicator;
    CMovesCounter m_movesCounter;
    CCollectCounter m_collectCounter;
    CTimeCounter m_timeCounter;
};
