/*
 * A base game object that holds the name, section, type, position, rotation, scale, visibility,
 * enabled flag and section id, and does nothing when built, updated or notified. OnKeyDown
 * forwards key-down events to the sink set through SetSink. Every other input handler ignores its
 * event and returns false, the same answer OnKeyDown gives when no sink is set.
 */
#include "Objects/CGameObjectInstance.h"

using QuorrelGames::tagPOINT3D;

// An object starts invisible and enabled, with unit scale, type 0 and no sink.
CGameObjectInstance::CGameObjectInstance()
    : m_nType(0), m_scale(1.0f, 1.0f, 1.0f), m_bVisible(false), m_bEnabled(true), m_nSectionId(-1),
      m_nRenderSet(0), m_pSink(nullptr)
{
}

// Rendering resources are gone by now: Release frees them before the object
// goes back to its library.
CGameObjectInstance::~CGameObjectInstance() = default;

// Has nothing to create, so building always succeeds.
bool CGameObjectInstance::Build()
{
    return true;
}

// The pointer is stored as given; passing null makes OnKeyDown return false again.
void CGameObjectInstance::SetSink(IGameObjectSink* sink)
{
    m_pSink = sink;
}

void CGameObjectInstance::Update(float) {}

void CGameObjectInstance::Notify() {}

int CGameObjectInstance::GetType()
{
    return m_nType;
}

const wchar_t* CGameObjectInstance::GetName()
{
    return m_strName;
}

const wchar_t* CGameObjectInstance::GetSection()
{
    return m_strSection;
}

// Leaves the string untouched and reports that there is no description.
bool CGameObjectInstance::Describe(QuorrelGames::qeString&)
{
    return false;
}

// A null name keeps the current one, and so does a null position or rotation in the setters below.
void CGameObjectInstance::SetName(const wchar_t* name)
{
    if (name)
        m_strName = name;
}

void CGameObjectInstance::SetPosition(const tagPOINT3D* position)
{
    if (position)
        m_position = *position;
}

void CGameObjectInstance::SetRotation(const tagPOINT3D* angles)
{
    if (angles)
        m_rotation = *angles;
}

// A null destination is ignored rather than written.
void CGameObjectInstance::GetPosition(tagPOINT3D* out)
{
    if (out)
        *out = m_position;
}

void CGameObjectInstance::SetVisible(bool visible)
{
    m_bVisible = visible;
}

bool CGameObjectInstance::IsVisible()
{
    return m_bVisible;
}

void CGameObjectInstance::SetEnabled(bool enabled)
{
    m_bEnabled = enabled;
}

bool CGameObjectInstance::IsEnabled()
{
    return m_bEnabled;
}

void CGameObjectInstance::SetSectionId(int id)
{
    m_nSectionId = id;
}

int CGameObjectInstance::GetSectionId()
{
    return m_nSectionId;
}

// Leaves the destination array untouched.
void CGameObjectInstance::GetSize(int[2]) {}

// Keys go to the client; every other event is left to the object's library.
bool CGameObjectInstance::OnKeyDown(int key)
{
    return m_pSink ? m_pSink->OnKeyDown(key) : false;
}

// The handlers from here on never consume their event.
bool CGameObjectInstance::OnKeyUp(int)
{
    return false;
}

bool CGameObjectInstance::OnEvent2(int)
{
    return false;
}

bool CGameObjectInstance::OnMouseMove(int, int, int)
{
    return false;
}

bool CGameObjectInstance::OnLeftButtonDown(int, int, int)
{
    return false;
}

bool CGameObjectInstance::OnLeftButtonUp(int, int, int)
{
    return false;
}

bool CGameObjectInstance::OnMiddleButtonDown(int, int, int)
{
    return false;
}

bool CGameObjectInstance::OnMiddleButtonUp(int, int, int)
{
    return false;
}

bool CGameObjectInstance::OnRightButtonDown(int, int, int)
{
    return false;
}

bool CGameObjectInstance::OnRightButtonUp(int, int, int)
{
    return false;
}

bool CGameObjectInstance::OnEvent10(int, int, int)
{
    return false;
}

bool CGameObjectInstance::OnEvent11(int, int, int)
{
    return false;
}
