/*
 * Supplies the default behaviour of a game state. Enter, Exit, Pause, Resume and SetFinished only
 * set the flags that the manager and the input router read. The id stays -1 until registration
 * calls SetID. Load reads a cursor from the state's settings section, and Enter shows it, so Load
 * must come first. The update and input hooks do nothing and report every event as unhandled.
 */
#include "Games/Wobbleton/core/CGameState.h"

#include "foundation/CPackages.h"
#include "foundation/CRenderer.h"
#include "foundation/IRenderGUI.h"

CGameState::CGameState(const wchar_t* stateName)
    : m_id(-1), m_active(false), m_paused(false), m_finished(false), m_stateName(stateName)
{
}

CGameState::~CGameState() = default;

bool CGameState::Load()
{
    if (m_stateName.IsEmpty())
        return false;
    CPackages packages;
    // Without the settings interface Load still succeeds and the cursor stays empty.
    if (IPackages* settings = packages.GetInterface())
        settings->GetString(m_stateName, L"cursor", m_cursor);
    return true;
}

void CGameState::Enter()
{
    m_active = true;
    m_paused = false;
    // With no cursor of its own the state leaves whatever cursor is already shown.
    if (m_cursor.IsEmpty())
        return;
    CRenderer renderer;
    if (auto* gui = renderer.GetGUI())
        gui->SetMouseCursor(m_cursor, true, true);
}

void CGameState::Exit()
{
    m_active = false;
}

void CGameState::Pause()
{
    m_paused = true;
}

void CGameState::Resume()
{
    m_paused = false;
}

void CGameState::SetID(int id)
{
    m_id = id;
}

void CGameState::SetFinished(bool finished)
{
    m_finished = finished;
}

bool CGameState::IsActive()
{
    return m_active;
}

bool CGameState::IsPaused()
{
    return m_paused;
}

bool CGameState::IsFinished()
{
    return m_finished;
}

bool CGameState::CanOpenMenu() { return false; }

int CGameState::GetID()
{
    return m_id;
}

void CGameState::Update(float) {}

// False leaves the event unclaimed; the router does not use this result either.
bool CGameState::OnKeyDown(int)
{
    return false;
}

bool CGameState::OnKeyUp(int)
{
    return false;
}

bool CGameState::OnMouseMove(int, int, int, int, int)
{
    return false;
}

bool CGameState::OnLeftButtonDown(int, int, int)
{
    return false;
}

bool CGameState::OnLeftButtonUp(int, int, int)
{
    return false;
}

bool CGameState::OnRightButtonDown(int, int, int)
{
    return false;
}

bool CGameState::OnRightButtonUp(int, int, int)
{
    return false;
}

void CGameState::Release() {}
