/*
 * Extends the sinking ship with a bottle that ends the level. Load adds the bottle's pick kind and
 * registers for stage events. LoadLevel creates the bottle mesh, its effect and its route, and
 * keeps the effect's position as an offset. When the time runs out, the HUD hides, spawning stops,
 * and the route, raised by the water's current height, carries the mesh up; on arrival the effect
 * is placed at the mesh plus that offset. Picking the arrived bottle calls Survive and shows the
 * theme screen. Release undoes the input and event registrations.
 */
#include "Games/Wobbleton/screens/CFloodingShip.h"

#include "foundation/CSceneMarshal.h"
#include "Games/Wobbleton/core/CGameEvents.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/gameplay/CMediaBounds.h"
#include "Games/Wobbleton/screens/CHUD.h"
#include "Games/Wobbleton/screens/ScreenParts.h"

using QuorrelGames::tagPOINT3D;

namespace
{
const wchar_t* const MUSIC = L"FloodSinkShip_Music";
const wchar_t* const MYSTERY = L"FloodSinkShip_Mystery";

// The query flag of the bottle's mesh ("querymask" 5).
const unsigned long SOS_PICK_KIND = 16;

const CMiniGamePanel::stNames FLOODING_SHIP_NAMES = {
    L"floodingship_entry_background",
    L"floodingship_exit_background",
    {L"floodingship_entry_heading_text", L"floodingship_entry_description_text"},
    {L"floodingship_exit_heading_text", L"floodingship_exit_description_text"},
};
}

CFloodingShip::CFloodingShip(const wchar_t* stateName)
    : CSinkingShip(stateName, L"FloodingShip"), m_effectOffset(0.0f, 0.0f, 0.0f), m_sosArrived(false),
      m_listening(false)
{
    // The base's cage flag is cleared here in the constructor, before Load or LoadLevel runs.
    m_cageEnabled = false;
    m_panel.SetNames(FLOODING_SHIP_NAMES);
}

CFloodingShip::~CFloodingShip() = default;

bool CFloodingShip::Load()
{
    // A click on the bottle's kind of object is reported as a picked object.
    GetPlayerInput()->AddPickableKind(SOS_PICK_KIND);
    if (CGameEvents* events = GameServices::GetEvents())
    {
        events->Register(GAME_EVENTS_STAGE, static_cast<IStageEventsSink*>(this));
        // m_listening records the registration so that Release unregisters only after Register was
        // reached.
        m_listening = true;
    }
    // CThemeScreens loads first, and CSinkingShip loads only if that succeeds.
    return CThemeScreens::Load() && CSinkingShip::Load();
}

bool CFloodingShip::LoadLevel()
{
    using ScreenParts::CreateObject;
    if (!CSinkingShip::LoadLevel() || !CreateObject(L"sos_mesh", m_sosMesh.GetObject(), OBJECT_UPDATE) ||
        !CreateObject(L"sos_effect", m_sosEffect.GetObject(), OBJECT_UPDATE) ||
        !CMediaBounds::CheckRoute(L"sos_path") || !CreateObject(L"sos_path", m_sosRoute.GetObject(), OBJECT_UPDATE))
        return false;
    m_sosRoute.SetSink(this);
    // The effect's position as created becomes its offset from the bottle, and OnFinished adds it
    // to the bottle's end position.
    m_sosEffect.GetPosition(&m_effectOffset);
    // The bottle shows once it sets off.
    m_sosMesh.SetVisible(false);
    return true;
}

void CFloodingShip::ShowLevel(bool show)
{
    if (!show)
    {
        m_sosMesh.SetVisible(false);
        m_sosEffect.SetActive(false, false);
        m_sosEffect.SetVisible(false);
        // Only hiding is handled here; the bottle, its effect and the theme screen are shown by
        // the route callbacks and the pick.
        CThemeScreens::Show(false);
    }
    CSinkingShip::ShowLevel(show);
}

void CFloodingShip::Exit()
{
    // It loops: nothing else would end it.
    ScreenParts::StopSound(MYSTERY);
    CSinkingShip::Exit();
}

void CFloodingShip::Release()
{
    GetPlayerInput()->ClearPickableKinds();
    if (m_listening)
        if (CGameEvents* events = GameServices::GetEvents())
            events->Unregister(GAME_EVENTS_STAGE, static_cast<IStageEventsSink*>(this));
    m_listening = false;
    CThemeScreens::Release();
    CSinkingShip::Release();
}

bool CFloodingShip::IsPanelShown() { return CSinkingShip::IsPanelShown() || CThemeScreens::IsShown(); }

void CFloodingShip::OnTimeChanged(int)
{
    if (!IsTimedOut())
        return;
    if (CHUD* hud = GameServices::GetGameHUD())
        hud->HideAll();
    GetCollectSystem()->SetSpawningEnabled(false);
    // The bottle surfaces above the risen water.
    tagPOINT3D start, end, control1, control2;
    m_sosRoute.GetStartPoint(&start);
    m_sosRoute.GetEndPoint(&end);
    m_sosRoute.GetControlPoints(&control1, &control2);
    const float water = m_water.GetHeight();
    // Only the end point and the second control point rise. With water at 3, an end at y 1 becomes
    // y 4, while the start stays where it is.
    end.y += water;
    control2.y += water;
    // If the curve cannot be set, the bottle stays hidden and the route does not start.
    if (!m_sosRoute.SetCurve(m_sosRoute.GetSteps(), &start, &end, &control1, &control2))
        return;
    m_sosMesh.SetVisible(true);
    m_sosRoute.Start(0);
}

void CFloodingShip::PlaceSosMesh(IRouteKit* route)
{
    tagPOINT3D position;
    route->GetCurrentPosition(&position);
    m_sosMesh.SetPosition(&position);
}

void CFloodingShip::OnStarted(IRouteKit* route)
{
    if (!route)
        return;
    PlaceSosMesh(route);
    // The looping mystery sound takes over from the music as the bottle sets off.
    ScreenParts::PlaySound(MYSTERY);
    ScreenParts::StopSound(MUSIC);
}

void CFloodingShip::OnProgress(IRouteKit* route, float)
{
    if (route)
        PlaceSosMesh(route);
}

void CFloodingShip::OnFinished(IRouteKit* route)
{
    if (!route)
        return;
    tagPOINT3D position;
    route->GetCurrentPosition(&position);
    m_sosMesh.SetPosition(&position);
    const tagPOINT3D effect(position.x + m_effectOffset.x, position.y + m_effectOffset.y,
                            position.z + m_effectOffset.z);
    m_sosEffect.SetPosition(&effect);
    m_sosEffect.SetVisible(true);
    m_sosEffect.SetActive(true, false);
    // The flag is set only once the route has finished, and OnObjectPicked requires it.
    m_sosArrived = true;
}

void CFloodingShip::OnObjectPicked(void* node, int)
{
    // Only the bottle that has arrived wins, and only once: further clicks
    // change nothing.
    if (m_completed || !m_sosArrived || !node || node != m_sosMesh.GetNode() || m_sosRoute.IsRunning())
        return;
    // Clicks on other pickable nodes, or any click while the route still runs, never reach this
    // call.
    Survive();
    ScreenParts::StopSound(MYSTERY);
    CThemeScreens::Show(true);
}
