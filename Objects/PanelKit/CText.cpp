/*
 * Text widget. Load reads the text, with its line endings replaced, and a colour, and Create
 * builds the GUI text from the record. SetText keeps the replaced text in the record but hands the
 * caller's own text to the GUI. In real-time control, while the mouse is over the text, T and H
 * grow it and G and F shrink it. Each such key resizes the GUI widget and moves the stored m_size
 * by RESIZE_STEP, converted first when the widget is relative.
 */
#include "Objects/PanelKit/CText.h"

#include "foundation/CPackages.h"
#include "foundation/KeyCodes.h"
#include "platform/base/Utils/Geometry.h"
#include "platform/base/Utils/LineEndings.h"

using QuorrelGames::qeString;

namespace
{
// Pixels a key press adds to or takes from the text's stored size.
const float RESIZE_STEP = 4.0f;
}

CText::CText() : m_hovered(false) {}

IWidget* CText::GetSelf()
{
    return this;
}

bool CText::Load(const wchar_t* name, const wchar_t* section)
{
    if (!CWidget::Load(name, section))
        return false;
    CPackages packages;
    if (packages.GetString(m_section, L"text", m_record.text))
        QuorrelGames::ReplaceLineEndings(m_record.text, false);
    m_record.colour = ReadColour(L"colour");
    return true;
}

bool CText::Create()
{
    return CreateFromRecord(GUI_WIDGET_TEXT, m_record, true);
}

void CText::SetText(const wchar_t* text)
{
    if (!text)
        return;
    m_record.text = text;
    QuorrelGames::ReplaceLineEndings(m_record.text, false);
    CWidget::SetText(text);
}

void CText::DescribeAttributes(qeString& kind, qeString& attributes)
{
    kind = KIND_WORD;
    // The text is written through TextReference rather than as it stands.
    AppendAttribute(attributes, L"text", TextReference(m_record.text));
    if (m_record.colour != 0xFFFFFF)
        AppendColour(attributes, L"colour", m_record.colour);
}

void CText::OnHover(const wchar_t*, bool over)
{
    m_hovered = over;
}

void CText::OnKeyDown(int key)
{
    // m_hovered is set only by OnHover, so keys do nothing until the mouse has entered the text.
    if (!m_realTimeControl || !m_hovered)
        return;
    float amount = 0.0f;
    int axis = 0;
    float dx = 0.0f, dy = 0.0f;
    // Axis 2 goes with dy and axis 1 with dx. For example, T calls ResizeWidget(widget, 2, 2) and
    // then adds 4 to m_size.y.
    switch (key)
    {
    case KEY_T:
        amount = 2.0f;
        axis = 2;
        dy = RESIZE_STEP;
        break;
    case KEY_G:
        amount = -2.0f;
        axis = 2;
        dy = -RESIZE_STEP;
        break;
    case KEY_F:
        amount = -2.0f;
        axis = 1;
        dx = -RESIZE_STEP;
        break;
    case KEY_H:
        amount = 2.0f;
        axis = 1;
        dx = RESIZE_STEP;
        break;
    default:
        // Any other key returns here, before anything is resized.
        return;
    }
    if (IRenderGUI* gui = m_widget ? Gui() : nullptr)
        gui->ResizeWidget(m_widget, amount, axis);
    // The pixel step is converted in place, so m_size moves in the same units as a relative
    // widget.
    if (m_relative)
        QuorrelGames::GetRelativeCoords(dx, dy, m_scaleToResolution);
    m_size.x += dx;
    m_size.y += dy;
}
