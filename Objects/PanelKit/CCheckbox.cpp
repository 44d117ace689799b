/*
 * Check box widget. Load fills a record with the text, image set and image from the widget's
 * settings section, and Create builds a GUI check box from that record. Hover and click each play
 * a sound and are then passed on to the listener that SetEventSink stored. The checked state lives
 * only in the GUI, so it is read and written there, and only once the widget exists.
 */
#include "Objects/PanelKit/CCheckbox.h"

#include "foundation/CPackages.h"

using QuorrelGames::qeString;

CCheckbox::CCheckbox() : m_listener(nullptr) {}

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
    // With no "image" key the image set stands in for the image. DescribeAttributes then leaves
    // out an image that equals the image set.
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
    IRenderGUI* gui = m_widget ? Gui() : nullptr;
    if (!gui || !sink)
        return;
    // The listener is kept only once the GUI widget exists. A sink given before Create is dropped.
    m_listener = sink;
    // This object is registered, not the sink itself, so the sound plays before the listener hears
    // the event.
    gui->AddEventSink(m_widget, this, GUI_EVENT_CLICK);
    gui->AddEventSink(m_widget, this, GUI_EVENT_HOVER);
}

void CCheckbox::DescribeAttributes(qeString& kind, qeString& attributes)
{
    kind = KIND_WORD;
    AppendAttribute(attributes, L"text", m_record.text);
    AppendAttribute(attributes, L"imageset", m_record.imageset);
    if (m_record.image.Compare(m_record.imageset) != 0)
        AppendAttribute(attributes, L"image", m_record.image);
}

bool CCheckbox::IsChecked()
{
    IRenderGUI* gui = m_widget ? Gui() : nullptr;
    // False while there is no widget or no GUI.
    return gui && gui->IsChecked(m_widget);
}

void CCheckbox::SetChecked(bool checked)
{
    if (IRenderGUI* gui = m_widget ? Gui() : nullptr)
        gui->SetChecked(m_widget, checked);
}

void CCheckbox::OnHover(const wchar_t* name, bool over)
{
    if (over)
        PlaySound(L"General_CheckboxHover");
    if (m_listener)
        m_listener->OnHover(name, over);
}

void CCheckbox::OnClick(const wchar_t* name)
{
    // The click that ends a drag only ends it.
    const bool endsDrag = m_dragged;
    // The drag flag is taken before CWidget::OnClick runs, so the decision uses the state the
    // click arrived in.
    CWidget::OnClick(name);
    if (endsDrag)
        return;
    PlaySound(L"General_CheckboxClick");
    if (m_listener)
        m_listener->OnClick(name);
}
