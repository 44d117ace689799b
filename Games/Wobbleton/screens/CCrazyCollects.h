#pragma once

#include "foundation/CSparkKit.h"
#include "Games/Wobbleton/screens/CCrazyCollectsUI.h"
#include "Games/Wobbleton/screens/CCrazyGrid.h"
#include "Games/Wobbleton/screens/CInterval.h"
#include "Games/Wobbleton/screens/CPygmyController.h"

// The crazy collects: a gathering game with no win and no loss. Items drop
// onto a field where pygmies wander from square to square and eat what lands
// on them or lies near them; the player gathers what the HUD's gold counter
// counts until the time runs out, under the weather effect
// "weather_effect". Nothing is recorded: the exit panel only leads on.
//
// Section "CrazyCollects": "gridsize" (columns, rows), "squaresize" (x and z
// size of a square), "duration" (ms), and the pygmies' keys.
class CCrazyCollects : public CInterval
{
public:
    explicit CCrazyCollects(const wchar_t* stateName);
    ~CCrazyCollects() override;

    // The field's size; false when it is missing, malformed or empty.
    bool LoadSettings() override;
    bool LoadLevel() override;
    void ShowLevel(bool show) override;
    void Update(float dt) override;
    // The in-game menu opens over either panel, which steps aside until
    // play resumes.
    void Pause() override;
    void Resume() override;
    void Exit() override;
    void Release() override;
    // Once the time has run out: no more items, and the exit panel.
    void OnTimeChanged(int remainingMs) override;

    // The panel's start button: the clock runs.
    void Start();

    CCrazyGrid& GetGrid() { return m_grid; }
    CPygmyController& GetPygmyController() { return m_pygmyController; }
    CSparkKit& GetWeatherEffect() { return m_weatherEffect; }

private:
    CCrazyCollectsUI m_panel;
    CCrazyGrid m_grid;
    CPygmyController m_pygmyController;
    CSparkKit m_weatherEffect;
    int m_gridSize[2];     // columns, rows
    float m_squareSize[2]; // x, z
};
