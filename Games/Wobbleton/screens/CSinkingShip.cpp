/*
 * Runs the sinking-ship interval: it reads its tuning from its section, builds the water, panel,
 * parrot and cage, and then drives play. The panel's start button calls Start, which turns on item
 * spawning, the sounds and the clock. While the interval moves, each Update steps the parrot, the
 * play, the rocking view and the base interval. Each landed item reported through
 * OnCollectCollided, while active and unpaused, raises the water; at the maximum the ship sinks
 * and m_failTimer's completion pushes the game-over state, while the time running out calls
 * Survive instead. m_failTimer is stopped on Exit, Release and destruction.
 */
#include "Games/Wobbleton/screens/CSinkingShip.h"

#include <cmath>

#include "foundation/CPackages.h"
#include "foundation/Truncated.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/gameplay/CMediaBounds.h"
#include "Games/Wobbleton/screens/CHUD.h"
#include "Games/Wobbleton/screens/ScreenParts.h"
#include "platform/base/Utils/CRandomNumber.h"

using QuorrelGames::tagPOINT3D;

namespace
{
const wchar_t* const MUSIC = L"FloodSinkShip_Music";
const wchar_t* const DRIPPING_WATER = L"FloodSinkShip_DrippingWater";
const wchar_t* const PARROT_SQUARK = L"FloodSinkShip_ParrotSquark";
const wchar_t* const SHIP_FLOODED = L"FloodSinkShip_ShipFlooded";
const wchar_t* const PARROT_DROWN = L"FloodSinkShip_ParrotDrown";
// One key serves both the bounds check and the read in LoadSettings, so the value checked is the
// value used.
const wchar_t* const FAIL_KEY = L"failDuration";

// The parrot's fright, then its fall.
const int PARROT_FRIGHT = 0;
// Animation indices, queued fright first and then fall when the ship sinks.
const int PARROT_FALL = 1;

// The player input turns its pivot in this space.
const int ROCK_SPACE = 3;
}

// m_cageEnabled starts true, so the parrot and cage are made unless it is changed before
// LoadLevel; m_section is kept for LoadSettings.
CSinkingShip::CSinkingShip(const wchar_t* stateName, const wchar_t* section)
    : CInterval(stateName, section), m_waterRiseLevelPerDrop(0.0f), m_maxWaterLevel(0.0f), m_waterLevel(0.0f),
      m_rockAngle(0.0f), m_maxRockAngle(0.0f), m_rockSpeed(0.0f), m_playing(false), m_rockingUp(false), m_sunk(false),
      m_cageEnabled(true), m_failTimer(-1), m_failDuration(0), m_section(section)
{
}

// The timer was started with this object as its sink, so it is stopped before the object goes.
CSinkingShip::~CSinkingShip() { GameServices::StopTimer(m_failTimer); }

bool CSinkingShip::LoadSettings()
{
    // An empty section keeps the constructor's zeros and still succeeds; with maxWaterLevel 0 the
    // first landed item sinks the ship, since 0 >= 0.
    if (m_section.IsEmpty())
        return true;
    CPackages packages;
    IPackages* settings = packages.GetInterface();
    if (!settings)
        return false;
    // A failDuration entry that fails the media bounds check fails the load before any value is
    // read.
    if (!CMediaBounds::CheckDuration(m_section, FAIL_KEY))
        return false;
    m_waterRiseLevelPerDrop = settings->GetFloat(m_section, L"waterRiseLevelPerDrop", 0.0f);
    m_maxWaterLevel = settings->GetFloat(m_section, L"maxWaterLevel", 0.0f);
    m_maxRockAngle = settings->GetFloat(m_section, L"maxRockAngle", 0.0f);
    m_rockSpeed = settings->GetFloat(m_section, L"rockSpeed", 0.0f);
    m_failDuration = settings->GetInt(m_section, FAIL_KEY, 0);
    return true;
}

bool CSinkingShip::LoadLevel()
{
    // The base interval loads first, then the settings, so the water and panel are built after the
    // section's values are in; LoadPlay is given the water. The first failure stops the load.
    if (!CInterval::LoadLevel() || !LoadSettings() || !m_water.Init(this) || !m_panel.Init(this) || !LoadPlay(&m_water))
        return false;
    // The parrot and cage exist only with the cage enabled, and ShowLevel, Start and CollideCage
    // check the same flag.
    if (m_cageEnabled && (!m_parrot.Create(L"parrot") || !ScreenParts::CreateObject(L"cage", m_cage.GetObject(), 0)))
        return false;
    // The ship rocks the view; the player does not turn it.
    GetPlayerInput()->SetCameraControl(false);
    // Registers this object for collect events, which is how OnCollectCollided learns of landings.
    ListenToCollects(this);
    return true;
}

void CSinkingShip::ShowLevel(bool show)
{
    if (m_cageEnabled)
    {
        m_parrot.SetVisible(show);
        m_cage.SetVisible(show);
    }
    m_water.SetVisible(show);
    GetGoldPots()->Show(show);
    m_panel.ShowPanel(show, true);
    CInterval::ShowLevel(show);
}

void CSinkingShip::Update(float dt)
{
    // While the interval is not moving, the parrot, the play, the rocking and the base interval
    // all stand still.
    if (!IsMoving())
        return;
    m_parrot.Update(dt);
    UpdatePlay(dt);
    Rock(dt);
    CInterval::Update(dt);
}

void CSinkingShip::Exit()
{
    ScreenParts::StopSound(MUSIC);
    ScreenParts::StopSound(PARROT_SQUARK);
    ScreenParts::StopSound(DRIPPING_WATER);
    // Items stop with the music, so nothing lands after the ship has gone.
    GetCollectSystem()->Stop();
    // A wait that outlived the ship would open the game over over whatever
    // came next.
    GameServices::StopTimer(m_failTimer);
    CInterval::Exit();
}

void CSinkingShip::Release()
{
    m_parrot.Release();
    m_water.Release();
    ReleasePlay();
    m_panel.Release();
    GameServices::StopTimer(m_failTimer);
    CInterval::Release();
}

bool CSinkingShip::IsPanelShown() { return m_panel.IsShown(); }

void CSinkingShip::QuickComplete() { m_remaining = 1; }

// Every time change is ignored until the time is out; then spawning stops, the panel comes up and
// m_playing clears, which freezes Rock at its current angle.
void CSinkingShip::OnTimeChanged(int)
{
    if (!IsTimedOut())
        return;
    GetCollectSystem()->SetSpawningEnabled(false);
    m_panel.ShowPanel(true, false);
    m_playing = false;
    Survive();
}

void CSinkingShip::Survive()
{
    Win();
    CTimedObject::Stop();
    if (CHUD* hud = GameServices::GetGameHUD())
        hud->HideAll();
    ScreenParts::StopSound(MUSIC);
    ScreenParts::StopSound(DRIPPING_WATER);
    ScreenParts::StopSound(PARROT_SQUARK);
}

// m_playing set here is what lets Rock move; the squawk plays only with the cage.
void CSinkingShip::Start()
{
    m_panel.ShowPanel(false, true);
    GetCollectSystem()->SetSpawningEnabled(true);
    m_playing = true;
    ScreenParts::PlaySound(MUSIC);
    ScreenParts::PlaySound(DRIPPING_WATER);
    if (m_cageEnabled)
        ScreenParts::PlaySound(PARROT_SQUARK);
    CTimedObject::Start();
}

void CSinkingShip::Rock(float dt)
{
    if (!m_playing)
        return;
    // The turning point is redrawn each frame between half and all of the maximum, both truncated:
    // with maxRockAngle 10 it falls between 5 and 10, so each swing ends at a varying angle.
    const int limit = QuorrelGames::CRandomNumber(Truncated(m_maxRockAngle / 2), Truncated(m_maxRockAngle));
    // With rockSpeed 20 degrees per second and dt 0.05 the step is 1 degree.
    const float step = m_rockSpeed * dt;
    // Negated as a float: the lowest int has no int opposite.
    if (m_rockAngle < -static_cast<float>(limit))
        m_rockingUp = true;
    else if (m_rockAngle > limit)
        m_rockingUp = false;
    // The direction changes only once the angle has passed the limit, so an angle inside it keeps
    // its current direction.
    const float d = m_rockingUp ? step : -step;
    m_rockAngle += d;
    // The camera hangs on the player input's pivot: the whole view rocks.
    const tagPOINT3D angles(d, d, -d);
    // Only this frame's signed step is passed, the same amount that m_rockAngle gains.
    GetPlayerInput()->RotatePivot(&angles, ROCK_SPACE);
}

bool CSinkingShip::CollideCage(const tagPOINT3D* position, const tagPOINT3D* extent, float* outHeight)
{
    // A disabled cage, any null pointer or a cage without its object means no landing.
    if (!m_cageEnabled || !position || !extent || !outHeight || !m_cage.GetObject())
        return false;
    tagPOINT3D base(0.0f, 0.0f, 0.0f);
    tagPOINT3D size(0.0f, 0.0f, 0.0f);
    m_cage.GetPosition(&base);
    m_cage.GetExtent(&size);
    // The cage's position is its base, so its roof is the base plus its height. A hit needs the
    // item at or under the roof and its centre within half the summed widths on x and z: a cage 4
    // wide at x 0 catches an item 2 wide for |x| up to 3.
    const float roof = base.y + size.y;
    if (position->y > roof || std::fabs(position->x - base.x) > (size.x + extent->x) / 2 ||
        std::fabs(position->z - base.z) > (size.z + extent->z) / 2)
        return false;
    *outHeight = roof;
    return true;
}

void CSinkingShip::OnCollectCollided(int)
{
    // Once sunk, landings are ignored: the water stops rising and the fail timer is not restarted.
    if (m_sunk || IsPaused() || !IsActive())
        return;
    // The level before this item's rise decides.
    if (m_waterLevel >= m_maxWaterLevel)
    {
        // With waterRiseLevelPerDrop 1 and maxWaterLevel 3, the items see levels 0, 1, 2 and 3, so
        // the fourth sinks the ship; that item still raises the water below.
        m_sunk = true;
        // The random animations are stopped first so they cannot cut into the fright and the fall.
        m_parrot.StopRandomAnimationTimer();
        m_parrot.AddAnimation(PARROT_FRIGHT, true, 0);
        m_parrot.AddAnimation(PARROT_FALL, false, 0);
        CTimedObject::Stop();
        if (CHUD* hud = GameServices::GetGameHUD())
            hud->HideAll();
        // The wait is m_failDuration ms; its id lands in m_failTimer, which OnTimerComplete
        // matches.
        GameServices::StartTimer(m_failTimer, this, m_failDuration);
        ScreenParts::StopSound(MUSIC);
        ScreenParts::StopSound(PARROT_SQUARK);
        ScreenParts::PlaySound(SHIP_FLOODED);
        if (m_cageEnabled)
            ScreenParts::PlaySound(PARROT_DROWN);
    }
    m_water.Raise(m_waterRiseLevelPerDrop);
    m_waterLevel += m_waterRiseLevelPerDrop;
}

void CSinkingShip::OnTimerComplete(int timerId)
{
    // Only this object's own fail timer counts, and -1 never counts as a live one.
    if (timerId != m_failTimer || timerId == -1)
        return;
    // Cleared first, so the later stops in Exit and Release no longer name this finished timer.
    m_failTimer = -1;
    GetCollectSystem()->SetSpawningEnabled(false);
    ScreenParts::PushState(GAME_STATE_GAME_OVER);
    ScreenParts::StopSound(DRIPPING_WATER);
}
