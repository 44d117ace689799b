/*
 * Loads the level's gold pots from the settings and plays a burst at a pot each time a collect
 * arrives in it. Load first checks the particle limit and the time quantity, then reads the price
 * and time. LoadPots builds each listed pot's mesh and its gain and loss particle systems, placed
 * at the mesh position plus the effect offset. Only after every pot is made does the object
 * register for collect events, so a failed load is never registered. Each collected collect then
 * plays the next system of its pot in turn, and Release unregisters and drops every pot.
 */
#include "Games/Wobbleton/gameplay/CGoldPots.h"

#include "foundation/CPackages.h"
#include "foundation/CSceneMarshal.h"
#include "Games/Wobbleton/core/CGameContext.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/gameplay/CMediaBounds.h"
#include "Games/Wobbleton/gameplay/LevelErrors.h"
#include "platform/base/Utils/Geometry.h"

using QuorrelGames::qeArray;
using QuorrelGames::qeString;
using QuorrelGames::tagPOINT3D;

namespace
{
const wchar_t* const SECTION = L"GoldPots";
const wchar_t* const PARTICLE_CACHE_LIMIT_KEY = L"particleCacheLimit";
const wchar_t* const TIME_QUANTITY_KEY = L"timequantity";
const wchar_t* const MESH_KEY = L"mesh";
const wchar_t* const EFFECT_OFFSET_KEY = L"effectoffset";
// The collected type that takes gold away and plays the loss burst; every other type plays the
// gain burst.
const int TYPE_TAKES_GOLD = 2;
}

CGoldPots::CGoldPots() : m_particleCacheLimit(0), m_goldPrice(0), m_timeQuantity(0), m_registered(false) {}

// The pots' objects go with the array; a registration left behind must go too.
CGoldPots::~CGoldPots()
{
    if (!m_registered)
        return;
    if (CGameEvents* events = GameServices::GetEvents())
        events->Unregister(GAME_EVENTS_COLLECTS, static_cast<ICollectsEventsSink*>(this));
}

bool CGoldPots::Load()
{
    // Release comes first, so a second Load neither registers twice nor keeps the previous pots.
    Release();
    CPackages packages;
    IPackages* settings = packages.GetInterface();
    // Without the settings interface nothing is read, and the load fails with no pot made.
    if (!settings)
        return false;
    m_particleCacheLimit = settings->GetInt(SECTION, PARTICLE_CACHE_LIMIT_KEY, 0);
    // For example, a limit of 40 is above 32, so it is reported and becomes 0, and CreateParticles
    // then makes no system for any pot.
    if (m_particleCacheLimit > MAX_PARTICLE_CACHE_LIMIT)
    {
        qeString problem;
        problem.Format(L"%d bursts of a kind are more than a pot may make (%d at most); the pots show none",
                       m_particleCacheLimit, MAX_PARTICLE_CACHE_LIMIT);
        ReportLevelError(SECTION, PARTICLE_CACHE_LIMIT_KEY, problem);
        m_particleCacheLimit = 0;
    }
    // The time quantity is checked before it is read; a value out of bounds fails the load before
    // any pot is made.
    if (!CMediaBounds::CheckDuration(SECTION, TIME_QUANTITY_KEY))
        return false;
    m_goldPrice = settings->GetInt(SECTION, L"goldprice", 0);
    m_timeQuantity = settings->GetInt(SECTION, TIME_QUANTITY_KEY, 0);
    // A failed pot load returns before registering, but the pots made so far stay in m_pots until
    // the next Release.
    if (!LoadPots())
        return false;
    // Without the event hub the pots load but no event plays a burst, and m_registered stays
    // false, so Release and the destructor skip the unregister.
    if (CGameEvents* events = GameServices::GetEvents())
    {
        events->Register(GAME_EVENTS_COLLECTS, static_cast<ICollectsEventsSink*>(this));
        m_registered = true;
    }
    return true;
}

bool CGoldPots::LoadPots()
{
    CPackages packages;
    qeArray<qeString, const qeString&> names;
    // A level with no pot list loads with no pots and succeeds.
    if (!packages.GetNumberedStringList(SECTION, L"pot", names))
        return true;
    // One record per pot, made at once and never moved: the objects know
    // their wrappers by address.
    m_pots.SetSize(names.GetSize());
    qeString key;
    for (int i = 0; i < m_pots.GetSize(); ++i)
    {
        stPotPair& pot = m_pots[i];
        // Both cursors start at -1, so the first PlayParticle of each kind plays system 0.
        pot.gainCursor = -1;
        pot.lossCursor = -1;
        // Keys are counted from 1, so names[0] is checked as "pot1".
        key.Format(L"pot%d", i + 1);
        if (!IsNamedSection(SECTION, key, L"pot", names[i]))
            return false;
        qeString section;
        section.Format(L"pot.%s", static_cast<const wchar_t*>(names[i]));
        qeString meshName;
        packages.GetString(section, MESH_KEY, meshName);
        if (!CreateLevelObject(meshName, pot.mesh.GetObject(), 0, true, section, MESH_KEY))
            return false;

        // The offset is checked before it is read, so a bad one fails the load before it moves the
        // bursts.
        if (!CMediaBounds::CheckPosition(section, EFFECT_OFFSET_KEY))
            return false;
        tagPOINT3D burst;
        // The burst point starts at the mesh position. For example, a mesh at (10,0,5) with
        // "effectoffset" 0,2,0 gives a burst at (10,2,5); with no offset the bursts sit on the
        // mesh.
        pot.mesh.GetPosition(&burst);
        float offset[3] = {0.0f, 0.0f, 0.0f};
        if (packages.GetVector3(section, EFFECT_OFFSET_KEY, offset))
        {
            pot.effectOffset = tagPOINT3D(offset[0], offset[1], offset[2]);
            burst = tagPOINT3D(burst.x + offset[0], burst.y + offset[1], burst.z + offset[2]);
        }
        qeString particle;
        if (packages.GetString(section, L"attaingoldparticle", particle))
            CreateParticles(pot.gainParticles, particle, i, burst);
        particle = L"";
        if (packages.GetString(section, L"diminishgoldparticle", particle))
            CreateParticles(pot.lossParticles, particle, i, burst);
    }
    return true;
}

// The particles are numbered from the pot's index, so pots next to each
// other that use one description share names; nothing looks them up by name.
void CGoldPots::CreateParticles(stPotPair::SparkArray& particles, const wchar_t* name, int baseNumber,
                                const tagPOINT3D& position)
{
    // An empty or null name, or a limit of 0, leaves the array empty, and PlayParticle then does
    // nothing for this kind.
    if (!name || !*name || m_particleCacheLimit <= 0)
        return;
    particles.SetSize(m_particleCacheLimit);
    CSceneMarshal sceneMarshal;
    int made = 0;
    for (; made < particles.GetSize(); ++made)
    {
        CSparkKit& particle = particles[made];
        if (!sceneMarshal.CreateNamedObject(name, particle.GetObject(), 0, false))
            break;
        qeString objectName;
        // For example, with name "spark", pot index 2 and a limit of 3, the systems are named
        // spark_2, spark_3 and spark_4.
        objectName.Format(L"%s_%d", name, baseNumber + made);
        particle.GetObject()->SetName(objectName);
        particle.SetPosition(&position);
        // Each system is named and placed before it is registered with the scene.
        sceneMarshal.RegisterObject(particle.GetObject(), 0);
    }
    // The pot keeps the particles made so far; the last ones go from the end.
    particles.SetSize(made);
}

void CGoldPots::Show(bool show)
{
    // Only the meshes are shown or hidden; the particle systems are left as they are.
    for (int i = 0; i < m_pots.GetSize(); ++i)
        m_pots[i].mesh.SetVisible(show);
}

void CGoldPots::Release()
{
    if (m_registered)
    {
        if (CGameEvents* events = GameServices::GetEvents())
            events->Unregister(GAME_EVENTS_COLLECTS, static_cast<ICollectsEventsSink*>(this));
        m_registered = false;
    }
    // With the records go each pot's mesh, particles and cursors, and GetPotCount gives 0
    // afterwards.
    m_pots.RemoveAll();
}

bool CGoldPots::FindNearestPot(const tagPOINT3D* from, tagPOINT3D* position, int* index)
{
    // A null point or an empty pot list returns false and leaves both outputs untouched.
    if (!from || m_pots.GetSize() == 0)
        return false;
    int best = -1;
    float bestDistance = 0.0f;
    tagPOINT3D bestPosition;
    for (int i = 0; i < m_pots.GetSize(); ++i)
    {
        tagPOINT3D potPosition;
        m_pots[i].mesh.GetPosition(&potPosition);
        const float distance = QuorrelGames::Distance(*from, potPosition);
        // A later pot wins only when strictly closer: ties go to the first.
        if (best == -1 || distance < bestDistance)
        {
            best = i;
            bestDistance = distance;
            bestPosition = potPosition;
        }
    }
    // Either output may be null when the caller needs only the other one.
    if (position)
        *position = bestPosition;
    if (index)
        *index = best;
    return true;
}

void CGoldPots::PlayParticle(int potIndex, bool gain)
{
    // Any index outside the pot list is ignored.
    if (potIndex < 0 || potIndex >= m_pots.GetSize())
        return;
    stPotPair& pot = m_pots[potIndex];
    stPotPair::SparkArray& particles = gain ? pot.gainParticles : pot.lossParticles;
    int& cursor = gain ? pot.gainCursor : pot.lossCursor;
    if (particles.GetSize() == 0)
        return;
    // The cursor wraps round. With 3 systems it goes -1, 0, 1, 2 and then back to 0, so the oldest
    // burst is restarted first.
    if (cursor + 1 == particles.GetSize())
        cursor = -1;
    ++cursor;
    particles[cursor].SetActive(true, false);
}

// Only collected collects play bursts; the other events are ignored here.
void CGoldPots::OnCollectDropped(int, int) {}

// The value is not used. Type 2 plays the loss burst and every other type plays the gain burst in
// the given pot.
void CGoldPots::OnCollectCollected(int type, int, int potIndex) { PlayParticle(potIndex, type != TYPE_TAKES_GOLD); }

void CGoldPots::OnCollectReserved(int) {}
void CGoldPots::OnCollectExpired(int) {}
void CGoldPots::OnCollectCollided(int) {}
