#pragma once

#include "foundation/CModelKit.h"
#include "Games/Wobbleton/core/ICollectsEventsSink.h"
#include "Games/Wobbleton/core/IGameTimerSink.h"
#include "Games/Wobbleton/gameplay/CMascot.h"
#include "Games/Wobbleton/screens/CInterval.h"
#include "Games/Wobbleton/screens/CSinkingShipUI.h"
#include "Games/Wobbleton/screens/CWaterLevel.h"
#include "platform/base/Utils/qeString.h"

// The sinking ship: items drop towards the deck and the sea, and every one
// that lands in the water or on the parrot's cage raises the water a step
// while the view rocks like a ship. Gathering them in time keeps the ship
// afloat: surviving until the time runs out wins; the water reaching its
// maximum sinks the ship, and the game is lost after a wait.
//
// Its section ("SinkingShip", or "FloodingShip" for the flooding ship):
// "waterRiseLevelPerDrop", "maxWaterLevel", "maxRockAngle", "rockSpeed"
// (per second) and "failDuration" (ms); "duration" is the time limit.
class CSinkingShip : public CInterval, public ICollectsEventsSink, public IGameTimerSink
{
public:
    // The section is also the interval's name.
    CSinkingShip(const wchar_t* stateName, const wchar_t* section);
    ~CSinkingShip() override;

    bool LoadSettings() override;
    bool LoadLevel() override;
    void ShowLevel(bool show) override;
    void Update(float dt) override;
    void Exit() override;
    void Release() override;
    bool IsPanelShown() override;
    // The time runs out at the clock's next update.
    void QuickComplete() override;
    // Once the time has run out the ship has survived.
    void OnTimeChanged(int remainingMs) override;
    // Won, and recorded at once: the clock stops, the HUD goes and the music
    // ends.
    virtual void Survive();

    // The panel's start button: items drop, the clock runs, the ship rocks.
    void Start();
    // Rocks the view while playing.
    void Rock(float dt);
    // Whether an item of that extent at that position lands on the cage's
    // roof; outHeight receives the roof's height when it does.
    bool CollideCage(const QuorrelGames::tagPOINT3D* position, const QuorrelGames::tagPOINT3D* extent,
                     float* outHeight);

    void OnCollectDropped(int, int) override {}
    void OnCollectCollected(int, int, int) override {}
    void OnCollectReserved(int) override {}
    void OnCollectExpired(int) override {}
    // An item landed: the water rises, and past its maximum the ship sinks.
    void OnCollectCollided(int type) override;

    void OnTimerProgress(int, int, int) override {}
    void OnTimerComplete(int timerId) override;

    float GetWaterLevel() const { return m_waterLevel; }
    float GetRockAngle() const { return m_rockAngle; }
    bool IsPlaying() const { return m_playing; }
    bool IsSunk() const { return m_sunk; }
    int GetFailTimer() const { return m_failTimer; }
    CSinkingShipUI& GetPanel() { return m_panel; }
    CWaterLevel& GetWater() { return m_water; }
    CMascot& GetParrot() { return m_parrot; }

protected:
    CSinkingShipUI m_panel;
    CWaterLevel m_water;
    float m_waterRiseLevelPerDrop;
    float m_maxWaterLevel;
    float m_waterLevel; // the rise so far
    float m_rockAngle;
    float m_maxRockAngle;
    float m_rockSpeed; // degrees per second
    bool m_playing;
    bool m_rockingUp;
    bool m_sunk;
    bool m_cageEnabled;
    CMascot m_parrot;
    CModelKit m_cage;
    int m_failTimer; // -1: none
    int m_failDuration;
    QuorrelGames::qeString m_section;
};
