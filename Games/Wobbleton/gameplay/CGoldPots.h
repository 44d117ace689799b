#pragma once

#include "foundation/CModelKit.h"
#include "foundation/CSparkKit.h"
#include "Games/Wobbleton/core/ICollectsEventsSink.h"
#include "platform/base/Utils/qeArray.h"
#include "platform/base/Utils/tagPOINT3D.h"

// One gold pot: its mesh and the particle systems of its bursts, played in
// turn.
struct stPotPair
{
    using SparkArray = QuorrelGames::qeArray<CSparkKit, const CSparkKit&>;

    CModelKit mesh;
    SparkArray gainParticles;
    SparkArray lossParticles;
    int gainCursor; // the particle played last; -1 none yet
    int lossCursor;
    QuorrelGames::tagPOINT3D effectOffset;
};

// The meshes of a level into which gathered collects hop ("GoldPots" and a
// "pot.<name>" section for each listed pot), with a burst at the pot at every
// arrival: a gain burst for every type but 2, a loss burst for type 2. It
// also holds the price of a time purchase in gold and the time it buys.
class CGoldPots : public ICollectsEventsSink
{
public:
    // Bursts of one kind a pot can show at once, each a particle system made
    // at load; the game's levels use 3 at most.
    static constexpr int MAX_PARTICLE_CACHE_LIMIT = 32;

    CGoldPots();
    virtual ~CGoldPots();
    CGoldPots(const CGoldPots&) = delete;
    CGoldPots& operator=(const CGoldPots&) = delete;

    // False when a listed pot has no mesh or its mesh cannot be made. A
    // particle limit above MAX_PARTICLE_CACHE_LIMIT is reported as a level
    // error and the pots go without bursts, as with a limit of 0.
    bool Load();
    void Show(bool show);
    void Release();
    // The first of the pots nearest to from: its mesh's position and its
    // index; false, and nothing written, when there is no pot.
    bool FindNearestPot(const QuorrelGames::tagPOINT3D* from, QuorrelGames::tagPOINT3D* position, int* index);
    int GetGoldPrice() const { return m_goldPrice; }
    int GetTimeQuantity() const { return m_timeQuantity; }
    int GetPotCount() const { return m_pots.GetSize(); }
    stPotPair& GetPot(int index) { return m_pots[index]; }
    // Switches on the pot's next particle system of the kind.
    void PlayParticle(int potIndex, bool gain);

    void OnCollectDropped(int type, int lifespanMs) override;
    void OnCollectCollected(int type, int value, int potIndex) override;
    void OnCollectReserved(int value) override;
    void OnCollectExpired(int type) override;
    void OnCollectCollided(int type) override;

private:
    bool LoadPots();
    void CreateParticles(stPotPair::SparkArray& particles, const wchar_t* name, int baseNumber,
                         const QuorrelGames::tagPOINT3D& position);

    QuorrelGames::qeArray<stPotPair, const stPotPair&> m_pots;
    int m_particleCacheLimit;
    int m_goldPrice;
    int m_timeQuantity; // ms
    bool m_registered;  // with the event hub, GAME_EVENTS_COLLECTS
};
