#pragma once

#include "Games/Wobbleton/core/IGameTimerSink.h"
#include "Games/Wobbleton/gameplay/CPygmy.h"
#include "Games/Wobbleton/gameplay/ICollisionObjectSet.h"
#include "platform/base/Utils/qeArray.h"
#include "platform/base/Utils/qeString.h"
#include "platform/base/Utils/tagPOINT3D.h"

class CCrazyGrid;

// The crowd of pygmies of the crazy collects. Each stands on a square of the
// crazy grid and chants for a while, then walks to a free neighbouring
// square, turning towards it on the way, and chants again. They eat the
// dropped items: an item that falls onto a pygmy is eaten as it lands, and
// once a second each pygmy eats one item lying within reach.
//
// "CrazyCollects": "pygmy" names the pygmies' section "pygmy.<name>" (their
// mesh, and "maxCharacters", "characterMoveSpeed" per second,
// "characterTurnSpeed" degrees per second, "chantDuration" as the shortest
// and longest chant in ms); "consumptiondistance" is their reach.
class CPygmyController : public IGameTimerSink, public ICollisionObjectSet
{
public:
    // Pygmies on the field, each an animated mesh made at load; the game's
    // crazy collects has 5.
    static constexpr int MAX_CHARACTERS = 32;

    struct stPygmy
    {
        CPygmy entity;
        int chantTimer; // -1: none
        int square;
        bool walking;
        QuorrelGames::tagPOINT3D target;
        float remainingTurn; // degrees
    };

    CPygmyController();
    virtual ~CPygmyController();
    CPygmyController(const CPygmyController&) = delete;
    CPygmyController& operator=(const CPygmyController&) = delete;

    // Loads the pygmies, places them on the grid and starts their chants.
    bool Init(CCrazyGrid* grid);
    void Update(float dt);
    // Shown, the pygmies eat once a second.
    void Show(bool show);
    // Stops every timer and lets the pygmies go.
    void Release();

    bool LoadSettings();
    bool LoadPygmies();
    void PlacePygmies();
    void StartChants();
    void StepPygmies(float dt);
    void ConsumeCollects();
    // The signed turn that makes the pygmy face the point.
    float GetAngleTo(stPygmy& pygmy, const QuorrelGames::tagPOINT3D* point);

    void OnTimerProgress(int timerId, int remainingMs, int msSinceLastProgress) override;
    // The end of a chant: the pygmy sets off, or chants again.
    void OnTimerComplete(int timerId) override;

    // An item landing on a pygmy is eaten.
    bool Collide(const QuorrelGames::tagPOINT3D* extent, const QuorrelGames::tagPOINT3D* position, float* outHeight,
                 CCollect* collect) override;

    int GetPygmyCount() const { return m_pygmies.GetSize(); }
    stPygmy& GetPygmy(int index) { return m_pygmies[index]; }
    int GetConsumptionTimer() const { return m_consumptionTimer; }
    float GetConsumptionDistance() const { return m_consumptionDistance; }

private:
    void StartChant(stPygmy& pygmy);

    CCrazyGrid* m_grid; // the mini-game's; null until Init
    // Sized once while empty and never grown: the meshes know their
    // wrappers by address.
    QuorrelGames::qeArray<stPygmy, const stPygmy&> m_pygmies;
    float m_characterMoveSpeed; // units per second
    float m_characterTurnSpeed; // degrees per second
    float m_consumptionDistance;
    QuorrelGames::qeString m_pygmyName;
    int m_chantDuration[2]; // shortest and longest, ms
    int m_consumptionTimer; // -1: none
};
