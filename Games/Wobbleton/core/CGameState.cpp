#include "Games/Wobbleton/core/CGameState.h"

#include "foundation/CPackages.h"
#include "foundation/CRenderer.h"
#include "foundation/IRenderGUI.h"

CGameState::CGameState(const wchar_t* stateName)
    : m_nId(-1), m_bActive(false), m_bPaused(false), m_bFinished(false), m_stateName(stateName)
{
}

CGameState::~CGameState() = default;

bool CGameState::Load()
{
    if (m_stateName.IsEmpty())
        return false;
    CPackages packages;
    if (IPackages* settings = packages.GetInterface())
        settings->GetString(m_stateName, L"cursor", m_cursor);
    return true;
}

void CGameState::Enter()
{
    m_bActive = true;
    m_bPaused = false;
    if (m_cursor.IsEmpty())
        return;
    CRenderer renderer;
    if (IRenderer* rendering = renderer.GetInterface())
        if (auto* gui = static_cast<IRenderGUI*>(rendering->GetSubInterface(RENDER_GUI)))
            gui->SetMouseCursor(m_cursor, true, true);
}

void CGameState::Exit()
{
    m_bActive = false;
}

void CGameState::Pause()
{
    m_bPaused = true;
}

void CGameState::Resume()
{
    m_bPaused = false;
}

void CGameState::SetID(int id)
{
    m_nId = id;
}

void CGameState::SetFinished(bool finished)
{
    m_bFinished = finished;
}

bool CGameState::IsActive()
{
    return m_bActive;
}

bool CGameState::IsPaused()
{
    return m_bPaused;
}

bool CGameState::IsFinished()
{
    return m_bFinished;
}

int CGameState::GetID()
{
    return m_nId;
}

void CGameState::Update(float) {}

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
