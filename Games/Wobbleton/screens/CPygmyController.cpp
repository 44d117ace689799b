/*
 * Places a configured number of pygmy entities on squares of a CCrazyGrid and has each one
 * alternate between chanting in place and walking to a newly picked square. Init loads the
 * settings, creates and places the entities and starts a chant timer for each. When a chant timer
 * completes, that pygmy picks a square, and StepPygmies moves and turns it each frame until it
 * arrives and chants again. While the pygmies are shown, a repeating timer expires collects near
 * any of them, and Collide tests a box against them.
 */
#include "Games/Wobbleton/screens/CPygmyController.h"

#include <cmath>

#include "foundation/CPackages.h"
#include "foundation/CRenderer.h"
#include "foundation/IRenderMaths.h"
#include "Games/Wobbleton/core/CGameLevel.h"
#include "Games/Wobbleton/core/CGameTimerManager.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/gameplay/CCollect.h"
#include "Games/Wobbleton/gameplay/CMediaBounds.h"
#include "Games/Wobbleton/gameplay/LevelErrors.h"
#include "Games/Wobbleton/screens/CCrazyGrid.h"
#include "platform/base/Utils/CRandomNumber.h"
#include "platform/base/Utils/Geometry.h"

using QuorrelGames::CRandomNumber;
using QuorrelGames::qeString;
using QuorrelGames::tagPOINT3D;

namespace
{
const wchar_t* const SETTINGS = L"CrazyCollects";
const wchar_t* const PYGMY_KEY = L"pygmy";
const wchar_t* const COUNT_KEY = L"maxCharacters";
const wchar_t* const CHANT_KEY = L"chantDuration";
const int ANIMATION_CHANT = 0;
const int ANIMATION_WALK = 1;
const int CHANT_PROGRESS_MS = 500;
const int CONSUMPTION_INTERVAL_MS = 1000;
// Within this many degrees a walking pygmy turns the rest of the way at once.
const float FACING_TOLERANCE = 20.0f;
}

CPygmyController::CPygmyController()
    : m_grid(nullptr), m_characterMoveSpeed(0.0f), m_characterTurnSpeed(0.0f),
      m_consumptionDistance(0.0f), m_chantDuration{0, 0}, m_consumptionTimer(-1)
{
}

CPygmyController::~CPygmyController() { Release(); }

// The order matters: LoadSettings reads the pygmy name, which names both the section LoadPygmies
// reads and the entities it creates.
bool CPygmyController::Init(CCrazyGrid* grid)
{
    m_grid = grid;
    if (!LoadSettings() || !LoadPygmies())
        return false;
    PlacePygmies();
    StartChants();
    return true;
}

bool CPygmyController::LoadSettings()
{
    CPackages packages;
    IPackages* settings = packages.GetInterface();
    if (!settings)
        return false;
    if (!settings->GetString(SETTINGS, PYGMY_KEY, m_pygmyName) || m_pygmyName.IsEmpty())
    {
        ReportLevelError(SETTINGS, PYGMY_KEY, L"missing: the field names its pygmies");
        return false;
    }
    if (!IsNamedSection(SETTINGS, PYGMY_KEY, L"pygmy", m_pygmyName))
        return false;
    // A missing distance gives 0, so only collects at a pygmy's exact position are consumed.
    m_consumptionDistance = settings->GetFloat(SETTINGS, L"consumptiondistance", 0.0f);
    return true;
}

bool CPygmyController::LoadPygmies()
{
    if (m_pygmyName.IsEmpty())
        return false;
    CPackages packages;
    IPackages* settings = packages.GetInterface();
    qeString section;
    // A pygmy named X is read from section "pygmy.X".
    section.Format(L"%s.%s", L"pygmy", static_cast<const wchar_t*>(m_pygmyName));
    const int count = settings->GetInt(section, COUNT_KEY, 0);
    m_characterMoveSpeed = settings->GetFloat(section, L"characterMoveSpeed", 0.0f);
    m_characterTurnSpeed = settings->GetFloat(section, L"characterTurnSpeed", 0.0f);
    // A failing duration check stops loading before the chant duration is read.
    if (!CMediaBounds::CheckDuration(section, CHANT_KEY))
        return false;
    // Without a chant duration every chant ends at the next timer update.
    if (!settings->GetIntSize(section, CHANT_KEY, m_chantDuration))
        m_chantDuration[0] = m_chantDuration[1] = 0;
    // The count must lie in 1..MAX_CHARACTERS; 0, a negative count or a missing key is reported
    // against the section's key.
    if (count <= 0 || count > MAX_CHARACTERS)
    {
        qeString problem;
        problem.Format(L"%d pygmies: a field holds 1 to %d", count, MAX_CHARACTERS);
        ReportLevelError(section, COUNT_KEY, problem);
        return false;
    }
    // Emptying first keeps no pygmy from an earlier load; each slot starts with no chant timer and
    // no square.
    m_pygmies.RemoveAll();
    m_pygmies.SetSize(count);
    for (int i = 0; i < count; ++i)
    {
        stPygmy& pygmy = m_pygmies[i];
        pygmy.chantTimer = -1;
        pygmy.square = -1;
    }
    // Creation stops at the first entity that fails.
    for (int i = 0; i < count; ++i)
        if (!m_pygmies[i].entity.Create(m_pygmyName))
            return false;
    return true;
}

void CPygmyController::PlacePygmies()
{
    if (!m_grid)
        return;
    for (int i = 0; i < m_pygmies.GetSize(); ++i)
    {
        stPygmy& pygmy = m_pygmies[i];
        tagPOINT3D position;
        // When no square comes back the pygmy is skipped and keeps square -1, with no position,
        // heading or animation set.
        const int square = m_grid->PickSquare(&position, -1, true);
        if (square == -1)
            continue;
        // A random heading about the vertical axis, cut to whole degrees by the int cast.
        const tagPOINT3D turn(0.0f, static_cast<float>(static_cast<int>(CRandomNumber(0, 360))), 0.0f);
        pygmy.entity.SetPosition(&position);
        pygmy.entity.Rotate(&turn);
        pygmy.square = square;
        pygmy.walking = false;
        pygmy.entity.AddAnimation(ANIMATION_CHANT, true, 0);
    }
}

void CPygmyController::StartChants()
{
    for (int i = 0; i < m_pygmies.GetSize(); ++i)
        StartChant(m_pygmies[i]);
}

void CPygmyController::StartChant(stPygmy& pygmy)
{
    // Each chant draws its own length between the two configured bounds, so pygmies leave their
    // squares at different times.
    const int duration = CRandomNumber(m_chantDuration[0], m_chantDuration[1]);
    // This chant timer's completion, handled in OnTimerComplete, sends the pygmy walking.
    CGameTimerManager::GetInstance()->StartTimer(&pygmy.chantTimer, this, duration, CHANT_PROGRESS_MS, false);
}

void CPygmyController::Update(float dt)
{
    // Every entity animates first, then the walking ones move.
    for (int i = 0; i < m_pygmies.GetSize(); ++i)
        m_pygmies[i].entity.Update(dt);
    StepPygmies(dt);
}

void CPygmyController::Show(bool show)
{
    for (int i = 0; i < m_pygmies.GetSize(); ++i)
        m_pygmies[i].entity.SetVisible(show);
    // Stopping first keeps a single consumption timer across repeated Show(true) calls, and
    // Show(false) leaves none.
    GameServices::StopTimer(m_consumptionTimer);
    if (show)
        CGameTimerManager::GetInstance()->StartTimer(&m_consumptionTimer, this, 0, CONSUMPTION_INTERVAL_MS, true);
}

void CPygmyController::Release()
{
    // Timers are stopped before the pygmies are removed, so no callback refers to a timer id of a
    // pygmy that is gone.
    for (int i = 0; i < m_pygmies.GetSize(); ++i)
        GameServices::StopTimer(m_pygmies[i].chantTimer);
    GameServices::StopTimer(m_consumptionTimer);
    m_pygmies.RemoveAll();
}

void CPygmyController::OnTimerProgress(int timerId, int, int)
{
    if (timerId == m_consumptionTimer && timerId != -1)
        ConsumeCollects();
}

void CPygmyController::OnTimerComplete(int timerId)
{
    if (timerId == -1)
        return;
    // Only the pygmy whose chant timer fired is handled; the loop returns after it.
    for (int i = 0; i < m_pygmies.GetSize(); ++i)
    {
        stPygmy& pygmy = m_pygmies[i];
        if (pygmy.chantTimer != timerId)
            continue;
        GameServices::StopTimer(pygmy.chantTimer);
        const int next = m_grid ? m_grid->PickSquare(&pygmy.target, pygmy.square, true) : -1;
        if (next == -1)
        {
            // Hemmed in: chant again.
            StartChant(pygmy);
            return;
        }
        // The new square is recorded before the walk, so the next PickSquare is given this square.
        pygmy.square = next;
        pygmy.walking = true;
        pygmy.entity.AddAnimation(ANIMATION_WALK, true, 0);
        // remainingTurn starts as the angle from the pygmy's facing to its target, and StepPygmies
        // wears it down each frame.
        pygmy.remainingTurn = GetAngleTo(pygmy, &pygmy.target);
        return;
    }
}

float CPygmyController::GetAngleTo(stPygmy& pygmy, const tagPOINT3D* point)
{
    CRenderer renderer;
    if (!renderer.GetInterface())
        return 0.0f;
    auto* maths = renderer.GetMaths();
    return maths ? maths->GetAngleToPoint(pygmy.entity.GetSceneNode(), point) : 0.0f;
}

void CPygmyController::StepPygmies(float dt)
{
    for (int i = 0; i < m_pygmies.GetSize(); ++i)
    {
        stPygmy& pygmy = m_pygmies[i];
        if (!pygmy.walking)
            continue;
        const float step = m_characterMoveSpeed * dt;
        tagPOINT3D position;
        pygmy.entity.GetPosition(&position);
        const float distance = QuorrelGames::Distance(position, pygmy.target);
        // A step that would reach or pass the target puts the pygmy exactly on it, so it never
        // overshoots. Example: 0.3 left with a step of 0.5 lands it on the target, which then
        // starts its next chant.
        if (distance - step <= 0.0f)
        {
            pygmy.entity.SetPosition(&pygmy.target);
            pygmy.walking = false;
            pygmy.entity.AddAnimation(ANIMATION_CHANT, true, 0);
            StartChant(pygmy);
            continue;
        }
        // Moving along -z is the direction in which this code walks a pygmy forward.
        const tagPOINT3D forward(0.0f, 0.0f, -step);
        pygmy.entity.Translate(&forward);
        // A step leaves the pygmy's shadow where it was; placing the pygmy
        // where it now stands brings the shadow under it.
        pygmy.entity.GetPosition(&position);
        pygmy.entity.SetPosition(&position);
        if (pygmy.remainingTurn == 0.0f)
            continue;
        const float a = m_characterTurnSpeed * dt;
        // s takes the opposite sign of remainingTurn. Example: with 50 degrees left and a = 10,
        // remainingTurn becomes 40 and the entity turns by -a*s = +10.
        const float s = pygmy.remainingTurn < 0.0f ? 1.0f : -1.0f;
        pygmy.remainingTurn += a * s;
        // Example: at 25 degrees left with a step of 10, the remaining 15 is within the 20 degree
        // tolerance, so the turn snaps to face the target.
        if (std::fabs(pygmy.remainingTurn) <= FACING_TOLERANCE)
        {
            pygmy.remainingTurn = 0.0f;
            // The rest of the turn at once: the pygmy faces its square.
            pygmy.entity.FaceTowards(&pygmy.target);
        }
        else
        {
            const tagPOINT3D turn(0.0f, -a * s, 0.0f);
            pygmy.entity.Rotate(&turn);
        }
    }
}

void CPygmyController::ConsumeCollects()
{
    CGameLevel* level = GameServices::GetCurrentLevel();
    if (!level)
        return;
    CCollectSystem* collects = level->GetCollectSystem();
    for (int i = 0; i < m_pygmies.GetSize(); ++i)
    {
        tagPOINT3D position;
        m_pygmies[i].entity.GetPosition(&position);
        // Each pygmy expires at most one collect per tick, the first found within
        // m_consumptionDistance.
        for (int c = 0; c < collects->GetCollectCount(); ++c)
        {
            CCollect* collect = collects->GetCollect(c);
            tagPOINT3D at;
            collect->GetPosition(&at);
            if (QuorrelGames::Distance(position, at) <= m_consumptionDistance)
            {
                collect->Expire();
                break;
            }
        }
    }
}

bool CPygmyController::Collide(const tagPOINT3D* extent, const tagPOINT3D* position, float* outHeight,
                               CCollect* collect)
{
    if (!extent || !position || !outHeight)
        return false;
    for (int i = 0; i < m_pygmies.GetSize(); ++i)
    {
        stPygmy& pygmy = m_pygmies[i];
        tagPOINT3D base;
        tagPOINT3D size;
        pygmy.entity.GetPosition(&base);
        pygmy.entity.GetExtent(&size);
        // outHeight takes the top of each pygmy examined, so on a hit it holds the top of the
        // pygmy that was hit.
        const float top = base.y + size.y;
        *outHeight = top;
        // A hit needs the point no higher than the pygmy's top and within half the summed sizes on
        // both x and z. Example: sizes of 2 and 1 on x allow centres up to 1.5 apart.
        if (position->y - top <= 0.0f && std::fabs(position->x - base.x) <= (size.x + extent->x) / 2 &&
            std::fabs(position->z - base.z) <= (size.z + extent->z) / 2)
        {
            if (collect)
                collect->Expire();
            return true;
        }
    }
    return false;
}
