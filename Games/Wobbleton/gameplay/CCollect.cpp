/*
 * Loads, drops and moves one collect. Load reads the kind's section, checks its durations and
 * heights with CMediaBounds, and makes and registers a uniquely named mesh and up to two particle
 * systems. Drop places the collect, Activate starts its lifespan clock, and Update, called each
 * frame, either hands an expired collect to the owner or moves it: by Fall's gravity and bounce
 * steps, or along a straight route whose callbacks place the mesh. Every landing goes through
 * Collided, which tells the owner and, with "expireoncollide", marks the collect expired for the
 * next Update.
 */
#include "Games/Wobbleton/gameplay/CCollect.h"

#include "foundation/CPackages.h"
#include "foundation/CSceneMarshal.h"
#include "Games/Wobbleton/core/CGameTimerManager.h"
#include "Games/Wobbleton/gameplay/CCollectSystem.h"
#include "Games/Wobbleton/gameplay/CMediaBounds.h"
#include "Games/Wobbleton/gameplay/ICollisionObjectSet.h"
#include "Games/Wobbleton/gameplay/LevelErrors.h"
#include "platform/base/Utils/CRandomNumber.h"

using QuorrelGames::CRandomNumber;
using QuorrelGames::qeString;
using QuorrelGames::tagPOINT3D;

namespace
{
// Read when the section has no "gravity"; it is negative because a positive speed is upwards, so
// each second takes 0.2 off the vertical speed.
const float DEFAULT_GRAVITY = -0.2f;
// The straight path of path movement, from the drop to the ground.
const int PATH_STEPS = 500;
// Value of m_lifespanStart that marks an expired collect; 0 there means the clock is not counting.
const unsigned int EXPIRED = 1;
const wchar_t* const MESH_KEY = L"mesh";
// Each of these keys must pass its CMediaBounds check before Load reads any value or makes
// anything.
const wchar_t* const DURATION_KEYS[] = {L"lifespan", L"pathDuration"};
const wchar_t* const HEIGHT_KEYS[] = {L"groundcollisionoffset", L"stopheight"};
}

// Counters shared by every collect of every kind; they only ever increase, so names made here do
// not repeat.
int CCollect::s_meshCount = 0;
int CCollect::s_effectCount = 0;

CCollect::CCollect()
    : m_owner(nullptr), m_ground(nullptr), m_dropCell(-1), m_value(0), m_type(0), m_spinDirection(1), m_lifespan(0),
      m_lifespanStart(0), m_pathDuration(0), m_fallSpeed(0.0f), m_gravity(0.0f), m_bounceForce(0.0f),
      m_currentBounce(0.0f), m_currentSpeed(0.0f), m_bounceLossFactor(0.0f), m_groundOffset(0.0f), m_spinSpeed(0.0f),
      m_stopHeight(0.0f), m_active(false), m_expireOnCollide(false), m_usePathMovement(false)
{
    // The collect hears its own route's callbacks; each callback still compares the route with
    // m_path before acting.
    m_path.SetSink(this);
}

CCollect::~CCollect() = default;

bool CCollect::Load(CCollectSystem* owner, const wchar_t* name, int type, ICollisionObjectSet* ground)
{
    // An empty name leaves every field at its constructed value and makes no mesh.
    if (!name || !*name)
        return true;
    // Set before the settings are read, so they stay set even when a later step fails.
    m_owner = owner;
    m_name = name;
    m_type = type;
    m_ground = ground;

    CPackages packages;
    IPackages* settings = packages.GetInterface();
    if (!settings)
        return false;
    qeString section;
    section.Format(L"collect.%s", name);
    for (const wchar_t* key : DURATION_KEYS)
        if (!CMediaBounds::CheckDuration(section, key))
            return false;
    for (const wchar_t* key : HEIGHT_KEYS)
        if (!CMediaBounds::CheckPosition(section, key))
            return false;
    // A lifespan of 0 keeps Activate from ever making the collect active.
    m_lifespan = settings->GetInt(section, L"lifespan", 0);
    m_value = settings->GetInt(section, L"value", 0);
    m_fallSpeed = settings->GetFloat(section, L"fallspeed", 0.0f);
    m_gravity = settings->GetFloat(section, L"gravity", DEFAULT_GRAVITY);
    m_bounceForce = settings->GetFloat(section, L"bounceforce", 0.0f);
    m_bounceLossFactor = settings->GetFloat(section, L"bouncelossfactor", 0.0f);
    m_groundOffset = settings->GetFloat(section, L"groundcollisionoffset", 0.0f);
    m_usePathMovement = settings->GetBool(section, L"usePathMovement", false);
    m_pathDuration = settings->GetInt(section, L"pathDuration", 0);
    m_expireOnCollide = settings->GetBool(section, L"expireoncollide", false);
    m_spinSpeed = settings->GetFloat(section, L"spinspeed", 0.0f);
    m_stopHeight = settings->GetFloat(section, L"stopheight", 0.0f);
    // Drop copies these again, so a pooled collect falls like a fresh one each time.
    m_currentSpeed = m_fallSpeed;
    m_currentBounce = m_bounceForce;
    // A nonzero draw spins the collect the negative way.
    m_spinDirection = CRandomNumber(0, 1) != 0 ? -1 : 1;

    // PlaySound skips any of these sounds that is left empty.
    settings->GetString(section, L"soundclicked", m_clickedSound);
    settings->GetString(section, L"soundcollided", m_collidedSound);
    settings->GetString(section, L"soundcollected", m_collectedSound);

    qeString meshName;
    settings->GetString(section, MESH_KEY, meshName);
    // Load fails when the mesh cannot be made from the description named by "mesh".
    if (!CreateLevelObject(meshName, m_mesh.GetObject(), OBJECT_UPDATE, false, section, MESH_KEY))
        return false;
    CSceneMarshal sceneMarshal;
    // Many collects share one description: each mesh gets a name of its own.
    qeString objectName;
    // With mesh "coin", the first collect made is named "coin_0" and the next "coin_1", whatever
    // their kinds.
    objectName.Format(L"%s_%d", static_cast<const wchar_t*>(meshName), s_meshCount++);
    m_mesh.GetObject()->SetName(objectName);
    // The mesh is registered for updates; a failed registration fails Load.
    if (!sceneMarshal.RegisterObject(m_mesh.GetObject(), OBJECT_UPDATE))
        return false;
    // Waiting in the pool until it drops.
    m_mesh.SetVisible(false);

    qeString effectName;
    // Both effects are optional: without their key, or when CreateEffect fails, the CSparkKit
    // stays empty.
    if (settings->GetString(section, L"effectcollect", effectName))
        CreateEffect(effectName, m_collectEffect);
    // Cleared so that a missing "effectexpire" cannot reuse the collect effect's name.
    effectName = L"";
    if (settings->GetString(section, L"effectexpire", effectName))
        CreateEffect(effectName, m_expireEffect);
    return true;
}

// The counter is shared by both effect kinds; the result of RegisterObject is ignored.
void CCollect::CreateEffect(const wchar_t* name, CSparkKit& effect)
{
    CSceneMarshal sceneMarshal;
    if (!name || !*name || !sceneMarshal.CreateNamedObject(name, effect.GetObject(), 0, false))
        return;
    qeString objectName;
    objectName.Format(L"%s_%d", name, s_effectCount++);
    effect.GetObject()->SetName(objectName);
    sceneMarshal.RegisterObject(effect.GetObject(), 0);
}

// Visibility and activation are independent. Example: Activate(true, true) with a lifespan of 3000
// at tick T makes IsAlive false from T + 3000.
void CCollect::Activate(bool visible, bool activate)
{
    m_mesh.SetVisible(visible);
    if (activate && m_lifespan != 0)
    {
        m_active = true;
        m_lifespanStart = CGameTimerManager::GetTime();
        // The route's curve must already be set by Drop before this starts it.
        if (m_usePathMovement)
            m_path.Start(m_pathDuration);
        return;
    }
    // Deactivation also clears the start, so IsAlive stops timing the collect.
    m_active = false;
    m_lifespanStart = 0;
}

void CCollect::Drop(const tagPOINT3D* position)
{
    // A null position leaves the collect as it was.
    if (!position)
        return;
    // Pooled collects come back turned a different way each time.
    const tagPOINT3D yaw(0.0f, static_cast<float>(static_cast<int>(CRandomNumber(0, 360))), 0.0f);
    m_mesh.Rotate(&yaw);
    m_currentSpeed = m_fallSpeed;
    m_currentBounce = m_bounceForce;
    SetPosition(position);
    if (m_usePathMovement)
    {
        // The end point keeps the drop's x and z at the ground height; without control points the
        // route is a straight line.
        const tagPOINT3D ground(position->x, m_groundOffset, position->z);
        m_path.Reset();
        m_path.SetOption(false);
        m_path.SetCurve(PATH_STEPS, position, &ground, nullptr, nullptr);
    }
}

// Reads m_lifespanStart as one of three states: not counting (0), expired (1), or the tick the
// lifespan began.
bool CCollect::IsAlive() const
{
    // Expired whatever its lifespan: one longer than the ticks since the
    // clock's start would outlast a start of 1.
    if (m_lifespanStart == EXPIRED)
        return false;
    // Unsigned, so that a wrap of the tick count changes nothing.
    if (m_lifespanStart != 0 && CGameTimerManager::GetTime() - m_lifespanStart >= static_cast<unsigned int>(m_lifespan))
        return false;
    // While not counting, the active flag alone decides.
    return m_active;
}

void CCollect::Expire() { m_lifespanStart = EXPIRED; }

void CCollect::Update(float dt)
{
    if (!m_active)
        return;
    // The owner's callback is the only way an expired collect leaves Update; it neither moves nor
    // spins afterwards.
    if (!IsAlive())
    {
        // Back in the pool now: it neither moves nor hears its path any more.
        if (m_owner)
            m_owner->OnCollectExpired(this);
        return;
    }
    // Falling and path movement exclude each other, but both spin.
    if (!m_usePathMovement)
        Fall(dt);
    // Example: a spin speed of 90 and dt of 0.5 turn the mesh 45 degrees about y.
    const tagPOINT3D spin(0.0f, dt * m_spinSpeed * static_cast<float>(m_spinDirection), 0.0f);
    m_mesh.Rotate(&spin);
    // Advancing the route calls OnProgress, which places the mesh.
    if (m_usePathMovement)
        m_path.GetObject()->Update(dt);
}

void CCollect::Fall(float dt)
{
    // The move uses the speed from before gravity changes it this step.
    const tagPOINT3D move(0.0f, m_currentSpeed * dt, 0.0f);
    m_currentSpeed += m_gravity * dt;
    m_mesh.Translate(&move);
    tagPOINT3D position;
    tagPOINT3D extent;
    m_mesh.GetPosition(&position);
    m_mesh.GetExtent(&extent);
    // Landings are checked only while falling, so the rise after a bounce passes through surfaces.
    if (m_currentSpeed >= 0.0f)
        return;

    // The mesh position is taken as its centre, so the bottom lies half the extent below it.
    const float bottom = position.y - extent.y * 0.5f;
    position.y = bottom;
    // At or below the ground plane counts as landed without asking the collision set.
    const bool landed = m_groundOffset >= bottom;
    bool hit = false;
    float top = 0.0f;
    // Only above the plane is the collision set asked; top receives the height of the surface hit.
    if (!landed && m_ground)
        hit = m_ground->Collide(&extent, &position, &top, this);
    if (!landed && !hit)
        return;

    // Example: an extent of 2 on y and a ground offset of 0.5 set the centre to 1.5, resting the
    // mesh on the plane.
    position.y = extent.y * 0.5f + (landed ? m_groundOffset : top);
    m_mesh.SetPosition(&position);
    if (m_expireOnCollide)
    {
        Collided();
    }
    else if (m_currentBounce > 0.0f)
    {
        // Example: a bounce of 4 with a loss factor of 0.25 sends the collect up at 4 and leaves 3
        // for the next bounce.
        m_currentSpeed = m_currentBounce;
        m_currentBounce -= m_currentBounce * m_bounceLossFactor;
        // A landing with no bounce left and no "expireoncollide" does not call Collided.
        Collided();
    }
    // A bounce this small is no bounce: the collect rests.
    if (m_stopHeight >= m_currentBounce)
    {
        // Example: a stop height of 1 and a bounce left of 0.75 bring the collect to rest.
        m_currentBounce = 0.0f;
        m_currentSpeed = 0.0f;
    }
}

void CCollect::Collided()
{
    // Expire only marks the collect; the owner still hears of the landing in this call.
    if (m_expireOnCollide)
        Expire();
    if (m_owner)
        m_owner->OnCollectCollided(this);
}

void CCollect::SetPosition(const tagPOINT3D* position)
{
    // The collect effect follows the mesh; the expire effect is placed only when played.
    m_mesh.SetPosition(position);
    m_collectEffect.SetPosition(position);
}

void CCollect::GetPosition(tagPOINT3D* out) { m_mesh.GetPosition(out); }

void CCollect::Rotate(const tagPOINT3D* angles) { m_mesh.Rotate(angles); }

void CCollect::PlayEffect(int kind)
{
    // Any other kind plays nothing.
    CSparkKit* effect = kind == EFFECT_COLLECT ? &m_collectEffect : (kind == EFFECT_EXPIRE ? &m_expireEffect : nullptr);
    if (!effect)
        return;
    effect->SetActive(true, true);
    tagPOINT3D position;
    m_mesh.GetPosition(&position);
    // The effect is placed where the mesh is now and does not follow it afterwards.
    effect->SetPosition(&position);
    effect->SetVisible(true);
}

void CCollect::StopEffects()
{
    m_collectEffect.SetActive(false, false);
    m_expireEffect.SetActive(false, false);
}

void CCollect::PlaySound(int kind)
{
    const qeString* sound = nullptr;
    if (kind == SOUND_CLICKED)
        sound = &m_clickedSound;
    else if (kind == SOUND_COLLIDED)
        sound = &m_collidedSound;
    else if (kind == SOUND_COLLECTED)
        sound = &m_collectedSound;
    // Nothing plays for an unknown kind, an empty sound or a collect with no owner.
    if (!sound || sound->IsEmpty() || !m_owner)
        return;
    m_owner->PlaySound(*sound);
}

// A null node never matches, even when the mesh has no node.
bool CCollect::IsNode(HRenderNode node) { return node && node == m_mesh.GetNode(); }

HRenderNode CCollect::GetNode() { return m_mesh.GetNode(); }

void CCollect::OnStarted(IRouteKit*) {}

void CCollect::OnProgress(IRouteKit* route, float)
{
    // Ignores any route but its own.
    if (route != m_path.GetObject())
        return;
    tagPOINT3D position;
    route->GetCurrentPosition(&position);
    m_mesh.SetPosition(&position);
    if (!m_ground)
        return;
    tagPOINT3D extent;
    m_mesh.GetExtent(&extent);
    float top = 0.0f;
    // Each step that touches the collision set calls Collided again.
    if (m_ground->Collide(&extent, &position, &top, this))
        Collided();
}

void CCollect::OnFinished(IRouteKit* route)
{
    if (route != m_path.GetObject())
        return;
    tagPOINT3D end;
    route->GetEndPoint(&end);
    // Snaps the mesh to the route's end at the ground and reports the landing.
    m_mesh.SetPosition(&end);
    Collided();
}
