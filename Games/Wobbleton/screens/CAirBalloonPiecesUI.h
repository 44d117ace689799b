#pragma once

#include "Games/Wobbleton/screens/CMiniGamePanel.h"

class CAirBalloonPieces;

// The panels of the air-balloon games, with the item icon and counter during
// play. The backgrounds and texts are named by each variant.
class CAirBalloonPiecesUI : public CMiniGamePanel
{
public:
    CAirBalloonPiecesUI();

    bool Init(CAirBalloonPieces* owner);
    using CMiniGamePanel::ShowCounter;
};
