#pragma once

#include "Games/Wobbleton/screens/CMiniGamePanel.h"

class CCrazyCollects;

// The panels of the crazy collects over a fading background: the entry
// panel (background, text, start and main-menu buttons) and the exit panel
// (background, text, main-menu and next-level buttons). No cue, no wait:
// the next-level button comes with the exit panel.
class CCrazyCollectsUI : public CMiniGamePanel
{
public:
    CCrazyCollectsUI();

    bool Init(CCrazyCollects* owner);
};
