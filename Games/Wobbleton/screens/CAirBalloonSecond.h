#pragma once

#include "Games/Wobbleton/screens/CAirBalloonPieces.h"

// The second air-balloon game: interval "AirBalloonSecond", with its own panel.
class CAirBalloonSecond : public CAirBalloonPieces
{
public:
    explicit CAirBalloonSecond(const wchar_t* stateName);
};
