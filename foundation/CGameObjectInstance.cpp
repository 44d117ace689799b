/*
 * Gives each object library's objects their shared state and a default for every operation. The
 * constructor starts an object hidden and enabled, with a scale of one on each axis, section id -1
 * and no sink. Setters store what they are given and ignore null pointers, and getters hand the
 * values back. Of the input events, only key-down reaches the client wrapper, through the sink
 * from SetSink; the others report the event unhandled. Build, Update, Notify, Describe and GetSize
 * do nothing until a library overrides them.
 */
#include "foundation/CGameObjectInstance.h"

using QuorrelGames::tagPOINT3D;

CGameObjectInstance::CGameObjectInstance()
    : m_type(0), m_scale(1.0f, 1.0f, 1.0f), m_visible(false), m_enabled(true), m_sectionId(-1),
      m_renderSet(0), m_sink(nullptr)
{
}

// Rendering resources are gone by now: Release frees them before the object
// goes back to its library.
CGameObjectInstance::~CGameObjectInstance() = default;

// Reports success, so an object whose library builds nothing still counts as built.
bool CGameObjectInstance::Build()
{
    return true;
}

// Not owned; a later call replaces the earlier sink, and null stops key forwarding.
void CGameObjectInstance::SetSink(IGameObjectSink* sink)
{
    m_sink = sink;
}

void CGameObjectInstance::Update(float) {}

void CGameObjectInstance::Notify() {}

int CGameObjectInstance::GetType()
{
    return m_type;
}

const wchar_t* CGameObjectInstance::GetName()
{
    return m_name;
}

const wchar_t* CGameObjectInstance::GetSection()
{
    return m_section;
}

// False with out untouched means there is nothing to describe.
bool CGameObjectInstance::Describe(QuorrelGames::qeString&)
{
    return false;
}

// A null name keeps the previous one.
void CGameObjectInstance::SetName(const wchar_t* name)
{
    if (name)
        m_name = name;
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

// A null out receives nothing.
void CGameObjectInstance::GetPosition(tagPOINT3D* out)
{
    if (out)
        *out = m_position;
}

void CGameObjectInstance::SetVisible(bool visible)
{
    m_visible = visible;
}

bool CGameObjectInstance::IsVisible()
{
    return m_visible;
}

void CGameObjectInstance::SetEnabled(bool enabled)
{
    m_enabled = enabled;
}

bool CGameObjectInstance::IsEnabled()
{
    return m_enabled;
}

void CGameObjectInstance::SetSectionId(int id)
{
    m_sectionId = id;
}

int CGameObjectInstance::GetSectionId()
{
    return m_sectionId;
}

// The array keeps whatever the caller put in it.
void CGameObjectInstance::GetSize(int[2]) {}

// Keys go to the client; every other event is left to the object's library.
bool CGameObjectInstance::OnKeyDown(int key)
{
    // Before SetSink, or after a null sink, the key counts as unhandled.
    return m_sink ? m_sink->OnKeyDown(key) : false;
}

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
