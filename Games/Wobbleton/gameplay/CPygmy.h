#pragma once

#include "Games/Wobbleton/gameplay/CAnimatedEntity.h"

// A pygmy, described by the section "pygmy.<name>".
class CPygmy : public CAnimatedEntity
{
public:
    CPygmy();
    ~CPygmy() override;

    void SetSectionName(const wchar_t* name) override;
    // Turns the pygmy about the vertical until it faces the point (its
    // forward is its node's -z), by the angle the renderer measures to it.
    void FaceTowards(const QuorrelGames::tagPOINT3D* point);
};
