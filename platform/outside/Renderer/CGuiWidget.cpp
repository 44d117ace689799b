/*
 * Builds a widget's state from its layout record and answers what the GUI asks of it: where it
 * lies on screen, whether a point falls inside it, which of two widgets is on top, what size its
 * text is drawn at, and how typed characters change an edit box's text. Text and edit-box records
 * carry extra fields, picked up in the constructor by the record's dynamic type. One event sink is
 * kept per event kind.
 */
#include "platform/outside/Renderer/CGuiWidget.h"

#include <cwctype>

#include "foundation/IRenderGUI.h"
#include "platform/outside/Renderer/CFontName.h"

using QuorrelGames::qeString;
using QuorrelGames::tagPOINT2D;

CGuiWidget::CGuiWidget(unsigned long long serial, int kind, const stWidgetData& record, int layerRank)
    : m_serial(serial), m_kind(kind), m_name(record.name), m_imageset(record.imageset), m_image(record.image),
      m_font(record.font), m_layer(record.layer), m_layerRank(layerRank), m_align(record.align),
      m_relative(record.relative), m_position(record.position), m_size(record.size), m_visible(false),
      m_enabled(true), m_alpha(1.0f), m_text(record.text), m_textSize(0), m_frame(0), m_checked(false),
      m_colour(0xFFFFFF), m_maxChars(0), m_sinks{}
{
    // Only text records carry a colour; every other widget keeps 0xFFFFFF.
    if (const stTextWidgetData* text = dynamic_cast<const stTextWidgetData*>(&record))
        m_colour = text->colour;
    if (const stEditBoxWidgetData* edit = dynamic_cast<const stEditBoxWidgetData*>(&record))
    {
        m_maxChars = edit->maxChars;
        // An edit box starts with the record's text as what has been typed.
        m_editText = record.text;
    }
}

const wchar_t* CGuiWidget::GetKindWord() const
{
    switch (m_kind)
    {
    case GUI_WIDGET_BUTTON:
        return L"button";
    case GUI_WIDGET_CHECKBOX:
        return L"checkbox";
    case GUI_WIDGET_IMAGE:
        return L"image";
    case GUI_WIDGET_ANIMATION:
        return L"animation";
    case GUI_WIDGET_TEXT:
        return L"text";
    default:
        // Any kind not listed, the edit box among them, is named "edit".
        return L"edit";
    }
}

void CGuiWidget::GetRect(int screenWidth, int screenHeight, tagPOINT2D& topLeft, tagPOINT2D& size) const
{
    // A relative widget gives position and size as fractions of the screen, so x 0.5 and width
    // 0.25 on an 800-pixel screen give 400 and 200; otherwise both are already pixels.
    const float sx = m_relative ? static_cast<float>(screenWidth) : 1.0f;
    const float sy = m_relative ? static_cast<float>(screenHeight) : 1.0f;
    const float x = m_position.x * sx;
    const float y = m_position.y * sy;
    size = tagPOINT2D(m_size.x * sx, m_size.y * sy);
    // The position names the aligned point, and topLeft is found by stepping back from it: centre
    // alignment at (400,300) with size 200x100 gives (300,250). An unknown alignment counts as
    // top-left.
    switch (m_align)
    {
    case GUI_ALIGN_TOP_RIGHT:
        topLeft = tagPOINT2D(x - size.x, y);
        break;
    case GUI_ALIGN_BOTTOM_LEFT:
        topLeft = tagPOINT2D(x, y - size.y);
        break;
    case GUI_ALIGN_BOTTOM_RIGHT:
        topLeft = tagPOINT2D(x - size.x, y - size.y);
        break;
    case GUI_ALIGN_CENTRE:
        topLeft = tagPOINT2D(x - size.x / 2.0f, y - size.y / 2.0f);
        break;
    default:
        topLeft = tagPOINT2D(x, y);
        break;
    }
}

bool CGuiWidget::Contains(int screenWidth, int screenHeight, float x, float y) const
{
    tagPOINT2D topLeft;
    tagPOINT2D size;
    GetRect(screenWidth, screenHeight, topLeft, size);
    // Half-open: the right and bottom edges lie outside, so two touching widgets never both
    // contain a point on their shared edge.
    return x >= topLeft.x && y >= topLeft.y && x < topLeft.x + size.x && y < topLeft.y + size.y;
}

bool CGuiWidget::IsAbove(const CGuiWidget& other) const
{
    // Layer decides first; on the same layer the higher serial, the newer widget, lies over the
    // older one.
    if (m_layerRank != other.m_layerRank)
        return m_layerRank > other.m_layerRank;
    return m_serial > other.m_serial;
}

int CGuiWidget::GetTextSize() const
{
    // A size set through SetTextSize wins; 0 or a negative value falls back to the font.
    if (m_textSize > 0)
        return m_textSize;
    // A font named like "Title24" is drawn 24 pixels high.
    const int size = CFontName::SizeOf(m_font);
    // A font name without a number gives DEFAULT_TEXT_SIZE, 16.
    return size > 0 ? size : DEFAULT_TEXT_SIZE;
}

void CGuiWidget::Type(unsigned int character)
{
    if (character == 8)
    {
        // Backspace on an empty text does nothing.
        if (!m_editText.IsEmpty())
            m_editText.Delete(m_editText.GetLength() - 1);
        return;
    }
    // Control characters, DEL and values beyond the Unicode range are dropped.
    if (character < 32 || character == 127 || character > 0x10FFFF)
        return;
    // A maximum of 0 means no limit.
    if (m_maxChars > 0 && m_editText.GetLength() >= m_maxChars)
        return;
    m_editText += static_cast<wchar_t>(character);
}

IGUIEventSink* CGuiWidget::GetSink(int kind) const
{
    // Kinds are 1-based, so kind 1 uses slot 0; a kind out of range reads as no sink.
    return kind >= 1 && kind <= EVENT_KINDS ? m_sinks[kind - 1] : nullptr;
}

void CGuiWidget::SetSink(int kind, IGUIEventSink* sink)
{
    // A kind out of range is ignored.
    if (kind >= 1 && kind <= EVENT_KINDS)
        m_sinks[kind - 1] = sink;
}

bool CGuiWidget::HasSinks() const
{
    for (IGUIEventSink* sink : m_sinks)
        if (sink)
            return true;
    return false;
}
