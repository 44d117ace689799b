/*
 * Image widget. Load reads the image set and image, with the image falling back to the image set,
 * and Create builds the GUI image from that record. SetFrame keeps the requested frame even with
 * no widget, so GetFrame can differ from GetDisplayedFrame. GetDisplayedFrame asks the GUI and
 * gives 0 without a widget.
 */
#include "Objects/PanelKit/CImage.h"

#include "foundation/CPackages.h"

using QuorrelGames::qeString;

CImage::CImage() : m_frame(0) {}

IWidget* CImage::GetSelf()
{
    return this;
}

bool CImage::Load(const wchar_t* name, const wchar_t* section)
{
    if (!CWidget::Load(name, section))
        return false;
    CPackages packages;
    packages.GetString(m_section, L"imageset", m_record.imageset);
    if (!packages.GetString(m_section, L"image", m_record.image))
        m_record.image = m_record.imageset;
    return true;
}

bool CImage::Create()
{
    return CreateFromRecord(GUI_WIDGET_IMAGE, m_record, false);
}

void CImage::DescribeAttributes(qeString& kind, qeString& attributes)
{
    kind = KIND_WORD;
    AppendAttribute(attributes, L"imageset", m_record.imageset);
    if (m_record.image.Compare(m_record.imageset) != 0)
        AppendAttribute(attributes, L"image", m_record.image);
}

void CImage::SetFrame(int frame)
{
    // Stored before the GUI is reached, so a frame set before Create is still what GetFrame
    // reports.
    m_frame = frame;
    if (IRenderGUI* gui = m_widget ? Gui() : nullptr)
        gui->SetFrame(m_widget, frame);
}

int CImage::GetFrame()
{
    return m_frame;
}

int CImage::GetDisplayedFrame()
{
    IRenderGUI* gui = m_widget ? Gui() : nullptr;
    return gui ? gui->GetFrame(m_widget) : 0;
}
