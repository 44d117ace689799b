#pragma once

#include "foundation/IGame.h"

// The game: owner of the library's whole state, reached by the host through
// its four operations.
class CGame final : public IGame
{
public:
    CGame();
    ~CGame();

    bool Initialise() override;
    void Shutdown() override;
    void SetActive(bool active) override;
    void Update(int phase, float frameTime) override;
};
