/*
 * Runs a level's collects from load to release. Load reads the "CollectSystem" settings, loads the
 * spawner, builds the pool from the spawner's kinds, loads the animator and registers for input.
 * The spawner calls DropCollect, which finds a place, takes a pooled collect and adds it to the
 * active list. Update moves each active collect every frame. Clicks, expiry and gathering come
 * back through the On… callbacks; Retire returns a finished collect to the pool and removes it
 * from the active list.
 */
#include "Games/Wobbleton/gameplay/CCollectSystem.h"

#include <climits>
#include <cmath>

#include "foundation/CPackages.h"
#include "foundation/CSoundHub.h"
#include "Games/Wobbleton/core/CGame.h"
#include "Games/Wobbleton/core/CGameState.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/gameplay/CCollect.h"
#include "Games/Wobbleton/gameplay/CMediaBounds.h"
#include "Games/Wobbleton/gameplay/CStage.h"
#include "Games/Wobbleton/gameplay/ICollectCounter.h"
#include "platform/base/Utils/CRandomNumber.h"

using QuorrelGames::CRandomNumber;
using QuorrelGames::tagPOINT3D;

namespace
{
const wchar_t* const SECTION = L"CollectSystem";
const wchar_t* const DROP_AREA_KEY = L"DropArea";
const wchar_t* const DROP_HEIGHT_KEY = L"DropHeight";
const wchar_t* const EXPIRED_SOUND = L"General_CollectExpired";
// A type of collect that takes gold away.
const int TYPE_TAKES_GOLD = 2;
// A larger drop area or board is no area or board: nothing drops there.
const float MAX_EXTENT = 1000000.0f;
const float MAX_GRID_SIZE = 1000.0f;

// A coordinate of the drop area in hundredths; false for one too large to
// count in hundredths.
bool ToHundredths(float value, int& out)
{
    // Rejects NaN and infinity. The 1e6 cap keeps value*100 at or below 1e8, well inside the range
    // of int.
    if (!std::isfinite(value) || std::fabs(value) > MAX_EXTENT)
        return false;
    // Truncates toward zero: 1.239 gives 123.
    out = static_cast<int>(value * 100.0f);
    return true;
}
}

// Shared by every collect system; set from outside the level.
ICollectCounter* CCollectSystem::s_collectCounter = nullptr;

CCollectSystem::CCollectSystem()
    : m_usingCollects(false), m_dropInGrid(false), m_dropHeight(0.0f), m_registered(false), m_sounds(nullptr)
{
}

// A level released as it should has left the hub already; one that was not
// must not stay there once gone.
CCollectSystem::~CCollectSystem()
{
    // Unregisters only when Load registered, so a hub that never knew this sink is left alone.
    if (!m_registered)
        return;
    if (CGameEvents* events = GameServices::GetEvents())
        events->Unregister(GAME_EVENTS_INPUT, static_cast<IGameInputEventsSink*>(this));
}

void CCollectSystem::SetCollectCounter(ICollectCounter* counter) { s_collectCounter = counter; }

int CCollectSystem::GetGoldCount() { return s_collectCounter ? s_collectCounter->GetCount() : 0; }

bool CCollectSystem::Load(ICollisionObjectSet* ground)
{
    // The sound hub is fetched once here; PlaySound only checks for null.
    m_sounds = CSoundHub().GetInterface();
    CPackages packages;
    IPackages* settings = packages.GetInterface();
    // Without a package interface the level counts as not using collects, and the counter is
    // hidden.
    m_usingCollects = settings && settings->GetBool(SECTION, L"UsingCollects", false);
    if (s_collectCounter)
        s_collectCounter->Show(m_usingCollects);
    // A level without collects loads successfully with nothing made, and every later operation
    // returns at once.
    if (!m_usingCollects)
        return true;

    if (!CMediaBounds::CheckPosition(SECTION, DROP_AREA_KEY) || !CMediaBounds::CheckPosition(SECTION, DROP_HEIGHT_KEY))
        return false;
    // When reading fails, the list is emptied, so its size is not 4 and free-area drops then find
    // no place.
    if (!settings->GetFloatList(SECTION, DROP_AREA_KEY, m_dropArea))
        m_dropArea.RemoveAll();
    m_dropHeight = settings->GetFloat(SECTION, DROP_HEIGHT_KEY, 0.0f);
    m_dropInGrid = settings->GetBool(SECTION, L"DropInGrid", false);

    // The spawner loads first because the pool's kinds come from its entries.
    if (!m_spawner.Load(this))
        return false;
    QuorrelGames::qeArray<stCollectNameType, const stCollectNameType&> kinds;
    // The result can be ignored because the spawner's Load has just made sure there is at least
    // one entry.
    m_spawner.GetCollectTypes(kinds);
    if (!m_pool.Load(this, ground, kinds))
        return false;
    if (!m_animator.Load(this))
        return false;
    if (CGameEvents* events = GameServices::GetEvents())
    {
        events->Register(GAME_EVENTS_INPUT, static_cast<IGameInputEventsSink*>(this));
        // Recorded only when the hub exists, so Release and the destructor unregister only what
        // was registered.
        m_registered = true;
    }
    return true;
}

void CCollectSystem::Update(float dt)
{
    if (!m_usingCollects)
        return;
    // Each collect that was active when the pass began, once, in list order.
    // Only the collect being updated can leave the list meanwhile, and a
    // collect dropped meanwhile joins at the end.
    int left = m_activeCollects.GetSize();
    for (int i = 0; left > 0 && i < m_activeCollects.GetSize(); --left)
    {
        CCollect* collect = m_activeCollects[i];
        collect->Update(dt);
        // For example, with the list [A, B, C]: if B retires while updating, C moves into slot 1
        // and is updated next. A collect dropped during the pass lies beyond the count in left and
        // waits for the next frame.
        if (i < m_activeCollects.GetSize() && m_activeCollects[i] == collect)
            ++i;
    }
    m_spawner.Update(dt);

    // Collects that take gold stay only while there is gold to take.
    if (GetGoldCount() <= 0)
        for (int i = 0; i < m_activeCollects.GetSize(); ++i)
            if (m_activeCollects[i]->IsType(TYPE_TAKES_GOLD))
                m_activeCollects[i]->Expire();
}

void CCollectSystem::SetSpawningEnabled(bool enabled)
{
    if (!m_usingCollects)
        return;
    // Enabling only starts the spawner. Disabling stops every timer and expires what is already
    // dropped.
    if (enabled)
    {
        m_spawner.Start();
        return;
    }
    m_spawner.StopAll();
    ExpireAll();
}

void CCollectSystem::Stop()
{
    if (!m_usingCollects)
        return;
    m_spawner.StopAll();
    ExpireAll();
}

void CCollectSystem::Release()
{
    if (!m_usingCollects)
        return;
    // Unregisters first and clears the flag, so the destructor does not unregister again.
    if (m_registered)
    {
        if (CGameEvents* events = GameServices::GetEvents())
            events->Unregister(GAME_EVENTS_INPUT, static_cast<IGameInputEventsSink*>(this));
        m_registered = false;
    }
    m_animator.Release();
    m_spawner.Release();
    // The active list, whose collects belong to the pool, is emptied before the pool destroys
    // them. No pointer to a destroyed collect is left in it.
    m_activeCollects.RemoveAll();
    m_pool.Release();
}

CCollect* CCollectSystem::GetCollect(int index) const
{
    if (index < 0 || index >= m_activeCollects.GetSize())
        return nullptr;
    return m_activeCollects[index];
}

bool CCollectSystem::DropCollect(const wchar_t* name, int type)
{
    if (!m_usingCollects || !name || !*name)
        return false;
    tagPOINT3D position;
    int cell = -1;
    // The place is found before a collect is taken, so a failed search leaves the pool untouched.
    if (!FindDropPosition(&position, &cell))
        return false;
    CCollect* collect = m_pool.Take(name);
    if (!collect)
        return false;
    // The cell is recorded before the drop, so IsCellTaken already sees it on the next search.
    // Free-area drops record -1.
    collect->SetDropCell(cell);
    collect->Drop(&position);
    collect->Activate(true, true);
    m_activeCollects.Add(collect);
    if (CGameEvents* events = GameServices::GetEvents())
        events->FireCollectDropped(type, collect->GetLifespan());
    return true;
}

bool CCollectSystem::FindDropPosition(tagPOINT3D* position, int* cell) const
{
    if (m_dropInGrid)
        return FindGridDropPosition(position, cell);
    int x1, z1, x2, z2;
    // The area is read as x1, z1, x2, z2. Any count other than 4, or any value that cannot be
    // counted in hundredths, means no drop.
    if (m_dropArea.GetSize() != 4 || !ToHundredths(m_dropArea[0], x1) || !ToHundredths(m_dropArea[1], z1) ||
        !ToHundredths(m_dropArea[2], x2) || !ToHundredths(m_dropArea[3], z2))
        return false;
    // An area of 0, 0, 2.5, 1 draws x from 0 to 250 hundredths, for example 137, giving x = 1.37.
    position->x = static_cast<float>(static_cast<int>(CRandomNumber(x1, x2))) / 100.0f;
    position->z = static_cast<float>(static_cast<int>(CRandomNumber(z1, z2))) / 100.0f;
    position->y = m_dropHeight;
    *cell = -1;
    return true;
}

// A free inner cell of the bottom layer of the live stage's board, drawn
// evenly from those no dropped collect holds. Only the collects' cells count:
// a block or a closed cell there stops the collect as it falls.
bool CCollectSystem::FindGridDropPosition(tagPOINT3D* position, int* cell) const
{
    CGameStateFactory* factory = GameServices::GetStateFactory();
    CGameState* state = factory ? factory->GetCurrentLevelState() : nullptr;
    if (!state || state->GetID() != GAME_STATE_STAGE)
        return false;
    const CBlockGrid& board = static_cast<CStage*>(state)->GetArrangement()->GetGrid();
    tagPOINT3D size;
    board.GetGridSize(&size);
    if (!(size.x <= MAX_GRID_SIZE && size.y <= MAX_GRID_SIZE && size.z <= MAX_GRID_SIZE))
        return false;
    const int width = static_cast<int>(size.x);
    // layer is the number of cells in one z slice. A cell index is z*layer + x, with y = 0, the
    // bottom layer.
    const int layer = width * static_cast<int>(size.y);
    const int depth = static_cast<int>(size.z);
    // A board height below 1 makes layer 0, which is smaller than width, and is refused.
    if (width < 3 || depth < 3 || layer < width)
        return false;

    // Counts the inner cells, leaving out the border. On a 5 x 2 x 4 board, layer is 10, x runs
    // 1..3 and z runs 1..2: cells 11, 12, 13, 21, 22 and 23.
    int freeCells = 0;
    for (int z = 1; z <= depth - 2; ++z)
        for (int x = 1; x <= width - 2; ++x)
            if (!IsCellTaken(z * layer + x))
                ++freeCells;
    // Every inner cell taken: no drop, rather than drawing for ever.
    if (freeCells == 0)
        return false;
    // The second pass walks the free cells in the same order and counts pick down. A pick of 2
    // skips two free cells and takes the third.
    int pick = CRandomNumber(0, freeCells - 1);
    for (int z = 1; z <= depth - 2; ++z)
        for (int x = 1; x <= width - 2; ++x)
        {
            const int candidate = z * layer + x;
            if (IsCellTaken(candidate) || pick-- > 0)
                continue;
            // If the board gives no position for the cell, no collect drops.
            if (!board.GetSlotPosition(candidate, position))
                return false;
            position->y = m_dropHeight;
            *cell = candidate;
            return true;
        }
    return false;
}

bool CCollectSystem::IsCellTaken(int cell) const
{
    // A linear scan of the active collects. Cell -1 never matches, because a candidate index is
    // never negative.
    for (int i = 0; i < m_activeCollects.GetSize(); ++i)
        if (m_activeCollects[i]->GetDropCell() == cell)
            return true;
    return false;
}

void CCollectSystem::OnCollectSelected(void* node)
{
    if (!m_usingCollects || !node)
        return;
    for (int i = 0; i < m_activeCollects.GetSize(); ++i)
    {
        CCollect* collect = m_activeCollects[i];
        // Only an active collect whose render node was clicked qualifies, and only the first one
        // found.
        if (!collect->IsActive() || !collect->IsNode(static_cast<HRenderNode>(node)))
            continue;
        collect->PlayEffect(CCollect::EFFECT_COLLECT);
        // Stopping the lifespan keeps the collect from expiring while the animator hops it to a
        // pot.
        collect->StopLifespan();
        collect->PlaySound(CCollect::SOUND_CLICKED);
        m_animator.Animate(collect);
        return;
    }
}

// Block selection events are not used by the collect system.
void CCollectSystem::OnBlockHighlightSelected(void*) {}
void CCollectSystem::OnBlockSelected(void*) {}
void CCollectSystem::OnSelectedBlockCannotMove(void*) {}
void CCollectSystem::OnSelectionCancelled() {}

void CCollectSystem::OnCollectExpired(CCollect* collect)
{
    if (!collect)
        return;
    collect->PlayEffect(CCollect::EFFECT_EXPIRE);
    // The kind's in-play count goes down and its cell is freed before the collect goes back to the
    // pool, so both can be used at once.
    m_spawner.OnCollectGone(collect->GetName());
    collect->SetDropCell(-1);
    if (CGameEvents* events = GameServices::GetEvents())
        events->FireCollectExpired(collect->GetType());
    // Retiring comes before the general expired sound, which plays through the hub and not through
    // the collect.
    Retire(collect);
    PlaySound(EXPIRED_SOUND);
}

void CCollectSystem::PlaySound(const wchar_t* name)
{
    if (m_sounds)
        m_sounds->Play(name);
}

void CCollectSystem::OnCollectCollided(CCollect* collect)
{
    if (!collect)
        return;
    if (CGameEvents* events = GameServices::GetEvents())
        events->FireCollectCollided(collect->GetType());
    collect->PlaySound(CCollect::SOUND_COLLIDED);
}

void CCollectSystem::OnCollectGathered(CCollect* collect, int potIndex)
{
    if (!collect)
        return;
    if (CGameEvents* events = GameServices::GetEvents())
        events->FireCollectCollected(collect->GetType(), collect->GetValue(), potIndex);
    // Gathering frees the kind's count and the grid cell just as expiry does. The collect plays
    // its own collected sound before it is retired.
    m_spawner.OnCollectGone(collect->GetName());
    collect->SetDropCell(-1);
    collect->PlaySound(CCollect::SOUND_COLLECTED);
    Retire(collect);
}

void CCollectSystem::Retire(CCollect* collect)
{
    // The collect goes back to the pool first. A collect that is not in the active list is still
    // returned.
    m_pool.Return(collect->GetName(), collect);
    for (int i = 0; i < m_activeCollects.GetSize(); ++i)
        if (m_activeCollects[i] == collect)
        {
            // Only the first entry holding that pointer is removed.
            m_activeCollects.RemoveAt(i);
            return;
        }
}

void CCollectSystem::ExpireAll()
{
    for (int i = 0; i < m_activeCollects.GetSize(); ++i)
        m_activeCollects[i]->Expire();
}
