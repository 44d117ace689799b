#include "Objects/PanelKit/CCheckbox.h"

#include "foundation/CPackages.h"

using QuorrelGames::qeString;

CCheckbox::CCheckbox() : m_pListener(nullptr) {}

IWidget* CCheckbox::GetSelf()
{
    return this;
}

bool CCheckbox::Load(const wchar_t* name, const wchar_t* section)
{
    if (!CWidget::Load(name, section))
        return false;
    CPackages packages;
    packages.GetString(m_section, L"text", m_record.text);
    packages.GetString(m_section, L"imageset", m_record.imageset);
    if (!packages.GetString(m_section, L"image", m_record.image))
        m_record.image = m_record.imageset;
    return true;
}

bool CCheckbox::Create()
{
    return CreateFromRecord(GUI_WIDGET_CHECKBOX, m_record, true);
}

void CCheckbox::SetText(const wchar_t* text)
{
    if (!text)
        return;
    m_record.text = text;
    CWidget::SetText(text);
}

void CCheckbox::SetEventSink(IGUIEventSink* sink)
{
    IRenderGUI* gui = m_hWidget ? Gui() : nullptr;
    if (!gui || !sink)
        return;
    m_pListener = sink;
    gui->AddEventSink(m_hWidget, this, GUI_EVENT_CLICK);
    gui->AddEventSink(m_hWidget, this, GUI_EVENT_HOVER);
}

void CCheckbox::DescribeAttributes(qeString& kind, qeString& attributes)
{
    kind = KindWord;
    AppendAttribute(attributes, L"text", m_record.text);
    AppendAttribute(attributes, L"imageset", m_record.imageset);
    if (m_record.image.Compare(m_record.imageset) != 0)
        AppendAttribute(attributes, L"image", m_record.image);
}

bool CCheckbox::IsChecked()
{
    IRenderGUI* gui = m_hWidget ? Gui() : nullptr;
    return gui && gui->IsChecked(m_hWidget);
}

void CCheckbox::SetChecked(bool checked)
{
    if (IRenderGUI* gui = m_hWidget ? Gui() : nullptr)
        gui->SetChecked(m_hWidget, checked);
}

void CCheckbox::OnHover(const wchar_t* name, bool over)
{
    if (over)
        PlaySound(L"General_CheckboxHover");
    if (m_pListener)
        m_pListener->OnHover(name, over);
}

void CCheckbox::OnClick(const wchar_t* name)
{
    // The click that ends a drag only ends it.
    const bool endsDrag = m_bDragged;
    CWidget::OnClick(name);
    if (endsDrag)
        return;
    PlaySound(L"General_CheckboxClick");
    if (m_pListener)
        m_pListener->OnClick(name);
}
