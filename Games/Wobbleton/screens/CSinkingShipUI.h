#pragma once

#include "Games/Wobbleton/screens/CMiniGamePanel.h"

class CSinkingShip;

// The panels of the sinking and the flooding ship, with a heading and a
// description on each. The backgrounds and texts are the sinking ship's
// unless the flooding ship names its own.
class CSinkingShipUI : public CMiniGamePanel
{
public:
    CSinkingShipUI();

    bool Init(CSinkingShip* owner);
};
