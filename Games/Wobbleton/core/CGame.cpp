#include "Games/Wobbleton/core/CGame.h"

// The game's members join as they are built; until then it starts, runs and
// stops with nothing to do.
CGame::CGame() = default;
CGame::~CGame() = default;

bool CGame::Initialise()
{
    return true;
}

void CGame::Shutdown() {}

void CGame::SetActive(bool) {}

void CGame::Update(int, float) {}
