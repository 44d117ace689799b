/*
 * Edit box widget whose only setting is a character limit from "maxchars", 0 when absent. Create
 * builds the GUI edit box from that record, and after that focus and text go through the GUI.
 */
#include "Objects/PanelKit/CEditBox.h"

#include "foundation/CPackages.h"

using QuorrelGames::qeString;

CEditBox::CEditBox() {}

IWidget* CEditBox::GetSelf()
{
    return this;
}

bool CEditBox::Load(const wchar_t* name, const wchar_t* section)
{
    if (!CWidget::Load(name, section))
        return false;
    CPackages packages;
    m_record.maxChars = packages.GetInt(m_section, L"maxchars", 0);
    return true;
}

bool CEditBox::Create()
{
    return CreateFromRecord(GUI_WIDGET_EDITBOX, m_record, true);
}

void CEditBox::DescribeAttributes(qeString& kind, qeString& attributes)
{
    kind = KIND_WORD;
    AppendAttribute(attributes, L"maxchars", m_record.maxChars);
}

void CEditBox::SetActive(bool active)
{
    if (IRenderGUI* gui = m_widget ? Gui() : nullptr)
        gui->SetEditActive(m_widget, active);
}

void CEditBox::GetText(qeString& out)
{
    // Without a widget, out is left as the caller passed it.
    if (IRenderGUI* gui = m_widget ? Gui() : nullptr)
        gui->GetEditText(m_widget, out);
}
