#pragma once

#include "Games/Wobbleton/screens/CAirBalloonPieces.h"

// The first air-balloon game: interval "AirBalloonFirst", with its own panel.
class CAirBalloonFirst : public CAirBalloonPieces
{
public:
    explicit CAirBalloonFirst(const wchar_t* stateName);
};
