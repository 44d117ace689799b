/*
 * Loads a button's text, colour, offsets, alignment and image from its section and makes a
 * separate GUI text widget that it keeps in step with the button: placed from it, shown, faded,
 * enabled, dragged and destroyed along with it. Hover moves the text by the grow offset and gives
 * it the grow size, and a press puts it back. Hover, press, click and drag events reach the
 * listener through the button's own handlers, which hold them back while a drag is under way.
 * DescribeAttributes writes back only the values that differ from what Load assumes.
 */
#include "Objects/PanelKit/CButton.h"

#include <utility>

#include "foundation/CPackages.h"
#include "foundation/Truncated.h"
#include "platform/base/Utils/Geometry.h"
#include "platform/base/Utils/LineEndings.h"

using QuorrelGames::qeString;
using QuorrelGames::tagPOINT2D;

namespace
{
// The default textAlign; it is left out when the attributes are written back.
const int CENTRED_TEXT = 5;
const int RIGHT_OF_BUTTON = 2;
// The default textGrowTo; it is left out when the attributes are written back.
const int NO_GROWTH = -1;

// An offset of the settings, in pixels of the layout, to relative units.
bool ReadOffset(CPackages& packages, const wchar_t* section, const wchar_t* key, tagPOINT2D& out)
{
    // A missing key leaves out unchanged, so the zero offsets set by the constructor stay;
    // DescribeAttributes turns the relative units back into pixels.
    float pair[2];
    if (!packages.GetVector2(section, key, pair))
        return false;
    out = tagPOINT2D(pair[0], pair[1]);
    QuorrelGames::GetRelativeCoords(out.x, out.y, true);
    return true;
}
}

CButton::CButton()
    : m_listener(nullptr), m_text(nullptr), m_textOffset(0.0f, 0.0f), m_textGrowOffset(0.0f, 0.0f),
      m_textGrowSize(0), m_normalTextSize(0), m_textColour(0xFFFFFF), m_textAlign(0)
{
}

IWidget* CButton::GetSelf()
{
    return this;
}

bool CButton::Load(const wchar_t* name, const wchar_t* section)
{
    if (!CWidget::Load(name, section))
        return false;
    CPackages packages;
    m_textColour = ReadColour(L"textcolour");
    // Offsets and alignment are read before the text child is made, because MakeTextChild places
    // the text with them.
    ReadOffset(packages, m_section, L"textOffset", m_textOffset);
    ReadOffset(packages, m_section, L"textGrowOffset", m_textGrowOffset);
    m_textAlign = packages.GetInt(m_section, L"textAlign", CENTRED_TEXT);
    qeString text;
    if (packages.GetString(m_section, L"text", text))
    {
        QuorrelGames::ReplaceLineEndings(text, false);
        m_record.text = text;
        MakeTextChild();
    }
    m_textGrowSize = packages.GetInt(m_section, L"textGrowTo", NO_GROWTH);
    packages.GetString(m_section, L"imageset", m_record.imageset);
    // Without its own image, the button uses the image set; DescribeAttributes writes image only
    // when the two differ.
    if (!packages.GetString(m_section, L"image", m_record.image))
        m_record.image = m_record.imageset;
    return true;
}

bool CButton::Create()
{
    return CreateFromRecord(GUI_WIDGET_BUTTON, m_record, true);
}

// For a 100x40 button at (10,20): right of the button gives (110,20); centred with top-left
// alignment gives (60,40); centred with top-right alignment gives (-40,40). Any other case keeps
// the point.
tagPOINT2D CButton::AlignText(const tagPOINT2D& point) const
{
    const float w = m_size.x;
    const float h = m_size.y;
    if (m_textAlign == RIGHT_OF_BUTTON)
        return tagPOINT2D(point.x + w, point.y);
    if (m_textAlign == CENTRED_TEXT)
    {
        if (m_align == GUI_ALIGN_TOP_LEFT)
            return tagPOINT2D(point.x + w / 2.0f, point.y + h / 2.0f);
        if (m_align == GUI_ALIGN_TOP_RIGHT)
            return tagPOINT2D(point.x - w / 2.0f, point.y + h / 2.0f);
    }
    return point;
}

void CButton::MakeTextChild()
{
    IRenderGUI* gui = Gui();
    if (!gui)
        return;
    stTextWidgetData record;
    // Names the child "<button>_text" and puts it on the layer "<layer>Text".
    record.name.Format(L"%s_text", static_cast<const wchar_t*>(m_name));
    record.position = AlignText(m_position);
    record.position.x += m_textOffset.x;
    record.position.y += m_textOffset.y;
    record.size = m_size;
    record.font = m_font;
    record.align = m_textAlign;
    record.layer.Format(L"%sText", static_cast<const wchar_t*>(m_layer));
    record.relative = m_relative;
    record.text = m_record.text;
    record.colour = m_textColour;
    m_text = gui->CreateWidget(GUI_WIDGET_TEXT, &record);
    // Remembered so that PlaceText can put the size back after hover.
    if (m_text)
        m_normalTextSize = gui->GetTextSize(m_text);
}

void CButton::PlaceText(bool hovered)
{
    IRenderGUI* gui = m_text ? Gui() : nullptr;
    if (!gui)
        return;
    tagPOINT2D point = AlignText(m_position);
    point.x += m_textOffset.x;
    point.y += m_textOffset.y;
    // Unhovered, the text gets the place and size it had when made.
    int size = m_normalTextSize;
    if (hovered)
    {
        point.x += m_textGrowOffset.x;
        point.y += m_textGrowOffset.y;
        size = m_textGrowSize;
    }
    gui->SetPosition(m_text, &point);
    gui->SetTextSize(m_text, size);
}

void CButton::SetText(const wchar_t* text)
{
    if (!text)
        return;
    // Kept even when no widget exists yet, so that a later MakeTextChild uses this text.
    m_record.text = text;
    QuorrelGames::ReplaceLineEndings(m_record.text, false);
    // A button described without text gets its text child now; one that
    // could not be made is tried again.
    if (!m_text)
        MakeTextChild();
    if (IRenderGUI* gui = m_text ? Gui() : nullptr)
        gui->SetText(m_text, m_record.text);
}

void CButton::SetAlpha(float alpha)
{
    if (IRenderGUI* gui = m_text ? Gui() : nullptr)
        gui->SetAlpha(m_text, alpha);
    CWidget::SetAlpha(alpha);
}

void CButton::SetEnabled(bool enabled)
{
    if (IRenderGUI* gui = m_text ? Gui() : nullptr)
        gui->EnableWidget(enabled, m_text);
    CWidget::SetEnabled(enabled);
}

void CButton::Show(bool visible)
{
    // The button changes first, so that FollowButton reads its new state.
    CWidget::Show(visible);
    FollowButton(visible);
}

void CButton::Update(float dt)
{
    // Only a fade changes what the text follows.
    const bool fading = m_fading;
    // The fade state is taken before the base update, so the update that ends a fade still brings
    // the text into line one last time.
    CWidget::Update(dt);
    if (fading)
        FollowButton(m_shown);
}

void CButton::FollowButton(bool visible)
{
    IRenderGUI* gui = m_text ? Gui() : nullptr;
    if (!gui)
        return;
    // The words fade in and out with the button that holds them: on the
    // screen while it is, as strong as it is.
    if (m_fadeOnDisplay)
    {
        gui->SetAlpha(m_text, m_alpha);
        // Shown-or-fading keeps the text on screen through a fade-out while its alpha falls with
        // the button's.
        visible = m_shown || m_fading;
    }
    gui->ShowWidget(visible, m_text);
}

void CButton::Destroy()
{
    if (IRenderGUI* gui = m_text ? Gui() : nullptr)
        gui->DestroyWidget(m_text);
    // Cleared even without a GUI, so no later call can use the old handle.
    m_text = nullptr;
    CWidget::Destroy();
}

void CButton::DragBy(int dx, int dy)
{
    // The text moves by the same pixel delta as the button.
    const tagPOINT2D delta(static_cast<float>(dx), static_cast<float>(dy));
    if (IRenderGUI* gui = m_text ? Gui() : nullptr)
        gui->MoveWidget(m_text, &delta);
    CWidget::DragBy(dx, dy);
}

void CButton::SetPosition(tagPOINT2D* position)
{
    if (!position)
        return;
    if (IRenderGUI* gui = m_text ? Gui() : nullptr)
    {
        // Placed from the button's new position as the base will store it.
        tagPOINT2D text = AlignText(StoredPosition(*position));
        text.x += m_textOffset.x;
        text.y += m_textOffset.y;
        gui->SetPosition(m_text, &text);
    }
    CWidget::SetPosition(position);
}

void CButton::SetEventSink(IGUIEventSink* sink)
{
    IRenderGUI* gui = m_widget ? Gui() : nullptr;
    // Ignores a null sink and a button whose widget is not built yet.
    if (!gui || !sink)
        return;
    m_listener = sink;
    // Registers the button itself, so that events go through its handlers before they reach the
    // listener.
    gui->AddEventSink(m_widget, this, GUI_EVENT_HOVER);
    gui->AddEventSink(m_widget, this, GUI_EVENT_PRESS);
}

void CButton::DescribeAttributes(qeString& kind, qeString& attributes)
{
    kind = KIND_WORD;
    AppendAttribute(attributes, L"text", TextReference(m_record.text));
    for (const auto& [key, offset] : {std::pair<const wchar_t*, tagPOINT2D>(L"textOffset", m_textOffset),
                                      std::pair<const wchar_t*, tagPOINT2D>(L"textGrowOffset", m_textGrowOffset)})
    {
        tagPOINT2D pixels = offset;
        // Offsets go back to layout pixels and are truncated, so 3.7 is written as 3; zero offsets
        // are left out.
        QuorrelGames::GetAbsoluteCoords(pixels.x, pixels.y, true);
        const int x = Truncated(pixels.x);
        const int y = Truncated(pixels.y);
        if (x != 0 || y != 0)
            AppendAttribute(attributes, key, x, y);
    }
    if (m_textGrowSize != NO_GROWTH)
        AppendAttribute(attributes, L"textGrowTo", m_textGrowSize);
    if (m_textAlign != CENTRED_TEXT)
        AppendAttribute(attributes, L"textAlign", m_textAlign);
    if (m_textColour != 0xFFFFFF)
        AppendColour(attributes, L"textcolour", m_textColour);
    AppendAttribute(attributes, L"imageset", m_record.imageset);
    if (m_record.image.Compare(m_record.imageset) != 0)
        AppendAttribute(attributes, L"image", m_record.image);
}

// ---------------------------------------------------------------------------
// Events: none but the drag acts while a drag is not yet ended by its click.

void CButton::OnHover(const wchar_t* name, bool over)
{
    // While dragged, the text keeps its place and the listener hears nothing.
    if (m_dragged)
        return;
    PlaceText(over);
    // The sound plays only on entering, not on leaving.
    if (over)
        PlaySound(L"General_ButtonHover");
    if (m_listener)
        m_listener->OnHover(name, over);
}

void CButton::OnPress(const wchar_t* name, bool down, int value)
{
    // The anchor first: the listener may take the widget away.
    const bool dragged = m_dragged;
    CWidget::OnPress(name, down, value);
    if (dragged)
        return;
    // A press puts back the text a hover had grown.
    if (down)
        PlaceText(false);
    if (m_listener)
        m_listener->OnPress(name, down, value);
}

void CButton::OnClick(const wchar_t* name)
{
    // Taken before the base call, because the click that ends a drag is handled there; that click
    // makes no sound and is not reported.
    const bool endsDrag = m_dragged;
    CWidget::OnClick(name);
    if (endsDrag)
        return;
    PlaySound(L"General_ButtonClick");
    if (m_listener)
        m_listener->OnClick(name);
}

void CButton::OnDrag(const wchar_t* name, int x, int y)
{
    // Unlike the other events, a drag reaches the listener whether or not a drag is under way, and
    // before the base handles it.
    if (m_listener)
        m_listener->OnDrag(name, x, y);
    CWidget::OnDrag(name, x, y);
}
