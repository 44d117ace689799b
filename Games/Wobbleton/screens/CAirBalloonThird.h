#pragma once

#include "Games/Wobbleton/screens/CAirBalloonPieces.h"

// The third air-balloon game: interval "AirBalloonThird", with its own panel.
class CAirBalloonThird : public CAirBalloonPieces
{
public:
    explicit CAirBalloonThird(const wchar_t* stateName);
};
