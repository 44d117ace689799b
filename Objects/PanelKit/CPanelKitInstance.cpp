#include "Objects/PanelKit/CPanelKitInstance.h"

#include "foundation/CPackages.h"
#include "Objects/PanelKit/CAnimation.h"
#include "Objects/PanelKit/CButton.h"
#include "Objects/PanelKit/CCheckbox.h"
#include "Objects/PanelKit/CEditBox.h"
#include "Objects/PanelKit/CImage.h"
#include "Objects/PanelKit/CText.h"

using QuorrelGames::qeString;
using QuorrelGames::tagPOINT2D;
using QuorrelGames::tagPOINT3D;

namespace
{
struct stWidgetKind
{
    int kind;
    const wchar_t* format;
};

// Probed in this order: when one name has several sections, the first wins.
const stWidgetKind g_widgetKinds[] = {
    {GUI_WIDGET_BUTTON, L"button.%s"}, {GUI_WIDGET_CHECKBOX, L"checkbox.%s"}, {GUI_WIDGET_IMAGE, L"image.%s"},
    {GUI_WIDGET_ANIMATION, L"animation.%s"}, {GUI_WIDGET_TEXT, L"text.%s"}, {GUI_WIDGET_EDITBOX, L"edit.%s"},
    {0, L""},
};

CWidget* NewWidget(int kind)
{
    switch (kind)
    {
    case GUI_WIDGET_BUTTON:
        return new CButton;
    case GUI_WIDGET_CHECKBOX:
        return new CCheckbox;
    case GUI_WIDGET_IMAGE:
        return new CImage;
    case GUI_WIDGET_ANIMATION:
        return new CAnimation;
    case GUI_WIDGET_TEXT:
        return new CText;
    case GUI_WIDGET_EDITBOX:
        return new CEditBox;
    default:
        return nullptr;
    }
}
}

CPanelKitInstance::CPanelKitInstance() : m_pWidget(nullptr)
{
    m_nType = OBJECT_PANELKIT;
}

CPanelKitInstance::~CPanelKitInstance()
{
    // Normally released before; a widget left behind must not stay in the
    // GUI with its events pointing here.
    Release();
}

bool CPanelKitInstance::MakeWidget(const wchar_t* name)
{
    if (!name || !*name)
        return false;
    CPackages packages;
    for (const stWidgetKind& entry : g_widgetKinds)
    {
        if (entry.kind == 0)
            break;
        qeString section;
        section.Format(entry.format, name);
        if (!packages.HasSection(section))
            continue;
        m_pWidget = NewWidget(entry.kind);
        m_strName = name;
        m_strSection = section;
        return m_pWidget != nullptr;
    }
    return false;
}

bool CPanelKitInstance::Create(const wchar_t* name)
{
    // One widget per object.
    if (m_pWidget || !MakeWidget(name))
        return false;
    if (!m_pWidget->Load(name, m_strSection))
        return false;
    return Build();
}

bool CPanelKitInstance::Build()
{
    return m_pWidget && m_pWidget->Create();
}

void CPanelKitInstance::Release()
{
    if (!m_pWidget)
        return;
    m_pWidget->Destroy();
    delete m_pWidget;
    m_pWidget = nullptr;
}

void CPanelKitInstance::Update(float dt)
{
    if (m_pWidget)
        m_pWidget->Update(dt);
}

bool CPanelKitInstance::Describe(qeString& out)
{
    return m_pWidget && m_pWidget->Describe(out);
}

void CPanelKitInstance::SetPosition(const tagPOINT3D* position)
{
    if (!m_pWidget || !position)
        return;
    tagPOINT2D point(position->x, position->y);
    m_pWidget->SetPosition(&point);
    m_position = *position;
}

void CPanelKitInstance::GetPosition(tagPOINT3D* out)
{
    if (!m_pWidget || !out)
        return;
    tagPOINT2D point;
    m_pWidget->GetPosition(&point);
    *out = tagPOINT3D(point.x, point.y, 0.0f);
}

void CPanelKitInstance::SetVisible(bool visible)
{
    if (!m_pWidget)
        return;
    m_pWidget->Show(visible);
    m_bVisible = visible;
}

void CPanelKitInstance::SetEnabled(bool enabled)
{
    if (!m_pWidget)
        return;
    m_pWidget->SetEnabled(enabled);
    m_bEnabled = enabled;
}

void CPanelKitInstance::GetSize(int out[2])
{
    if (!m_pWidget || !out)
        return;
    out[0] = static_cast<int>(m_pWidget->GetWidth());
    out[1] = static_cast<int>(m_pWidget->GetHeight());
}

bool CPanelKitInstance::OnKeyDown(int key)
{
    // The widget may use the key; it is never reported as handled.
    if (m_pWidget)
        m_pWidget->OnKeyDown(key);
    return false;
}

IWidget* CPanelKitInstance::GetWidget()
{
    return m_pWidget ? m_pWidget->GetSelf() : nullptr;
}

void CPanelKitInstance::SetEventSink(IGUIEventSink* sink)
{
    if (m_pWidget)
        m_pWidget->SetEventSink(sink);
}

void CPanelKitInstance::SetTextFloat(float value)
{
    if (m_pWidget)
        m_pWidget->SetTextFloat(value);
}

void CPanelKitInstance::SetTextInt64(std::int64_t value)
{
    if (m_pWidget)
        m_pWidget->SetTextInt64(value);
}

void CPanelKitInstance::SetTextInt(int value)
{
    if (m_pWidget)
        m_pWidget->SetTextInt(value);
}

void CPanelKitInstance::SetText(const wchar_t* text)
{
    if (m_pWidget && text)
        m_pWidget->SetText(text);
}

void CPanelKitInstance::MoveBy(const tagPOINT2D* delta)
{
    if (m_pWidget && delta)
        m_pWidget->MoveBy(delta);
}
