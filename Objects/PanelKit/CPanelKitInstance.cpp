/*
 * Game object that owns one GUI widget chosen by name. Create looks for a settings section for
 * each widget kind in table order, makes that kind's widget, loads it from the section and builds
 * it. Every other call is passed to the widget, and without a widget it does nothing, returns
 * false or returns null. Release destroys and deletes the widget and clears the pointer, so the
 * object can Create again. Position, visibility and enabled state are also kept in the object's
 * own fields after they are passed on.
 */
#include "Objects/PanelKit/CPanelKitInstance.h"

#include "foundation/CPackages.h"
#include "foundation/Truncated.h"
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
// Pairs a GUI widget kind with the format of its settings section name.
struct stWidgetKind
{
    int kind;
    const wchar_t* format;
};

// Probed in this order: when one name has several sections, the first wins.
const stWidgetKind WIDGET_KINDS[] = {
    {GUI_WIDGET_BUTTON, L"button.%s"}, {GUI_WIDGET_CHECKBOX, L"checkbox.%s"}, {GUI_WIDGET_IMAGE, L"image.%s"},
    {GUI_WIDGET_ANIMATION, L"animation.%s"}, {GUI_WIDGET_TEXT, L"text.%s"}, {GUI_WIDGET_EDITBOX, L"edit.%s"},
    {0, L""},
};

// Makes the widget class for a kind. It returns null for a kind it does not know, which MakeWidget
// reports as false.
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

CPanelKitInstance::CPanelKitInstance() : m_widget(nullptr)
{
    m_type = OBJECT_PANELKIT;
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
    for (const stWidgetKind& entry : WIDGET_KINDS)
    {
        // The kind-0 entry ends the table.
        if (entry.kind == 0)
            break;
        qeString section;
        // For the name "Play", the first section tried is "button.Play", then "checkbox.Play", and
        // so on.
        section.Format(entry.format, name);
        if (!packages.HasSection(section))
            continue;
        // The search stops at the first section found, so a later kind with the same name is never
        // made.
        m_widget = NewWidget(entry.kind);
        m_name = name;
        m_section = section;
        return m_widget != nullptr;
    }
    return false;
}

bool CPanelKitInstance::Create(const wchar_t* name)
{
    // One widget per object.
    if (m_widget || !MakeWidget(name))
        return false;
    // On a failed load the widget stays in m_widget, and a later Create returns false until
    // Release.
    if (!m_widget->Load(name, m_section))
        return false;
    return Build();
}

bool CPanelKitInstance::Build()
{
    return m_widget && m_widget->Create();
}

void CPanelKitInstance::Release()
{
    if (!m_widget)
        return;
    // Destroy runs while the widget still exists, then it is deleted. The cleared pointer makes a
    // second Release, such as the destructor's, do nothing.
    m_widget->Destroy();
    delete m_widget;
    m_widget = nullptr;
}

void CPanelKitInstance::Update(float dt)
{
    if (m_widget)
        m_widget->Update(dt);
}

bool CPanelKitInstance::Describe(qeString& out)
{
    return m_widget && m_widget->Describe(out);
}

void CPanelKitInstance::SetPosition(const tagPOINT3D* position)
{
    if (!m_widget || !position)
        return;
    // The widget takes only x and y. The full point, z included, is kept in m_position.
    tagPOINT2D point(position->x, position->y);
    m_widget->SetPosition(&point);
    m_position = *position;
}

void CPanelKitInstance::GetPosition(tagPOINT3D* out)
{
    if (!m_widget || !out)
        return;
    tagPOINT2D point;
    m_widget->GetPosition(&point);
    *out = tagPOINT3D(point.x, point.y, 0.0f);
}

void CPanelKitInstance::SetVisible(bool visible)
{
    if (!m_widget)
        return;
    m_widget->Show(visible);
    m_visible = visible;
}

void CPanelKitInstance::SetEnabled(bool enabled)
{
    if (!m_widget)
        return;
    m_widget->SetEnabled(enabled);
    m_enabled = enabled;
}

void CPanelKitInstance::GetSize(int out[2])
{
    if (!m_widget || !out)
        return;
    // The widget's width and height pass through Truncated to fill the int pair.
    out[0] = Truncated(m_widget->GetWidth());
    out[1] = Truncated(m_widget->GetHeight());
}

bool CPanelKitInstance::OnKeyDown(int key)
{
    // The widget may use the key; it is never reported as handled.
    if (m_widget)
        m_widget->OnKeyDown(key);
    return false;
}

IWidget* CPanelKitInstance::GetWidget()
{
    // GetSelf gives the widget's IWidget face, or null while there is none.
    return m_widget ? m_widget->GetSelf() : nullptr;
}

void CPanelKitInstance::SetEventSink(IGUIEventSink* sink)
{
    if (m_widget)
        m_widget->SetEventSink(sink);
}

void CPanelKitInstance::SetTextFloat(float value)
{
    if (m_widget)
        m_widget->SetTextFloat(value);
}

void CPanelKitInstance::SetTextInt64(std::int64_t value)
{
    if (m_widget)
        m_widget->SetTextInt64(value);
}

void CPanelKitInstance::SetTextInt(int value)
{
    if (m_widget)
        m_widget->SetTextInt(value);
}

void CPanelKitInstance::SetText(const wchar_t* text)
{
    if (m_widget && text)
        m_widget->SetText(text);
}

void CPanelKitInstance::MoveBy(const tagPOINT2D* delta)
{
    if (m_widget && delta)
        m_widget->MoveBy(delta);
}
