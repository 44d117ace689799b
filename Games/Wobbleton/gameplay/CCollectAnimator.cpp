/*
 * Carries clicked collects into the current level's gold pots. Load reads "CollectAnimator",
 * checks the route count and the hop settings, and makes that many records, each owning a named,
 * registered route. Animate takes the first free record, takes the collect out of play, finds the
 * nearest pot, and starts a curved route with this object as its sink. Progress callbacks spin and
 * move the collect; OnFinished puts it at the pot, stops its effects, frees the record and tells
 * the owner which pot it reached.
 */
#include "Games/Wobbleton/gameplay/CCollectAnimator.h"

#include <new>

#include "foundation/CPackages.h"
#include "foundation/CSceneMarshal.h"
#include "Games/Wobbleton/core/CGame.h"
#include "Games/Wobbleton/core/CGameLevel.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/gameplay/CCollect.h"
#include "Games/Wobbleton/gameplay/CCollectSystem.h"
#include "Games/Wobbleton/gameplay/CMediaBounds.h"
#include "Games/Wobbleton/gameplay/LevelErrors.h"
#include "platform/base/Utils/CRandomNumber.h"

using QuorrelGames::CRandomNumber;
using QuorrelGames::qeString;
using QuorrelGames::tagPOINT3D;

namespace
{
const wchar_t* const SECTION = L"CollectAnimator";
const wchar_t* const PATH_COUNT_KEY = L"pathPoolCount";
const wchar_t* const HOP_DURATION_KEY = L"pathDuration";
const wchar_t* const HOP_HEIGHT_KEY = L"hopheight";
const int HOP_STEPS = 1000;
}

CCollectAnimator::CCollectAnimator()
    : m_owner(nullptr), m_pathCount(0), m_hopDuration(0), m_spinSpeed(0.0f), m_hopHeights(0.0f, 0.0f)
{
}

CCollectAnimator::~CCollectAnimator() { Release(); }

bool CCollectAnimator::Load(CCollectSystem* owner)
{
    // Reloading deletes the previous records first.
    Release();
    m_owner = owner;
    CPackages packages;
    IPackages* settings = packages.GetInterface();
    if (!settings)
        return false;
    m_pathCount = settings->GetInt(SECTION, PATH_COUNT_KEY, 0);
    // An out-of-range count is reported, zeroed, and fails Load before any route is made.
    if (m_pathCount < 0 || m_pathCount > MAX_PATH_COUNT)
    {
        qeString problem;
        problem.Format(L"%d routes: a level makes 0 to %d", m_pathCount, MAX_PATH_COUNT);
        ReportLevelError(SECTION, PATH_COUNT_KEY, problem);
        m_pathCount = 0;
        return false;
    }
    if (!CMediaBounds::CheckDuration(SECTION, HOP_DURATION_KEY) ||
        !CMediaBounds::CheckPosition(SECTION, HOP_HEIGHT_KEY))
        return false;
    m_hopDuration = settings->GetInt(SECTION, HOP_DURATION_KEY, 0);
    m_spinSpeed = settings->GetFloat(SECTION, L"spinspeed", 0.0f);
    // Without "hopheight" both heights stay 0, and the control points lie on the start and end.
    float heights[2] = {0.0f, 0.0f};
    if (settings->GetVector2(SECTION, HOP_HEIGHT_KEY, heights))
        m_hopHeights = QuorrelGames::tagPOINT2D(heights[0], heights[1]);

    CSceneMarshal sceneMarshal;
    for (int i = 0; i < m_pathCount; ++i)
    {
        // Running out of memory stops the loop early; the size check below then returns false.
        stCollectPath* record = new (std::nothrow) stCollectPath;
        if (!record)
            break;
        record->free = true;
        record->collect = nullptr;
        record->spinDirection = 1;
        record->potIndex = -1;
        qeString name;
        name.Format(L"collectpath%d", i);
        record->path.GetObject()->SetName(name);
        if (!sceneMarshal.RegisterObject(record->path.GetObject(), OBJECT_UPDATE))
        {
            // A route that cannot be registered is deleted, and no further routes are made.
            delete record;
            break;
        }
        m_paths.Add(record);
    }
    // False when fewer routes were made than asked for; those made stay in use.
    return m_paths.GetSize() == m_pathCount;
}

void CCollectAnimator::Animate(CCollect* collect)
{
    if (!collect)
        return;
    stCollectPath* record = nullptr;
    // The first free record is taken; when all are busy, nothing happens.
    for (int i = 0; i < m_paths.GetSize() && !record; ++i)
        if (m_paths[i]->free)
            record = m_paths[i];
    if (!record)
        return;

    tagPOINT3D start;
    collect->GetPosition(&start);
    // Neither updated nor clickable any more.
    collect->SetActive(false);
    CGameLevel* level = GameServices::GetCurrentLevel();
    tagPOINT3D end;
    if (!level || !level->GetGoldPots()->FindNearestPot(&start, &end, &record->potIndex))
        return;

    // Example: a start height of 1, an end height of 0 and hop heights (3, 2) lift the control
    // points to 4 and 2.
    const tagPOINT3D control1(start.x, start.y + m_hopHeights.x, start.z);
    const tagPOINT3D control2(end.x, end.y + m_hopHeights.y, end.z);
    CRouteKit& path = record->path;
    path.Reset();
    path.SetOption(false);
    path.SetCurve(HOP_STEPS, &start, &end, &control1, &control2);
    // The sink is set for each hop, so this animator hears every route it starts.
    path.SetSink(this);
    path.Start(m_hopDuration);
    record->collect = collect;
    record->free = false;
    // Draws below 50 spin one way and the rest the other.
    record->spinDirection = static_cast<int>(CRandomNumber(0, 100)) < 50 ? 1 : -1;
}

void CCollectAnimator::Release()
{
    for (int i = 0; i < m_paths.GetSize(); ++i)
        delete m_paths[i];
    m_paths.RemoveAll();
}

stCollectPath* CCollectAnimator::FindPath(IRouteKit* route) const
{
    // A linear search by route, returning null for a route no record owns.
    for (int i = 0; i < m_paths.GetSize(); ++i)
        if (m_paths[i]->path.GetObject() == route)
            return m_paths[i];
    return nullptr;
}

void CCollectAnimator::OnStarted(IRouteKit* route)
{
    if (stCollectPath* record = FindPath(route))
        record->free = false;
}

void CCollectAnimator::OnProgress(IRouteKit* route, float t)
{
    stCollectPath* record = FindPath(route);
    if (!record || !record->collect)
        return;
    // Each step adds t times the spin speed to the collect's present turn.
    const tagPOINT3D spin(0.0f, t * m_spinSpeed * static_cast<float>(record->spinDirection), 0.0f);
    record->collect->Rotate(&spin);
    tagPOINT3D position;
    route->GetCurrentPosition(&position);
    record->collect->SetPosition(&position);
}

void CCollectAnimator::OnFinished(IRouteKit* route)
{
    stCollectPath* record = FindPath(route);
    if (!record)
        return;
    CCollect* collect = record->collect;
    if (collect)
    {
        tagPOINT3D end;
        route->GetEndPoint(&end);
        collect->SetPosition(&end);
        collect->StopEffects();
        // The record becomes free only when it carried a collect.
        record->free = true;
    }
    // The record lets the collect go: it is back in the pool from here on.
    record->collect = nullptr;
    // The owner hears even when no collect was carried, and then receives null.
    if (m_owner)
        m_owner->OnCollectGathered(collect, record->potIndex);
}
